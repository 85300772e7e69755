#include "platform/PictureOver.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <immintrin.h>

#include "platform/FixedPoint.h"
#include "platform/Workers.h"

namespace pictureover {
namespace {

// Rows per piece of work. Every pixel is worked on its own, so the cut
// changes nothing but the spread over the threads; 16 rows of a frame-wide
// picture are about a quarter of a millisecond's work at most.
constexpr int64_t kBandRows = 16;

std::atomic<uint64_t> draws{0};

bool wholeNumber(double v) { return std::floor(v) == v; }  // false for NaN and infinities

// OVER of four premultiplied pixels as pixman's SSE2 code does it: the
// destination times 255 - alpha, plus 128, times 257 / 65536, added to the
// source with saturation.
inline __m128i over4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(0x80), scale = _mm_set1_epi16(0x101),
                ones = _mm_set1_epi16(0xff);
  const __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
  const __m128i alo = _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(slo, 0xff), 0xff), ones);
  const __m128i ahi = _mm_xor_si128(_mm_shufflehi_epi16(_mm_shufflelo_epi16(shi, 0xff), 0xff), ones);
  const __m128i dlo = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), alo), half), scale);
  const __m128i dhi = _mm_mulhi_epu16(_mm_adds_epu16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), ahi), half), scale);
  return _mm_adds_epu8(s, _mm_packus_epi16(dlo, dhi));
}

__attribute__((target("avx2"))) inline __m256i over8(__m256i s, __m256i d) {
  const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(0x80), scale = _mm256_set1_epi16(0x101),
                ones = _mm256_set1_epi16(0xff);
  const __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
  const __m256i alo = _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(slo, 0xff), 0xff), ones);
  const __m256i ahi = _mm256_xor_si256(_mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shi, 0xff), 0xff), ones);
  const __m256i dlo =
      _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), alo), half), scale);
  const __m256i dhi =
      _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), ahi), half), scale);
  return _mm256_adds_epu8(s, _mm256_packus_epi16(dlo, dhi));
}

// Clear source pixels leave the destination as it is and opaque ones
// replace it: both are what OVER gives, so those runs are skipped or copied.
// The pictures drawn this way are mostly clear: 32 clear pixels are passed
// over with one test.
__attribute__((target("avx2"))) void rowAvx2(const uint32_t* src, uint32_t* dst, int64_t n) {
  const __m256i alpha = _mm256_set1_epi32(int(0xff000000u));
  int64_t x = 0;
  while (x < n) {
    if (x + 32 <= n) {
      const auto* s = reinterpret_cast<const __m256i*>(src + x);
      const __m256i any = _mm256_or_si256(_mm256_or_si256(_mm256_loadu_si256(s), _mm256_loadu_si256(s + 1)),
                                          _mm256_or_si256(_mm256_loadu_si256(s + 2), _mm256_loadu_si256(s + 3)));
      if (_mm256_testz_si256(any, any)) {
        x += 32;
        continue;
      }
    }
    const int64_t end = std::min(n, x + 32);
    for (; x + 8 <= end; x += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
      if (_mm256_testz_si256(s, s)) continue;
      auto* d = reinterpret_cast<__m256i*>(dst + x);
      if (_mm256_testc_si256(s, alpha))
        _mm256_storeu_si256(d, s);
      else
        _mm256_storeu_si256(d, over8(s, _mm256_loadu_si256(d)));
    }
    if (x < end) {
      // The last few of the row, through a full vector.
      uint32_t s[8] = {}, d[8] = {};
      const size_t k = static_cast<size_t>(end - x);
      std::memcpy(s, src + x, k * 4);
      std::memcpy(d, dst + x, k * 4);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), over8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)),
                                                               _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d))));
      std::memcpy(dst + x, d, k * 4);
      x = end;
    }
  }
}

void rowSse2(const uint32_t* src, uint32_t* dst, int64_t n) {
  const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xff000000u));
  int64_t x = 0;
  for (; x + 4 <= n; x += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xffff) continue;
    auto* d = reinterpret_cast<__m128i*>(dst + x);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xffff)
      _mm_storeu_si128(d, s);
    else
      _mm_storeu_si128(d, over4(s, _mm_loadu_si128(d)));
  }
  if (x < n) {
    uint32_t s[4] = {}, d[4] = {};
    const size_t k = static_cast<size_t>(n - x);
    std::memcpy(s, src + x, k * 4);
    std::memcpy(d, dst + x, k * 4);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d),
                     over4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)),
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(d))));
    std::memcpy(dst + x, d, k * 4);
  }
}

// Asked once; the processor's features are read first, as a static
// initialiser may run before the runtime has read them.
bool detectAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
const bool avx2 = detectAvx2();

struct Job {
  Region r;
  const uint8_t* src;
  int srcStride;
  uint8_t* dst;
  int dstStride;
};

void band(void* ctx, size_t i) {
  const Job& job = *static_cast<const Job*>(ctx);
  const int64_t first = static_cast<int64_t>(i) * kBandRows;
  const int64_t last = std::min(first + kBandRows, job.r.h);
  for (int64_t y = first; y < last; ++y) {
    const auto* s =
        reinterpret_cast<const uint32_t*>(job.src + static_cast<ptrdiff_t>(job.r.srcY + y) * job.srcStride) +
        job.r.srcX;
    auto* d = reinterpret_cast<uint32_t*>(job.dst + static_cast<ptrdiff_t>(job.r.dstY + y) * job.dstStride) +
              job.r.dstX;
    if (avx2)
      rowAvx2(s, d, job.r.w);
    else
      rowSse2(s, d, job.r.w);
  }
}

}  // namespace

bool wholePixelRegion(int64_t dstW, int64_t dstH, int64_t srcW, int64_t srcH, double dx, double dy, double dw,
                      double dh, double sx, double sy, double sw, double sh, Region& r) {
  if (!(dw == sw && dh == sh)) return false;
  if (!wholeNumber(dx) || !wholeNumber(dy) || !wholeNumber(sx) || !wholeNumber(sy) || !wholeNumber(sw) ||
      !wholeNumber(sh))
    return false;
  if (std::fabs(dx) > kSafeCoordinate || std::fabs(dy) > kSafeCoordinate) return false;
  // The source box from the source's corner and within it: pictures are
  // drawn whole or cut at their right and bottom. Beyond the source Cairo
  // samples nothing, and a box from elsewhere lands where Cairo's rectangle
  // and clip put it; both are rare and stay with Cairo.
  if (sx != 0 || sy != 0 || sw > double(srcW) || sh > double(srcH)) return false;
  const auto x = static_cast<int64_t>(dx), y = static_cast<int64_t>(dy);
  const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
  const int64_t x1 = std::min<int64_t>(x + static_cast<int64_t>(sw), dstW);
  const int64_t y1 = std::min<int64_t>(y + static_cast<int64_t>(sh), dstH);
  r = Region{};
  if (x1 <= x0 || y1 <= y0) return true;
  r = {x0, y0, x0 - x, y0 - y, x1 - x0, y1 - y0};
  return true;
}

void drawOver(const Region& r, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride) {
  draws.fetch_add(1, std::memory_order_relaxed);
  if (r.w <= 0 || r.h <= 0) return;
  Job job{r, reinterpret_cast<const uint8_t*>(src), srcStride, reinterpret_cast<uint8_t*>(dst), dstStride};
  workers::run(static_cast<size_t>((r.h + kBandRows - 1) / kBandRows), band, &job);
}

void overRowSse2(const uint32_t* src, uint32_t* dst, int64_t n) { rowSse2(src, dst, n); }
void overRowAvx2(const uint32_t* src, uint32_t* dst, int64_t n) { rowAvx2(src, dst, n); }
bool hasAvx2() { return avx2; }

uint64_t drawsMade() { return draws.load(std::memory_order_relaxed); }

}  // namespace pictureover
