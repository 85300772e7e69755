#include "platform/raster/Lanes.h"

#include <algorithm>
#include <cstdint>

#include "platform/raster/KeySort.h"
#include "platform/raster/ScanConverter.h"

namespace scan {

namespace {

// The edges a walk found below the one before them put in order once
// the walk is over, from its records (see putInOrder). Putting each back
// while the walk goes on would load its fields from the vector stores
// that have just written them, and every such load waits for its store
// to finish; by the walk's end the stores are done. An edge is placed
// only if it is still below the one before it, and the ones after an edge
// placed are looked at too (each now follows a greater x). Stops once the
// far falls have passed more than budget edges, also amid such a chain:
// where a list turns round (edges that cross at one point), the chain
// from a single record reaches through all of it; returns how many they
// passed.
size_t placeFallenLater(const LanePtrs& lanes, const uint64_t* falls, size_t count, size_t n, size_t budget) {
  // A copy of the lanes' addresses: as far as the compiler knows, a move's
  // stores could change the caller's, and every move would load all seven
  // again.
  const LanePtrs p = lanes;
  size_t far = 0;
  const int32_t* const x = p.cell;
  for (size_t r = 0; r < count && far <= budget; ++r) {
    const size_t o = falls[r] >> 16;
    for (unsigned fell = falls[r] & 0xFFFFu; fell != 0; fell &= fell - 1) {
      size_t k = o + size_t(__builtin_ctz(fell));
      if (x[k] >= x[k - 1]) continue;
      far += placeFallen(p, k);
      while (k + 1 < n && x[k + 1] < x[k]) {
        const size_t passed = placeFallen(p, ++k);
        if (passed != 0 && (far += passed) > budget) break;
      }
    }
  }
  return far;
}

}  // namespace

// Lanes 0..n-1 in x order, edges at one x in the order they have: where
// placing each fallen edge in turn would put them, counted into place by
// x and each lane moved once. For a sub-row in which edges fall far past
// many others (a fan of edges spreading from one point: placed one by
// one, its reordering is quadratic).
size_t sortLanes(Lanes& l, size_t n) {
  std::vector<uint64_t>& keys = l.keys;
  keys.resize(n);
  const int32_t* cell = l.lane(Lanes::kCell) + l.first;
  for (size_t i = 0; i < n; ++i) keys[i] = placeKey(cell[i], i);
  sortByHighHalf(keys, l.keyScratch);
  // The places edges fell past beyond the first few, as placing them one
  // by one would count them (placeFallen).
  size_t far = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t from = uint32_t(keys[i]);
    far += from > i + kShortFall ? from - i - kShortFall : 0;
  }
  l.moved.resize(n);
  l.each([&](int32_t* v) {
    int32_t* lane = v + l.first;
    for (size_t i = 0; i < n; ++i) l.moved[i] = lane[uint32_t(keys[i])];
    std::copy(l.moved.begin(), l.moved.end(), lane);
  });
  return far;
}

// If the far falls pass kFallBudget edges for every edge in the list (a
// fan spreading, whose reordering one by one grows with the square of its
// size), the list is sorted once instead. A fan spreads over several
// sub-rows: while a sort moves the edges past that many, the next sub-row
// is sorted at once, without placing its falls first.
void putInOrder(const LaneSet& l, const uint64_t* falls, size_t count, size_t n) {
  const size_t budget = kFallBudget * l.n;
  Lanes& lanes = *l.lanes;
  if (lanes.sortNext || placeFallenLater(l.p, falls, count, n, budget) > budget)
    lanes.sortNext = sortLanes(lanes, n) > budget;
}

// Rows of edges walked one by one in plain code are walked faster as a
// list (BandWalk::subRow) at any size: in lanes each edge's fields take a
// load and a store apiece. With AVX2, rows from about ten edges on are
// walked faster in lanes.
const LaneWalk kLaneWalks[4] = {
    {sampleLanesPlain, nullptr, nullptr, nullptr, SIZE_MAX},                   // isa::Level::Plain
    {sampleLanesPlain, nullptr, nullptr, nullptr, SIZE_MAX},                   // isa::Level::Sse2
    {sampleLanesAvx2, sumApartAvx2, finishWordAvx2, settleAvx2, 10},          // isa::Level::Avx2
    {sampleLanesAvx512, sumApartAvx512, finishWordAvx512, settleAvx2, 16},    // isa::Level::Avx512
};
static_assert(size_t(isa::Level::Avx512) == 3);

size_t lanedFrom() { return ScanConverter::lanedFrom().value_or(laneWalk().lanedFrom); }

}  // namespace scan
