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
};
