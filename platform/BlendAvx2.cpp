// The eight-pixel blending loops, compiled with AVX2 enabled; they are only
// called once the processor has been seen to have it. Nothing here may be
// shared inline with the rest of the program, which is built for the base
// instruction set.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

namespace blend {
// Declared here rather than through Blend.h, whose inline code must not be
// built for AVX2.
void overSolidAvx2(uint32_t* row, int64_t n, uint32_t src);
void overCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void lerpCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void overSolidBlockAvx2(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src);
}  // namespace blend

namespace {

// v * a / 255 in 16-bit lanes, rounded to nearest as pixman rounds. With
// t = v * a + 128 (below 65,536), (t + (t >> 8)) >> 8 is (t * 257) >> 16:
// one high multiply for two shifts and an add.
// An opaque source's mix rounds with a bias of 127 instead (lerpCovered).
template <short kBias = 0x80>
inline __m256i scaleLanes(__m256i v, __m256i a) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(v, a), _mm256_set1_epi16(kBias));
  return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Pixels in 16-bit lanes: the source through its coverage, OVER them.
inline __m256i overCovered(__m256i d, __m256i src16, __m256i cov) {
  const __m256i s = scaleLanes(src16, cov);
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xff), 0xff);
  const __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return _mm256_add_epi16(s, scaleLanes(d, ia));
}

// Eight pixels: the source plus each pixel times the factor (255 - the
// source's alpha), added as whole 32-bit pixels, as the plain loop adds them.
inline __m256i overSolid8(__m256i d, __m256i factor, __m256i source) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i scaled = _mm256_packus_epi16(scaleLanes(_mm256_unpacklo_epi8(d, zero), factor),
                                             scaleLanes(_mm256_unpackhi_epi8(d, zero), factor));
  return _mm256_add_epi32(scaled, source);
}

// Pixels in 16-bit lanes mixed with an opaque source as Cairo mixes
// them: src * cov and d * (255 - cov), each rounded with the bias of 127,
// their sum held to 255 when packed.
inline __m256i lerpCovered(__m256i d, __m256i src16, __m256i cov) {
  return _mm256_add_epi16(scaleLanes<0x7f>(src16, cov), scaleLanes<0x7f>(d, _mm256_sub_epi16(_mm256_set1_epi16(255), cov)));
}

// The lanes below k (0 to 7): masked lanes are neither read nor written.
inline __m256i lanesBelow(int64_t k) {
  return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(k)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

// How a source meets pixels in 16-bit lanes through their coverages:
// overCovered or lerpCovered.
using Mix = __m256i (*)(__m256i d, __m256i src16, __m256i cov);

// Eight pixels, the source through each one's coverage (m0..m7 in m8),
// mixed in. Each coverage goes to both halves of a 32-bit lane, lined up
// as the unpacked pixels are: 0 1 | 4 5 (low) and 2 3 | 6 7 (high) in each
// 128-bit half.
template <Mix mix>
inline __m256i covered8(__m256i d, int64_t m8, __m256i src16) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c = _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(m8)), _mm256_set1_epi32(0x00010001));
  const __m256i lo = mix(_mm256_unpacklo_epi8(d, zero), src16, _mm256_unpacklo_epi32(c, c));
  const __m256i hi = mix(_mm256_unpackhi_epi8(d, zero), src16, _mm256_unpackhi_epi32(c, c));
  return _mm256_packus_epi16(lo, hi);
}

// A run of n pixels through their coverages m: blocks of eight, then the
// last n % 8 masked.
template <Mix mix>
void coveredRun(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  const __m256i src16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(src)), _mm256_setzero_si256());
  int64_t x = 0;
  for (; x + 8 <= n; x += 8) {
    int64_t m8;
    std::memcpy(&m8, m + x, 8);
    __m256i* p = reinterpret_cast<__m256i*>(row + x);
    _mm256_storeu_si256(p, covered8<mix>(_mm256_loadu_si256(p), m8, src16));
  }
  if (x < n) {
    // The coverage past the run is not read: it may lie past its array.
    int64_t m8 = 0;
    std::memcpy(&m8, m + x, size_t(n - x));
    const __m256i tail = lanesBelow(n - x);
    int* p = reinterpret_cast<int*>(row + x);
    _mm256_maskstore_epi32(p, tail, covered8<mix>(_mm256_maskload_epi32(p, tail), m8, src16));
  }
}

}  // namespace

namespace {

// One row of w pixels: blocks of eight, then the last w % 8 under tail
// (lanesBelow(w & 7)).
inline void overSolidRow(uint32_t* row, int64_t w, __m256i tail, __m256i factor, __m256i source) {
  const int64_t whole = w & ~int64_t(7);
  for (int64_t x = 0; x < whole; x += 8) {
    __m256i* p = reinterpret_cast<__m256i*>(row + x);
    _mm256_storeu_si256(p, overSolid8(_mm256_loadu_si256(p), factor, source));
  }
  if (whole != w) {
    int* p = reinterpret_cast<int*>(row + whole);
    _mm256_maskstore_epi32(p, tail, overSolid8(_mm256_maskload_epi32(p, tail), factor, source));
  }
}

}  // namespace

void blend::overSolidAvx2(uint32_t* row, int64_t n, uint32_t src) {
  overSolidRow(row, n, lanesBelow(n & 7), _mm256_set1_epi16(static_cast<short>(255 - (src >> 24))),
               _mm256_set1_epi32(static_cast<int>(src)));
}

void blend::overSolidBlockAvx2(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src) {
  const __m256i factor = _mm256_set1_epi16(static_cast<short>(255 - (src >> 24)));
  const __m256i source = _mm256_set1_epi32(static_cast<int>(src));
  const __m256i tail = lanesBelow(w & 7);
  for (int64_t y = 0; y < h; ++y) overSolidRow(first + y * rowWords, w, tail, factor, source);
}

void blend::overCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  coveredRun<overCovered>(row, m, n, src);
}

void blend::lerpCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  coveredRun<lerpCovered>(row, m, n, src);
}
