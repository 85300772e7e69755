// Large ovals: ovals no mask is kept for (too large for a small shape,
// drawn once, or crossing the picture's sides), filled or outlined through
// the stroker and the scan converter, and large outlines gathered for the
// workers; also the batch of first sightings rasterised at a settle.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/FastRaster.h"
#include "platform/KeptMemory.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/SmallOvals.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"
#include "platform/routes/Shared.h"

// An oval no mask is kept for (too large, drawn once, or crossing the
// picture's sides), rasterised here: the outline Cairo would be given, cut
// to the same box around the picture, its arc as Cairo's curves; the
// stroker or filler builds Cairo's polygon from it and the scan converter
// covers it, cut at the picture's sides as Cairo cuts it.
Route FastRaster::rasteriseOval(const Graphics& g, double x, double y, double w, double h, double pen, bool stroke) {
  if (!routes_.has(Route::LargeOval)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (coarseAntialias(aa)) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  ovalOutline(oval_, x, y, w, h);
  if (oval_.bad) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  const Box picture{0, 0, double(pic_.Width()), double(pic_.Height())};
  const double reach = stroke ? strokeReach(pen) : 1;
  if (!oval_.bounds.grown(reach).intersects(picture)) return Route::Nothing;
  if (stroke && batchOutline(g, x, y, w, h, pen, reach)) return Route::LargeOval;
  if (!ovalPolygon(scan_, x, y, w, h, pen, stroke)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(g.DrawingColor, alpha));
  return Route::LargeOval;
}

// A large outline waits with the other blends, its polygon built and
// covered on the workers: the stroker's work for a large ring costs as
// much as covering it. Only outlines the stroker surely takes: within the
// scan converter's range (so CairoGraphics passes the arc on uncut), a few
// 1/256 of a pixel across or more (so it has curves, not upright and flat
// lines alone), a pen wider than nothing.
bool FastRaster::batchOutline(const Graphics& g, double x, double y, double w, double h, double pen, double reach) {
  if (workers::count() < 2) return false;
  constexpr double kRange = ScanConverter::kRange / 2;
  if (!(w >= kMinBatchedOval && h >= kMinBatchedOval && std::fabs(x) < kRange && std::fabs(y) < kRange &&
        w < kRange && h < kRange))
    return false;
  if (!(pen > 0 && pen <= kMaxLargePen)) return false;
  const int64_t W = pic_.Width(), H = pic_.Height();
  const int64_t top = std::max<int64_t>(0, Int(std::floor(y - reach)));
  const int64_t bottom = std::min<int64_t>(H, Int(std::ceil(y + h + reach)) + 1);
  const int64_t left = std::max<int64_t>(0, Int(std::floor(x - reach)));
  const int64_t right = std::min<int64_t>(W, Int(std::ceil(x + w + reach)) + 1);
  if (top >= bottom || left >= right) return false;
  // Its pixels, roughly: the ring, as far as the picture shows it.
  const int64_t pixels =
      std::min((bottom - top) * (right - left), 2 * ((bottom - top) + (right - left)) * (Int(pen) + 2));
  const size_t at = ovalBatch_.size();
  OvalBatch::Oval o{x, y, w, h, pen, left, top, int(right - left), int(bottom - top),
                    sourcePixel(g.DrawingColor, g.DrawingColor.opacity())};
  o.large = true;
  ovalBatch_.add(o);
  takePending({Command::Kind::Oval, nullptr, 0, 0, 0, uint32_t(at), false, top, bottom}, pixels);
  if (ovalBatch_.full()) settleQueue(true);
  return true;
}

bool FastRaster::ovalPolygon(ScanConverter& sc, double x, double y, double w, double h, double pen, bool stroke) {
  return ::ovalPolygon(sc, stroker_, oval_, ovalPath_, pic_.Width(), pic_.Height(), x, y, w, h, pen, stroke);
}

// The gathered first sightings, rasterised on the workers. An oval the
// batch's sampler left alone goes through the scan converter, as any other
// oval would.
void FastRaster::rasteriseOvals() {
  if (ovalBatch_.empty()) return;
  ovalBatch_.rasterise(pic_.Width(), pic_.Height());
  static thread_local ScanConverter other;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, other);
  for (size_t i = 0; i < ovalBatch_.size(); ++i) {
    OvalBatch::Item& it = ovalBatch_.item(i);
    if (it.usable) continue;
    const OvalBatch::Oval& o = it.oval;
    it.coverage.clear();
    if (!ovalPolygon(other, o.x, o.y, o.w, o.h, o.pen, o.pen > 0)) continue;
    other.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
      it.coverage.add(y, x0, x1, cov);
    });
    it.usable = true;
  }
}
