// The arrow keys' stepping of the effect number, and the effect state that
// the window's opening leaves for the first frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/TestSupport.h"
#include "window/KeyHandler.h"
#include "window/Opening.h"

namespace {

// The numbers form a ring from 1 to 502. With both arrows down the two steps cancel, even at an
// end: 1 goes left to 502 and right again to 1.
TEST(ArrowKeys, StepTheEffectNumberWithWrapAtBothEnds) {
  struct Row {
    int64_t from;
    bool left, right;
    int64_t to;
  };
  const Row rows[] = {
      {1, true, false, 502},   {502, false, true, 1},   {250, true, false, 249},
      {250, false, true, 251}, {2, true, false, 1},     {501, false, true, 502},
      {1, true, true, 1},      {502, true, true, 502},  {250, true, true, 250},
      {250, false, false, 250}, {1, false, false, 1},
  };
  EffectFixture fx;
  for (const Row& r : rows) {
    fx.w.CurrentViz = r.from;
    KeyState keys;
    keys.left = r.left;
    keys.right = r.right;
    keys.escape = true;  // other keys down change nothing
    keys.option = true;
    // The result is true whether or not an arrow is down, so it does not tell if the number moved.
    EXPECT_TRUE(stepEffectWithArrows(fx.w, keys));
    EXPECT_EQ(fx.w.CurrentViz, r.to) << r.from << (r.left ? " left" : "") << (r.right ? " right" : "");
  }
}

TEST(Opening, LeavesTheStateTheFirstFrameNeeds) {
  // The opening draws at random, so the ranges are checked for several fixed seeds, and a failure
  // names its seed.
  for (uint64_t seed : {1u, 2u, 3u, 77u, 4096u}) {
    SCOPED_TRACE(seed);
    seedAllRandomSources(seed);
    EffectState w;
    OpenEffectState(w);
    ASSERT_NE(w.myPicture, nullptr);
    EXPECT_EQ(w.myPicture->Width(), 1280);
    EXPECT_EQ(w.myPicture->Height(), 720);
    // gfx and surf must be the picture's own objects, compared by address: drawing through a copy
    // would never reach the picture.
    EXPECT_EQ(w.gfx, &w.myPicture->Graphics());
    EXPECT_TRUE(w.gfx->AntiAliased);
    EXPECT_EQ(w.surf, &w.myPicture->RGBSurface());

    EXPECT_GE(w.CurrentViz, 1);
    EXPECT_LE(w.CurrentViz, 502);
    // Equal numbers keep the first frame from counting as an effect change, which would set both
    // angles to 1 and hold back the timer period by a frame.
    EXPECT_EQ(w.lastViz, w.CurrentViz);
    EXPECT_EQ(w.MaxVizuals, 502);
    EXPECT_EQ(w.fChannels, 32);
    EXPECT_EQ(w.fBands, 3);
    EXPECT_EQ(w.angle1, 0);
    EXPECT_EQ(w.angle2, 0);
    EXPECT_FALSE(w.reverse);
    EXPECT_FALSE(w.ShowVizName);
    EXPECT_TRUE(w.pick_new_color);
    EXPECT_EQ(w.VizualFxName, "");
    EXPECT_EQ(w.LastColor, Color::RGB(255, 255, 255, 0));
    EXPECT_EQ(w.xpos, 640.0);
    // Half of the picture's 1280 x 720, so the start point is its centre.
    EXPECT_EQ(w.ypos, 360.0);
    EXPECT_EQ(w.rad, 60);
    EXPECT_EQ(w.xspeed, 0.8);
    EXPECT_EQ(w.yspeed, 0.5);
    EXPECT_EQ(w.xdirection, 1);
    EXPECT_EQ(w.ydirection, 1);
    EXPECT_EQ(w.lastx, 1.0);
    EXPECT_EQ(w.lasty, 1.0);

    // Each channel stays in the upper part of its range, which keeps the master colour light.
    for (uint8_t c : {w.MasterColor.Red(), w.MasterColor.Green(), w.MasterColor.Blue()}) {
      EXPECT_GE(c, 135);
      EXPECT_LE(c, 255);
    }
    EXPECT_EQ(w.MasterColor.Alpha(), 0);

    // Indices 0 to 100 are all filled. Positions stay at least one pixel inside the canvas: 1 to
    // 1279 across and 1 to 719 down.
    ASSERT_EQ(w.StarPositionX.size(), 101u);
    ASSERT_EQ(w.StarPositionY.size(), 101u);
    for (size_t i = 0; i < 101; ++i) {
      EXPECT_GE(w.StarPositionX[i], 1);
      EXPECT_LE(w.StarPositionX[i], 1279);
      EXPECT_GE(w.StarPositionY[i], 1);
      EXPECT_LE(w.StarPositionY[i], 719);
    }
    // Seven pixels are kept free at each side: 1280 - 7 = 1273 and 720 - 7 = 713.
    EXPECT_GE(w.rnd_X, 7);
    EXPECT_LE(w.rnd_X, 1273);
    EXPECT_GE(w.rnd_y, 7);
    EXPECT_LE(w.rnd_y, 713);
  }
}

TEST(Opening, StartEffectsSpreadOverTheWholeRange) {
  // Both start outside 1 to 502, so the first draw replaces them.
  int64_t lo = 503, hi = 0;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    seedAllRandomSources(seed);
    EffectState w;
    OpenEffectState(w);
    lo = std::min(lo, w.CurrentViz);
    hi = std::max(hi, w.CurrentViz);
  }
  // For an even draw, the chance that 400 starts all miss the ten lowest numbers is about 3 in
  // 10,000; the same holds for the top end.
  EXPECT_LE(lo, 10);
  EXPECT_GE(hi, 492);
}

TEST(Opening, StarPositionsFollowTheCanvasSize) {
  seedAllRandomSources(5);
  EffectState w;
  // A canvas larger than the picture, so the two sizes can be told apart in the results.
  OpenEffectState(w, 1920, 1080);
  // These are iterators into the state's arrays and hold only while the arrays are not resized.
  const auto [xMin, xMax] = std::minmax_element(w.StarPositionX.begin(), w.StarPositionX.end());
  const auto [yMin, yMax] = std::minmax_element(w.StarPositionY.begin(), w.StarPositionY.end());
  EXPECT_GE(*xMin, 1);
  EXPECT_LE(*xMax, 1919);
  EXPECT_GT(*xMax, 1279);  // 101 draws: some land beyond the picture's width
  EXPECT_GE(*yMin, 1);
  EXPECT_LE(*yMax, 1079);
  // The firework centre follows the picture, not the canvas.
  EXPECT_LE(w.rnd_X, 1273);
  EXPECT_LE(w.rnd_y, 713);
}

TEST(Opening, MasterColourChannelsCoverTheirRange) {
  Random randy(42);
  int lo = 255, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    const Color c = pickMasterColor(randy);
    for (int ch : {int(c.Red()), int(c.Green()), int(c.Blue())}) {
      lo = std::min(lo, ch);
      hi = std::max(hi, ch);
    }
    ASSERT_EQ(c.Alpha(), 0);
  }
  // Exact ends can be asked for: 2000 colours give 6000 channel values over just 121 possible
  // ones, so an even draw all but surely meets both 135 and 255.
  EXPECT_EQ(lo, 135);
  EXPECT_EQ(hi, 255);
}

}  // namespace
