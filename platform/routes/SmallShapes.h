#pragma once
// A small oval's or line's key in the mask cache and its mask's box, read
// by drawSmall for every such shape (FastRaster.cpp) and by the small
// shapes' masks made in SmallShapes.cpp; and the shape as drawSmall's
// cases read it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/FastRaster.h"
#include "platform/Graphics.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/routes/Shared.h"

// A small shape is keyed by its geometry relative to an anchor pixel, the
// exact numbers (a coarser sub-pixel phase would move Cairo's samples across
// edges), the pen and the antialiasing; its mask goes to the anchor.
inline FastRaster::Key FastRaster::shapeKey(const SmallShape& s, double dx, double dy, int aa, int64_t& ax,
                                            int64_t& ay) {
  using fastroutes::bitsOf;
  const double x1 = s.a[0] + dx, y1 = s.a[1] + dy;
  if (s.kind == SmallShape::Line) {
    const double x2 = s.a[2] + dx, y2 = s.a[3] + dy;
    const double fx = std::floor(std::min(x1, x2)), fy = std::floor(std::min(y1, y2));
    ax = Int(fx);
    ay = Int(fy);
    return Key{uint64_t(s.kind), bitsOf(x1 - fx), bitsOf(y1 - fy), bitsOf(x2 - fx), bitsOf(y2 - fy),
               static_cast<uint64_t>(aa), bitsOf(s.pen)};
  }
  const double fx = std::floor(x1), fy = std::floor(y1);
  ax = Int(fx);
  ay = Int(fy);
  return Key{uint64_t(s.kind), bitsOf(x1 - fx), bitsOf(y1 - fy), bitsOf(s.a[2]), bitsOf(s.a[3]),
             static_cast<uint64_t>(aa), bitsOf(s.pen)};
}

// The mask box of a small shape: room for antialiasing and for half the pen
// on either side of its geometry.
inline void FastRaster::smallMaskBox(const Key& key, int& pad, int& w, int& h) {
  double v[4], pen;
  for (int i = 0; i < 4; ++i) std::memcpy(&v[i], &key[1 + i], sizeof(double));
  std::memcpy(&pen, &key[6], sizeof pen);
  const auto kind = static_cast<SmallShape::Kind>(key[0]);
  pad = fastroutes::kPad + (kind != SmallShape::FilledOval ? static_cast<int>(std::ceil(pen / 2)) + 1 : 0);
  const double right = kind == SmallShape::Line ? std::max(v[0], v[2]) : v[0] + v[2];
  const double bottom = kind == SmallShape::Line ? std::max(v[1], v[3]) : v[1] + v[3];
  w = static_cast<int>(std::ceil(pad + right)) + pad;
  h = static_cast<int>(std::ceil(pad + bottom)) + pad;
}

// Cairo cuts every shape at the edges of the surface it draws on before it
// rasterises it. A cut at a side adds upright edges that start and end
// inside pixel rows, which changes how it samples those rows, so a shape
// that crosses a side of `surface` gets its mask drawn on a surface cut
// alike: key[7] holds the part of the mask box (x0, y0, w, h) inside it.
// A fill cut at the top or bottom keeps every row as it was, and keeps
// its mask; strokes and the coarse rasterisers are cut at every edge.
// False when the box lies wholly beside the surface.
inline bool FastRaster::cutSmall(Key& key, int64_t x0, int64_t y0, int64_t w, int64_t h, const Surface& surface,
                                 bool fineFill) {
  if (x0 >= surface.x0 && y0 >= surface.y0 && x0 + w <= surface.x1 && y0 + h <= surface.y1) return true;
  const int64_t cx0 = std::max<int64_t>(0, surface.x0 - x0), cy0 = std::max<int64_t>(0, surface.y0 - y0);
  const int64_t cx1 = std::min<int64_t>(w, surface.x1 - x0), cy1 = std::min<int64_t>(h, surface.y1 - y0);
  if (cx0 >= cx1 || cy0 >= cy1) return false;
  if (!fineFill)
    key[7] = uint64_t(cx0) << 48 | uint64_t(cy0) << 32 | uint64_t(cx1) << 16 | uint64_t(cy1);
  else if (cx0 > 0 || cx1 < w)
    key[7] = uint64_t(cx0) << 48 | uint64_t(cx1) << 16 | uint64_t(h);
  return true;
}

// A small shape as drawSmall's cases read it.
struct FastRaster::SmallDraw {
  SmallDraw(const Graphics& graphics, const SmallShape& s)
      : g(graphics), shape(s), alpha(graphics.DrawingColor.opacity()) {}
  const Graphics& g;
  const SmallShape& shape;
  double alpha;
  int aa = 0;
  ShadowParams sp;
  bool shadow = false;
  bool queued = false;  // unshadowed, with worker threads: its blend may wait
  Key key{};
  int64_t ax = 0, ay = 0;       // the anchor pixel its mask goes to
  int pad = 0, mw = 0, mh = 0;  // its mask's box, from (ax - pad, ay - pad)
  uint32_t src() const { return sourcePixel(g.DrawingColor, alpha); }
  // Filled and finely sampled: a cut at the top or bottom keeps its rows
  // (see cutSmall).
  bool fineFill() const { return shape.kind == SmallShape::FilledOval && !coarseAntialias(aa); }
};
