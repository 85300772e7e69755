// Filled rectangles at any sub-pixel position are covered by the layer
// itself: the pictures are compared with what Cairo draws of the same boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/BoxCoverage.h"
#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// The largest channel difference between a scene drawn by the layer and
// by plain Cairo; rectangles keep no caches, so one drawing tells.
int versusCairo(const std::function<void(Graphics&)>& scene) { return fastVersusPlain(scene, 160, 120, 1); }

}  // namespace

// Rectangles anywhere: slivers inside one pixel, boxes across pixel edges,
// boxes cut by the picture's sides and boxes wholly beside it, opaque and
// translucent, on whole pixels and off them.
TEST(BoxCoverage, RectanglesMatchCairo) {
  struct Case {
    const char* what;
    int transparency;
    bool wholePixels;
    double minSize, maxSize;
    bool antialiased = true;
  } cases[] = {
      {"translucent, anywhere", 150, false, 0.01, 30},
      {"opaque, anywhere", 0, false, 0.01, 30},
      {"nearly invisible slivers", 250, false, 0.001, 1.5},
      {"translucent, whole pixels", 90, true, 1, 40},
      {"opaque, large and cut by the sides", 0, false, 50, 400},
      {"no antialiasing, whole pixels", 90, true, 1, 40, false},
      {"no antialiasing, anywhere", 90, false, 0.3, 20, false},
  };
  for (const auto& k : cases) {
    const int diff = versusCairo([&](Graphics& g) {
      Random r(23);
      g.AntiAliased = k.antialiased;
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
    EXPECT_EQ(diff, 0) << k.what;
  }
}

// Worked shares and coverages: a box from 0.5 to 2.25 pixels covers half
// of pixel 0, all of pixel 1 and a quarter of pixel 2; a whole pixel is
// 255, not the 256 the product gives.
TEST(BoxCoverage, SharesAndCoverageByHand) {
  using boxcoverage::FixedBox;
  struct Case {
    int64_t a, b, pixel;
    int share;
  } shares[] = {
      {128, 576, 0, 128}, {128, 576, 1, 256}, {128, 576, 2, 64}, {128, 576, 3, 0},
      {-300, -10, -1, 246}, {-300, -10, 0, 0}, {300, 310, 1, 10},
  };
  for (const auto& k : shares) EXPECT_EQ(FixedBox::share(k.a, k.b, k.pixel), k.share) << k.a << ".." << k.b << " @" << k.pixel;
  struct Cov {
    int row, column, coverage;
  } covs[] = {{256, 256, 255}, {256, 128, 128}, {64, 128, 32}, {255, 255, 254}, {1, 1, 0}, {0, 256, 0}};
  for (const auto& k : covs) EXPECT_EQ(FixedBox::coverage(k.row, k.column), k.coverage) << k.row << " x " << k.column;
}

// Far and huge boxes: those within a million pixels are covered here, those
// beyond go to Cairo's own clipping; either way the picture is Cairo's.
TEST(BoxCoverage, FarAndHugeBoxesMatchCairo) {
  struct Case {
    double x, y, w, h;
  } cases[] = {
      {-9.0e5, 10.5, 1.8e6, 3.25},       // a band across the picture, ends far away
      {40.75, -9.99e5, 2.5, 1.99e6},     // a column likewise
      {0.5, 0.5, 1.0e7, 1.0e7},          // reaching past a million: Cairo's
      {-1.0e300, 5, 2.0e300, 7},         // past any fixed point
      {159.999, 119.999, 0.5, 0.5},      // a corner pixel and beyond
      {-0.001, -0.001, 0.002, 0.002},    // a speck on the origin
      {80.3, 60.7, -30.6, -20.2},        // from the far corner
  };
  for (const auto& k : cases) {
    const int diff = versusCairo([&](Graphics& g) {
      g.DrawingColor = Color::RGB(200, 120, 40, 70);
      g.FillRectangle(k.x, k.y, k.w, k.h);
      g.DrawingColor = Color::RGB(30, 220, 90);
      g.FillRectangle(k.x + 0.25, k.y + 0.5, k.w, k.h);
    });
    EXPECT_EQ(diff, 0) << k.x << ", " << k.y << " " << k.w << " x " << k.h;
  }
}
