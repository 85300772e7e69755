// Ovals that get no mask (large, drawn once, or crossing the picture's
// sides) rasterised by the layer itself cover the same pixels as plain
// Cairo: outlines and fills, at sub-pixel phases, over the picture's sides
// and far larger than it, translucent and opaque.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "platform/Workers.h"
#include "tests/platform/PixelCanvas.h"

namespace {

struct OvalCase {
  const char* what;
  double x, y, w, h;
  double pen;  // 0: filled
};

const OvalCase kOvals[] = {
    {"inside, round", 20.3, 15.7, 200.5, 180.25, 1},
    {"inside, flat", 10.5, 100.25, 290.75, 30.5, 2},
    {"inside, tall", 140.125, 3.5, 25.5, 230.75, 3},
    {"fractional pen", 30.37, 20.61, 170.2, 150.9, 1.5},
    {"wide pen", 60.5, 50.5, 150, 120, 4},
    {"thin pen", 40.1, 30.9, 220.3, 160.7, 0.3},
    {"small, crossing the left side", -3.3, 100.6, 12.4, 9.8, 2},
    {"small, crossing the right side", 313.4, 50.2, 10.3, 14.1, 1},
    {"crossing the left and top", -150.3, -90.6, 300.2, 250.9, 1},
    {"crossing the right and bottom", 180.7, 140.2, 400.5, 300.3, 3},
    {"centred, larger than the picture", -340.4, -380.8, 1000.5, 1000.5, 1},
    {"centred, a whole side inside", -40.25, -440.5, 400.5, 1120.75, 2},
    {"picture inside, no ink", -1000.3, -1000.7, 2320.1, 2240.4, 1},
    {"huge, one side through the picture", -49990.5, -20000.3, 50100.2, 40300.6, 2},
    {"beyond Cairo's safe range", -3.0e6, -2.0e6, 3.00016e6, 4.0e6, 1},
};

// An oval Cairo draws (the layer leaves shadows to it): the blends waiting
// before it must be in the picture first.
void shadowedOval(Graphics& g, double x, double y) {
  g.ShadowBrush = ShadowBrush{2, 2, Color::RGB(255, 255, 255), 3};
  g.FillOval(x, y, 10, 10);
  g.ShadowBrush.reset();
}

// The scene draws plain Cairo's picture, and the same on one thread as on
// four.
void expectPlainOnAnyThreads(const std::function<void(Graphics&)>& scene, int64_t w, int64_t h) {
  const int before = workers::count();
  std::vector<uint32_t> pictures[2];
  for (int n : {1, 4}) {
    workers::setCount(n);
    EXPECT_EQ(fastVersusPlain(scene, w, h, 1, [&](PixelCanvas& c) { pictures[n == 4] = c.snapshot(); }), 0)
        << n << " threads";
  }
  workers::setCount(before);
  EXPECT_EQ(PixelCanvas::maxDiff(pictures[0], pictures[1]), 0);
}

TEST(LargeOvals, OutlinesAndFillsMatchCairo) {
  for (const OvalCase& c : kOvals) {
    for (const bool filled : {false, true}) {
      for (const int transparency : {0, 150}) {
        const int diff = fastVersusPlain(
            [&](Graphics& g) {
              g.PenSize = c.pen;
              g.DrawingColor = Color::RGB(230, 120, 40, transparency);
              if (filled)
                g.FillOval(c.x, c.y, c.w, c.h);
              else
                g.DrawOval(c.x, c.y, c.w, c.h);
              // A second, overlapping oval blends over the first.
              g.DrawingColor = Color::RGB(40, 200, 220, transparency);
              if (filled)
                g.FillOval(c.x + 7.3, c.y + 5.1, c.w * 0.9, c.h * 0.8);
              else
                g.DrawOval(c.x + 7.3, c.y + 5.1, c.w * 0.9, c.h * 0.8);
            },
            320, 240, 1);
        EXPECT_EQ(diff, 0) << c.what << (filled ? ", filled" : ", outlined") << ", transparency " << transparency;
      }
    }
  }
}

// The many outlines of one frame at new sizes, as spinning webs draw them
// (centred circles growing past the picture), and seven sub-pixel phases of
// one size, with pens whole and fractional.
TEST(LargeOvals, FramesOfManyOutlinesMatchCairo) {
  const int diff = fastVersusPlain(
      [](Graphics& g) {
        for (int i = 0; i < 64; ++i) {
          g.PenSize = 1 + (i % 4) * 0.75;
          g.DrawingColor = Color::RGB(20 + i * 3, 255 - i * 2, 128, 100);
          const double d = 10.0 * (i + 1) + 0.37 * i;
          g.DrawOval(160 - d / 2, 120 - d / 2, d, d);
        }
        for (int phase = 0; phase < 7; ++phase) {
          g.DrawingColor = Color::RGB(250, 250, 90, 60);
          g.FillOval(40 + phase / 7.0, 30 + phase * 0.31, 170, 170);
          g.DrawOval(60 + phase * 0.43, 20 + phase / 7.0, 190, 190);
        }
      },
      320, 240, 2);
  EXPECT_EQ(diff, 0);
}

// Small ovals seen once are gathered and rasterised side by side; between
// them come polygons gathered for the workers (slanted lines), masks of
// ovals seen before, and drawing left to Cairo (shadows), each of which
// must find the ovals before it already in the picture. The picture is the
// plain one, and the same on one thread as on four.
TEST(LargeOvals, GatheredFirstSightsKeepTheirPlace) {
  auto scene = [](Graphics& g) {
    Random r(5);
    for (int i = 0; i < 2600; ++i) {
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 90, 110);
      g.PenSize = double(r.InRange(1, 4));
      const double x = 2 + r.Number() * 300, y = 2 + r.Number() * 220, size = 2 + r.Number() * 16;
      if (i % 2)
        g.DrawOval(x, y, size, size * 0.7);
      else
        g.FillOval(x, y, size * 0.8, size);
      if (i % 97 == 0) g.DrawLine(x - 60.3, y - 40.7, x + 70.1, y + 50.2);
      if (i % 300 == 0) g.FillOval(100.25, 80.5, 12, 9);  // a mask from the second time on
      if (i % 1100 == 0) shadowedOval(g, x, y);
    }
  };
  expectPlainOnAnyThreads(scene, 320, 240);
}

// Large outlines wait with the other blends and are stroked on the
// workers: among first-sight ovals, slanted lines and drawing left to
// Cairo (shadows), and more of them than a batch holds, each is blended in
// its turn. The picture is
// tall enough for the largest rings to be rasterised in bands, which a
// worker does one after another. The picture is the plain one, and the
// same on one thread as on four.
TEST(LargeOvals, WaitingOutlinesKeepTheirPlace) {
  auto scene = [](Graphics& g) {
    Random r(9);
    for (int i = 0; i < 120; ++i) {
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 200, double(r.InRange(0, 255)), 120);
      g.PenSize = i % 5 == 4 ? 0.5 + r.Number() * 6 : double(r.InRange(1, 4));
      const double w = 40 + r.Number() * 900, h = 40 + r.Number() * 1500;
      g.DrawOval(-300 + r.Number() * 700, -400 + r.Number() * 1200, w, h);
      const double x = 2 + r.Number() * 300, y = 2 + r.Number() * 1000, size = 2 + r.Number() * 12;
      g.FillOval(x, y, size, size * 0.8);
      if (i % 7 == 0) g.DrawLine(x - 60.3, y - 40.7, x + 70.1, y + 50.2);
      if (i % 40 == 0) shadowedOval(g, x, y);
    }
    // More outlines than one batch holds, across the picture's left side.
    for (int i = 0; i < 600; ++i) {
      g.DrawingColor = Color::RGB(250, double(r.InRange(0, 255)), 60, 90);
      g.PenSize = 1 + (i % 3);
      g.DrawOval(-20 + r.Number() * 10, r.Number() * 1050, 30 + r.Number() * 30, 20 + r.Number() * 30);
    }
  };
  expectPlainOnAnyThreads(scene, 320, 1100);
}

}  // namespace
