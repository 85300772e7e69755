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
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/RecordingGraphics.h"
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
  const Picture& pic = *f.w.myPicture;
  const int64_t W = pic.Width(), H = pic.Height();
  // The sentinel as the picture stores it (opaque, so not premultiplied):
  // words that equal it are skipped without decoding; any other word is
  // decoded and compared, so the shortcut never decides alone.
  const uint32_t sentinelWord = 0xFFu << 24 | uint32_t{kSentinel.r} << 16 | uint32_t{kSentinel.g} << 8 | kSentinel.b;
  const uint32_t* px = pic.pixels();
  const int64_t rowWords = pic.stride() / 4;
  for (int64_t y = 0; y < H; ++y)
    for (int64_t x = 0; x < W; ++x)
      if (px[y * rowWords + x] != sentinelWord && !(s.Pixel(x, y) == kSentinel)) out.insert({x, y});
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

// One call as `draw` makes it, but through a recording context of the
// picture's size that is not the picture's own: discs and lines are only
// recorded (in `g`), so the picture shows the call's pixel plots alone.
template <class Call>
std::set<Pt> drawPixels(EffectFixture& f, RecordingGraphics& g, Call call, double x) {
  fillSentinel(f);
  f.w.LastPeek = 0;
  f.w.LastColor = kOld;
  call(f.w, g, x);
  return plotted(f);
}

// What a pixel of the picture reads back as after a plot of c: the same plot
// on a scratch picture, so translucent colours compare as the surface keeps them.
inline Color stored(Color c) {
  Picture scratch(1, 1);
  scratch.RGBSurface().Pixel(int64_t{0}, int64_t{0}, c);
  return scratch.RGBSurface().Pixel(0, 0);
}

// Seeds every global source so that the next jitter level of a call draws
// Round(Rnd * 30 - 15) = jitter.
inline void seedJitter(int64_t jitter) {
  for (uint64_t seed = 1;; ++seed) {
    seedAllRandomSources(seed);
    if (Round(Rnd() * 30 - 15) == static_cast<double>(jitter)) {
      seedAllRandomSources(seed);
      return;
    }
  }
}

// A random CMY colour as a twin of the generator draws it: cyan, magenta
// and yellow from 0..1, in this order.
inline Color twinCmy(const Random& before, double transparency = 0) {
  const std::vector<int64_t> d = twinDraws(before, {{3, 0, 1}});
  return Color::CMY(double(d[0]), double(d[1]), double(d[2]), transparency);
}

}  // namespace polarkit
