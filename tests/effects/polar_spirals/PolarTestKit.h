#pragma once
// Reading pixel plots back from the picture: the picture is first filled with
// a sentinel colour that no effect here draws, so every plotted pixel, black
// ones included, shows as a change.
#include <cstdint>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"
#include "tests/support/TestSupport.h"

namespace polarkit {

using Pt = std::pair<int64_t, int64_t>;

inline const Color kSentinel = Color::RGB(3, 5, 7, 0);

inline void fillSentinel(EffectFixture& f) {
  Graphics& g = *f.w.gfx;
  const Color keep = g.DrawingColor;
  g.DrawingColor = kSentinel;
  g.FillRectangle(0, 0, g.Width(), g.Height());
  g.DrawingColor = keep;
  f.rec.clear();
}

// Every pixel that no longer holds the sentinel, in row-major order.
inline std::set<Pt> plotted(const EffectFixture& f) {
  std::set<Pt> out;
  const RGBSurface& s = *f.w.surf;
  const int64_t W = f.w.myPicture->Width(), H = f.w.myPicture->Height();
  for (int64_t y = 0; y < H; ++y)
    for (int64_t x = 0; x < W; ++x)
      if (!(s.Pixel(x, y) == kSentinel)) out.insert({x, y});
  return out;
}

inline Color at(const EffectFixture& f, int64_t x, int64_t y) { return f.w.surf->Pixel(x, y); }

}  // namespace polarkit
