// The lane walk eight edges at a time, built for AVX2 (see LaneKernels.h
// for what it may include).
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "platform/raster/LaneKernels.h"

namespace scan {

namespace {

// For each set of four lanes (a bit each), the 32-bit parts that bring
// those lanes' pairs to the front, in order.
alignas(32) constexpr int32_t kPack[16][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 0, 1, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7},
    {4, 5, 0, 1, 2, 3, 6, 7}, {0, 1, 4, 5, 2, 3, 6, 7}, {2, 3, 4, 5, 0, 1, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7},
    {6, 7, 0, 1, 2, 3, 4, 5}, {0, 1, 6, 7, 2, 3, 4, 5}, {2, 3, 6, 7, 0, 1, 4, 5}, {0, 1, 2, 3, 6, 7, 4, 5},
    {4, 5, 6, 7, 0, 1, 2, 3}, {0, 1, 4, 5, 6, 7, 2, 3}, {2, 3, 4, 5, 6, 7, 0, 1}, {0, 1, 2, 3, 4, 5, 6, 7},
};

// Four edges' ends (x, and the step: -1 back to zero, +1 away from it) as
// pairs, those that are ends (a bit each in change) packed to the front and
// written whole at ends + found: which are is as good as random in a dense
// web, too costly a branch. Returns found moved past them.
inline size_t putEnds(cellrow::SpanEnd* ends, size_t found, __m256i pairs, unsigned change) {
  const __m256i pack = _mm256_load_si256(reinterpret_cast<const __m256i*>(kPack[change]));
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(ends + found), _mm256_permutevar8x32_epi32(pairs, pack));
  return found + size_t(__builtin_popcount(change));
}

}  // namespace

// Eight edges at a time in one pass: the winding after each as a running
// sum across the eight, an end only where it leaves or comes back
// to zero; then the eight stepped at once where all go on, at their place
// or closed up behind the ones that left.
size_t sampleLanesAvx2(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start) {
  const LanePtrs p = l.p;
  const size_t n = l.n;
  const __m256i zero = _mm256_setzero_si256(), ones = _mm256_set1_epi32(-1), one = _mm256_set1_epi32(1);
  // Each lane from the one before it (the first from the last), the last
  // lane everywhere, and the low half's last in the high half.
  const __m256i back = _mm256_setr_epi32(7, 0, 1, 2, 3, 4, 5, 6), lastLane = _mm256_set1_epi32(7),
                lowTotal = _mm256_setr_epi32(0, 0, 0, 0, 3, 3, 3, 3);
  // The winding and its zero test left of the eight (every lane).
  __m256i before = _mm256_set1_epi32(int32_t(start)), wasZero = start == 0 ? ones : zero;
  __m256i last = _mm256_set1_epi32(INT32_MIN);  // the cell written last (every lane)
  size_t i = 0, o = 0, found = 0;
  // Edges that fell are put back once the walk is over (putInOrder).
  uint64_t* const falls = l.falls;
  size_t fallCount = 0;
#define LANE(a, k) reinterpret_cast<__m256i*>(p.a + (k))
  for (; i + 8 <= n; i += 8) {
    const __m256i x = _mm256_loadu_si256(LANE(cell, i)), edge = _mm256_loadu_si256(LANE(edge, i));
    const __m256i dir = _mm256_or_si256(_mm256_srai_epi32(edge, 31), one);
    __m256i w = _mm256_add_epi32(dir, _mm256_slli_si256(dir, 4));
    w = _mm256_add_epi32(w, _mm256_slli_si256(w, 8));
    w = _mm256_add_epi32(w, _mm256_blend_epi32(zero, _mm256_permutevar8x32_epi32(w, lowTotal), 0xF0));
    w = _mm256_add_epi32(w, before);
    const __m256i isZero = _mm256_cmpeq_epi32(w, zero);
    const __m256i leftZero = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(isZero, back), wasZero, 0x01);
    const unsigned change = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_xor_si256(isZero, leftZero))));
    const __m256i step = _mm256_or_si256(isZero, one);
    const __m256i lo = _mm256_unpacklo_epi32(x, step), hi = _mm256_unpackhi_epi32(x, step);
    found = putEnds(ends, found, _mm256_permute2x128_si256(lo, hi, 0x20), change & 15);
    found = putEnds(ends, found, _mm256_permute2x128_si256(lo, hi, 0x31), change >> 4);
    before = _mm256_permutevar8x32_epi32(w, lastLane);
    wasZero = _mm256_permutevar8x32_epi32(isZero, lastLane);

    const __m256i left = _mm256_loadu_si256(LANE(left, i));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(left, one)) != 0) {
      const size_t from = o;
      for (size_t k = i; k < i + 8; ++k) o += stepLane(p, k, o);
      fallCount += recordFalls(p.cell, from, o, falls + fallCount);
      if (o != 0) last = _mm256_set1_epi32(p.cell[o - 1]);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(LANE(dy, i));
    __m256i r = _mm256_add_epi32(_mm256_loadu_si256(LANE(rem, i)), _mm256_loadu_si256(LANE(drem, i)));
    const __m256i under = _mm256_cmpgt_epi32(d, r);  // -1 while below dy
    r = _mm256_sub_epi32(r, _mm256_andnot_si256(under, d));
    const __m256i dquo = _mm256_loadu_si256(LANE(dquo, i));
    // quo + dquo, plus one on a carry: minus (under xor -1).
    const __m256i q = _mm256_sub_epi32(_mm256_add_epi32(_mm256_loadu_si256(LANE(quo, i)), dquo),
                                       _mm256_xor_si256(under, ones));
    // Rounded: q + 1 unless twice r is below dy.
    const __m256i cell = _mm256_add_epi32(_mm256_sub_epi32(q, ones), _mm256_cmpgt_epi32(d, _mm256_add_epi32(r, r)));
    const __m256i prev = _mm256_blend_epi32(_mm256_permutevar8x32_epi32(cell, back), last, 0x01);
    const unsigned fell = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpgt_epi32(prev, cell))));
    _mm256_storeu_si256(LANE(rem, o), r);
    _mm256_storeu_si256(LANE(quo, o), q);
    _mm256_storeu_si256(LANE(cell, o), cell);
    _mm256_storeu_si256(LANE(left, o), _mm256_add_epi32(left, ones));
    if (o != i) {
      _mm256_storeu_si256(LANE(drem, o), _mm256_loadu_si256(LANE(drem, i)));
      _mm256_storeu_si256(LANE(dy, o), d);
      _mm256_storeu_si256(LANE(dquo, o), dquo);
      _mm256_storeu_si256(LANE(edge, o), edge);
    }
    falls[fallCount] = uint64_t(o) << 16 | fell;
    fallCount += fell != 0;
    last = _mm256_permutevar8x32_epi32(cell, lastLane);
    o += 8;
  }
#undef LANE
  int64_t tail;
  found += spanEnds(p.cell + i, p.edge + i, n - i, ends + found, _mm256_cvtsi256_si32(before), tail);
  const size_t from = o;
  for (; i < n; ++i) o += stepLane(p, i, o);
  fallCount += recordFalls(p.cell, from, o, falls + fallCount);
  putInOrder(l, falls, fallCount, o);
  count = found;
  winding = tail;
  return o;
}

}  // namespace scan
