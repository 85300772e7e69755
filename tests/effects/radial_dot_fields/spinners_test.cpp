// The spoke spinners: worked dots and ties on the axis spokes, first colours,
// Spinner 1's random colours, and the counter cycles over frames.
#include <gtest/gtest.h>

#include <vector>

#include "effects/radial_dot_fields/Spinners.h"
#include "tests/effects/radial_dot_fields/spinner_rays_support.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"

using namespace spinner_rays;

namespace {

struct WorkedDot {
  const char* what;
  Routine fn;
  int64_t i, j, i0, j0;
  Dot expected;
};

TEST(SpokeSpinners, WorkedDotsAndAxisTies) {
  const std::vector<WorkedDot> cases = {
      {"Spinner 1 spoke 10 step 20", DrawSpinner1, 10, 20, 1, 1, {826, 447}},
      {"Spinner 3 spoke 10 step 20", DrawSpinner3, 10, 20, 1, 1, {826, 447}},
      {"Spinner 1 spoke 1 step 1", DrawSpinner1, 1, 1, 1, 1, {643, 360}},
      {"Spinner 3 spoke 1 step 1", DrawSpinner3, 1, 1, 1, 1, {643, 360}},
      {"Spinner 2 spoke 8 step 16", DrawSpinner2, 8, 16, 0, 0, {669, 510}},
      {"Spinner 2 spoke 0 step 0", DrawSpinner2, 0, 0, 0, 0, {643, 360}},
      {"Spinner 6 spoke 1 step 1", DrawSpinner6, 1, 1, 1, 1, {642, 360}},
      // Spoke N points along spoke 0 but Sin(2*pi) is -2.4e-16: from step 14
      // its dots truncate one row higher.
      {"Spinner 2 spoke 0 step 14", DrawSpinner2, 0, 14, 0, 0, {760, 343}},
      {"Spinner 2 spoke 32 step 14", DrawSpinner2, 32, 14, 0, 0, {760, 342}},
      {"Spinner 5 spoke 0 step 14", DrawSpinner5, 0, 14, 0, 0, {761, 343}},
      {"Spinner 5 spoke 384 step 14", DrawSpinner5, 384, 14, 0, 0, {761, 342}},
      {"Wormhole spoke 96 step 20", DrawWormHole, 96, 20, 0, 0, {538, 491}},
      {"Wormhole spoke 0 step 20", DrawWormHole, 0, 20, 0, 0, {849, 180}},
      {"Wormhole spoke 0 step 0", DrawWormHole, 0, 0, 0, 0, {644, 180}},
      {"Wormhole spoke 0 step 32", DrawWormHole, 0, 32, 0, 0, {926, 180}},
      {"Wormhole spoke 384 step 32", DrawWormHole, 384, 32, 0, 0, {926, 352}},
  };
  EffectFixture fx;
  for (const WorkedDot& c : cases) {
    fx.clearFrame();
    fx.w.angle1 = 1;
    c.fn(fx.w, fx.rec, 100);
    const auto d = dots(fx.rec);
    const size_t k = dotIndex(c.i, c.j, c.i0, c.j0);
    ASSERT_LT(k, d.size()) << c.what;
    EXPECT_EQ(d[k], c.expected) << c.what;
  }
}

TEST(SpokeSpinners, SpinnerTwoAndFiveDrawTheWholeTieRow) {
  // From step 14 on, every dot of spoke N lies one pixel above spoke 0's.
  struct Case {
    Routine fn;
    int64_t N;
  };
  EffectFixture fx;
  for (const Case& c : {Case{DrawSpinner2, 32}, Case{DrawSpinner5, 384}}) {
    fx.clearFrame();
    fx.w.angle1 = 1;
    c.fn(fx.w, fx.rec, 0);
    const auto d = dots(fx.rec);
    for (int64_t j = 0; j <= 32; ++j) {
      const Dot first = d[dotIndex(0, j, 0, 0)];
      const Dot last = d[dotIndex(c.N, j, 0, 0)];
      EXPECT_EQ(first.x, last.x) << c.N << " step " << j;
      if (j >= 14) {
        EXPECT_EQ(last.y, first.y - 1) << c.N << " step " << j;
      }
    }
  }
}

TEST(SpokeSpinners, WormholeSpokeZeroIsFlatAndTheFigureStaysInItsBox) {
  EffectFixture fx;
  fx.w.angle1 = 1;
  DrawWormHole(fx.w, fx.rec, 100);
  const auto d = dots(fx.rec);
  ASSERT_EQ(d.size(), 12705u);
  for (int64_t j = 0; j <= 32; ++j) EXPECT_EQ(d[dotIndex(0, j, 0, 0)].y, 180) << j;
  int64_t minX = d[0].x, maxX = d[0].x, minY = d[0].y, maxY = d[0].y;
  for (const Dot& p : d) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_EQ(minX, 305);
  EXPECT_EQ(maxX, 974);
  EXPECT_EQ(minY, 61);
  EXPECT_EQ(maxY, 639);
}

TEST(SpokeSpinners, FirstColoursAfterAnEffectChange) {
  // Channels as the layer keeps them: truncated, then clamped to 0..255
  // ((148, -6, 486) becomes (148, 0, 255)).
  struct Case {
    const char* what;
    Routine fn;
    Color expected;
  };
  const std::vector<Case> cases = {
      {"Spinner 2", DrawSpinner2, Color::RGB(148, 0, 255, 0)},
      {"Spinner 3", DrawSpinner3, Color::RGB(255, 148, 148, 200)},
      {"Spinner 4", DrawSpinner4, Color::RGB(255, 0, 148, 155)},
      {"Spinner 5", DrawSpinner5, Color::RGB(2, 0, 255, 240)},
      {"Spinner 6", DrawSpinner6, Color::RGB(0, 0, 148, 200)},
      {"Wormhole", DrawWormHole, Color::RGB(0, 135, 0, 240)},
  };
  EffectFixture fx;
  for (const Case& c : cases) {
    fx.clearFrame();
    fx.w.angle1 = 1;
    c.fn(fx.w, fx.rec, 100);
    ASSERT_FALSE(fx.rec.ops.empty()) << c.what;
    EXPECT_EQ(fx.rec.ops[0].color, c.expected) << c.what;
  }
}

TEST(SpokeSpinners, ColourSlotsPerSpokeOrPerDot) {
  EffectFixture fx;
  // Spinner 3 and 6: one colour for all 32 dots of a spoke, the next spoke
  // from the next counter value.
  for (Routine fn : {DrawSpinner3, DrawSpinner6}) {
    fx.clearFrame();
    fx.w.angle1 = 1;
    fn(fx.w, fx.rec, 100);
    for (size_t k = 1; k < 32; ++k) EXPECT_EQ(fx.rec.ops[k].color, fx.rec.ops[0].color);
  }
  // Spinner 5: the spoke start advances without a colour, so spoke 1's first
  // dot takes a = 1 + 34 + 2 = 37, whose blue 255*Sin(37) + 255 is the 90 of
  // the long ray fields' worked colour; red and green clamp to 255.
  fx.clearFrame();
  fx.w.angle1 = 1;
  DrawSpinner5(fx.w, fx.rec, 100);
  EXPECT_EQ(fx.rec.ops[33].color, Color::RGB(255, 255, 90, 240));
}

TEST(SpokeSpinners, SpinnerOneDrawsRedGreenBlueFromRandyInOrder) {
  EffectFixture fx;
  fx.w.angle1 = 1;
  fx.w.Randy.Seed(777);
  Random twin(777);
  DrawSpinner1(fx.w, fx.rec, 100);
  ASSERT_EQ(fx.rec.ops.size(), 4096u);
  for (int64_t spoke = 0; spoke < 128; ++spoke) {
    const int64_t red = twin.InRange(1, 255);
    const int64_t green = twin.InRange(1, 255);
    const int64_t blue = twin.InRange(1, 255);
    const Color expected = Color::RGB(red, green, blue, 200);
    EXPECT_EQ(fx.rec.ops[spoke * 32].color, expected) << spoke;
    EXPECT_EQ(fx.rec.ops[spoke * 32 + 31].color, expected) << spoke;
  }
  // 384 draws and no more: the generator continues where the twin does.
  EXPECT_EQ(fx.w.Randy.nextBits(), twin.nextBits());
}

TEST(SpokeSpinners, ColoursRepeatWithTheCounterCycle) {
  // Spinner 5 and Wormhole advance angle1 by 13,090 per frame; the frame
  // renderer resets it above 30000, so the fourth frame repeats the first.
  for (int64_t number : {181, 230}) {
    EffectFixture fx;
    Routine fn = number == 181 ? DrawSpinner5 : DrawWormHole;
    fx.w.CurrentViz = number;
    fx.w.lastViz = 1;  // an effect change
    std::vector<std::vector<Color>> frames;
    std::vector<int64_t> entry;
    for (int frame = 0; frame < 4; ++frame) {
      FrameOutcome out;
      RecordingGraphics canvas(1280, 720);
      PrepareFrame(fx.w, canvas, KeyState{}, out);
      entry.push_back(fx.w.angle1);
      fx.rec.clear();
      RunFramePasses(fx.w, [&](EffectState& st) { fn(st, fx.rec, 100 * st.freqValue); });
      std::vector<Color> colours;
      for (size_t k = 0; k < fx.rec.ops.size(); k += 97) colours.push_back(fx.rec.ops[k].color);
      frames.push_back(colours);
    }
    EXPECT_EQ(entry, (std::vector<int64_t>{1, 13091, 26181, 1})) << number;
    EXPECT_EQ(frames[3], frames[0]) << number;
    EXPECT_NE(frames[1], frames[0]) << number;
  }
}

}  // namespace
