// Burst spirals and wing curves: where their points fall for worked frame
// values, the colour rules, the closing marks and pass-counter writes, and
// the faint discs with their greater-first random ranges.
#include <gtest/gtest.h>

#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"

using namespace polarkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);
const Color kBlack = Color::RGB(0, 0, 0, 0);


// With x <= 0 the square root of e / x has no value: nothing inside the
// picture, but the closing mark and the pass-counter write still happen.
TEST(BurstSpirals, NonPositiveFrameValuesPlotOnlyTheClosingSteps) {
  const struct {
    const char* name;
    Fn fn;
    bool mark;
    int64_t band;
  } rows[] = {
      {"ExplosiveWave", DrawExplosiveWave, true, 1}, {"RainbowRoad", DrawRainbowRoad, false, 2},
      {"RopeWings", DrawRopeWings, true, 1},         {"RopeWings2", DrawRopeWings2, true, 0},
      {"WingCoils", DrawWingCoils, true, 0},         {"WaveTunnel", DrawWaveTunnel, true, 0},
      {"Detonation", DrawDetonation, false, 0},      {"WaterFall", DrawWaterFall, false, 0},
  };
  for (const auto& row : rows) {
    for (double x : {0.0, -40.0}) {
      EffectFixture f;
      f.w.band = 0;
      const std::set<Pt> pts = draw(f, row.fn, x);
      const std::set<Pt> expected = row.mark ? std::set<Pt>{{0, 0}} : std::set<Pt>{};
      EXPECT_EQ(pts, expected) << row.name << " x=" << x;
      if (row.mark) {
        EXPECT_EQ(at(f, 0, 0), kBlack);
      }
      EXPECT_EQ(f.w.band, row.band) << row.name;
      EXPECT_DOUBLE_EQ(f.w.LastPeek, row.fn == DrawDetonation || row.fn == DrawWaterFall ? 0
                                         : x + x)
          << row.name;
    }
  }
}

TEST(BurstSpirals, RainbowRoadRowsAndColour) {
  const struct {
    double x;
    std::set<int64_t> rows;
  } cases[] = {{5, {355, 365}}, {359.5, {719}}, {400, {}}};
  for (const auto& c : cases) {
    EffectFixture f;
    const std::set<Pt> pts = draw(f, DrawRainbowRoad, c.x);
    std::set<int64_t> rows;
    for (const Pt& p : pts) rows.insert(p.second);
    EXPECT_EQ(rows, c.rows) << c.x;
    // Below x = 10 every draw is from 0..0: white.
    if (c.x < 10) {
      ASSERT_FALSE(pts.empty());
      EXPECT_EQ(at(f, pts.begin()->first, pts.begin()->second), Color::RGB(255, 255, 255, 0));
    }
  }
  // From x = 10 the components range from 0 to Int(x / 10); twin the draws.
  EffectFixture f;
  Random twin = f.w.Randy;
  const int64_t cy = twin.InRange(0, 3), m = twin.InRange(0, 3), y = twin.InRange(0, 3);
  draw(f, DrawRainbowRoad, 35);
  EXPECT_EQ(f.w.LastColor, Color::CMY(double(cy), double(m), double(y), 0));
}

// Detonation's jitter level is 100 from x = 23 on whatever Rnd gives:
// CMY(0.7407, 1.3297, 1.5267) clamps to red 66, green and blue 0.
TEST(BurstSpirals, DetonationColourAtFullLevel) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawDetonation, 30);
  ASSERT_FALSE(pts.empty());
  for (const Pt& p : pts) EXPECT_EQ(at(f, p.first, p.second), Color::RGB(66, 0, 0, 0));
  EXPECT_EQ(f.w.LastColor, kOld);
}

// Rope Wings and Wing Coils lay their points below the centre line where
// Cos(e / x) > 0, Rope Wings 2 above it; at x = 2000 that holds for every e.
TEST(WingCurves, WhichSideOfTheCentreLine) {
  const struct {
    Fn fn;
    bool below;
  } rows[] = {{DrawRopeWings, true}, {DrawWingCoils, true}, {DrawRopeWings2, false}};
  for (const auto& row : rows) {
    EffectFixture f;
    std::set<Pt> pts = draw(f, row.fn, 2000);
    pts.erase({0, 0});
    ASSERT_FALSE(pts.empty());
    for (const Pt& p : pts) {
      if (row.below) {
        EXPECT_GE(p.second, 360);
      } else {
        EXPECT_LE(p.second, 360);
      }
      // Left and right points are mirrored about the centre column, except
      // where the left one fails the margin test.
      const int64_t mirror = 1280 - p.first;
      if (p.first > 644 && mirror > 3) {
        EXPECT_TRUE(pts.count({mirror - 1, p.second}) || pts.count({mirror, p.second}));
      }
    }
  }
}

TEST(WingCurves, SignWaveMovesTheCounterPerStep) {
  EffectFixture f;
  f.w.angle1 = 5;
  const std::set<Pt> pts = draw(f, DrawSignWave, -3);
  EXPECT_EQ(f.w.angle1, 645);
  EXPECT_TRUE(pts.empty());  // no closing mark
}

TEST(BurstSpirals, FourFoldBurstsAreAlikeForXAndMinusX) {
  for (Fn fn : {DrawFirecracker, DrawFireCracker2}) {
    EffectFixture f;
    const std::set<Pt> plus = draw(f, fn, 300);
    const std::set<Pt> minus = draw(f, fn, -300);
    EXPECT_FALSE(plus.empty());
    EXPECT_EQ(plus, minus);
  }
  // Firecracker at x <= -3: level 0, opaque black.
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawFirecracker, -300);
  for (const Pt& p : pts) EXPECT_EQ(at(f, p.first, p.second), kBlack);
}

// The first call after an effect change moves angle1 from 1 to 2: red
// 255 Sin 2 + 255 = 486 (kept as 255), green and blue 255 Cos 2 + 255 = 148.
TEST(BurstSpirals, FireCracker2CounterColour) {
  EffectFixture f;
  f.w.angle1 = 1;  // as the renderer leaves it after an effect change
  fillSentinel(f);
  DrawFireCracker2(f.w, f.rec, 300);
  EXPECT_EQ(f.w.angle1, 2);
  const std::set<Pt> pts = plotted(f);
  ASSERT_FALSE(pts.empty());
  const Color want = stored(Color::RGB(486, 148, 148, 250));
  for (const Pt& p : pts) EXPECT_EQ(at(f, p.first, p.second), want) << p.first << "," << p.second;
}

// Hour Glass with x < 0 plots only its last step (e = 0): (640, 360 + x)
// and (640, 360 - x), each twice, then the two black marks.
TEST(BurstSpirals, HourGlassLastStepAndMarks) {
  EffectFixture f;
  f.w.band = 2;
  const std::set<Pt> pts = draw(f, DrawHourGlass, -50);
  EXPECT_EQ(pts, (std::set<Pt>{{640, 310}, {640, 410}, {0, 0}, {0, 10}}));
  EXPECT_EQ(at(f, 640, 310), kOld);
  EXPECT_EQ(at(f, 0, 10), kBlack);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, -100);
  // x > 0: a new colour; the upper half moves down by x.
  const std::set<Pt> more = draw(f, DrawHourGlass, 50);
  EXPECT_TRUE(more.count({640, 410}));
  EXPECT_TRUE(more.count({640, 310}));
  EXPECT_EQ(at(f, 0, 0), kBlack);
}

TEST(BurstSpirals, WaterfallTwoFirstLoopHugsTheTopForNegativeX) {
  EffectFixture f;
  fillSentinel(f);
  f.rec.clear();
  DrawWaterfall2(f.w, f.rec, -30);
  for (const Pt& p : plotted(f)) {
    // The disc is drawn through the context, the pixels at rows 0 and 1.
    if (p.second < 500) {
      EXPECT_LE(p.second, 1) << p.first;
    }
  }
}

// The faint discs: bounds truncated, often greater first; the drawn place
// matches a twin generator and lies between the two bounds.
TEST(BurstSpirals, FaintDiscsAtTwinnedPlaces) {
  const struct {
    Fn fn;
    int64_t x0, x1, y0, y1;
    double w, h;
    int transparency;
  } rows[] = {
      {DrawOcean, 630, 610, 140, 120, 40, 40, 249},
      {DrawWaterfall2, 440, 640, 645, 545, 200, 225, 253},
      {DrawWaterfall3, -360, 1440, 695, 520, 800, 800, 253},
  };
  for (const auto& row : rows) {
    EffectFixture f;
    Random twin = f.w.Randy;
    const int64_t X = twin.InRange(row.x0, row.x1), Y = twin.InRange(row.y0, row.y1);
    row.fn(f.w, f.rec, 50);
    ASSERT_EQ(f.rec.count(DrawOp::FillOval), 1u);
    const DrawOp& op = f.rec.ops.back().kind == DrawOp::FillOval ? f.rec.ops.back() : f.rec.ops.front();
    EXPECT_DOUBLE_EQ(op.a[0], double(X));
    EXPECT_DOUBLE_EQ(op.a[1], double(Y));
    EXPECT_GE(X, std::min(row.x0, row.x1));
    EXPECT_LE(X, std::max(row.x0, row.x1));
    EXPECT_DOUBLE_EQ(op.a[2], row.w);
    EXPECT_DOUBLE_EQ(op.a[3], row.h);
    EXPECT_EQ(op.color, Color::RGB(255, 255, 255, row.transparency));
    EXPECT_TRUE(tookExactly(f.w.Randy, f.w.Randy, draws(0, 0, 0)));
  }
}

// Midnight Ocean tests only the margin of its left point: a right point
// anywhere goes to the surface, a left one needs X > 3.
TEST(BurstSpirals, OceanMargin) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawOcean, 300);
  for (const Pt& p : pts)
    if (p.first < 600) {
      EXPECT_GT(p.first, 3);
    }
}

}  // namespace

namespace {

// The left margin: at x = 400 Rope Wings 2's step e = 545 puts its left
// point at (3, 247) (skipped) and its right one at (1276, 247) (plotted);
// Wave Tunnel has no margin, and its step e = 1017 plots both (2, 690) and
// (1277, 690).
TEST(WingCurves, LeftMarginOnlyWhereTheMemberHasIt) {
  const struct {
    Fn fn;
    Pt left, right;
    bool leftPlotted;
  } rows[] = {{DrawRopeWings2, {3, 247}, {1276, 247}, false}, {DrawWaveTunnel, {2, 690}, {1277, 690}, true}};
  for (const auto& r : rows) {
    EffectFixture f;
    const std::set<Pt> pts = draw(f, r.fn, 400);
    EXPECT_TRUE(pts.count(r.right));
    EXPECT_EQ(pts.count(r.left) == 1, r.leftPlotted);
    EXPECT_EQ(at(f, r.right.first, r.right.second), f.w.LastColor);
  }
  // No member with the margin sets a left point in columns 1 to 3.
  for (Fn fn : {DrawRopeWings, DrawRopeWings2, DrawWingCoils}) {
    for (double x : {400.0, 500.0, 600.0}) {
      EffectFixture f;
      for (const Pt& p : draw(f, fn, x)) {
        EXPECT_FALSE(p.first >= 1 && p.first <= 3) << p.first << "," << p.second << " x=" << x;
      }
    }
  }
}

}  // namespace

namespace {

// Explosive Wave at x = 21, step e = 32: its first point (1, 384) fails the
// margin, its fourth (1, 335), at the same column, is plotted.
TEST(BurstSpirals, ExplosiveWaveMarginOnTheFirstPointOnly) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawExplosiveWave, 21);
  EXPECT_TRUE(pts.count({1, 335}));
  EXPECT_FALSE(pts.count({1, 384}));
}

}  // namespace
