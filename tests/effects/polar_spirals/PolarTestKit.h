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

// A colour that no rule here draws, kept in `LastColor` before a call.
inline const Color kOld = Color::RGB(10, 200, 30, 0);

// One call on a sentinel picture with `LastPeek` 0 and the kept colour, as
// the renderer leaves them before a call; the plotted pixels.
template <class Call>
std::set<Pt> draw(EffectFixture& f, Call call, double x) {
  fillSentinel(f);
  f.w.LastPeek = 0;
  f.w.LastColor = kOld;
  call(f.w, f.rec, x);
  return plotted(f);
}

}  // namespace polarkit
