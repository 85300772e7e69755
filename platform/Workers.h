#pragma once
// Threads that share a large rasterising job. A job is cut into pieces that
// do not depend on one another (bands of picture rows); the pieces are
// handed out in order and the caller works on them too, so a job returns
// only when every piece is done. How a job is cut never depends on the
// number of threads, so the picture is the same for any count.
#include <cstddef>
#include <cstdint>

namespace workers {

// Threads that take part, the caller included: 1 keeps every job on the
// caller. The default is the processor count, at most 8.
void setCount(int n);
int count();

// Calls piece(ctx, i) for every i below pieces, spread over the threads.
void run(size_t pieces, void (*piece)(void* ctx, size_t i), void* ctx);

// A job that passes over each of its pixels once (a copy, a picture laid
// over another) is shared out only from this many pixels, unless the
// worker threads wrote the rows it reads last. Rows the caller drew sit in
// its cache, and handing them to another thread moves them to that
// thread's cache and back, which costs more than the thread saves on
// anything smaller; rows the workers drew are in their caches, and sharing
// the pass saves the caller fetching every one of them.
constexpr int64_t kStreamedPixels = int64_t(1) << 20;
// run for such a job of `pixels` pixels, which reads rows the workers wrote
// last or not: on the caller alone below kStreamedPixels unless it does.
// True when it was shared out.
bool runStreamed(int64_t pixels, bool rowsOnWorkers, size_t pieces, void (*piece)(void* ctx, size_t i), void* ctx);

// Hands a job to the worker threads alone and returns at once, so the
// caller can go on with other work; its ticket is for finish. With no
// worker threads, or while another job runs, the job is done before start
// returns (ticket 0). One started job at a time: a later start or run from
// a thread other than the workers finishes it first.
uint64_t start(size_t pieces, void (*piece)(void* ctx, size_t i), void* ctx);
// Returns once the started job with this ticket is done, the caller taking
// its remaining pieces. Any ticket may be given: one long done returns at once.
void finish(uint64_t ticket);

// Calls fn(ctx) once on every thread, the caller's included, and returns
// when all have: for what each thread keeps for itself, which a job fills
// only on the threads that happen to take its pieces. It waits for every
// worker, however slow to wake. False, with fn called nowhere, when not
// every thread can be reached now: from a piece, or while a job another
// thread asked for runs.
bool eachThread(void (*fn)(void* ctx), void* ctx);

}  // namespace workers
