#pragma once
// Blending a solid premultiplied source over rows of ARGB pixels with the
// rounding of pixman's OVER (each 8-bit product x * a / 255 rounded to
// nearest), so that what the layer blends itself is what Cairo would have
// made. The level is chosen once at run time: AVX-512 where the processor
// keeps its clock through it (processor::prefersAvx512: where 512-bit work
// slows the clock, it slows the scan conversion between the blends too, by
// a fifth in the heaviest effects), else AVX2, else SSE2 (every x86-64 has
// it), else plain code. BlendAvx2.cpp and BlendAvx512.cpp, built for those
// sets, must not include this header: its inline code would be built for
// them there and could be the copy the whole program runs.
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/PixelMath.h"

namespace blend {

enum class Level { Plain, Sse2, Avx2, Avx512 };

// The level in use, and the best one this processor can run (which may be
// above the one chosen at start).
Level level();
Level bestLevel();
// Chooses a level (at most the best one); the tests run every level.
void setLevel(Level l);

// For an opaque source Cairo mixes instead: each channel becomes
// src * m / 255 + pixel * (255 - m) / 255, both products rounded with a
// bias of 127 instead of 128, the sum held to 255.
void lerpCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);

// The AVX2 bodies, compiled apart for that instruction set: blocks of eight
// pixels, the last one masked.
void overSolidAvx2(uint32_t* row, int64_t n, uint32_t src);
void overCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void lerpCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
// overSolid on h rows of w pixels, rowWords apart, the last pixels of each
// row as a masked block of eight.
void overSolidBlockAvx2(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src);
// The same in blocks of sixteen, compiled apart for AVX-512.
void overSolidAvx512(uint32_t* row, int64_t n, uint32_t src);
void overCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void lerpCoverageAvx512(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
void overSolidBlockAvx512(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src);

namespace detail {
extern Level current;
#if defined(__SSE2__)
// v * a / 255 in 16-bit lanes, rounded as mulPairs rounds. With t = v * a
// + 128 (below 65,536), (t + (t >> 8)) >> 8 is (t * 257) >> 16: one high
// multiply for two shifts and an add.
inline __m128i scaleLanes(__m128i v, __m128i a) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, a), _mm_set1_epi16(0x80));
  return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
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

inline int64_t overSolidSse2(uint32_t* row, int64_t n, uint32_t src) {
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

inline int64_t overCoverageSse2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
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
  if (x < n) {
    const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(row[x])), zero);
    const __m128i out = _mm_packus_epi16(overCovered(d, src16, _mm_set1_epi16(static_cast<short>(m[x]))), zero);
    row[x] = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    ++x;
  }
  return x;
}
#endif
}  // namespace detail

// Each of n pixels becomes src + pixel * (255 - alpha(src)) / 255. Inline:
// the layer blends short runs by the million.
inline void overSolid(uint32_t* row, int64_t n, uint32_t src) {
  if (n >= 8 && detail::current >= Level::Avx2)
    return detail::current == Level::Avx512 ? overSolidAvx512(row, n, src) : overSolidAvx2(row, n, src);
  int64_t x = 0;
#if defined(__SSE2__)
  if (detail::current != Level::Plain) x += detail::overSolidSse2(row + x, n - x, src);
#endif
  const uint32_t ia = 255 - (src >> 24);
  for (; x < n; ++x) row[x] = src + mulPixel(row[x], ia);
}

// overSolid on a block of h rows of w pixels, rowWords apart (boxes on
// whole pixels by the ten thousand: one call, no work per row but the row).
inline void overSolidBlock(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src) {
  if (detail::current == Level::Avx512) return overSolidBlockAvx512(first, rowWords, w, h, src);
  if (detail::current == Level::Avx2) return overSolidBlockAvx2(first, rowWords, w, h, src);
  for (int64_t y = 0; y < h; ++y) overSolid(first + y * rowWords, w, src);
}

// Each of n pixels becomes s + pixel * (255 - alpha(s)) / 255, where s is
// src * m[i] / 255.
inline void overCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  if (n >= 8 && detail::current >= Level::Avx2)
    return detail::current == Level::Avx512 ? overCoverageAvx512(row, m, n, src) : overCoverageAvx2(row, m, n, src);
  int64_t x = 0;
#if defined(__SSE2__)
  if (detail::current != Level::Plain) x += detail::overCoverageSse2(row + x, m + x, n - x, src);
#endif
  for (; x < n; ++x) row[x] = over(mulPixel(src, m[x]), row[x]);
}

// Two pixels apart, each through its own coverage (a box's row ends):
// what overCoverage gives them one by one.
inline void overCoveragePair(uint32_t* a, uint8_t ma, uint32_t* b, uint8_t mb, uint32_t src) {
#if defined(__SSE2__)
  if (detail::current != Level::Plain) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i src16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
    const __m128i cov = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(ma)), _mm_set1_epi16(static_cast<short>(mb)));
    const __m128i d = _mm_unpacklo_epi8(
        _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*a)), _mm_cvtsi32_si128(static_cast<int>(*b))), zero);
    const __m128i out = _mm_packus_epi16(detail::overCovered(d, src16, cov), zero);
    *a = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
    *b = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
    return;
  }
#endif
  *a = over(mulPixel(src, ma), *a);
  *b = over(mulPixel(src, mb), *b);
}

}  // namespace blend
