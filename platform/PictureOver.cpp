#include "platform/PictureOver.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/Blend.h"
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
    blend::overRow(s, d, job.r.w);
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

bool drawOver(const Region& r, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, bool srcOnWorkers) {
  draws.fetch_add(1, std::memory_order_relaxed);
  if (r.w <= 0 || r.h <= 0) return false;
  Job job{r, reinterpret_cast<const uint8_t*>(src), srcStride, reinterpret_cast<uint8_t*>(dst), dstStride};
  return workers::runStreamed(r.w * r.h, srcOnWorkers, static_cast<size_t>((r.h + kBandRows - 1) / kBandRows), band,
                              &job);
}

uint64_t drawsMade() { return draws.load(std::memory_order_relaxed); }

}  // namespace pictureover
