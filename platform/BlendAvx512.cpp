// The sixteen-pixel blending loops, compiled with AVX-512 enabled; they are
// only called once the processor has been seen to have it (and to keep its
// clock through it). Nothing here may be shared inline with the rest of the
// program, which is built for the base instruction set.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace blend {
// Declared here rather than through Blend.h, whose inline code must not be
// built for AVX-512.
void overSolidAvx512(uint32_t* row, int64_t n, uint32_t src);
void overCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void lerpCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void overSolidBlockAvx512(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src);
}  // namespace blend

namespace {

// v * a / 255 in 16-bit lanes, rounded to nearest as pixman rounds (see
// BlendAvx2.cpp).
// An opaque source's mix rounds with a bias of 127 instead (lerpCovered).
template <short kBias = 0x80>
inline __m512i scaleLanes(__m512i v, __m512i a) {
  const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(v, a), _mm512_set1_epi16(kBias));
  return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

// Pixels in 16-bit lanes: the source through its coverage, OVER them.
inline __m512i overCovered(__m512i d, __m512i src16, __m512i cov) {
  const __m512i s = scaleLanes(src16, cov);
  const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(s, 0xff), 0xff);
  const __m512i ia = _mm512_sub_epi16(_mm512_set1_epi16(255), alpha);
  return _mm512_add_epi16(s, scaleLanes(d, ia));
}

// Sixteen pixels: the source plus each pixel times the factor (255 - the
// source's alpha), added as whole 32-bit pixels, as the plain loop adds them.
inline __m512i overSolid16(__m512i d, __m512i factor, __m512i source) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i scaled = _mm512_packus_epi16(scaleLanes(_mm512_unpacklo_epi8(d, zero), factor),
                                             scaleLanes(_mm512_unpackhi_epi8(d, zero), factor));
  return _mm512_add_epi32(scaled, source);
}

// Pixels in 16-bit lanes mixed with an opaque source as Cairo mixes
// them: src * cov and d * (255 - cov), each rounded with the bias of 127,
// their sum held to 255 when packed.
inline __m512i lerpCovered(__m512i d, __m512i src16, __m512i cov) {
  return _mm512_add_epi16(scaleLanes<0x7f>(src16, cov), scaleLanes<0x7f>(d, _mm512_sub_epi16(_mm512_set1_epi16(255), cov)));
}

inline __mmask16 lanesBelow(int64_t k) { return __mmask16((1u << k) - 1); }  // k from 0 to 15

// How a source meets pixels in 16-bit lanes through their coverages:
// overCovered or lerpCovered.
using Mix = __m512i (*)(__m512i d, __m512i src16, __m512i cov);

// Sixteen pixels, the source through each one's coverage (m16), mixed in.
// Each coverage goes to both halves of a 32-bit lane, lined up as the
// unpacked pixels are in each 128-bit quarter.
template <Mix mix>
inline __m512i covered16(__m512i d, __m128i m16, __m512i src16) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i c = _mm512_mullo_epi32(_mm512_maskz_cvtepu8_epi32(0xFFFF, m16), _mm512_set1_epi32(0x00010001));
  const __m512i lo = mix(_mm512_unpacklo_epi8(d, zero), src16, _mm512_maskz_unpacklo_epi32(0xFFFF, c, c));
  const __m512i hi = mix(_mm512_unpackhi_epi8(d, zero), src16, _mm512_maskz_unpackhi_epi32(0xFFFF, c, c));
  return _mm512_packus_epi16(lo, hi);
}

// A run of n pixels through their coverages m: blocks of sixteen, then the
// last n % 16 masked.
template <Mix mix>
void coveredRun(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  const __m512i src16 = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(src)), _mm512_setzero_si512());
  int64_t x = 0;
  for (; x + 16 <= n; x += 16) {
    uint32_t* p = row + x;
    const __m128i m16 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x));
    _mm512_storeu_si512(p, covered16<mix>(_mm512_loadu_si512(p), m16, src16));
  }
  if (x < n) {
    // The coverage past the run is not read: it may lie past its array.
    const __mmask16 tail = lanesBelow(n - x);
    const __m128i m16 = _mm_maskz_loadu_epi8(tail, m + x);
    uint32_t* p = row + x;
    _mm512_mask_storeu_epi32(p, tail, covered16<mix>(_mm512_maskz_loadu_epi32(tail, p), m16, src16));
  }
}

// One row of w pixels: blocks of sixteen, then the last w % 16 masked.
inline void overSolidRow(uint32_t* row, int64_t w, __m512i factor, __m512i source) {
  const int64_t whole = w & ~int64_t(15);
  for (int64_t x = 0; x < whole; x += 16) {
    uint32_t* p = row + x;
    _mm512_storeu_si512(p, overSolid16(_mm512_loadu_si512(p), factor, source));
  }
  if (whole != w) {
    const __mmask16 tail = lanesBelow(w - whole);
    uint32_t* p = row + whole;
    _mm512_mask_storeu_epi32(p, tail, overSolid16(_mm512_maskz_loadu_epi32(tail, p), factor, source));
  }
}

}  // namespace

void blend::overSolidAvx512(uint32_t* row, int64_t n, uint32_t src) {
  overSolidRow(row, n, _mm512_set1_epi16(static_cast<short>(255 - (src >> 24))),
               _mm512_set1_epi32(static_cast<int>(src)));
}

void blend::overSolidBlockAvx512(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src) {
  const __m512i factor = _mm512_set1_epi16(static_cast<short>(255 - (src >> 24)));
  const __m512i source = _mm512_set1_epi32(static_cast<int>(src));
  for (int64_t y = 0; y < h; ++y) overSolidRow(first + y * rowWords, w, factor, source);
}

void blend::overCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  coveredRun<overCovered>(row, m, n, src);
}

void blend::lerpCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  coveredRun<lerpCovered>(row, m, n, src);
}
