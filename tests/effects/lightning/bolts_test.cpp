// The midpoint displacement bolts: how many segments and draws a displacement
// gives, the whole-number midpoint, colours, the order of the halves, shards
// and the crossed halves of ColorConfetti.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "effects/lightning/bolts.h"
#include "platform/Numeric.h"
#include "tests/effects/lightning/BoltTestKit.h"
#include "tests/support/TestSupport.h"

using namespace boltkit;

namespace {

enum class Bolt { Plain, Coloured };

void runBolt(Bolt which, EffectFixture& f, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t d) {
  if (which == Bolt::Plain)
    Lightning(f.w, f.rec, x1, y1, x2, y2, d);
  else
    ColorLightning(f.w, f.rec, x1, y1, x2, y2, d, Color::RGB(10, 200, 30, 40));
}

}  // namespace

TEST(BoltDraws, SegmentsAndRandomDrawsFollowTheDisplacement) {
  struct Row {
    int64_t d, segments, inRangeDraws, rndDraws;
  };
  const Row rows[] = {{-1000, 1, 1, 0}, {-5, 1, 1, 0},   {0, 1, 1, 0},       {17, 1, 1, 0},
                      {18, 2, 3, 2},    {35, 2, 3, 2},   {36, 4, 7, 6},      {71, 4, 7, 6},
                      {72, 8, 15, 14},  {143, 8, 15, 14}, {144, 16, 31, 30}, {287, 16, 31, 30},
                      {288, 32, 63, 62}, {575, 32, 63, 62}, {576, 64, 127, 126}, {1151, 64, 127, 126}};
  for (Bolt which : {Bolt::Plain, Bolt::Coloured}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(testing::Message() << "d=" << r.d << (which == Bolt::Plain ? " Lightning" : " ColorLightning"));
      EffectFixture f;
      const Random before = f.w.Randy;
      const int64_t rnd = rndDrawsOf(77, [&] { runBolt(which, f, 100, 200, 900, 400, r.d); });
      EXPECT_EQ(static_cast<int64_t>(lines(f.rec).size()), r.segments);
      EXPECT_TRUE(tookInRange(before, f.w.Randy, r.inRangeDraws, 0, 2));
      EXPECT_EQ(rnd, r.rndDraws);
    }
  }
}

TEST(BoltMidpoint, WholeNumberSumHalvedAndTruncatedTowardZero) {
  struct Row {
    int64_t a, b, mid;
  };
  const Row rows[] = {
      {-3, 0, -1},  // -1.5 truncates toward zero, not down to -2
      {3, 0, 1},
      {0, -3, -1},
      {-4, 0, -2},
      {640, 640, 640},
      {kMinWhole, 0, -4611686018427387904},
      {kMinWhole, kMinWhole, 0},                   // the sum wraps to 0
      {kMaxWhole, 1, -4611686018427387904},        // the sum wraps to the most negative
      {kMaxWhole, kMaxWhole, -1},                  // wraps to -2
  };
  for (const Row& r : rows) EXPECT_EQ(boltMidpoint(r.a, r.b), r.mid) << r.a << " + " << r.b;
}

TEST(BoltMidpoint, SplitPointStaysWithinHalfTheDisplacementOfTheMidpoint) {
  // From (-3, 0) to (0, 0) the undisplaced midpoint is (-1, 0); displaced by
  // less than 9 each way and truncated toward zero it lands in -10 .. 7.
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    EffectFixture f(seed);
    ColorLightning(f.w, f.rec, -3, 0, 0, 0, 18, Color::RGB(255, 255, 255));
    const auto segs = lines(f.rec);
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0].x1, -3);
    EXPECT_EQ(segs[1].x1, 0);
    EXPECT_EQ(segs[0].x2, segs[1].x2);
    EXPECT_EQ(segs[0].y2, segs[1].y2);
    EXPECT_GE(segs[0].x2, -10);
    EXPECT_LE(segs[0].x2, 7);
    EXPECT_GE(segs[0].y2, -9);
    EXPECT_LE(segs[0].y2, 8);
  }
}

TEST(BoltColours, LightningLeafTakesTheColourOfItsPick) {
  const Color byPick[3] = {Color::RGB(220, 255, 255, 0), Color::RGB(255, 255, 255, 255),
                           Color::RGB(255, 255, 200, 0)};
  bool seen[3] = {false, false, false};
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    EffectFixture f(seed);
    Random replay = f.w.Randy;
    const int64_t pick = replay.InRange(0, 2);
    seen[pick] = true;
    Lightning(f.w, f.rec, 5, 6, 700, 8, 10);
    ASSERT_EQ(f.rec.ops.size(), 1u);
    EXPECT_EQ(f.rec.ops[0].color, byPick[pick]) << "pick " << pick;
  }
  EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(BoltColours, ColouredBoltsDrawEverySegmentInTheirColourWithPenSizeOne) {
  EffectFixture f;
  const Color c = Color::RGB(12, 34, 56, 78);
  f.rec.PenSize = 7;
  f.rec.DrawingColor = Color::RGB(1, 2, 3);
  ColorLightning(f.w, f.rec, 0, 0, 1000, 500, 300, c);
  ASSERT_EQ(f.rec.ops.size(), 32u);
  for (const auto& op : f.rec.ops) {
    EXPECT_EQ(op.color, c);
    EXPECT_EQ(op.penSize, 1);
  }
  EXPECT_EQ(f.rec.PenSize, 1);
  EXPECT_EQ(f.rec.DrawingColor, c);
}

TEST(BoltColours, LightningLeavesTheColourOfItsLastSegment) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    EffectFixture f(seed);
    f.rec.PenSize = 4;
    Lightning(f.w, f.rec, 0, 360, 1280, 360, 200);
    ASSERT_EQ(f.rec.ops.size(), 16u);
    EXPECT_EQ(f.rec.DrawingColor, f.rec.ops.back().color);
    EXPECT_EQ(f.rec.PenSize, 1);
  }
}

TEST(BoltShape, HalvesAreDrawnDepthFirstTheSecondFromTheEndPoint) {
  EffectFixture f;
  ColorLightning(f.w, f.rec, 100, 100, 500, 300, 36, Color::RGB(255, 0, 0));
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 4u);
  // First half from the start to the split point M, its own halves meeting at m1.
  EXPECT_EQ(s[0].x1, 100);
  EXPECT_EQ(s[0].y1, 100);
  EXPECT_EQ(s[1].x1, s[3].x1);  // both inner halves start at M
  EXPECT_EQ(s[1].y1, s[3].y1);
  EXPECT_EQ(s[0].x2, s[1].x2);
  EXPECT_EQ(s[0].y2, s[1].y2);
  // Second half from the end point towards M.
  EXPECT_EQ(s[2].x1, 500);
  EXPECT_EQ(s[2].y1, 300);
  EXPECT_EQ(s[2].x2, s[3].x2);
  EXPECT_EQ(s[2].y2, s[3].y2);
  // M lies within 18 of the true midpoint (300, 200).
  EXPECT_LE(std::abs(s[1].x1 - 300), 18);
  EXPECT_LE(std::abs(s[1].y1 - 200), 18);
}

TEST(BoltShape, ShardIsALoopFromItsPointAndADotBelow18) {
  EffectFixture f;
  colorShard(f.w, f.rec, 640, 360, 18, Color::RGB(0, 255, 0));
  auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].x1, 640);
  EXPECT_EQ(s[0].y1, 360);
  EXPECT_EQ(s[1].x1, 640);
  EXPECT_EQ(s[1].y1, 360);
  EXPECT_EQ(s[0].x2, s[1].x2);
  EXPECT_EQ(s[0].y2, s[1].y2);

  f.rec.clear();
  colorShard(f.w, f.rec, 12, 34, 17, Color::RGB(0, 255, 0));
  s = lines(f.rec);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].x1, 12);
  EXPECT_EQ(s[0].y1, 34);
  EXPECT_EQ(s[0].x2, 12);
  EXPECT_EQ(s[0].y2, 34);
}

TEST(BoltShape, NoClippingAndNoFailureFarOutside) {
  EffectFixture f;
  Lightning(f.w, f.rec, -50000, -7, 90000, 123456, 5);
  auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].x1, -50000);
  EXPECT_EQ(s[0].y1, -7);
  EXPECT_EQ(s[0].x2, 90000);
  EXPECT_EQ(s[0].y2, 123456);

  // End points at the extremes of the whole numbers: the sums wrap, the
  // displaced points saturate, and the bolt still has its 64 segments.
  f.rec.clear();
  ColorLightning(f.w, f.rec, kMinWhole, kMinWhole, kMaxWhole, kMinWhole, 1000, Color::RGB(1, 1, 1));
  Lightning(f.w, f.rec, kMinWhole, kMaxWhole, kMinWhole, kMaxWhole, 1000);
  EXPECT_EQ(lines(f.rec).size(), 128u);
}

TEST(BoltConfetti, CrossedHalvesOfTheTwoRectangles) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    EffectFixture f(seed);
    const Color c = Color::RGB(200, 100, 50, 10);
    const Random before = f.w.Randy;
    const int64_t rnd = rndDrawsOf(seed, [&] { ColorConfetti(f.w, f.rec, 0, 0, 100, 100, 20, c); });
    const auto s = lines(f.rec);
    ASSERT_EQ(s.size(), 2u);
    // First from (0, my) to (mx, 0), then from (mx, 100) to (100, my).
    const double mx = s[0].x2, my = s[0].y1;
    EXPECT_EQ(s[0].x1, 0);
    EXPECT_EQ(s[0].y2, 0);
    EXPECT_EQ(s[1].x1, mx);
    EXPECT_EQ(s[1].y1, 100);
    EXPECT_EQ(s[1].x2, 100);
    EXPECT_EQ(s[1].y2, my);
    EXPECT_LE(std::abs(mx - 50), 10);
    EXPECT_LE(std::abs(my - 50), 10);
    for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, c);
    // Its own unused pick and one per half; one split.
    EXPECT_TRUE(tookInRange(before, f.w.Randy, 3, 0, 2));
    EXPECT_EQ(rnd, 2);
  }
}

TEST(BoltConfetti, BelowEighteenOneStraightSegment) {
  EffectFixture f;
  const Color c = Color::RGB(9, 8, 7);
  f.rec.PenSize = 3;
  ColorConfetti(f.w, f.rec, 3, 4, 500, 600, 17, c);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].x1, 3);
  EXPECT_EQ(s[0].y2, 600);
  EXPECT_EQ(f.rec.ops[0].color, c);
  EXPECT_EQ(f.rec.PenSize, 1);
}

TEST(BoltConfetti, DeeperHalvesAreOrdinaryBolts) {
  EffectFixture f;
  ColorConfetti(f.w, f.rec, 0, 0, 400, 400, 40, Color::RGB(1, 2, 3));
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 4u);  // each half of displacement 20 splits once
  // First half from (0, my) to (mx, 0), second from (mx, 400) to (400, my).
  EXPECT_EQ(s[0].x1, 0);
  EXPECT_EQ(s[1].y1, 0);
  EXPECT_EQ(s[2].y1, 400);
  EXPECT_EQ(s[3].x1, 400);
  EXPECT_EQ(s[1].x1, s[2].x1);
  EXPECT_EQ(s[0].y1, s[3].y1);
}

TEST(BoltShape, FirstRndValueMovesXTheSecondY) {
  // Over seeds where the two values push to opposite sides, the split point
  // follows the first along x and the second along y.
  int checked = 0;
  for (uint64_t seed = 1; checked < 20 && seed < 1000; ++seed) {
    seedAllRandomSources(seed);
    const double r1 = Rnd(), r2 = Rnd();
    if (std::abs(r1 - 0.5) < 0.1 || std::abs(r2 - 0.5) < 0.1 || (r1 > 0.5) == (r2 > 0.5)) continue;
    ++checked;
    EffectFixture f;
    seedAllRandomSources(seed);
    ColorLightning(f.w, f.rec, 400, 300, 600, 300, 30, Color::RGB(1, 1, 1));
    const auto s = lines(f.rec);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].x2 > 500, r1 > 0.5) << seed;
    EXPECT_EQ(s[0].y2 > 300, r2 > 0.5) << seed;
  }
  EXPECT_EQ(checked, 20);
}
