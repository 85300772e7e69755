// Lines that wait with the other blends are done on the picture rows they
// cover, whichever thread does a band of rows: flat and upright lines of
// many pens crossing the whole picture (enough of them that the waiting
// blends are shared out in bands), slanted lines gathered with them, and
// short lines from cached masks, all the same as plain Cairo's and the same
// on one thread and on several.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

void crossingScene(Graphics& g) {
  Random r(5);
  // Pens whose masks have rows the line does not cover, on either side.
  const double pens[] = {1, 2.5, 7, 30.25, 63};
  for (int i = 0; i < 900; ++i) {
    g.PenSize = pens[i % 5];
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 200, double(r.InRange(0, 200)));
    const double at = double(r.InRange(-40, 300)) + (i % 3) * 0.375;
    switch (i % 6) {
      case 0: g.DrawLine(-9.2e18, at, 2.9e18, at); break;
      case 1: g.DrawLine(at, 9e18, at, -9e18); break;
      case 2: g.DrawLine(-9.2e18, at, 9.2e18, at + 1); break;  // flat once cut
      case 3: g.DrawLine(at - 20, at, at + 170.5, at); break;
      case 4: g.DrawLine(at, 10, at + 40, 250); break;  // slanted, gathered
      default: g.DrawLine(std::floor(at), 40, std::floor(at) + 9, 47); break;  // short, masked from its second sight
    }
  }
}

// Short lines of a thousand shapes, each drawn three times at whole-pixel
// offsets (the third from its cached mask), some across the picture's
// sides: the mask cache grows several times while blends of its masks wait.
void boltScene(Graphics& g) {
  Random r(9);
  g.PenSize = 1;
  for (int i = 0; i < 1100; ++i) {
    const double dx = double(r.InRange(-30, 30)), dy = double(r.InRange(-30, 30)), pen = 1 + (i % 4) * 0.5;
    const Color c = Color::RGB(double(r.InRange(0, 255)), 120, double(r.InRange(0, 255)), double(r.InRange(0, 230)));
    for (int k = 0; k < 3; ++k) {
      g.PenSize = pen;
      g.DrawingColor = c;
      const double x = double(r.InRange(-20, 340)), y = double(r.InRange(-20, 260));
      g.DrawLine(x, y, x + dx, y + dy);
    }
  }
}

}  // namespace

TEST(WaitingLines, CrossingLinesMatchCairoOnAnyThreadCount) {
  auto draw = [](int threads, bool fast) {
    return drawnWith(threads, fast, 360, 270, [](PixelCanvas& c) {
      for (int round = 0; round < 2; ++round) crossingScene(c.g);
    });
  };
  const std::vector<uint32_t> alone = draw(1, true);
  EXPECT_EQ(draw(4, true), alone);
  EXPECT_EQ(draw(3, true), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}

TEST(WaitingLines, RepeatedShortLinesMatchCairoOnAnyThreadCount) {
  auto draw = [](int threads, bool fast) {
    return drawnWith(threads, fast, 320, 240, [](PixelCanvas& c) { boltScene(c.g); });
  };
  const std::vector<uint32_t> alone = draw(1, true);
  EXPECT_EQ(draw(4, true), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}

// A short line met a second time while blends wait has its mask made on a
// worker when they are settled. A shadowed line of the same shape drawn
// before then casts its shadow from that mask, which must be made first.
TEST(WaitingLines, ShadowsCastFromMasksStillWaiting) {
  auto scene = [](PixelCanvas& c) {
    Graphics& g = c.g;
    for (int i = 0; i < 2; ++i) {  // the second oval is blended from its mask: a blend waits
      g.DrawingColor = Color::RGB(40, 90, 200, 120);
      g.FillOval(20, 20, 120, 90);
    }
    for (int k = 0; k < 12; ++k) {
      const double x = 30.25 + 17 * k, y = 60.5 + (k % 3) * 0.25, dx = 11 + k % 4, dy = 7.75 - k % 5;
      g.ShadowBrush.reset();
      g.PenSize = 1 + (k % 3) * 0.5;
      g.DrawingColor = Color::RGB(250, 200, double(20 * k), 200);
      g.DrawLine(x, y, x + dx, y + dy);            // first sight: gathered
      g.DrawLine(x + 3, y + 40, x + 3 + dx, y + 40 + dy);  // second: its mask waits
      g.ShadowBrush = ShadowBrush{5, 5, Color::RGB(255, 255, 255), 2};
      g.DrawLine(x - 2, y + 80, x - 2 + dx, y + 80 + dy);  // its shadow's silhouette is that mask
    }
    g.ShadowBrush.reset();
  };
  const std::vector<uint32_t> alone = drawnWith(1, true, 300, 200, scene);
  EXPECT_EQ(drawnWith(4, true, 300, 200, scene), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, drawnWith(1, false, 300, 200, scene)), 0);
}
