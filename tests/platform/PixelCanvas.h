#pragma once
// A small real picture, cleared to opaque black, with pixel queries.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/CairoGraphics.h"
#include "platform/Picture.h"
#include "platform/Workers.h"

struct PixelCanvas {
  explicit PixelCanvas(int64_t w = 200, int64_t h = 200) : pic(w, h), g(pic.Graphics()) { clear(); }

  void clear() {
    auto shadow = g.ShadowBrush;
    const Color keep = g.DrawingColor;
    g.ShadowBrush.reset();
    g.DrawingColor = Color::RGB(0, 0, 0);
    g.FillRectangle(0, 0, g.Width(), g.Height());
    g.DrawingColor = keep;
    g.ShadowBrush = shadow;
  }
  CairoGraphics& cairo() { return static_cast<CairoGraphics&>(g); }

  uint32_t raw(int64_t x, int64_t y) const { return pic.pixels()[y * (pic.stride() / 4) + x]; }
  int red(int64_t x, int64_t y) const { return int(raw(x, y) >> 16 & 255); }
  int green(int64_t x, int64_t y) const { return int(raw(x, y) >> 8 & 255); }
  int blue(int64_t x, int64_t y) const { return int(raw(x, y) & 255); }
  // The brightest channel: how much a pixel on black has been lit.
  int level(int64_t x, int64_t y) const {
    const uint32_t v = raw(x, y);
    return int(std::max({v >> 16 & 255, v >> 8 & 255, v & 255}));
  }

  std::vector<uint32_t> snapshot() const {
    std::vector<uint32_t> out;
    for (int64_t y = 0; y < pic.Height(); ++y)
      for (int64_t x = 0; x < pic.Width(); ++x) out.push_back(raw(x, y));
    return out;
  }
  int64_t lit(int threshold = 0) const {
    int64_t n = 0;
    for (int64_t y = 0; y < pic.Height(); ++y)
      for (int64_t x = 0; x < pic.Width(); ++x) n += level(x, y) > threshold;
    return n;
  }
  // Bounds of the pixels above a level, inclusive; empty when none.
  struct Bounds {
    int64_t x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
    double cx() const { return (x0 + x1 + 1) / 2.0; }
    double cy() const { return (y0 + y1 + 1) / 2.0; }
  };
  Bounds litBounds(int threshold = 0) const {
    Bounds b;
    for (int64_t y = 0; y < pic.Height(); ++y)
      for (int64_t x = 0; x < pic.Width(); ++x)
        if (level(x, y) > threshold) {
          b.x0 = std::min(b.x0, x);
          b.y0 = std::min(b.y0, y);
          b.x1 = std::max(b.x1, x);
          b.y1 = std::max(b.y1, y);
        }
    return b;
  }
  // The largest difference of any channel between two snapshots.
  static int maxDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int d = 0;
    for (size_t i = 0; i < a.size(); ++i)
      for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int(a[i] >> s & 255) - int(b[i] >> s & 255)));
    return d;
  }

  Picture pic;
  Graphics& g;
};

// Draws a scene on a picture with the layer's fast paths and on one straight
// through Cairo, `rounds` times (a second round finds what the first cached),
// and returns the largest channel difference. `fastCanvas`, when given, sees
// the fast picture afterwards (to check that a cache was used).
inline int fastVersusPlain(const std::function<void(Graphics&)>& scene, int64_t w = 320, int64_t h = 240,
                           int rounds = 2, const std::function<void(PixelCanvas&)>& fastCanvas = {}) {
  PixelCanvas fast(w, h), plain(w, h);
  plain.cairo().setRoutes(Routes::none());
  for (int round = 0; round < rounds; ++round) {
    fast.clear();
    plain.clear();
    scene(fast.g);
    scene(plain.g);
  }
  if (fastCanvas) fastCanvas(fast);
  return PixelCanvas::maxDiff(fast.snapshot(), plain.snapshot());
}

// The picture a scene leaves on a fresh w x h canvas with this many worker
// threads, through the fast paths or plain Cairo. The count is put back
// after the last waiting blends are done.
inline std::vector<uint32_t> drawnWith(int threads, bool fast, int64_t w, int64_t h,
                                       const std::function<void(PixelCanvas&)>& scene) {
  const int before = workers::count();
  workers::setCount(threads);
  PixelCanvas c(w, h);
  c.cairo().setRoutes(fast ? Routes::all() : Routes::none());
  scene(c);
  std::vector<uint32_t> out = c.snapshot();
  workers::setCount(before);
  return out;
}
