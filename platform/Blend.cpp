#include "platform/Blend.h"

#include "platform/PixelMath.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// v * a / 255 in 16-bit lanes, rounded as mulPairs rounds.
inline __m128i scaleLanes(__m128i v, __m128i a) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, a), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes, each the source through its coverage (src16
// holds the source's channels twice, cov its two coverages four times
// each), OVER the two destination pixels: what over(mulPixel(src, m), d)
// gives, lane by lane. No lane passes 255, so no carries are lost.
inline __m128i overCovered(__m128i d, __m128i src16, __m128i cov) {
  const __m128i s = scaleLanes(src16, cov);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(s, scaleLanes(d, ia));
}

int64_t overSolidSse2(uint32_t* row, int64_t n, uint32_t src) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factor = _mm_set1_epi16(static_cast<short>(255 - (src >> 24)));
  const __m128i source = _mm_set1_epi32(static_cast<int>(src));
  int64_t x = 0;
  for (; x + 4 <= n; x += 4) {
    __m128i* p = reinterpret_cast<__m128i*>(row + x);
    const __m128i d = _mm_loadu_si128(p);
    const __m128i scaled =
        _mm_packus_epi16(scaleLanes(_mm_unpacklo_epi8(d, zero), factor), scaleLanes(_mm_unpackhi_epi8(d, zero), factor));
    // Added as whole 32-bit pixels, as the plain loop adds them.
    _mm_storeu_si128(p, _mm_add_epi32(scaled, source));
  }
  return x;
}

int64_t overCoverageSse2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i src16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
  int64_t x = 0;
  for (; x + 4 <= n; x += 4) {
    uint32_t m4;
    std::memcpy(&m4, m + x, 4);
    const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(m4)), zero);  // m0..m3
    const __m128i c2 = _mm_unpacklo_epi16(c, c);                                           // m0 m0 m1 m1 ..
    __m128i* p = reinterpret_cast<__m128i*>(row + x);
    const __m128i d = _mm_loadu_si128(p);
    const __m128i lo = overCovered(_mm_unpacklo_epi8(d, zero), src16, _mm_unpacklo_epi32(c2, c2));
    const __m128i hi = overCovered(_mm_unpackhi_epi8(d, zero), src16, _mm_unpackhi_epi32(c2, c2));
    _mm_storeu_si128(p, _mm_packus_epi16(lo, hi));
  }
  for (; x + 2 <= n; x += 2) {
    const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(m[x] | m[x + 1] << 8), zero);
    const __m128i c2 = _mm_unpacklo_epi16(c, c);
    __m128i* p = reinterpret_cast<__m128i*>(row + x);
    const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(p), zero);
    _mm_storel_epi64(p, _mm_packus_epi16(overCovered(d, src16, _mm_unpacklo_epi32(c2, c2)), zero));
  }
  return x;
}
#endif

blend::Level detect() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return blend::Level::Avx2;
#endif
#if defined(__SSE2__)
  return blend::Level::Sse2;
#else
  return blend::Level::Plain;
#endif
}

const blend::Level kBest = detect();
blend::Level current = kBest;

}  // namespace

blend::Level blend::level() { return current; }
blend::Level blend::bestLevel() { return kBest; }
void blend::setLevel(Level l) { current = l > kBest ? kBest : l; }

void blend::overSolid(uint32_t* row, int64_t n, uint32_t src) {
  int64_t x = 0;
  if (n >= 8 && current == Level::Avx2) x = overSolidAvx2(row, n, src);
#if defined(__SSE2__)
  if (current != Level::Plain) x += overSolidSse2(row + x, n - x, src);
#endif
  const uint32_t ia = 255 - (src >> 24);
  for (; x < n; ++x) row[x] = src + mulPixel(row[x], ia);
}

void blend::overCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  int64_t x = 0;
  if (n >= 8 && current == Level::Avx2) x = overCoverageAvx2(row, m, n, src);
#if defined(__SSE2__)
  if (current != Level::Plain) x += overCoverageSse2(row + x, m + x, n - x, src);
#endif
  for (; x < n; ++x) row[x] = over(mulPixel(src, m[x]), row[x]);
}


void blend::lerpCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  int64_t x = 0;
#if defined(__SSE2__)
  if (current != Level::Plain) {
    // Two pixels at a time in 16-bit lanes: products rounded with the bias
    // of 127, their sum packed with saturation as the plain code holds it.
    const __m128i zero = _mm_setzero_si128();
    const __m128i src16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
    const __m128i bias = _mm_set1_epi16(0x7f), full = _mm_set1_epi16(255);
    auto scale = [&](__m128i v, __m128i a) {
      const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, a), bias);
      return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    for (; x + 2 <= n; x += 2) {
      const __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(m[x] | m[x + 1] << 8), zero);
      const __m128i c2 = _mm_unpacklo_epi16(c, c);
      const __m128i cov = _mm_unpacklo_epi32(c2, c2);
      __m128i* p = reinterpret_cast<__m128i*>(row + x);
      const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(p), zero);
      const __m128i sum = _mm_add_epi16(scale(src16, cov), scale(d, _mm_sub_epi16(full, cov)));
      _mm_storel_epi64(p, _mm_packus_epi16(sum, zero));
    }
  }
#endif
  for (; x < n; ++x) {
    const uint32_t a = m[x], d = row[x];
    row[x] = addPairsSaturated(mulPairsLerp(src, a), mulPairsLerp(d, 255 - a)) |
             addPairsSaturated(mulPairsLerp(src >> 8, a), mulPairsLerp(d >> 8, 255 - a)) << 8;
  }
}
