// Column curves and cross spirals: the straight lines of a zero frame value,
// the random rows of Fire and Rain with their greater-first ranges, Digital
// Disc's single point, and the cross spiral marks worked by hand, with their
// colours and the centre disc twinned.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"

using namespace polarkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);


std::set<Pt> row(int64_t y, int64_t from, int64_t to, int64_t step = 1) {
  std::set<Pt> out;
  for (int64_t x = from; x <= to; x += step) out.insert({x, y});
  return out;
}

TEST(ColumnCurves, ZeroFrameValueLines) {
  EffectFixture f;
  f.w.band = 0;
  EXPECT_EQ(draw(f, DrawSeismicWave, 0), row(360, 2, 1278, 2));
  EXPECT_EQ(at(f, 2, 360), kOld);  // 0 does not exceed LastPeek
  EXPECT_EQ(f.w.band, 1);
  EXPECT_EQ(draw(f, DrawSeismicWave2, 0), row(360, 2, 1278, 2));
  EXPECT_EQ(f.w.band, 4);
  EXPECT_EQ(draw(f, DrawFountainLights, 0), row(719, 1, 1279));
  EXPECT_EQ(f.w.band, 7);
  // Optic Tree: a white column at cx from row 1 to row 719.
  std::set<Pt> column;
  for (int64_t y = 1; y <= 719; ++y) column.insert({640, y});
  EXPECT_EQ(draw(f, DrawOpticTree, 0), column);
  EXPECT_EQ(at(f, 640, 5), Color::RGB(255, 255, 255, 0));
  EXPECT_EQ(f.w.band, 8);
  // Rain below x = 0.2: every draw is 1..1, a line along row 1.
  EXPECT_EQ(draw(f, DrawRain, 0.1), row(1, 1, 1279));
  EXPECT_EQ(f.w.band, 11);
  // Fire at x = 0 draws InRange(720, 720): nothing.
  EXPECT_TRUE(draw(f, [](EffectState& w, Graphics& g, double x) { DrawFire(w, g, x, 0); }, 0).empty());
  EXPECT_EQ(f.w.band, 13);
}

// Optic Tree's row 0 sits at row Int(x), with saturation x / 0.
TEST(ColumnCurves, OpticTreeRowZero) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawOpticTree, 5.5);
  EXPECT_TRUE(pts.count({640, 5}));
  EXPECT_EQ(at(f, 640, 5), HSV(5.5 / 200, INFINITY, 1, 0));
}

// Fire: only columns where Sin(c) * x > 0 can land above the bottom edge,
// each between its curve and row 719; the colour is red 5.5v, green 3v.
TEST(ColumnCurves, FireRowsFromGreaterFirstRanges) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, [](EffectState& w, Graphics& g, double x) { DrawFire(w, g, x, 0); }, 60);
  ASSERT_GT(pts.size(), 300u);
  for (const Pt& p : pts) {
    const double s = std::sin(double(p.first));
    EXPECT_GT(s, 0) << p.first;
    EXPECT_GE(p.second, int64_t(720 - s * 60 * 2.5)) << p.first;
  }
  // The draws took one per column, 1280 of them, after the colour.
  EffectFixture g;
  const Random before = g.w.Randy;
  draw(g, [](EffectState& w, Graphics& gr, double x) { DrawFire(w, gr, x, 0); }, 60);
  Random twin = before;
  for (int64_t c = 1; c <= 1280; ++c) twin.InRange(int64_t{720}, Int(720 - std::sin(double(c)) * 60 * 2.5));
  EXPECT_EQ(twin.nextBits(), g.w.Randy.nextBits());
}

// Rain with x < 0: every draw has its first bound the greater (1 against 0
// or less), so the streaks reach from row 1 up to row 0 at most: row 1 only.
TEST(ColumnCurves, RainNegative) {
  EffectFixture f;
  for (const Pt& p : draw(f, DrawRain, -50)) EXPECT_EQ(p.second, 1);
  // Rain's colour at x >= 100 holds v = 100: green -45 clamps to 0.
  draw(f, DrawRain, 150);
  const std::set<Pt> pts = plotted(f);
  ASSERT_FALSE(pts.empty());
  EXPECT_EQ(at(f, pts.begin()->first, pts.begin()->second), Color::RGB(0, 0, 235, 0));
}

TEST(ColumnCurves, DigitalDisc) {
  EffectFixture f;
  // -1 < x < 1: the one pixel (cx, Int(cy + Cos(-1) * x)).
  Random twin = f.w.Randy;
  const int64_t dr = twin.InRange(-255, 255), dg = twin.InRange(-255, 255), db = twin.InRange(-255, 255);
  const Color m = f.w.MasterColor;
  EXPECT_EQ(draw(f, DrawDigitalDIsc, -0.9), (std::set<Pt>{{640, 359}}));
  EXPECT_EQ(at(f, 640, 359), Color::RGB(double(m.Red()) + double(dr), double(m.Green()) + double(dg),
                                        double(m.Blue()) + double(db), 0));
  // x <= -1: nothing, still three draws.
  const Random before = f.w.Randy;
  EXPECT_TRUE(draw(f, DrawDigitalDIsc, -3).empty());
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, -255, 255)));
  // x = 100: 101 points on the slanted ellipse, within 100 of the centre.
  for (const Pt& p : draw(f, DrawDigitalDIsc, 100)) {
    EXPECT_LE(std::abs(p.first - 640), 100);
    EXPECT_LE(std::abs(p.second - 360), 100);
  }
}

TEST(ColumnCurves, RiftLinesAndRift3Channel) {
  EffectFixture f;
  draw(f, DrawRift, 30);
  ASSERT_FALSE(f.rec.ops.empty());
  const DrawOp& line = f.rec.ops.back();
  EXPECT_EQ(line.kind, DrawOp::DrawLine);
  EXPECT_EQ(line.color, Color::RGB(0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(line.a[0], 640);
  EXPECT_DOUBLE_EQ(line.a[3], 720);
  f.w.channel = 0;
  draw(f, DrawRift3, 30);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.rec.count(DrawOp::DrawPath), 1u);
  EXPECT_EQ(f.rec.ops.back().path.steps().size(), 2560u);
}

// Cross spirals below x = 1: no step, the colour still drawn and set on g,
// and the centre disc of Angel and Filament at twinned places.
TEST(CrossSpirals, NoStepStillColoursAndDiscs) {
  const struct {
    Fn fn;
    int transparency;
    bool disc;
    bool randomDisc;
  } rows[] = {{DrawAngel, 0, true, true},          {DrawCrossSprial, 50, false, false},
              {DrawCrossroads, 0, false, false},   {DrawFilament, 125, true, false},
              {DrawHallWay, 200, false, false},    {DrawSpiderFlower, 200, false, false},
              {DrawHypnotize, 0, false, false}};
  for (const auto& r : rows) {
    EffectFixture f;
    Random twin = f.w.Randy;
    const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
    Color discColour = Color::RGB(255, 255, 255, 245);
    if (r.randomDisc) {
      const int64_t c2 = twin.InRange(0, 1), m2 = twin.InRange(0, 1), y2 = twin.InRange(0, 1);
      discColour = Color::CMY(double(c2), double(m2), double(y2), 251);
    }
    const int64_t a = r.disc ? twin.InRange(630, 610) : 0, b = r.disc ? twin.InRange(320, 300) : 0;
    const bool nothingPlotted = draw(f, r.fn, -0.5).empty();
    if (!r.disc) {
      EXPECT_TRUE(nothingPlotted);
      EXPECT_TRUE(f.rec.ops.empty());
      EXPECT_EQ(f.rec.DrawingColor, Color::CMY(double(c), double(m), double(y), r.transparency));
      continue;
    }
    ASSERT_EQ(f.rec.ops.size(), 1u);
    const DrawOp& op = f.rec.ops[0];
    EXPECT_DOUBLE_EQ(op.a[0], double(a));
    EXPECT_DOUBLE_EQ(op.a[1], double(b));
    EXPECT_DOUBLE_EQ(op.a[2], 40);
    EXPECT_EQ(op.color, discColour);
  }
}

TEST(CrossSpirals, WorkedMarks) {
  EffectFixture f;
  // Hallway at x = 7.4: s = 1 .. 7, u = s, v = Cos(s / pi) s, mirror quartet.
  const std::set<Pt> hall = draw(f, DrawHallWay, 7.4);
  EXPECT_EQ(hall.size(), 28u);
  for (Pt p : {Pt{633, 355}, Pt{647, 355}, Pt{644, 367}, Pt{635, 367}, Pt{641, 360}, Pt{639, 360}})
    EXPECT_TRUE(hall.count(p)) << p.first << "," << p.second;
  // Hypnotize at x = 7.4: s = 7.4, 6.4, ..., 1.4, diagonal quartet.
  const std::set<Pt> hyp = draw(f, DrawHypnotize, 7.4);
  for (Pt p : {Pt{632, 361}, Pt{647, 358}, Pt{641, 352}, Pt{644, 353}}) EXPECT_TRUE(hyp.count(p)) << p.first;
  EXPECT_LE(hyp.size(), 28u);
  // Angel at x = 20: the running radius; the first two steps' dots in order.
  f.rec.clear();
  DrawAngel(f.w, f.rec, 20);
  const double expect[8][2] = {{318, 486}, {961, 486}, {513, 681}, {766, 681},
                               {29, 601},  {1250, 601}, {398, 970}, {881, 970}};
  ASSERT_EQ(f.rec.count(DrawOp::FillOval), 20u * 4 + 1);
  for (int i = 0; i < 8; ++i) {
    EXPECT_DOUBLE_EQ(f.rec.ops[i].a[0], expect[i][0]) << i;
    EXPECT_DOUBLE_EQ(f.rec.ops[i].a[1], expect[i][1]) << i;
    EXPECT_DOUBLE_EQ(f.rec.ops[i].a[2], 2);
  }
  // Spiral Cross: six dots per step.
  f.rec.clear();
  DrawCrossSprial(f.w, f.rec, 3.5);
  EXPECT_EQ(f.rec.count(DrawOp::FillOval), 18u);
  EXPECT_EQ(f.rec.ops[0].color.Alpha(), 50);
}

}  // namespace
