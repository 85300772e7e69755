// Word stamps reaching past the picture's left or right side, drawn again
// at the same places (a vine of words swinging past a side, frame after
// frame): a mask is kept of each stamp's part within the picture, cut where
// the picture cuts it, and the picture stays Cairo's on any number of
// threads. Stamps wholly beside the picture draw nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

struct Stamp {
  double x, y, size, scale, turn;
};

void drawStamps(Graphics& g, const std::vector<Stamp>& stamps, int transparency) {
  TextShape t;
  t.Value = "QUORVAX";
  t.FontName = "Arial";
  int n = 0;
  for (const Stamp& s : stamps) {
    t.X = s.x;
    t.Y = s.y;
    t.FontSize = s.size;
    t.Scale = s.scale;
    t.Rotation = s.turn;
    t.FillOpacity = 50;
    t.FillColor = Color::RGB(double(90 + 40 * (n % 4)), double(255 - 30 * (n % 5)), 200, transparency);
    g.DrawObject(t);
    ++n;
  }
}

}  // namespace

TEST(CutStamps, KeptPastASideAndMatchCairo) {
  struct Case {
    const char* what;
    std::vector<Stamp> stamps;
  } cases[] = {
      {"past the left side, each drawn twice a round", {{-60, 40, 12, 3, 0}, {-60, 40, 12, 3, 0}, {-95, 120, 9, 4, 0}}},
      {"past the right side", {{250, 60, 14, 3, 0}, {210, 150, 10, 3, 0}}},
      {"past both sides at once", {{-40, 90, 16, 5, 0}, {-90, 30, 12, 6, 0}}},
      // The same cut lower down and past the top and bottom: a cut at the
      // top or bottom leaves the rows as they were.
      {"one cut at other heights",
       {{-70, 20, 12, 3, 0}, {-70, 110, 12, 3, 0}, {-70, -25, 12, 3, 0}, {-70, 225, 12, 3, 0}}},
      {"turned, past the left side", {{-50, 80, 12, 3, 0.6}, {-50, 80, 12, 3, 0.6}}},
      {"mirrored sizes near rounding ties", {{-64, 70, 16 * 0.8333, 3, 0}, {280, 70, 16 * 0.8333, 3, 0}}},
  };
  for (const auto& k : cases) {
    for (int transparency : {0, 150}) {
      // Three rounds: a stamp is filled when first seen, its mask made at
      // the second sighting and blended from the third on.
      const int diff = fastVersusPlain([&](Graphics& g) { drawStamps(g, k.stamps, transparency); }, 320, 240, 3,
                                       [&](PixelCanvas& fast) {
                                         EXPECT_GT(fast.cairo().cachedMaskBytes(), 0u) << k.what << ": masks kept";
                                       });
      EXPECT_EQ(diff, 0) << k.what << ", transparency " << transparency;
    }
  }
}

// A vine of shrinking words, as the word vine draws it, swings past both
// sides and leaves the picture wholly on every side; drawn in several
// frames, most of its stamps met again at their places. Each frame's
// picture is the one each stamp drawn at once gives, on any number of
// threads, and Cairo's.
TEST(CutStamps, VineFramesSameOnAnyThreadsAndAsCairo) {
  std::vector<Stamp> vine;
  double x = 160, y = 120, s = 14, heading = 2.4;
  for (int i = 0; i < 140; ++i) {
    vine.push_back({x, y, s, 4, 0});
    vine.push_back({320 - x - s, y, s, 4, 0});
    x += 9 * std::cos(heading);
    y += 9 * std::sin(heading);
    heading += 0.05;
    s *= 0.99;
    // Now and then a stamp wholly beside one side or another.
    if (i % 35 == 7) {
      const double beside[4][2] = {{-700, y}, {330, y}, {x, -90}, {x, 300}};
      vine.push_back({beside[i / 35][0], beside[i / 35][1], s, 4, 0});
    }
  }
  auto frames = [&](PixelCanvas& c) {
    Random r(5);
    for (int frame = 0; frame < 4; ++frame) {
      c.clear();
      // Each frame draws the vine from its start up to a point of its own.
      const size_t upTo = vine.size() - size_t(r.InRange(0, 60));
      drawStamps(c.g, std::vector<Stamp>(vine.begin(), vine.begin() + long(upTo)), 120);
    }
  };
  const std::vector<uint32_t> alone = drawnWith(1, true, 320, 240, frames);
  EXPECT_EQ(drawnWith(4, true, 320, 240, frames), alone);
  EXPECT_EQ(drawnWith(2, true, 320, 240, frames), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, drawnWith(1, false, 320, 240, frames)), 0);
}
