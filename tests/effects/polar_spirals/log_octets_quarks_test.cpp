// Log spirals and the stage show, snowflake octets and quark particles: the
// pixels worked by hand, the colour rules with their floors, the bolt's
// leaves, the pass-counter writes and the star positions the quarks move.
#include <gtest/gtest.h>

#include <algorithm>

#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"

using namespace polarkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);


// Stage Show at x = 10: K = 62, ten beam pixels hanging from the top edge at
// depths Int(10^(i/10)), and a bolt of one leaf: its two end dots.
TEST(LogSpirals, StageShowAtTen) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawShow, 10);
  const std::set<Pt> expected = {{638, 1}, {639, 1}, {640, 1}, {642, 2}, {642, 3}, {641, 3},
                                 {637, 5}, {633, 6}, {633, 7}, {638, 10}, {10, 710}, {1270, 710}};
  EXPECT_EQ(pts, expected);
  EXPECT_EQ(at(f, 1270, 710), f.w.LastColor);
  EXPECT_NE(f.w.LastColor, kOld);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 20);
  EXPECT_DOUBLE_EQ(f.rec.PenSize, 1);
}

// At x = 100 the bolt runs from (100, 620) to (1180, 620) with D = 100, 50,
// 25, 12: eight leaves and nine dots, the ends and seven midpoints.
TEST(LogSpirals, StageShowBoltLeaves) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawShow, 100);
  std::set<Pt> bolt;
  for (const Pt& p : pts)
    if (p.second > 400) bolt.insert(p);
  EXPECT_EQ(bolt.size(), 9u);
  EXPECT_TRUE(bolt.count({100, 620}));
  EXPECT_TRUE(bolt.count({1180, 620}));
  // The beam hangs from the top edge: no beam pixel deeper than x.
  for (const Pt& p : pts)
    if (p.second <= 400) {
      EXPECT_LE(p.second, 100);
    }
  // A leaf with one end outside plots neither end.
  fillSentinel(f);
  DrawShow2(f.w, f.rec, 0, 5, 10, 5, 5, kOld, 0);
  DrawShow2(f.w, f.rec, 10, 5, 1280, 5, 17, kOld, 0);
  EXPECT_TRUE(plotted(f).empty());
  DrawShow2(f.w, f.rec, 1, 1, 1279, 719, 17, kOld, 0);
  EXPECT_EQ(plotted(f), (std::set<Pt>{{1, 1}, {1279, 719}}));
}

// The stage bolt's recursion at D = 36, from (100, 300) to (501, 305): the
// root's midpoint M takes the first two Rnd values (column, then row), the
// first child (from the start towards M, D = 18) the next two, the second
// child (from the far end towards M) the last two; the four leaves (D = 9)
// set their ends: five dots, all in the bolt's colour, six Rnd values used.
// The end sums 601 and 605 are odd: their halves 300.5 and 302.5 are
// truncated to 300 and 302 before the displacement is added.
TEST(LogSpirals, StageBoltRecursionOrderAgainstTwinUniform) {
  EffectFixture f;
  seedAllRandomSources(77);
  double r[7];
  for (double& v : r) v = Rnd();
  seedAllRandomSources(77);
  fillSentinel(f);
  const Color c = Color::RGB(200, 40, 90, 0);
  DrawShow2(f.w, f.rec, 100, 300, 501, 305, 36, c, 0);
  const int64_t mx = Int(300 + (r[0] - 0.5) * 36), my = Int(302 + (r[1] - 0.5) * 36);
  const int64_t ax = Int(double(Int(double(100 + mx) / 2)) + (r[2] - 0.5) * 18);
  const int64_t ay = Int(double(Int(double(300 + my) / 2)) + (r[3] - 0.5) * 18);
  const int64_t bx = Int(double(Int(double(501 + mx) / 2)) + (r[4] - 0.5) * 18);
  const int64_t by = Int(double(Int(double(305 + my) / 2)) + (r[5] - 0.5) * 18);
  EXPECT_EQ(plotted(f), (std::set<Pt>{{100, 300}, {ax, ay}, {mx, my}, {bx, by}, {501, 305}}));
  for (Pt p : {Pt{ax, ay}, Pt{mx, my}, Pt{bx, by}}) EXPECT_EQ(at(f, p.first, p.second), c);
  EXPECT_EQ(Rnd(), r[6]);
}

TEST(LogSpirals, BlackholeCentreMarkAndSpiral) {
  EffectFixture f;
  // x = 0.5: the centre mark only, but a new colour (x > 0).
  std::set<Pt> pts = draw(f, DrawLogSpiral, 0.5);
  ASSERT_EQ(f.rec.ops.size(), 2u);
  EXPECT_EQ(f.rec.ops[0].kind, DrawOp::FillOval);
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(f.rec.ops[0].a[0], 635);
  EXPECT_DOUBLE_EQ(f.rec.ops[0].a[2], 10);
  EXPECT_EQ(f.rec.ops[1].kind, DrawOp::DrawOval);
  EXPECT_EQ(f.rec.ops[1].color, Color::RGB(255, 255, 255, 0));
  EXPECT_DOUBLE_EQ(f.rec.ops[1].a[1], 355);
  EXPECT_DOUBLE_EQ(f.rec.ops[1].a[3], 11);
  EXPECT_EQ(f.rec.DrawingColor, Color::RGB(255, 255, 255, 0));
  EXPECT_NE(f.w.LastColor, kOld);
  // x = -40: the mark only, colour kept, 2x stored.
  draw(f, DrawLogSpiral, -40);
  EXPECT_EQ(f.rec.ops.size(), 2u);
  EXPECT_EQ(f.w.LastColor, kOld);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, -80);
  // x = 100: K = 6, a = 6i + 100, r = 100^(i/100): 88 distinct pixels
  // outside the mark, the last at (556, 414).
  pts = draw(f, DrawLogSpiral, 100);
  EXPECT_TRUE(pts.count({556, 414}));
  EXPECT_TRUE(pts.count({548, 387}));
  EXPECT_EQ(at(f, 556, 414), f.w.LastColor);
}

TEST(LogSpirals, LazerfestLines) {
  EffectFixture f;
  Drawlazerfest(f.w, f.rec, 0.5, "LEFT");
  // PX = 0 below x = 1: four lines, no corner line.
  EXPECT_EQ(f.rec.count(DrawOp::DrawLine), 4u);
  f.rec.clear();
  Drawlazerfest(f.w, f.rec, 10, "Left");
  ASSERT_EQ(f.rec.count(DrawOp::DrawLine), 5u);
  EXPECT_DOUBLE_EQ(f.rec.ops[2].a[0], 25);  // from the left corner
  EXPECT_DOUBLE_EQ(f.rec.ops[2].a[2], 638);  // to the beam's last point
  EXPECT_DOUBLE_EQ(f.rec.ops[2].a[3], 10);
  f.rec.clear();
  Drawlazerfest(f.w, f.rec, 10, "right");
  EXPECT_DOUBLE_EQ(f.rec.ops[2].a[0], 1255);
}

TEST(SnowflakeOctets, SnowFlake) {
  for (double x : {0.0, -30.0}) {
    EffectFixture f;
    f.w.band = 1;
    EXPECT_TRUE(draw(f, DrawSnowFlake, x).empty());
    EXPECT_EQ(f.w.band, 1);
    EXPECT_EQ(f.w.LastColor, kOld);
    EXPECT_DOUBLE_EQ(f.w.LastPeek, 0);
  }
  EffectFixture f;
  f.w.band = 1;
  Random twin = f.w.Randy;
  const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
  EXPECT_EQ(draw(f, DrawSnowFlake, 0.5), (std::set<Pt>{{640, 360}}));
  EXPECT_EQ(at(f, 640, 360), Color::CMY(double(c), double(m), double(y), 0));
  EXPECT_EQ(f.w.band, 2);
  // x = 4: for c = 1 point 1 is (640 + 2 + Sqrt(640), 360 + Sqrt(360) - 2).
  const std::set<Pt> pts = draw(f, DrawSnowFlake, 4);
  EXPECT_TRUE(pts.count({667, 376}));
  EXPECT_LE(pts.size(), 33u);
  // x = 150: the colour floor 1 makes every draw 1: opaque black.
  draw(f, DrawSnowFlake, 150);
  EXPECT_EQ(f.w.LastColor, Color::RGB(0, 0, 0, 0));
}

TEST(SnowflakeOctets, StarLight) {
  EffectFixture f;
  f.w.band = 0;
  EXPECT_TRUE(draw(f, DrawStarLight, -10).empty());
  EXPECT_DOUBLE_EQ(f.w.LastPeek, -10);
  EXPECT_EQ(f.w.band, 1);
  EXPECT_EQ(f.w.LastColor, kOld);
  // x = 3: c = 0 and 1 (the bound is 1.5); Tan(3), Tan(640), Tan(360).
  const std::set<Pt> pts = draw(f, DrawStarLight, 3);
  EXPECT_EQ(pts, (std::set<Pt>{{640, 360}, {638, 356}, {641, 356}, {638, 363}, {641, 363}}));
  EXPECT_EQ(f.w.band, 2);
}

void place(EffectState& w, int64_t x0, int64_t y0) {
  for (size_t i = 0; i < 101; ++i) {
    w.StarPositionX[i] = x0 + int64_t(i) * 10;
    w.StarPositionY[i] = y0 + int64_t(i % 7) * 40;
  }
}

// Quarks at x = 30 plot every particle and do not move; Quarks 2 at x = 140
// steps each axis by a draw from -2..4, compared with a twin generator.
TEST(QuarkParticles, StepsAndColour) {
  EffectFixture f;
  place(f.w, 100, 100);
  const auto X0 = f.w.StarPositionX, Y0 = f.w.StarPositionY;
  Random twin = f.w.Randy;
  const Color master = f.w.MasterColor;
  const int64_t dr = twin.InRange(-255, 255), dg = twin.InRange(-255, 255), db = twin.InRange(-255, 255);
  const Color c = Color::RGB(double(master.Red()) + double(dr), double(master.Green()) + double(dg),
                             double(master.Blue()) + double(db), 0);
  const std::set<Pt> pts = draw(f, DrawQuarks, 30);
  EXPECT_EQ(pts.size(), 101u);
  EXPECT_EQ(at(f, 100, 100), c);
  EXPECT_EQ(f.w.StarPositionX, X0);
  EXPECT_EQ(f.w.StarPositionY, Y0);

  twin = f.w.Randy;
  twin.InRange(-255, 255), twin.InRange(-255, 255), twin.InRange(-255, 255);
  f.w.band = 0;
  draw(f, DrawQuarks2, 140);
  for (size_t i = 0; i < 101; ++i) {
    const int64_t dx = twin.InRange(-2, 4), dy = twin.InRange(-2, 4);
    EXPECT_EQ(f.w.StarPositionX[i], X0[i] + dx) << i;
    EXPECT_EQ(f.w.StarPositionY[i], Y0[i] + dy) << i;
  }
  EXPECT_EQ(f.w.band, 3);
}

TEST(QuarkParticles, EdgeRules) {
  // Quarks: a particle at (1280, 300) goes to a new place, unplotted.
  EffectFixture f;
  place(f.w, 100, 100);
  f.w.StarPositionX[0] = 1280;
  f.w.StarPositionY[0] = 300;
  Random twin = f.w.Randy;
  twin.InRange(-255, 255), twin.InRange(-255, 255), twin.InRange(-255, 255);
  const int64_t nx = twin.InRange(0, 1280), ny = twin.InRange(0, 720);
  const std::set<Pt> pts = draw(f, DrawQuarks, 30);
  EXPECT_FALSE(pts.count({1280, 300}));
  EXPECT_EQ(f.w.StarPositionX[0], nx);
  EXPECT_EQ(f.w.StarPositionY[0], ny);

  // Huge steps: Quarks clamps to 1 and W - 1 (H - 1), Quarks 2 wraps to 0.
  for (Fn fn : {DrawQuarks, DrawQuarks2}) {
    EffectFixture g;
    place(g.w, 100, 100);
    g.w.band = 0;
    draw(g, fn, 100000);
    const bool wraps = fn == DrawQuarks2;
    int64_t atFar = 0, atOne = 0;
    for (size_t i = 0; i < 101; ++i) {
      const int64_t X = g.w.StarPositionX[i], Y = g.w.StarPositionY[i];
      EXPECT_GE(X, 0);
      EXPECT_LE(X, 1280);
      EXPECT_GE(Y, 0);
      EXPECT_LE(Y, 720);
      atFar += wraps ? X == 0 : X == 1279;
      atOne += X == 1;
    }
    EXPECT_GT(atFar, 20) << wraps;
    EXPECT_GT(atOne, 20) << wraps;
  }
  // Quarks 2: a particle at X = 1280 is not plotted and keeps walking.
  EffectFixture h;
  place(h.w, 100, 100);
  h.w.StarPositionX[3] = 1280;
  h.w.StarPositionY[3] = 200;
  EXPECT_FALSE(draw(h, DrawQuarks2, 10).count({1280, 200}));
  EXPECT_EQ(h.w.StarPositionX[3], 1280);
}

}  // namespace

namespace {

// Below x = -50 the quark step range comes greater bound first: Quarks at
// x = -100 draws each step from InRange(2, -2), Quarks 2 at x = -40 from
// InRange(0, -1); the particles move by exactly those draws.
TEST(QuarkParticles, GreaterFirstStepRanges) {
  const struct {
    Fn fn;
    double x;
    int64_t a, b;
  } rows[] = {{DrawQuarks, -100, 2, -2}, {DrawQuarks2, -40, 0, -1}};
  for (const auto& r : rows) {
    EffectFixture f;
    place(f.w, 200, 200);
    const auto X0 = f.w.StarPositionX, Y0 = f.w.StarPositionY;
    Random twin = f.w.Randy;
    twin.InRange(-255, 255), twin.InRange(-255, 255), twin.InRange(-255, 255);
    draw(f, r.fn, r.x);
    for (size_t i = 0; i < 101; ++i) {
      const int64_t dx = twin.InRange(r.a, r.b), dy = twin.InRange(r.a, r.b);
      EXPECT_EQ(f.w.StarPositionX[i], X0[i] + dx) << i;
      EXPECT_EQ(f.w.StarPositionY[i], Y0[i] + dy) << i;
    }
  }
}

}  // namespace
