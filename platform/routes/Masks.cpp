// Masks: how the mask routes (small shapes drawn again, straight lines,
// text stamps and every shadow) make a shape's coverage, as Cairo would
// cover it, and blend it into the picture, at once or waiting with the
// other blends. Taken whenever one of those routes draws from a mask.
#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/BlendQueue.h"
#include "platform/Blur.h"
#include "platform/CairoPath.h"
#include "platform/FastRaster.h"
#include "platform/FixedPoint.h"
#include "platform/KeptMemory.h"
#include "platform/LayerCommon.h"
#include "platform/Picture.h"
#include "platform/ShadowBlur.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"
#include "platform/routes/Shared.h"

using blendqueue::blendFillRow;
using blendqueue::blendShadowRow;
using fastroutes::addStrokedSegment;
using fastroutes::bitsOf;

namespace {

// Cairo's product when it fills an alpha-only surface (a shadow's
// silhouette): x * a / 255 rounded from 0x7f, not pixman's 0x80, which
// moves 128 of the 65,536 products down by one.
inline uint32_t mulA8(uint32_t x, uint32_t a) {
  const uint32_t t = x * a + 0x7f;
  return (t + (t >> 8)) >> 8;
}

}  // namespace

namespace fastroutes {

std::vector<uint8_t>& scratchCoverage() {
  static thread_local std::vector<uint8_t> a;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, a);
  return a;
}

// The polygon Cairo strokes a slanted line as: the quadrilateral of its two
// ends moved half the pen either way across it (butt caps), every corner in
// fixed point. False for what is left to Cairo: lines flat in fixed point
// (boxes to it), lines shorter than a pixel (which lose corners to its
// flattening tolerance), far or huge numbers.
bool addStrokedSegment(ScanConverter& sc, double x1, double y1, double x2, double y2, double pen) {
  if (!(pen <= kMaxSlantedPen)) return false;
  for (double v : {x1, y1, x2, y2})
    if (!(std::fabs(v) < ScanConverter::kRange)) return false;
  const ScanConverter::Point p1{toFixed(x1), toFixed(y1)}, p2{toFixed(x2), toFixed(y2)};
  if (p1.x == p2.x || p1.y == p2.y) return false;
  const double dx = fromFixed(p2.x - p1.x), dy = fromFixed(p2.y - p1.y);
  const double length = std::hypot(dx, dy);
  if (!(length > 1)) return false;
  const double half = pen / 2.;
  const ScanConverter::Point off{toFixed(-(dy / length) * half), toFixed(dx / length * half)};
  const ScanConverter::Point a{p1.x + off.x, p1.y + off.y}, b{p2.x + off.x, p2.y + off.y};
  const ScanConverter::Point c{p2.x - off.x, p2.y - off.y}, d{p1.x - off.x, p1.y - off.y};
  sc.addEdge(a, b, -1);
  sc.addEdge(b, c, -1);
  sc.addEdge(d, a, -1);
  sc.addEdge(d, c, +1);
  return true;
}

}  // namespace fastroutes

void FastRaster::renderCoverage(const Geom& geom, int w, int h, int antialias, std::vector<uint8_t>& out,
                                double strokeWidth) {
  out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  if (w <= 0 || h <= 0) return;
  // Slanted line strokes and fills of lines and curves are covered here as
  // Cairo covers them, without a surface and context made for each mask.
  if (!coarseAntialias(antialias)) {
    static thread_local ScanConverter sc;
    static thread_local uint64_t kept = 0;
    keptmemory::refresh(kept, sc);
    sc.reset(w, h);
    const auto& st = geom.steps;
    const bool own = strokeWidth > 0
                         ? st.size() == 2 && st[0].op == Geom::Move && st[1].op == Geom::Line &&
                               addStrokedSegment(sc, st[0].a[0], st[0].a[1], st[1].a[0], st[1].a[1], strokeWidth)
                         : sc.addFill(geom, kTolerance);
    if (own) {
      sc.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
        std::memcpy(&out[size_t(y) * size_t(w) + size_t(x0)], cov, size_t(x1 - x0));
      });
      return;
    }
  }
  // A surface over memory kept from mask to mask: a new one each time would
  // have its memory mapped, faulted in and cleared afresh for every large
  // mask, which costs more than drawing it.
  static thread_local std::vector<uint8_t> pixels;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, pixels);
  const int rowBytes = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  if (rowBytes <= 0) return;
  const size_t bytes = size_t(rowBytes) * size_t(h);
  if (pixels.size() < bytes) pixels.resize(bytes);
  std::memset(pixels.data(), 0, bytes);
  cairo_surface_t* s = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, w, h, rowBytes);
  cairo_t* c = cairo_create(s);
  cairo_set_antialias(c, static_cast<cairo_antialias_t>(antialias));
  cairo_set_source_rgba(c, 0, 0, 0, 1);
  const bool stroke = strokeWidth > 0;
  writePath(c, geom, 0, 0, Box{0, 0, double(w), double(h)}.grown(kClipMargin + strokeWidth * kMiterLimit), stroke);
  if (stroke) {
    cairo_set_line_width(c, strokeWidth);
    cairo_stroke(c);
  } else {
    cairo_fill(c);
  }
  cairo_destroy(c);
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (data)
    for (int y = 0; y < h; ++y) std::memcpy(&out[static_cast<size_t>(y) * w], data + y * stride, w);
  cairo_surface_destroy(s);
}

void FastRaster::blendMask(uint8_t* data, int stride, int64_t picW, int64_t picH, const Mask& mask, int64_t px,
                           int64_t py, uint32_t src, bool ontoClear, bool shadow) {
  blendqueue::blendMaskRows(data, stride, picW, 0, picH, mask, px, py, src, ontoClear, shadow);
}

void FastRaster::blend(const Mask& m, int64_t ax, int64_t ay, uint32_t src, bool shadow) {
  if (m.w <= 0 || m.h <= 0) return;
  // A cached mask can wait with the other blends; a scratch mask is made
  // anew for the next shape, so it is blended now.
  const bool cached = &m != &coverageScratch_ && &m != &shadowScratch_ && !m.dense;
  if (cached && (workers::count() > 1 || m.waiting))
    return blendWaiting({&m, m.ox, m.oy, m.pixels, m.w, m.h}, ax, ay, src, shadow);
  const bool ontoClear = pic_.knownClear();
  const int64_t px = ax + m.ox, py = ay + m.oy;
  pic_.beginPixelWrites();
  pic_.markDrawn();
  cairo_surface_t* s = pic_.cairoSurface();
  blendMask(cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), pic_.Width(), pic_.Height(), m,
            px, py, src, ontoClear, shadow);
}

// A mask put in the cache before it is made (on a worker, at the next
// settle): its box is set, its runs are counted once made.
FastRaster::Mask& FastRaster::insertWaiting(const Key& key, int64_t ox, int64_t oy, int w, int h) {
  Mask blank;
  blank.ox = ox;
  blank.oy = oy;
  blank.w = w;
  blank.h = h;
  blank.waiting = true;
  maskBytes_ += fastroutes::kMaskEntryBytes;
  return masks_.insert(key, blank);
}

void FastRaster::madeWaiting(Mask& m) {
  m.waiting = false;
  maskBytes_ += m.runs.size() * sizeof(Run) + m.packed.size();
}

// The shadow of a coverage mask: its silhouette at the shape's alpha,
// blurred. It keeps the coverage mask's placement, widened by the blur.
FastRaster::Key FastRaster::shadowKey(const Key& base, uint8_t alpha, double sigma) {
  Key key{};
  key[0] = base[0] + 100;
  for (int i = 1; i < 8; ++i) key[i] = base[i];
  key[8] = alpha;
  key[9] = bitsOf(sigma);
  return key;
}

// The silhouette of a coverage mask (its runs, or its pixels where it has
// none) at the shape's alpha, blurred, on a mask widened by the blur.
void FastRaster::makeShadow(const Mask& coverage, uint8_t alpha, double sigma, Mask& m,
                            std::vector<uint8_t>& expanded) {
  const int r = blurRadius(sigma);
  m.ox = coverage.ox - r;
  m.oy = coverage.oy - r;
  m.w = coverage.w + 2 * r;
  m.h = coverage.h + 2 * r;
  m.a.assign(static_cast<size_t>(m.w) * m.h, 0);
  if (coverage.runs.empty()) {
    const uint8_t* cov = coverage.coverage(expanded);
    for (int y = 0; y < coverage.h; ++y)
      for (int x = 0; x < coverage.w; ++x)
        m.a[static_cast<size_t>(y + r) * m.w + x + r] =
            static_cast<uint8_t>(mulA8(cov[size_t(y) * coverage.w + x], alpha));
  }
  for (const Run& run : coverage.runs) {
    uint8_t* row = &m.a[static_cast<size_t>(run.y + r) * m.w + r];
    if (run.full()) {
      std::fill(row + run.x0, row + run.x1, alpha);
      continue;
    }
    const uint8_t* cov = &coverage.packed[run.off];
    for (int x = run.x0; x < run.x1; ++x) row[x] = static_cast<uint8_t>(mulA8(cov[x - run.x0], alpha));
  }
  shadowBlurA8(m.a.data(), m.w, m.h, m.w, sigma);
}

// The shadow of a coverage mask. It keeps the coverage mask's placement,
// widened by the blur.
const FastRaster::Mask& FastRaster::blurredShadow(const Key& base, const Mask& coverage, uint8_t alpha,
                                                  double sigma) {
  return obtain(shadows_, shadowBytes_, shadowKey(base, alpha, sigma), shadowScratch_,
                [&](Mask& m) { makeShadow(coverage, alpha, sigma, m, expanded_); });
}

void FastRaster::blendOnce(const Mask& m, int64_t ax, int64_t ay, uint32_t src, bool shadow) {
  if (m.w <= 0 || m.h <= 0) return;
  const int64_t px = ax + m.ox, py = ay + m.oy;
  if (std::max<int64_t>(0, px) >= std::min<int64_t>(pic_.Width(), px + m.w) ||
      std::max<int64_t>(0, py) >= std::min<int64_t>(pic_.Height(), py + m.h))
    return;
  const Target target = beginWrites();
  eachOnceRow(m, px, py, pic_.Width(), pic_.Height(), [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    uint32_t* row = reinterpret_cast<uint32_t*>(target.data + y * target.stride) + x0;
    if (shadow)
      blendShadowRow(row, cov, x1 - x0, src);
    else
      blendFillRow(row, cov, x1 - x0, src);
  });
}
