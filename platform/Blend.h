#pragma once
// Blending a solid premultiplied source over rows of ARGB pixels with the
// rounding of pixman's OVER (each 8-bit product x * a / 255 rounded to
// nearest), so that what the layer blends itself is what Cairo would have
// made. Each instruction set's blends are one table (BlendKernels.h), the
// one at the level in use (isa::level()) does them. Not for the units built
// for other instruction sets: the inline code here would be built for their
// set there and could be the copy the whole program runs.
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>

#include "platform/BlendSse2.h"
#endif

#include "platform/BlendKernels.h"
#include "platform/InstructionSet.h"
#include "platform/PixelMath.h"

namespace blend {

namespace detail {
// The tables, indexed by isa::Level.
extern const Kernels* const kByLevel[4];
inline const Kernels& kernels() { return *kByLevel[static_cast<int>(isa::level())]; }

#if defined(__SSE2__)
using Sse2 = Blends<Sse2Lanes>;
// Runs shorter than the wide sets' blocks are blended in place with SSE2,
// which every level above Plain has: for a few pixels the call and setting
// up the wide registers cost more than they save, and the layer blends such
// runs by the million.
constexpr int64_t kInPlaceBelow = 8;
inline bool inPlace(int64_t n) { return n < kInPlaceBelow && isa::level() != isa::Level::Plain; }
#endif
}  // namespace detail

// Each of n pixels becomes src + pixel * (255 - alpha(src)) / 255.
inline void overSolid(uint32_t* row, int64_t n, uint32_t src) {
#if defined(__SSE2__)
  if (detail::inPlace(n)) return detail::Sse2::overSolid(row, n, src);
#endif
  detail::kernels().overSolid(row, n, src);
}

// overSolid on a block of h rows of w pixels, rowWords apart (boxes on
// whole pixels by the ten thousand: one call, no work per row but the row).
inline void overSolidBlock(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src) {
  detail::kernels().overSolidBlock(first, rowWords, w, h, src);
}

// Each of n pixels becomes s + pixel * (255 - alpha(s)) / 255, where s is
// src * m[i] / 255.
inline void overCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
#if defined(__SSE2__)
  if (detail::inPlace(n)) return detail::Sse2::overCoverage(row, m, n, src);
#endif
  detail::kernels().overCoverage(row, m, n, src);
}

// For an opaque source Cairo mixes instead: each channel becomes
// src * m / 255 + pixel * (255 - m) / 255, both products rounded with a
// bias of 127 instead of 128, the sum held to 255.
inline void lerpCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
#if defined(__SSE2__)
  if (detail::inPlace(n)) return detail::Sse2::lerpCoverage(row, m, n, src);
#endif
  detail::kernels().lerpCoverage(row, m, n, src);
}

// Each of n pixels becomes src[i] OVER it: pixman's OVER of one picture's
// premultiplied pixels onto another's.
inline void overRow(const uint32_t* src, uint32_t* dst, int64_t n) { detail::kernels().overRow(src, dst, n); }

// Two pixels apart, each through its own coverage (a box's row ends):
// what overCoverage gives them one by one.
inline void overCoveragePair(uint32_t* a, uint8_t ma, uint32_t* b, uint8_t mb, uint32_t src) {
#if defined(__SSE2__)
  if (isa::level() != isa::Level::Plain) {
    using detail::Sse2;
    const __m128i d = _mm_unpacklo_epi32(Sse2Lanes::loadOne(a), Sse2Lanes::loadOne(b));
    const __m128i cov = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(ma)), _mm_set1_epi16(static_cast<short>(mb)));
    const __m128i out = Sse2::coveredLow<Sse2::overCovered>(d, Sse2::sourceLanes(src), cov);
    Sse2Lanes::storeOne(a, out);
    Sse2Lanes::storeOne(b, _mm_srli_si128(out, 4));
    return;
  }
#endif
  *a = over(mulPixel(src, ma), *a);
  *b = over(mulPixel(src, mb), *b);
}

}  // namespace blend
