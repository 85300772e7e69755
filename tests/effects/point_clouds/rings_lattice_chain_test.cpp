// The twin ring spirals, Streams, the God's Ratio 2 lattice and the
// Hologram 4 chain: their worked positions, sizes and colours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>

#include "tests/effects/point_clouds/PointCloudTestKit.h"

TEST(TwinRings, PinWheelEndsAtTheAnchorAndTheRim) {
  EffectFixture f;
  PixelLog log;
  DrawPinWheel(f.w, f.rec, 40);
  ASSERT_EQ(log.writes.size(), 522u * 2);
  // The last second point (fraction 84/143360) lies within a pixel of (640, 365).
  const PixelWrite& inner = log.writes.back();
  EXPECT_LE(std::llabs(inner.X - 640), 1);
  EXPECT_LE(std::llabs(inner.Y - 365), 1);
  EXPECT_EQ(f.w.band, 3);
}

// x = 0: the fraction is infinite, every coordinate the most negative whole
// number; Pinwheel passes them on, the guarded members draw nothing.
TEST(TwinRings, ZeroFrameValue) {
  {
    EffectFixture f;
    PixelLog log;
    DrawPinWheel(f.w, f.rec, 0);
    ASSERT_EQ(log.writes.size(), 522u * 2);
    EXPECT_EQ(log.writes[0].X, kMinWhole);
  }
  for (CloudFn fn : {&DrawTurbine, &DrawStargate}) {
    EffectFixture f;
    PixelLog log;
    fn(f.w, f.rec, 0);
    EXPECT_TRUE(log.writes.empty());
    EXPECT_EQ(f.w.band, 3);
  }
}

// Turbine on the picture's own size: 267 steps, every plotted point inside
// 1..1279 by 1..719.
TEST(TwinRings, TurbineGuardsEveryPoint) {
  for (double x : {3.0, 100.0, -7.0}) {
    EffectFixture f;
    PixelLog log;
    DrawTurbine(f.w, f.rec, x);
    EXPECT_LE(log.writes.size(), 534u);
    EXPECT_GT(log.writes.size(), 0u);
    for (const PixelWrite& p : log.writes) ASSERT_TRUE(p.X >= 1 && p.X <= 1279 && p.Y >= 1 && p.Y <= 719);
  }
}

// Streams: one call per frame, 2280 steps of four 10 by 10 ovals under the
// drop shadow, each top on an even row; the rows start near 340, 240, 440
// and 540 at X = 336.
TEST(TwinRings, StreamsOvals) {
  EffectFixture f;
  DrawStreams(f.w, f.rec, 100);
  const auto& ops = f.rec.ops;
  ASSERT_EQ(ops.size(), 2280u * 4);
  const double firstRows[] = {340, 240, 440, 540};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ops[i].a[0], 336);
    EXPECT_EQ(ops[i].a[1], firstRows[i]);
  }
  for (const DrawOp& op : ops) {
    ASSERT_EQ(op.kind, DrawOp::FillOval);
    ASSERT_EQ(std::fmod(op.a[1], 2), 0);
    ASSERT_EQ(op.a[2], 10);
    ASSERT_EQ(op.a[3], 10);
    ASSERT_TRUE(op.shadowed);
  }
  EXPECT_FALSE(f.rec.ShadowBrush.has_value());
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
  // Negative x runs the rows to the left.
  EffectFixture g;
  DrawStreams(g.w, g.rec, -100);
  EXPECT_LT(g.rec.ops.back().a[0], 336);
}

// Streams colours every step anew from its ray angle t = Single(2k*phi/2280):
// (510, Int(255*Cos t + 100), Int(255*Sin t + 255)); the four ovals of a step
// share it. Steps where green and blue both lie inside 0..255, with the
// step's column and its four rows (twice Int(c + 120*(1 + s*Sin t))).
TEST(TwinRings, StreamsColourAndPlaceEveryStep) {
  struct Case {
    size_t step;  // k = 1 + 40*step
    Color colour;
    double X;
    double rows[4];
  };
  const Case cases[] = {
      // k = 3201: t = 4.543269157409668, Cos t = -0.1706, Sin t = -0.9853.
      {80, Color::RGB(510, 57, 3, 0), 346, {336, 236, 436, 536}},
      // k = 3601: t = 5.1110005378723145, Cos t = 0.3900, Sin t = -0.9208.
      {90, Color::RGB(510, 198, 19, 0), 347, {336, 236, 436, 536}},
      // k = 4001: t = 5.678731441497803, Cos t = 0.8200, Sin t = -0.5724.
      {100, Color::RGB(510, 309, 110, 0), 350, {336, 236, 436, 536}},
      // k = 40001: s = Single(40*40001/9120000), t = 56.774539947509766.
      {1000, Color::RGB(510, 348, 312, 0), 780, {348, 248, 448, 548}},
  };
  EffectFixture f;
  DrawStreams(f.w, f.rec, 100);
  const auto& ops = f.rec.ops;
  ASSERT_EQ(ops.size(), 2280u * 4);
  for (const Case& c : cases)
    for (size_t row = 0; row < 4; ++row) {
      const DrawOp& op = ops[c.step * 4 + row];
      EXPECT_EQ(op.color, c.colour) << "step " << c.step;
      EXPECT_EQ(op.a[0], c.X) << "step " << c.step;
      EXPECT_EQ(op.a[1], c.rows[row]) << "step " << c.step << " row " << row;
    }
}

// God's Ratio 2 at x = 0: only the centre copies plot, on the centre row at
// five columns, each set once per lattice row (15 times).
TEST(GodsRatio2, ZeroFrameValuePlotsFiveColumns) {
  EffectFixture f;
  PixelLog log;
  DrawGodsRatio2(f.w, f.rec, 0);
  ASSERT_EQ(log.writes.size(), 75u);
  std::map<int64_t, int> columns;
  for (const PixelWrite& p : log.writes) {
    EXPECT_EQ(p.Y, 360);
    ++columns[p.X];
  }
  EXPECT_EQ(columns, (std::map<int64_t, int>{{642, 15}, {773, 15}, {904, 15}, {1035, 15}, {1166, 15}}));
}

// Its jitter level is x / 3 plus 0..30: x = -300 always gives white,
// x = 600 always the deep blue.
TEST(GodsRatio2, ColourEnds) {
  struct Case {
    double x;
    Color expected;
  };
  for (const Case& c : {Case{-300, Color::RGB(255, 255, 255, 0)}, Case{600, Color::RGB(5, 5, 254, 0)}}) {
    EffectFixture f;
    PixelLog log;
    DrawGodsRatio2(f.w, f.rec, c.x);
    ASSERT_FALSE(log.writes.empty()) << c.x;
    for (const PixelWrite& p : log.writes) {
      ASSERT_EQ(p.c, c.expected);
      ASSERT_TRUE(p.X >= 1 && p.X < 1280 && p.Y >= 1 && p.Y < 720);
    }
  }
}

namespace {

struct ChainCase {
  double x;
  std::vector<std::pair<GraphicsPath::Op, std::pair<double, double>>> steps;
  double endX, endY;
};

}  // namespace

TEST(Hologram4, ChainOfEvenPoints) {
  using Op = GraphicsPath::Op;
  const ChainCase cases[] = {
      {4, {{Op::Line, {5.5452, 360.3088}}}, 5.5452, 360.3088},
      {5, {{Op::Line, {5.5452, 360.3859}}, {Op::Move, {6.4378, 360.3859}}}, 6.4378, 360.3859},
      {7.5,
       {{Op::Line, {5.5452, 360.5789}},
        {Op::Move, {6.4378, 360.5789}},
        {Op::Line, {10.7506, 359.8545}},
        {Op::Move, {11.6755, 359.8545}}},
       11.6755,
       359.8545},
      // Below 4 (negative x included): an empty path, lines to (0, 0) and (5, 0).
      {3.9, {}, 0, 0},
      {-50, {}, 0, 0},
  };
  for (const ChainCase& c : cases) {
    EffectFixture f;
    f.w.Randy.Seed(77);
    Random twin(77);
    const int64_t cy = twin.InRange(0, 1), mg = twin.InRange(0, 1), ye = twin.InRange(0, 1);
    const Color colour = Color::CMY(static_cast<double>(cy), static_cast<double>(mg), static_cast<double>(ye), 245);
    DrawHologram4(f.w, f.rec, c.x);
    const auto& ops = f.rec.ops;
    ASSERT_EQ(ops.size(), 3u) << c.x;
    EXPECT_EQ(ops[0].kind, DrawOp::DrawLine);
    EXPECT_EQ(ops[0].a[0], 5);
    EXPECT_EQ(ops[0].a[1], 1);
    EXPECT_NEAR(ops[0].a[2], c.endX, 5e-5) << c.x;
    EXPECT_NEAR(ops[0].a[3], c.endY, 5e-5) << c.x;
    EXPECT_EQ(ops[1].kind, DrawOp::DrawLine);
    EXPECT_EQ(ops[1].a[2], 5);
    EXPECT_NEAR(ops[1].a[3], c.endY, 5e-5) << c.x;
    ASSERT_EQ(ops[2].kind, DrawOp::DrawPath);
    EXPECT_FALSE(ops[2].closed);
    const auto& steps = ops[2].path.steps();
    ASSERT_EQ(steps.size(), c.steps.size()) << c.x;
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_EQ(steps[i].op, c.steps[i].first) << c.x << " step " << i;
      EXPECT_NEAR(steps[i].a[0], c.steps[i].second.first, 5e-5) << c.x << " step " << i;
      EXPECT_NEAR(steps[i].a[1], c.steps[i].second.second, 5e-5) << c.x << " step " << i;
    }
    for (const DrawOp& op : ops) EXPECT_EQ(op.color, colour);
    EXPECT_EQ(f.w.Randy.nextBits(), twin.nextBits());
  }
}
