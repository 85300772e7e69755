#include "platform/raster/KeySort.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <utility>

#include "platform/KeptMemory.h"

namespace scan {

namespace {

using Edge = ScanConverter::Edge;

// Keys counted into place kDigit bits at a time, from bit `from` up, over
// only the digits in which they differ: no branches, where a comparing sort
// would mispredict at every other step. Stable: keys alike in those bits
// keep the order they came in.
template <unsigned kDigit>
void countIntoPlace(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch, unsigned from) {
  constexpr uint64_t kMask = (uint64_t(1) << kDigit) - 1;
  uint64_t any = 0, all = ~uint64_t(0);
  for (const uint64_t k : keys) {
    any |= k;
    all &= k;
  }
  const uint64_t differ = any ^ all;
  keptmemory::roomInScratch(scratch, keys.size());
  scratch.resize(keys.size());
  for (unsigned shift = from; shift < 64; shift += kDigit) {
    if (((differ >> shift) & kMask) == 0) continue;
    uint32_t count[kMask + 1] = {};
    for (const uint64_t k : keys) ++count[(k >> shift) & kMask];
    uint32_t sum = 0;
    for (uint32_t& c : count) sum += std::exchange(c, sum);
    for (const uint64_t k : keys) scratch[count[(k >> shift) & kMask]++] = k;
    keys.swap(scratch);
  }
}

}  // namespace

// Edge indices in order of first sub-row, ties by index. From a few
// hundred on they are counted into place, which costs no branches a sort
// would mispredict (a stroke's outline runs down one side and back up the
// other); indices of one first sub-row must already be in increasing
// order, as every list of them here is. Edges crowded into few sub-rows (a
// band's start) are counted into an array over those sub-rows; edges
// spread thinly (strokes down the whole picture) as keys that carry the
// index, a byte of the first sub-row at a time from the lowest, in only as
// many passes as the sub-rows need. Fewer are sorted as keys, the first
// sub-row above the index.
void byFirstSubRow(const Edge* edges, std::vector<int32_t>& order) {
  constexpr size_t kCountedFrom = 256;
  constexpr unsigned kDigit = 8;
  const size_t n = order.size();
  static thread_local std::vector<uint32_t> at;
  static thread_local std::vector<int32_t> was;
  static thread_local std::vector<uint64_t> keys, spare;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, at, was, keys, spare);
  if (n < kCountedFrom) {
    keptmemory::roomInScratch(keys, n);
    keys.resize(n);
    for (size_t k = 0; k < n; ++k) keys[k] = uint64_t(edges[order[k]].ytop) << 32 | uint32_t(order[k]);
    std::sort(keys.begin(), keys.end());
    for (size_t k = 0; k < n; ++k) order[k] = int32_t(uint32_t(keys[k]));
    return;
  }
  int64_t lo = INT64_MAX, hi = INT64_MIN;
  for (const int32_t i : order) {
    lo = std::min(lo, edges[i].ytop);
    hi = std::max(hi, edges[i].ytop);
  }
  const uint64_t range = uint64_t(hi - lo);
  const unsigned bits = unsigned(std::bit_width(range)), passes = (bits + kDigit - 1) / kDigit;
  // What each way touches: the array twice and the edges three times, or
  // the edges twice and the digits' counts twice in every pass.
  if (2 * range + 3 * n <= 2 * n + passes * (2 * n + 2 * (size_t(1) << kDigit))) {
    keptmemory::roomInScratch(at, size_t(range + 2));
    at.assign(size_t(range + 2), 0);
    for (const int32_t i : order) ++at[size_t(edges[i].ytop - lo + 1)];
    for (size_t k = 1; k < at.size(); ++k) at[k] += at[k - 1];
    keptmemory::roomInScratch(was, n);
    was.assign(order.begin(), order.end());
    for (const int32_t i : was) order[at[size_t(edges[i].ytop - lo)]++] = i;
    return;
  }
  keptmemory::roomInScratch(keys, n);
  keys.resize(n);
  for (size_t k = 0; k < n; ++k) keys[k] = uint64_t(edges[order[k]].ytop - lo) << 32 | uint32_t(order[k]);
  countIntoPlace<kDigit>(keys, spare, 32);
  for (size_t k = 0; k < n; ++k) order[k] = int32_t(uint32_t(keys[k]));
}

// Keys whose low halves count up (places in a list) in order of their
// high halves: the order of the whole keys, counted into place over the
// high halves alone, since their places are in order already. A band's
// start sorts a thousand or more at random, and a list that turns round
// all of its edges.
void sortByHighHalf(std::vector<uint64_t>& keys, std::vector<uint64_t>& scratch) {
  constexpr size_t kCountedFrom = 256;
  if (keys.size() < kCountedFrom) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  countIntoPlace<11>(keys, scratch, 32);
}

}  // namespace scan
