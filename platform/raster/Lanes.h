#pragma once
// The running edges of a row with many of them, kept in lanes: one array a
// field, so that a sub-row steps them eight or sixteen at a time and walks
// the winding along plain arrays (LaneKernels.h has the walks). For the
// units built for the base instruction set only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/InstructionSet.h"
#include "platform/SampleGrid.h"
#include "platform/raster/ActiveEdge.h"
#include "platform/raster/LaneKernels.h"

namespace scan {

// The running edges of a sampled row, one array a field, in x order: a
// sub-row steps them one, eight or sixteen at a time (as the instruction
// set's walk does) and walks the winding along plain arrays. Every field
// takes 32 bits, so a long row's lanes stay small enough to stream through
// the cache at every sub-row. x is kept rounded, with the fraction past it
// (edgestep::stepRounded), so a sub-row's x is read as it stands. The
// remainders and their denominator are kept divided by kLaneScale: x is in
// 1/256 of a pixel and the denominator of its fraction holds that factor,
// so an edge's remainders are multiples of it all along (see EdgeSetUp.h).
// An edge whose denominator is still too wide after that (one over
// 139,810 pixels tall) keeps its row to the one-by-one walk.
constexpr int64_t kLaneScale = samplegrid::kGridX;
constexpr int64_t kNarrowDy = int64_t(1) << 30;  // a fraction plus a step (below 3dy/2) fits 32 bits

inline bool fitsLanes(const Active& a) { return a.dy == kUpright || a.dy / kLaneScale < kNarrowDy; }


struct Lanes {
  // An edge's fields, a lane each: `cell` and `rem` are x rounded and the
  // fraction past it (edgestep::toRounded); `last` is the sub-row of its
  // last sample, which a sub-row only reads. `edge` is the edge's index
  // where the winding goes up across it and the index's complement where
  // it goes down (laneDir, laneId): one lane less to stream through at
  // every sub-row.
  enum Field : size_t { kRem, kDrem, kDy, kDquo, kLast, kCell, kEdge, kFields };
  // The edges sit at first..first+n-1 of every lane. The room kept before
  // them lets a new edge move the shorter side of the list (see
  // BandWalk::mergeNewLaned), about a quarter of the list rather than
  // half.
  size_t first = 0, n = 0;
  std::vector<uint64_t> keys, keyScratch;  // sortLanes' scratch
  std::vector<int32_t> moved;
  std::vector<uint64_t> falls;  // the walks' records of edges that fell (see putInOrder)
  bool sortNext = false;        // the next sub-row sorted without placing its falls (see putInOrder)

  // A field's lane from its start (before `first`).
  int32_t* lane(Field f) { return store_.data() + f * stride_; }
  const int32_t* lane(Field f) const { return store_.data() + f * stride_; }
  template <class F>
  void each(F&& f) {
    for (size_t k = 0; k < kFields; ++k) f(lane(Field(k)));
  }
  // Room for k edges from `first`, up to sixteen written past the last.
  // The lanes lie one after another in one block, each starting an eighth
  // of a 4 KiB page after the one before it, so that an edge's fields never
  // share the low twelve bits of their addresses (where a load does with an
  // earlier store to another lane, some processors hold it until the store
  // is done).
  void reserve(size_t k) {
    if (first + k + 16 <= stride_) return;
    const size_t stride = (first + k + 16 + kPage - 1) / kPage * kPage + kPage / kFields;
    std::vector<int32_t> grown(kFields * stride);
    for (size_t f = 0; f < kFields && stride_ != 0; ++f)
      std::copy_n(store_.data() + f * stride_, stride_, grown.data() + f * stride);
    store_.swap(grown);
    stride_ = stride;
    falls.resize(stride / 8 + 2);  // a record for every pass, of eight edges or more
  }
  // The first k edges' place, moved to leave `room` before them.
  void makeRoom(size_t room, size_t k) {
    const size_t from = first;
    first = room;
    reserve(k);
    if (from != first) each([&](int32_t* v) { std::memmove(v + first, v + from, k * sizeof(int32_t)); });
  }
  // Edge i from a, which stands at sub-row sub, and back. An upright edge
  // never steps: any even denominator keeps its remainder of 0 below half
  // of it (see edgestep::rounded).
  void set(size_t i, const Active& a, int64_t sub) {
    i += first;
    const int32_t dy = a.dy == kUpright ? 2 : int32_t(a.dy / kLaneScale);
    edgestep::toRounded(a.xQuo, int32_t(a.xRem / kLaneScale), dy, lane(kCell)[i], lane(kRem)[i]);
    lane(kDrem)[i] = int32_t(a.dxdyRem / kLaneScale);
    lane(kDy)[i] = dy;
    lane(kDquo)[i] = a.dxdyQuo;
    lane(kLast)[i] = int32_t(sub + a.heightLeft - 1);
    lane(kEdge)[i] = laneCode(a.id, a.dir);
  }
  Active get(size_t i, const Edge* edges, int64_t sub) const {
    i += first;
    Active a;
    int32_t quo, rem;
    edgestep::fromRounded(lane(kCell)[i], lane(kRem)[i], lane(kDy)[i], quo, rem);
    a.xRem = int64_t(rem) * kLaneScale;
    a.dxdyRem = int64_t(lane(kDrem)[i]) * kLaneScale;
    a.id = laneId(lane(kEdge)[i]);
    a.dir = laneDir(lane(kEdge)[i]);
    a.dy = edges[a.id].dy;
    a.cell = lane(kCell)[i];
    a.xQuo = quo;
    a.dxdyQuo = lane(kDquo)[i];
    a.heightLeft = int32_t(lane(kLast)[i] - sub + 1);
    return a;
  }

 private:
  static constexpr size_t kPage = 1024;  // 4 KiB of 32-bit fields
  std::vector<int32_t> store_;
  size_t stride_ = 0;  // fields from one lane's start to the next's
};

// The first of cell[from..n-1] (in order) above c, else n: halving the
// stretch without a branch, as where a new edge lands among thousands is
// as good as random to a branch's guess.
inline size_t placeAbove(const int32_t* cell, size_t from, size_t n, int64_t c) {
  if (from == n) return n;
  const int32_t* base = cell + from;
  for (size_t len = n - from; len > 1;) {
    const size_t half = len / 2;
    base += half * size_t(base[half] <= c);
    len -= half;
  }
  return size_t(base - cell) + size_t(*base <= c);
}

// placeAbove(cell, 0, n, c) for a place near `hint`: the stretch that holds
// it found in steps doubling outwards from the hint, then halved.
inline size_t placeAboveNear(const int32_t* cell, size_t n, int64_t c, size_t hint) {
  if (n == 0) return 0;
  hint = std::min(hint, n - 1);
  // Every cell before lo is at most c; cell[hi] is above it, or hi is n.
  size_t lo, hi;
  if (cell[hint] <= c) {
    lo = hint + 1;
    size_t probe = lo;
    for (size_t step = 1; probe < n && cell[probe] <= c; step *= 2) {
      lo = probe + 1;
      probe = lo + step;
    }
    hi = std::min(probe, n);
  } else {
    hi = hint;
    size_t below = hint;  // cell[below - 1] is the next to look at
    for (size_t step = 1; below > 0 && cell[below - 1] > c; step *= 2) {
      hi = below - 1;
      below = hi > step ? hi - step : 0;
    }
    lo = below;
  }
  return placeAbove(cell, lo, hi, c);
}

// The room kept before n edges in lanes: enough for a few hundred sub-rows'
// new edges before they are moved again.
inline size_t roomBefore(size_t n) { return n / 4 + 64; }

// The lanes' fields from the first edge, and the lanes as a walk takes them.
inline LanePtrs lanePtrs(Lanes& l) {
  LanePtrs p;
  p.rem = l.lane(Lanes::kRem) + l.first;
  p.drem = l.lane(Lanes::kDrem) + l.first;
  p.dy = l.lane(Lanes::kDy) + l.first;
  p.dquo = l.lane(Lanes::kDquo) + l.first;
  p.last = l.lane(Lanes::kLast) + l.first;
  p.cell = l.lane(Lanes::kCell) + l.first;
  p.edge = l.lane(Lanes::kEdge) + l.first;
  int32_t* const rest[LanePtrs::kRest] = {p.rem, p.drem, p.dy, p.dquo, p.last, p.edge};
  std::copy_n(rest, LanePtrs::kRest, p.rest);
  return p;
}
inline LaneSet laneSet(Lanes& l, int64_t sub) { return {lanePtrs(l), l.n, l.falls.data(), &l, int32_t(sub)}; }

// How many places a fallen edge is moved one by one; past them it falls
// far, and is counted.
constexpr size_t kShortFall = 8;

// Edge i, whose x fell below the one before it, moved back among the
// edges before it (in order already) to just after those at its x or
// left of it. Most fall one place, past an edge they cross; one that falls
// far (a fan of edges leaving one point crosses many) moves the rest of
// the way a stretch of each lane at once. The plain walk places each as
// its step finds it; the vector walks, once they are over (putInOrder).
// Returns how many edges it passed when it fell far, else 0.
inline size_t placeFallen(const LanePtrs& p, size_t i) {
  int32_t* const x = p.cell;
  int32_t* const* rest = p.rest;
  constexpr size_t kRest = LanePtrs::kRest;
  const int32_t c = x[i];
  if (i < 2 || x[i - 2] <= c) {
    // Each lane's two neighbours change places as one 64-bit word turned
    // half round: a load and a store a lane, not two of each.
    const auto swapPair = [i](int32_t* lane) {
      uint64_t pair;
      std::memcpy(&pair, lane + i - 1, sizeof pair);
      pair = pair >> 32 | pair << 32;
      std::memcpy(lane + i - 1, &pair, sizeof pair);
    };
    swapPair(x);
    for (size_t k = 0; k < kRest; ++k) swapPair(rest[k]);
    return 0;
  }
  int32_t held[kRest];
  for (size_t k = 0; k < kRest; ++k) held[k] = rest[k][i];
  size_t j = i;
  do {
    x[j] = x[j - 1];
    for (size_t k = 0; k < kRest; ++k) rest[k][j] = rest[k][j - 1];
    --j;
  } while (j > 0 && x[j - 1] > c && i - j < kShortFall);
  size_t far = 0;
  if (j > 0 && x[j - 1] > c) {
    size_t to = j - 1;
    while (to > 0 && x[to - 1] > c) --to;
    far = j - to;
    std::memmove(x + to + 1, x + to, far * sizeof(int32_t));
    for (size_t k = 0; k < kRest; ++k) std::memmove(rest[k] + to + 1, rest[k] + to, far * sizeof(int32_t));
    j = to;
  }
  x[j] = c;
  for (size_t k = 0; k < kRest; ++k) rest[k][j] = held[k];
  return far;
}

// Edges from..to-1 of the lanes put in order behind the ones before them,
// which are in order. Returns how many edges the far falls passed.
inline size_t placeFallen(const LanePtrs& p, size_t from, size_t to) {
  size_t far = 0;
  for (size_t k = std::max<size_t>(from, 1); k < to; ++k)
    if (p.cell[k] < p.cell[k - 1]) far += placeFallen(p, k);
  return far;
}

// How many edges the far falls of one sub-row may pass, for every edge in
// the list, before the rest is sorted at once (sortLanes). A sort counts
// the keys into place and moves each lane once; a far fall's every pass
// is a compare and a move in every lane.
constexpr size_t kFallBudget = 4;

// Lanes 0..n-1 in x order, edges at one x in the order they have (see
// Lanes.cpp); returns how many places the edges that fell moved past
// beyond the first kShortFall, as placeFallen counts them.
size_t sortLanes(Lanes& l, size_t n);

// A walk, and the cell kernels of the rows it samples (the plain walk has
// none); from how many running edges a sampled row is worth keeping in
// lanes for it.
struct LaneWalk {
  SampleLanes sample;
  cellrow::SumApart sumApart;
  cellrow::FinishWord finishWord;
  cellrow::Settle settle;
  size_t lanedFrom;
};
// The walks by instruction set level (isa::Level): SSE2 takes the plain
// walk.
extern const LaneWalk kLaneWalks[4];
// The walk of the level in use.
inline const LaneWalk& laneWalk() { return kLaneWalks[size_t(isa::level())]; }
// From how many running edges a sampled row keeps them in lanes: as tests
// set it (see ScanConverter::setLanedFrom), else as the walk has it.
size_t lanedFrom();

}  // namespace scan
