#pragma once
// What the lane walks share with the code around them. There is one walk
// per instruction set, each in a unit of its own (LaneWalkPlain.cpp,
// LaneWalkAvx2.cpp, LaneWalkAvx512.cpp), the last two built for their set.
// Inline code those two include would be built for that set there, and its
// copy could be the one the linker keeps for the whole program, which must
// run on any x86-64. So this header, which they include, holds only plain
// data, declarations, and functions always inlined, of which no copy is
// ever built on its own, and includes only headers of that kind
// (CellTypes.h, EdgeStep.h; SampleGrid.h is one too); the walks reach
// everything else through functions built for the base set.
#include <cstddef>
#include <cstdint>

#include "platform/raster/CellTypes.h"
#include "platform/raster/EdgeStep.h"

namespace scan {

struct Lanes;

// The running edges' fields as arrays from the first edge (see Lanes).
struct LanePtrs {
  int32_t *rem, *drem, *dy, *dquo, *last, *cell, *edge;
  static constexpr size_t kRest = 6;
  int32_t* rest[kRest];  // every field but cell, for moving edges
};

// A sampled row's running edges as a walk takes them.
struct LaneSet {
  LanePtrs p;
  size_t n;         // edges
  uint64_t* falls;  // room for a record (see putInOrder) for every pass
  Lanes* lanes;     // the lanes themselves, for putInOrder
  int32_t sub;      // the sub-row sampled
};

// One sub-row: its span ends from the edges as they are, the winding left
// of the first being start (count: how many ends; winding: the winding
// right of the last edge), then every edge one sub-row down, x rounded to
// 1/256 in cell; edges past their last sample leave, the rest close up,
// and the list is put back in x order, edges at one x in the order they
// had. Returns how many edges are left. Every walk gives the same ends and
// leaves the same lanes. Ends and lanes may be written up to sixteen past
// the last.
using SampleLanes = size_t (*)(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding,
                               int64_t start);

size_t sampleLanesPlain(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start);
// Eight edges at a time.
size_t sampleLanesAvx2(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start);
// Sixteen edges at a time.
size_t sampleLanesAvx512(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start);
// The cell kernels of the AVX2 and AVX-512 walks' rows (see
// cellrow::SumApart, FinishWord, Settle).
void sumApartAvx2(const cellrow::SpanEnd* ends, size_t n, uint64_t* sums, int64_t closings, int64_t lo,
                  int64_t hi);
int64_t finishWordAvx2(cellrow::Cell* cells, uint8_t* out, int64_t cover, uint64_t& zeros);
// A row's summed ends settled eight cells at a time (see cellrow::Settle);
// the AVX-512 walk's rows take it too.
void settleAvx2(cellrow::Cell* cells, uint64_t* sums, size_t closings, size_t from, size_t to, uint64_t* marks);
void sumApartAvx512(const cellrow::SpanEnd* ends, size_t n, uint64_t* sums, int64_t closings, int64_t lo,
                    int64_t hi);
int64_t finishWordAvx512(cellrow::Cell* cells, uint8_t* out, int64_t cover, uint64_t& zeros);

// A lane's edge index and winding step (see Lanes::edge), and the lane's
// value for an edge.
[[gnu::always_inline]] inline int32_t laneCode(int32_t id, int dir) { return dir > 0 ? id : ~id; }
[[gnu::always_inline]] inline int32_t laneDir(int32_t edge) { return (edge >> 31) | 1; }
[[gnu::always_inline]] inline int32_t laneId(int32_t edge) { return edge ^ (edge >> 31); }

// Edge i one sub-row down from sub, written at o (o <= i, its cell
// already read); false for an edge at its last sample, which leaves.
[[gnu::always_inline]] inline bool stepLane(const LanePtrs& p, size_t i, size_t o, int32_t sub) {
  if (p.last[i] == sub) return false;
  int32_t cell = p.cell[i], r = p.rem[i];
  edgestep::stepRounded(cell, r, p.dquo[i], p.drem[i], p.dy[i]);
  p.rem[o] = r;
  p.cell[o] = cell;
  p.last[o] = p.last[i];
  p.drem[o] = p.drem[i];
  p.dy[o] = p.dy[i];
  p.dquo[o] = p.dquo[i];
  p.edge[o] = p.edge[i];
  return true;
}

// The record (see putInOrder) of the edges from..to-1 (at most sixteen,
// stepped one by one) below the one before them; returns 1 if there were
// any, else 0.
[[gnu::always_inline]] inline size_t recordFalls(const int32_t* cell, size_t from, size_t to, uint64_t* record) {
  unsigned fell = 0;
  for (size_t k = from > 0 ? from : 1; k < to; ++k) fell |= unsigned(cell[k] < cell[k - 1]) << (k - from);
  *record = uint64_t(from) << 16 | fell;
  return fell != 0;
}

// The span ends of n edges in x order (cell, edge from the lanes), the
// winding left of the first being start: how many, and the winding right
// of the last.
[[gnu::always_inline]] inline size_t spanEnds(const int32_t* cell, const int32_t* edge, size_t n,
                                              cellrow::SpanEnd* ends, int64_t start, int64_t& winding) {
  size_t count = 0;
  int64_t w = start;
  int32_t wasZero = w == 0;
  for (size_t i = 0; i < n; ++i) {
    w += laneDir(edge[i]);
    const int32_t isZero = w == 0;
    ends[count] = cellrow::SpanEnd::at(cell[i], wasZero - isZero);
    count += size_t(wasZero != isZero);
    wasZero = isZero;
  }
  winding = w;
  return count;
}

// The first n edges, whose fallen ones the walk recorded in
// falls[0..count-1] (each record: the pass's first place times 65536, and
// a bit for each edge of the pass below the one before it), put back in x
// order. Built for the base set (Lanes.cpp).
void putInOrder(const LaneSet& l, const uint64_t* falls, size_t count, size_t n);

}  // namespace scan
