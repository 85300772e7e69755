// The lane walk sixteen edges at a time, and the cell kernels of the rows
// it samples, built for AVX-512 (see LaneKernels.h for what they may
// include).
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

#include "platform/SampleGrid.h"
#include "platform/raster/LaneKernels.h"

namespace scan {

using samplegrid::kGridMask;
using samplegrid::kGridShift;

// Sixteen edges at a time where the processor has AVX-512: the same sums
// and steps, the edges that leave dropped by compressing every lane, so a
// pass needs no edge-by-edge walk; the last pass is masked to the edges
// left. Ends and lanes are written whole, up to sixteen past the last.
// Where every lane is wanted, the zero-masked forms with a full mask
// (_mm512_maskz_alignr_epi32(0xFFFF, ...)) stand in for the plain ones:
// this compiler's plain forms start from an undefined vector and warn that
// it is used uninitialised. The instructions are the same.
size_t sampleLanesAvx512(const LaneSet& l, cellrow::SpanEnd* ends, size_t& count, int64_t& winding, int64_t start) {
  const LanePtrs p = l.p;
  const size_t n = l.n;
  const __m512i zero = _mm512_setzero_si512(), one = _mm512_set1_epi32(1), lastLane = _mm512_set1_epi32(15);
  __m512i before = _mm512_set1_epi32(int32_t(start));
  const __m512i sub = _mm512_set1_epi32(l.sub);
  unsigned wasZero = start == 0;
  __m512i last = _mm512_set1_epi32(INT32_MIN);  // the cell written last (every lane)
  size_t o = 0, found = 0;
  uint64_t* const falls = l.falls;
  size_t fallCount = 0;
#define LANE(a, k) (p.a + (k))
  for (size_t i = 0; i < n; i += 16) {
    const __mmask16 valid = n - i >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << (n - i)) - 1);
    const __m512i x = _mm512_maskz_loadu_epi32(valid, LANE(cell, i)), edge = _mm512_maskz_loadu_epi32(valid, LANE(edge, i));
    const __m512i dir = _mm512_maskz_or_epi32(valid, _mm512_maskz_srai_epi32(0xFFFF, edge, 31), one);
    __m512i w = _mm512_add_epi32(dir, _mm512_maskz_alignr_epi32(0xFFFF, dir, zero, 15));
    w = _mm512_add_epi32(w, _mm512_maskz_alignr_epi32(0xFFFF, w, zero, 14));
    w = _mm512_add_epi32(w, _mm512_maskz_alignr_epi32(0xFFFF, w, zero, 12));
    w = _mm512_add_epi32(w, _mm512_maskz_alignr_epi32(0xFFFF, w, zero, 8));
    w = _mm512_add_epi32(w, before);
    const unsigned isZero = _mm512_cmpeq_epi32_mask(w, zero);
    const unsigned change = (isZero ^ ((isZero << 1) | wasZero)) & valid;
    // Each end as cellrow::SpanEnd packs it: x times two, plus one away
    // from zero.
    const __m512i twice = _mm512_add_epi32(x, x);
    const __m512i packed = _mm512_mask_add_epi32(twice, __mmask16(~isZero), twice, one);
    _mm512_storeu_si512(ends + found, _mm512_maskz_compress_epi32(__mmask16(change), packed));
    found += size_t(__builtin_popcount(change));
    before = _mm512_maskz_permutexvar_epi32(0xFFFF, lastLane, w);
    wasZero = (isZero >> 15) & 1;

    const __m512i lastSample = _mm512_maskz_loadu_epi32(valid, LANE(last, i));
    const __mmask16 keep = _mm512_mask_cmpneq_epi32_mask(valid, lastSample, sub);
    const __m512i d = _mm512_maskz_loadu_epi32(valid, LANE(dy, i));
    const __m512i drem = _mm512_maskz_loadu_epi32(valid, LANE(drem, i));
    // x kept rounded (edgestep::stepRounded): the fraction goes over to
    // the next cell where it reaches half of dy, r >= d - r.
    __m512i r = _mm512_add_epi32(_mm512_maskz_loadu_epi32(valid, LANE(rem, i)), drem);
    const __mmask16 over = _mm512_cmpge_epi32_mask(r, _mm512_sub_epi32(d, r));
    r = _mm512_mask_sub_epi32(r, over, r, d);
    const __m512i dquo = _mm512_maskz_loadu_epi32(valid, LANE(dquo, i));
    const __m512i moved = _mm512_add_epi32(x, dquo);
    const __m512i cell = _mm512_mask_add_epi32(moved, over, moved, one);
    size_t kept = 16;
    __m512i c = cell;
    if (keep == 0xFFFF) {
      _mm512_storeu_si512(LANE(rem, o), r);
      _mm512_storeu_si512(LANE(cell, o), cell);
      if (o != i) {
        _mm512_storeu_si512(LANE(last, o), lastSample);
        _mm512_storeu_si512(LANE(drem, o), drem);
        _mm512_storeu_si512(LANE(dy, o), d);
        _mm512_storeu_si512(LANE(dquo, o), dquo);
        _mm512_storeu_si512(LANE(edge, o), edge);
      }
    } else {
      kept = size_t(__builtin_popcount(keep));
      c = _mm512_maskz_compress_epi32(keep, cell);
      _mm512_storeu_si512(LANE(rem, o), _mm512_maskz_compress_epi32(keep, r));
      _mm512_storeu_si512(LANE(cell, o), c);
      _mm512_storeu_si512(LANE(last, o), _mm512_maskz_compress_epi32(keep, lastSample));
      _mm512_storeu_si512(LANE(drem, o), _mm512_maskz_compress_epi32(keep, drem));
      _mm512_storeu_si512(LANE(dy, o), _mm512_maskz_compress_epi32(keep, d));
      _mm512_storeu_si512(LANE(dquo, o), _mm512_maskz_compress_epi32(keep, dquo));
      _mm512_storeu_si512(LANE(edge, o), _mm512_maskz_compress_epi32(keep, edge));
      if (kept == 0) continue;
    }
    const __mmask16 keptLanes = kept == 16 ? __mmask16(0xFFFF) : __mmask16((1u << kept) - 1);
    const unsigned fell = _mm512_mask_cmpgt_epi32_mask(keptLanes, _mm512_maskz_alignr_epi32(0xFFFF, c, last, 15), c);
    falls[fallCount] = uint64_t(o) << 16 | fell;
    fallCount += fell != 0;
    last = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_set1_epi32(int32_t(kept - 1)), c);
    o += kept;
  }
#undef LANE
  putInOrder(l, falls, fallCount, o);
  count = found;
  winding = _mm512_cvtsi512_si32(before);
  return o;
}

// The sums of a row's span ends that lie near together (see
// cellrow::CellRow::spanEnds) for the rows the sixteen-lane walk samples.
// Each end's cell, the place it is summed in and the packed sum are worked
// out eight ends at a time, which leaves one add an end: the rows of
// far-swinging curves have thousands of ends, whose arithmetic one by one
// would cost more than their adds.
void sumApartAvx512(const cellrow::SpanEnd* ends, size_t n, uint64_t* sums, int64_t closingsAt, int64_t lo,
                    int64_t hi) {
  alignas(64) uint64_t* at[8];
  alignas(64) uint64_t sum[8];
  // Written masked, every lane kept, as in the walks: the unmasked forms
  // start from an undefined register, which the compiler warns of.
  constexpr __mmask8 all = 0xFF;
  const __m512i low = _mm512_set1_epi64(lo), high = _mm512_set1_epi64(hi), one = _mm512_set1_epi64(1);
  const __m512i twiceFraction = _mm512_set1_epi64(kGridMask << 1);  // x's fraction as an end packs it
  const __m512i openings = _mm512_set1_epi64(int64_t(reinterpret_cast<uintptr_t>(sums)));
  const __m512i closings = _mm512_set1_epi64(int64_t(reinterpret_cast<uintptr_t>(sums + closingsAt)));
  for (size_t k = 0; k < n; k += 8) {
    const size_t m = n - k < 8 ? n - k : 8;
    // An end a 64-bit lane, packed as cellrow::SpanEnd packs it.
    const __m512i end = _mm512_maskz_cvtepi32_epi64(all, _mm256_maskz_loadu_epi32(__mmask8((1u << m) - 1), ends + k));
    const __m512i step = _mm512_sub_epi64(_mm512_maskz_slli_epi64(all, _mm512_and_si512(end, one), 1), one);
    const __m512i column = _mm512_maskz_srai_epi64(all, end, kGridShift + 1);
    const __m512i cell = _mm512_maskz_min_epi64(all, _mm512_maskz_max_epi64(all, column, low), high);
    const __m512i area = _mm512_maskz_mullo_epi64(all, step, _mm512_and_si512(end, twiceFraction));
    _mm512_store_si512(sum, _mm512_add_epi64(_mm512_maskz_slli_epi64(all, area, 32), step));
    const __mmask8 opens = _mm512_cmpgt_epi64_mask(step, _mm512_setzero_si512());
    const __m512i base = _mm512_mask_blend_epi64(opens, closings, openings);
    _mm512_store_si512(at, _mm512_add_epi64(base, _mm512_maskz_slli_epi64(all, cell, 3)));
    for (size_t j = 0; j < m; ++j) *at[j] += sum[j];
  }
}

// A crowded word of a row's cells (see cellrow::CellRow::finishSparse),
// sixteen cells at a time: the covers as running sums across the lanes,
// each cell's coverage from its cover less its uncovered part. The covers
// stay within a few thousand, so 32 bits hold them.
int64_t finishWordAvx512(cellrow::Cell* cells, uint8_t* out, int64_t cover, uint64_t& zeros) {
  static_assert(sizeof(cellrow::Cell) == 8);
  const __m512i zero = _mm512_setzero_si512();
  const __m512i covered = _mm512_setr_epi32(0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
  const __m512i uncovered = _mm512_setr_epi32(1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31);
  __m512i before = _mm512_set1_epi32(int32_t(cover));
  uint64_t none = 0;
  auto* v = reinterpret_cast<int32_t*>(cells);
  for (int q = 0; q < 4; ++q, v += 32) {
    const __m512i a = _mm512_loadu_si512(v), b = _mm512_loadu_si512(v + 16);
    _mm512_storeu_si512(v, zero);
    _mm512_storeu_si512(v + 16, zero);
    __m512i s = _mm512_permutex2var_epi32(a, covered, b);
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 15));
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 14));
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 12));
    s = _mm512_add_epi32(s, _mm512_maskz_alignr_epi32(0xFFFF, s, zero, 8));
    // kGridX * 2 area units a step of the winding.
    const __m512i area = _mm512_add_epi32(before, _mm512_maskz_slli_epi32(0xFFFF, s, kGridShift + 1));
    before = _mm512_maskz_permutexvar_epi32(0xFFFF, _mm512_set1_epi32(15), area);
    const __m512i left = _mm512_sub_epi32(area, _mm512_permutex2var_epi32(a, uncovered, b));
    // toAlpha, kept to its low byte as the row's own loop keeps it.
    const __m512i alpha = _mm512_maskz_srai_epi32(
        0xFFFF, _mm512_add_epi32(_mm512_add_epi32(left, _mm512_maskz_slli_epi32(0xFFFF, left, 4)), _mm512_set1_epi32(256)),
        9);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * q), _mm512_maskz_cvtepi32_epi8(0xFFFF, alpha));
    none |= uint64_t(_mm512_testn_epi32_mask(alpha, _mm512_set1_epi32(255))) << (16 * q);
  }
  zeros = none;
  return _mm512_cvtsi512_si32(before);
}

}  // namespace scan
