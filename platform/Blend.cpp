#include "platform/Blend.h"

#include "platform/Processor.h"

namespace {

blend::Level detect() {
  if (processor::hasAvx512()) return blend::Level::Avx512;
  if (processor::hasAvx2()) return blend::Level::Avx2;
#if defined(__SSE2__)
  return blend::Level::Sse2;
#else
  return blend::Level::Plain;
#endif
}

const blend::Level kBest = detect();

}  // namespace

blend::Level blend::detail::current =
    kBest == blend::Level::Avx512 && !processor::prefersAvx512() ? blend::Level::Avx2 : kBest;

blend::Level blend::level() { return detail::current; }
blend::Level blend::bestLevel() { return kBest; }
void blend::setLevel(Level l) { detail::current = l > kBest ? kBest : l; }

void blend::lerpCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  // Short runs (a thin line's edge pixels) stay two at a time: setting up
  // the wide registers costs more than it saves below eight pixels.
  if (n >= 8 && detail::current >= Level::Avx2)
    return detail::current == Level::Avx512 ? lerpCoverageAvx512(row, m, n, src) : lerpCoverageAvx2(row, m, n, src);
  int64_t x = 0;
#if defined(__SSE2__)
  if (detail::current != Level::Plain) {
    // Two pixels at a time in 16-bit lanes: products rounded with the bias
    // of 127, their sum packed with saturation as the plain code holds it.
    const __m128i zero = _mm_setzero_si128();
    const __m128i src16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src)), zero);
    const __m128i bias = _mm_set1_epi16(0x7f), full = _mm_set1_epi16(255);
    auto scale = [&](__m128i v, __m128i a) {
      const __m128i t = _mm_add_epi16(_mm_mullo_epi16(v, a), bias);
      return _mm_mulhi_epu16(t, _mm_set1_epi16(257));  // as scaleLanes, t below 65,536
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
