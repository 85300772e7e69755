#pragma once
// Threads that share a large rasterising job. A job is cut into pieces that
// do not depend on one another (bands of picture rows); the pieces are
// handed out in order and the caller works on them too, so a job returns
// only when every piece is done. How a job is cut never depends on the
// number of threads, so the picture is the same for any count.
#include <cstddef>

namespace workers {

// Threads that take part, the caller included: 1 keeps every job on the
// caller. The default is the processor count, at most 8.
void setCount(int n);
int count();

// Calls piece(ctx, i) for every i below pieces, spread over the threads.
void run(size_t pieces, void (*piece)(void* ctx, size_t i), void* ctx);

}  // namespace workers
