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
#include "tests/platform/ScopedSetting.h"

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

// A cheap hash of a place, for test pictures of many kinds of pixel: a
// million pixels must not cost a second.
inline uint64_t placeHash(int64_t x, int64_t y, uint64_t seed) {
  uint64_t k = (uint64_t(y) << 32 | uint64_t(x)) * 0x9e3779b97f4a7c15u + seed;
  k ^= k >> 29;
  k *= 0xbf58476d1ce4e5b9u;
  k ^= k >> 32;
  return k;
}

// Fills a picture pixel by pixel: premultiplied pixels of the alpha
// alphaAt(x, y, hash) gives, with a gradient besides, so that a pixel taken
// one place off shows.
template <class AlphaAt>
void paintPixels(Picture& pic, uint64_t seed, AlphaAt&& alphaAt) {
  uint32_t* px = pic.pixels();
  pic.beginPixelWrites();
  const int64_t row = pic.stride() / 4;
  for (int64_t y = 0; y < pic.Height(); ++y)
    for (int64_t x = 0; x < pic.Width(); ++x) {
      const uint32_t a = alphaAt(x, y, placeHash(x, y, seed));
      auto ch = [&](int64_t v) { return uint32_t(v & 255) * a / 255; };
      px[y * row + x] = a << 24 | ch(x * 7) << 16 | ch(y * 5) << 8 | ch(x + y);
    }
  pic.markDrawn();
}

// A destination that is neither clear nor alike from row to row.
inline void paintRowGradient(PixelCanvas& c) {
  for (int64_t y = 0; y < c.pic.Height(); ++y) {
    c.g.DrawingColor = Color::RGB(double(y * 3 % 256), double(y * 7 % 256), 90);
    c.g.FillRectangle(0, double(y), c.g.Width(), 1);
  }
}

// A picture's pixels, read in one go (PixelCanvas::snapshot asks per pixel).
inline std::vector<uint32_t> pixelsOf(const Picture& pic) {
  const uint32_t* px = pic.pixels();
  std::vector<uint32_t> out;
  out.reserve(size_t(pic.Width() * pic.Height()));
  for (int64_t y = 0; y < pic.Height(); ++y) {
    const uint32_t* row = px + y * (pic.stride() / 4);
    out.insert(out.end(), row, row + pic.Width());
  }
  return out;
}

// This many worker threads while it lives, the count before put back after.
class ThreadCount : ScopedSetting<int> {
 public:
  explicit ThreadCount(int n) : ScopedSetting(&workers::count, &workers::setCount, n) {}
};

// The picture a scene leaves on a fresh w x h canvas with this many worker
// threads, through the fast paths or plain Cairo. The count is put back
// after the last waiting blends are done.
inline std::vector<uint32_t> drawnWith(int threads, bool fast, int64_t w, int64_t h,
                                       const std::function<void(PixelCanvas&)>& scene) {
  const ThreadCount count(threads);
  PixelCanvas c(w, h);
  c.cairo().setRoutes(fast ? Routes::all() : Routes::none());
  scene(c);
  return c.snapshot();
}
