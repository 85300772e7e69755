// The sixteen-pixel blending loops, compiled with AVX-512 (F, BW and VL)
// enabled; they are only called once the processor has been seen to have
// it. Nothing here may be shared inline with the rest of the program, which
// is built for the base instruction set. Each call does its whole span: the
// last pixels are a masked block, whose masked lanes are neither read nor
// written.
// GCC 12's AVX-512 intrinsics leave their don't-care lanes deliberately
// undefined, which its own uninitialised-use check then reports.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <cstdint>

namespace blend {
// Declared here rather than through Blend.h, whose inline code must not be
// built for AVX-512.
void overSolidAvx512(uint32_t* row, int64_t n, uint32_t src);
void overCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void overSolidBlockAvx512(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src);
}  // namespace blend

namespace {

// v * a / 255 in 16-bit lanes, rounded to nearest as pixman rounds. With
// t = v * a + 128 (below 65,536), (t + (t >> 8)) >> 8 is (t * 257) >> 16:
// one high multiply for two shifts and an add.
inline __m512i scaleLanes(__m512i v, __m512i a) {
  const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(v, a), _mm512_set1_epi16(0x80));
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

// The lanes below n (n at most 16).
inline __mmask16 lanesBelow(int64_t n) { return static_cast<__mmask16>((1u << n) - 1); }

inline void overSolidRow(uint32_t* row, int64_t n, __m512i factor, __m512i source) {
  int64_t x = 0;
  for (; x + 16 <= n; x += 16)
    _mm512_storeu_si512(row + x, overSolid16(_mm512_loadu_si512(row + x), factor, source));
  if (x < n) {
    const __mmask16 tail = lanesBelow(n - x);
    _mm512_mask_storeu_epi32(row + x, tail, overSolid16(_mm512_maskz_loadu_epi32(tail, row + x), factor, source));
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
  const __m512i zero = _mm512_setzero_si512();
  const __m512i src16 = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(src)), zero);
  for (int64_t x = 0; x < n; x += 16) {
    const __mmask16 lanes = n - x >= 16 ? __mmask16(0xffff) : lanesBelow(n - x);
    // Each coverage in both halves of a 32-bit lane, four to a 128-bit half.
    const __m512i c1 = _mm512_cvtepu8_epi32(_mm_maskz_loadu_epi8(lanes, m + x));
    const __m512i c = _mm512_or_si512(c1, _mm512_slli_epi32(c1, 16));
    // Per 128-bit half the unpacked pixels are 0 1 (low) and 2 3 (high);
    // their coverages line up the same way.
    const __m512i covLo = _mm512_unpacklo_epi32(c, c), covHi = _mm512_unpackhi_epi32(c, c);
    const __m512i d = _mm512_maskz_loadu_epi32(lanes, row + x);
    const __m512i lo = overCovered(_mm512_unpacklo_epi8(d, zero), src16, covLo);
    const __m512i hi = overCovered(_mm512_unpackhi_epi8(d, zero), src16, covHi);
    _mm512_mask_storeu_epi32(row + x, lanes, _mm512_packus_epi16(lo, hi));
  }
}
