// The blends' tables for the plain level and SSE2, and the table of tables.
#include "platform/Blend.h"

namespace {

// The plain level: pixman's arithmetic a pixel at a time, for processors
// without SSE2 and for the tests that hold the vector levels against it.
void overSolidPlain(uint32_t* row, int64_t n, uint32_t src) {
  const uint32_t ia = 255 - (src >> 24);
  for (int64_t x = 0; x < n; ++x) row[x] = src + mulPixel(row[x], ia);
}

void overSolidBlockPlain(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src) {
  for (int64_t y = 0; y < h; ++y) overSolidPlain(first + y * rowWords, w, src);
}

void overCoveragePlain(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  for (int64_t x = 0; x < n; ++x) row[x] = over(mulPixel(src, m[x]), row[x]);
}

void lerpCoveragePlain(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
  for (int64_t x = 0; x < n; ++x) {
    const uint32_t a = m[x], d = row[x];
    row[x] = addPairsSaturated(mulPairsLerp(src, a), mulPairsLerp(d, 255 - a)) |
             addPairsSaturated(mulPairsLerp(src >> 8, a), mulPairsLerp(d >> 8, 255 - a)) << 8;
  }
}

void overRowPlain(const uint32_t* src, uint32_t* dst, int64_t n) {
  for (int64_t x = 0; x < n; ++x) dst[x] = over(src[x], dst[x]);
}

constexpr blend::Kernels kPlainKernels{overSolidPlain, overSolidBlockPlain, overCoveragePlain, lerpCoveragePlain,
                                       overRowPlain};

}  // namespace

constinit const blend::Kernels blend::detail::kPlain = kPlainKernels;
#if defined(__SSE2__)
constinit const blend::Kernels blend::detail::kSse2 = Sse2::kernels();
#else
constinit const blend::Kernels blend::detail::kSse2 = kPlainKernels;
#endif

constinit const blend::Kernels* const blend::detail::kByLevel[4] = {&kPlain, &kSse2, &kAvx2, &kAvx512};
