// Small filled ovals and boxes at any sub-pixel position are covered by the
// layer itself: the coverage and the drawn pictures are compared with what
// Cairo makes of the same shapes.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/FastRaster.h"
#include "platform/Random.h"
#include "platform/SmallShapes.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// The oval's coverage as Cairo draws it on an A8 mask of the same size.
std::vector<uint8_t> cairoOval(double left, double top, double w, double h, int mw, int mh) {
  Geom geom;
  geom.arc(left + w / 2, top + h / 2, w / 2, h / 2, 0, 2 * 3.14159265358979323846);
  geom.close();
  std::vector<uint8_t> out;
  FastRaster::renderCoverage(geom, mw, mh, CAIRO_ANTIALIAS_DEFAULT, out);
  return out;
}

int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int d = 0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
  return d;
}

// Draws a scene on a fast and a plain picture (twice, the second time with
// warm caches) and returns the largest channel difference.
int fastVersusPlain(const std::function<void(Graphics&)>& scene, int64_t w = 160, int64_t h = 120) {
  PixelCanvas fast(w, h), plain(w, h);
  plain.cairo().setFastPaths(false);
  for (int round = 0; round < 2; ++round) {
    fast.clear();
    plain.clear();
    scene(fast.g);
    scene(plain.g);
  }
  return PixelCanvas::maxDiff(fast.snapshot(), plain.snapshot());
}

}  // namespace

// Every phase on a 1/64 grid and off it, sizes from a sliver to 40 pixels,
// round and flat: the coverage is Cairo's to the level.
TEST(SmallShapes, OvalCoverageIsCairos) {
  Random r(5);
  std::vector<uint8_t> own;
  int worst = 0;
  for (int i = 0; i < 3000; ++i) {
    const double fx = i < 1500 ? (i % 64) / 64.0 : r.Number(), fy = i < 1500 ? (i / 64 % 64) / 64.0 : r.Number();
    const double w = i % 7 == 0 ? r.Number() * 2 : 0.5 + r.Number() * 40;
    const double h = i % 3 == 0 ? w : 0.2 + r.Number() * 40;
    const double left = 2 + fx, top = 2 + fy;
    const int mw = int(std::ceil(left + w)) + 2, mh = int(std::ceil(top + h)) + 2;
    smallshapes::ovalCoverage(left, top, w, h, mw, mh, own);
    const int d = largestDifference(own, cairoOval(left, top, w, h, mw, mh));
    worst = std::max(worst, d);
    if (d > 0) ADD_FAILURE() << "oval " << left << "," << top << " " << w << "x" << h << " differs by " << d;
    if (worst > 0) break;
  }
  EXPECT_EQ(worst, 0);
}

// Ovals whose positions differ by less than Cairo's 1/256 of a pixel mostly
// share an outline, and so a mask; each still draws as Cairo draws it,
// across the picture's sides too and on top of one another.
TEST(SmallShapes, OvalsSharingOutlinesMatchCairo) {
  struct Case {
    const char* what;
    int transparency;
    double x, y, size;
  } cases[] = {
      {"translucent, inside", 120, 40.3, 30.6, 10},
      {"opaque, inside", 0, 70.7, 50.1, 21},
      {"translucent, across the left and top sides", 60, -4.2, -3.9, 12},
      {"translucent, across the right and bottom sides", 200, 154.6, 115.2, 9},
      {"a sliver", 100, 20.5, 90.25, 0.3},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain([&](Graphics& g) {
      for (int i = 0; i < 64; ++i) {
        g.DrawingColor = Color::RGB(double(40 + i * 3), double(250 - i * 2), double(i * 4), k.transparency);
        // Steps of 1/4096 pixel with a whole pixel now and then.
        g.FillOval(k.x + i / 4096.0 + (i % 8), k.y + i / 8192.0 + (i % 5), k.size, k.size * 0.75);
      }
    });
    EXPECT_LE(diff, 2) << k.what;
  }
}

// Rectangles anywhere: slivers inside one pixel, boxes across pixel edges,
// boxes cut by the picture's sides and boxes wholly beside it, opaque and
// translucent, on whole pixels and off them.
TEST(SmallShapes, RectanglesMatchCairo) {
  struct Case {
    const char* what;
    int transparency;
    bool wholePixels;
    double minSize, maxSize;
  } cases[] = {
      {"translucent, anywhere", 150, false, 0.01, 30},
      {"opaque, anywhere", 0, false, 0.01, 30},
      {"nearly invisible slivers", 250, false, 0.001, 1.5},
      {"translucent, whole pixels", 90, true, 1, 40},
      {"opaque, large and cut by the sides", 0, false, 50, 400},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain([&](Graphics& g) {
      Random r(23);
      for (int i = 0; i < 400; ++i) {
        double x = r.Number() * 220 - 30, y = r.Number() * 180 - 30;
        double w = k.minSize + r.Number() * (k.maxSize - k.minSize), h = k.minSize + r.Number() * (k.maxSize - k.minSize);
        if (k.wholePixels) {
          x = std::floor(x);
          y = std::floor(y);
          w = std::floor(w);
          h = std::floor(h);
        }
        if (i % 5 == 0) {  // given from the far corner
          x += w;
          w = -w;
        }
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                    double(r.InRange(0, 255)), k.transparency);
        g.FillRectangle(x, y, w, h);
      }
    });
    EXPECT_LE(diff, 2) << k.what;
  }
}
