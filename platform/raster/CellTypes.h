#pragma once
// The plain data a row's cells are summed from, and the kernels a
// rasteriser built for a wider instruction set may hand the row. Nothing
// here is inline code but functions always inlined, of which no copy is
// ever built on its own: the units built for those sets include it (see
// LaneKernels.h).
#include <cstddef>
#include <cstdint>

#include "platform/SampleGrid.h"

namespace cellrow {

// A cell's winding coverage and the part of it its edges leave uncovered,
// side by side: a span's end touches one cache line.
struct Cell {
  int32_t covered, uncovered;
};

// Where a sub-row's covered span starts (step +1) or ends (-1), x in 1/256
// pixel, packed in 32 bits: x times two, plus one where the span starts. A
// walk writes eight ends with one vector store and a row's sums read eight
// with one load. The scan converter cuts its edges to the picture, so x
// takes 24 bits at most.
struct SpanEnd {
  int32_t packed;
  [[gnu::always_inline]] static inline SpanEnd at(int32_t x, int32_t step) {
    return {int32_t(uint32_t(x) << 1) | int32_t(step > 0)};
  }
  [[gnu::always_inline]] inline int32_t x() const { return packed >> 1; }
  [[gnu::always_inline]] inline int32_t step() const { return (packed & 1) * 2 - 1; }
};
// A picture's widest side (Picture clamps to it) and a cell past it.
static_assert((samplegrid::kWidestPicture + 1) * samplegrid::kGridX * 2 < INT32_MAX);

// Adds ends[0..n-1] to the openings and closings a row sums apart (see
// CellRow::spanEnds), each cell clamped to lo..hi: the same sums as the
// row's own loop, worked out several ends at once by a rasteriser that
// has the processor for it. The sums lie in one block: cell ix's openings
// at sums[ix], its closings at sums[closings + ix].
using SumApart = void (*)(const SpanEnd* ends, size_t n, uint64_t* sums, int64_t closings, int64_t lo,
                          int64_t hi);

// Adds the openings and closings a row summed apart to its cells
// from..to-1 (from a multiple of eight, to rounded up to one: the sums are
// padded) and clears them; sums[i] are cell i's openings, sums[closings +
// i] its closings, each cell's two sums packed as SumApart adds them. Each
// cell not left at zero gets its bit (i % 64) in marks[i / 64]: the same as
// the row's own loop (cellrow::settleCells), by a rasteriser that has the
// processor for it.
using Settle = void (*)(Cell* cells, uint64_t* sums, size_t closings, size_t from, size_t to, uint64_t* marks);

// Turns 64 cells of a row inside the picture into their pixels' coverage
// (out), clears them and returns the cover after them, from the cover
// before them; zeros gets a bit for each pixel left without coverage: the
// same as the row's own loop, 64 cells at a time, by a rasteriser that has
// the processor for it.
using FinishWord = int64_t (*)(Cell* cells, uint8_t* out, int64_t cover, uint64_t& zeros);

}  // namespace cellrow
