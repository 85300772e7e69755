// Orbiters: where each shape lands, its colour, and the counters it moves.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/path_figures/PathTestKit.h"
#include "tests/support/TestSupport.h"

using namespace path_tests;

namespace {
const double kD = 2 * std::sqrt(24721.359549995792);
}

// Jump 2: five circles at the lefts 250 to 650, one top, 32 calls a frame,
// in the grey of angle1 (218 at angle1 = 3; the grey never moves angle1).
TEST(Orbiters, Jump2) {
  EffectFixture f;
  f.w.angle1 = 3;
  f.w.angle2 = 0;
  RecordingGraphics g(900, 500);  // the lefts do not follow the picture's width
  Drawinfinity2(f.w, g);
  const auto ovals = opsOfKind(g, DrawOp::FillOval);
  ASSERT_EQ(ovals.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ovals[i]->a[0], 250 + 100 * i);
    EXPECT_EQ(ovals[i]->a[1], Int(250 - 100 - std::sqrt(24721.359549995792) * std::sin(1.0)));
    EXPECT_DOUBLE_EQ(ovals[i]->a[2], kD);
    EXPECT_EQ(ovals[i]->color, Color::RGB(218, 218, 218, 225));
  }
  EXPECT_EQ(f.w.angle1, 3);
  EXPECT_EQ(f.w.angle2, 1);
  EXPECT_EQ(f.w.band, 3);
}

// The chasers sit on the golden orbit circle at Sqrt(angle2) + pi:
// angle2 = 1 gives the box (455, 127), 200 by 200.
TEST(Orbiters, ChaserPositionsShapesAndColours) {
  EffectFixture f;
  f.w.angle2 = 0;
  Random twin = f.w.Randy;
  const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
  RecordingGraphics g;
  DrawChaser_01(f.w, g);
  ASSERT_EQ(g.ops.size(), 1u);
  EXPECT_EQ(g.ops[0].kind, DrawOp::DrawRoundRectangle);
  EXPECT_EQ((std::vector<double>(g.ops[0].a, g.ops[0].a + 6)), (std::vector<double>{455, 127, 200, 200, 50, 50}));
  EXPECT_EQ(g.ops[0].color, Color::CMY(c, m, y, 200));
  EXPECT_EQ(f.w.angle2, 1);

  f.w.angle1 = 3;
  f.w.angle2 = 0;
  g.clear();
  DrawChaser_02(f.w, g);
  DrawChaser_03(f.w, g);
  ASSERT_EQ(g.ops.size(), 2u);
  EXPECT_EQ(g.ops[0].kind, DrawOp::FillOval);
  EXPECT_EQ((std::vector<double>(g.ops[0].a, g.ops[0].a + 4)), (std::vector<double>{455, 127, 200, 200}));
  EXPECT_EQ(g.ops[0].color, Color::RGB(218, 218, 218, 225));
  EXPECT_EQ(g.ops[1].kind, DrawOp::FillRoundRectangle);
  EXPECT_EQ(g.ops[1].a[4], 1);
  EXPECT_EQ(f.w.angle2, 2);
}

// Jump: the master colour jitter at transparency 150; top from Sin(Sqrt).
TEST(Orbiters, Jump) {
  EffectFixture f;
  f.w.MasterColor = Color::RGB(150, 160, 170);
  f.w.angle2 = 3;
  Random twin = f.w.Randy;
  const int64_t dr = twin.InRange(-255, 255), dg = twin.InRange(-255, 255), db = twin.InRange(-255, 255);
  RecordingGraphics g;
  Drawinfinity1(f.w, g);
  ASSERT_EQ(g.ops.size(), 1u);
  const double r = std::sqrt(24721.359549995792);
  EXPECT_EQ(g.ops[0].a[0], Int(640 - 150 - r * std::cos(std::tan(4.0))));
  EXPECT_EQ(g.ops[0].a[1], Int(360 - 100 - r * std::sin(2.0)));
  EXPECT_EQ(g.ops[0].color, Color::RGB(150.0 + dr, 160.0 + dg, 170.0 + db, 150));
}

// Illusion 5: a ring 400 across whose centre is 200 from the picture centre
// for x > 0 (top truncated toward zero: -8.29 gives -8), 282.84 for x = 0,
// and nowhere for x < 0; angle1 advances by one in every case.
TEST(Orbiters, Illusion5) {
  struct Case {
    double x, left, top;
  } cases[] = {{50, 331, -8}, {0, 287, -78}, {-50, double(kMinWhole), double(kMinWhole)}};
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 0;
    RecordingGraphics g;
    DrawIllusion5(f.w, g, c.x);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].kind, DrawOp::DrawOval);
    EXPECT_EQ((std::vector<double>(g.ops[0].a, g.ops[0].a + 4)), (std::vector<double>{c.left, c.top, 400, 400}));
    EXPECT_EQ(g.ops[0].color, Color::RGB(231, 254, 255, 245));
    EXPECT_EQ(f.w.angle1, 1);
  }
}

// Galactic with x = 1: pixels at 400, 100, 30 and 10 from the centre on the
// ray at angle1, a line from the outermost to the centre.
TEST(Orbiters, GalacticRay) {
  EffectFixture f;
  f.w.angle1 = 1;
  Random twin = f.w.Randy;
  auto rgb = [&](double t) {
    const int64_t r = twin.InRange(1, 255), gr = twin.InRange(1, 255), b = twin.InRange(1, 255);
    return Color::RGB(r, gr, b, t);
  };
  const Color c1 = rgb(0), c2 = rgb(235), c3 = rgb(0);
  f.clearFrame();
  RecordingGraphics g;
  DrawGalactic(f.w, g, 1);
  EXPECT_EQ(f.w.surf->Pixel(856, 696), c1);
  EXPECT_EQ(f.w.surf->Pixel(694, 444), c3);
  EXPECT_EQ(f.w.surf->Pixel(656, 385), c3);
  EXPECT_EQ(f.w.surf->Pixel(645, 368), c3);
  ASSERT_EQ(g.ops.size(), 1u);
  EXPECT_EQ((std::vector<double>(g.ops[0].a, g.ops[0].a + 4)), (std::vector<double>{856, 696, 640, 360}));
  EXPECT_EQ(g.ops[0].color, c2);
  EXPECT_EQ(f.w.angle1, 2);
  // A negative x: nothing plotted in the picture, the sweep still moves.
  f.clearFrame();
  DrawGalactic(f.w, g, -1);
  EXPECT_EQ(f.litPixels(), 0);
  EXPECT_EQ(f.w.angle1, 3);
}

// Galactic's sweep: 30000 drawn on two calls, 1 on one.
TEST(Orbiters, GalacticSweep) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 29999;
  std::vector<int64_t> seen;
  for (int i = 0; i < 4; ++i) {
    seen.push_back(f.w.angle1);
    DrawGalactic(f.w, g, 10);
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{29999, 30000, 30000, 29999}));
  f.w.angle1 = 2;
  seen.clear();
  for (int i = 0; i < 3; ++i) {
    seen.push_back(f.w.angle1);
    DrawGalactic(f.w, g, 10);
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{2, 1, 2}));
}

// Every argument of the chasers' shapes at angle2 well past its start, on
// both sides of the orbit: angle2 = 100 puts the box at (671, 345) (centre
// offset -R cos 10, -R sin 10, both positive), angle2 = 2500 at (388, 301).
// The grey of angle1 = 6 is Int(255 tan 6 + 255) = 180, inside 0..255, so a
// wrong offset or factor in the grey shows; Chaser 1 draws its colour.
TEST(Orbiters, ChaserShapesAllArguments) {
  struct Case {
    const char* name;
    void (*fn)(EffectState&, Graphics&);
    DrawOp::Kind kind;
    int64_t angle2Before;
    std::vector<double> args;
  } cases[] = {
      {"Chaser 1, angle2 100", &DrawChaser_01, DrawOp::DrawRoundRectangle, 99, {671, 345, 200, 200, 50, 50}},
      {"Chaser 1, angle2 2500", &DrawChaser_01, DrawOp::DrawRoundRectangle, 2499, {388, 301, 200, 200, 50, 50}},
      {"Chaser 2, angle2 100", &DrawChaser_02, DrawOp::FillOval, 99, {671, 345, 200, 200}},
      {"Chaser 2, angle2 2500", &DrawChaser_02, DrawOp::FillOval, 2499, {388, 301, 200, 200}},
      {"Chaser 3, angle2 100", &DrawChaser_03, DrawOp::FillRoundRectangle, 99, {671, 345, 200, 200, 1, 1}},
      {"Chaser 3, angle2 2500", &DrawChaser_03, DrawOp::FillRoundRectangle, 2499, {388, 301, 200, 200, 1, 1}},
      {"Chaser 3, angle2 777", &DrawChaser_03, DrawOp::FillRoundRectangle, 776, {684, 198, 200, 200, 1, 1}},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 6;
    f.w.angle2 = c.angle2Before;
    const auto cmy = twinDraws(f.w.Randy, {{3, 0, 1}});
    const Random before = f.w.Randy;
    RecordingGraphics g;
    c.fn(f.w, g);
    ASSERT_EQ(g.ops.size(), 1u) << c.name;
    EXPECT_EQ(g.ops[0].kind, c.kind) << c.name;
    EXPECT_EQ(std::vector<double>(g.ops[0].a, g.ops[0].a + c.args.size()), c.args) << c.name;
    if (c.kind == DrawOp::DrawRoundRectangle) {
      EXPECT_EQ(g.ops[0].color, Color::CMY(cmy[0], cmy[1], cmy[2], 200)) << c.name;
      EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 0, 1))) << c.name;
    } else {
      EXPECT_EQ(g.ops[0].color, Color::RGB(180, 180, 180, 225)) << c.name;
      EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0))) << c.name;
    }
    EXPECT_EQ(f.w.angle2, c.angle2Before + 1) << c.name;
    EXPECT_EQ(f.w.angle1, 6) << c.name;
  }
}

// Jump's master colour jitter where no channel clamps (a seed whose draws
// keep every sum inside 0..255), and Jump 2's top at angle2 = 2500:
// Int(260 - R sin 50) = 301.
TEST(Orbiters, JumpColourInRangeAndJump2Top) {
  int checked = 0;
  for (uint64_t seed = 1; seed < 400 && checked < 2; ++seed) {
    EffectFixture f(seed);
    f.w.MasterColor = Color::RGB(150, 160, 170);
    const auto d = twinDraws(f.w.Randy, {{3, -255, 255}});
    if (150 + d[0] < 5 || 150 + d[0] > 250 || 160 + d[1] < 5 || 160 + d[1] > 250 || 170 + d[2] < 5 || 170 + d[2] > 250)
      continue;
    ++checked;
    RecordingGraphics g;
    Drawinfinity1(f.w, g);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].color, Color::RGB(150.0 + d[0], 160.0 + d[1], 170.0 + d[2], 150)) << seed;
    EXPECT_DOUBLE_EQ(g.ops[0].a[2], kD);
    EXPECT_DOUBLE_EQ(g.ops[0].a[3], kD);
  }
  EXPECT_EQ(checked, 2);

  EffectFixture f;
  f.w.angle1 = 6;
  f.w.angle2 = 2499;
  RecordingGraphics g;
  Drawinfinity2(f.w, g);
  const auto ovals = opsOfKind(g, DrawOp::FillOval);
  ASSERT_EQ(ovals.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ovals[i]->a[0], 250 + 100 * i);
    EXPECT_EQ(ovals[i]->a[1], 301);
    EXPECT_DOUBLE_EQ(ovals[i]->a[3], kD);
    EXPECT_EQ(ovals[i]->color, Color::RGB(180, 180, 180, 225));
  }
}

// Illusion 5 and Galactic at a counter well past the start. Illusion 5 at
// angle1 = 100 (99 before): the ring's box at (267, 261) for x > 0 (orbit
// radius 200) and at (196, 303) for x = 0 (radius Sqrt(80000)). Galactic
// with x = 100 and angle1 = 50: a = 5.5, radii 170.56, 42.64, 12.79 and
// 4.26 on the ray at 50 radians, pixels (804, 315), (681, 348), (652, 356)
// and (644, 358), the line from the first to the centre.
TEST(Orbiters, Illusion5AndGalacticMidCounter) {
  for (auto [x, left, top] : {std::tuple{5.0, 267.0, 261.0}, std::tuple{0.0, 196.0, 303.0}}) {
    EffectFixture f;
    f.w.angle1 = 99;
    RecordingGraphics g;
    DrawIllusion5(f.w, g, x);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ((std::vector<double>(g.ops[0].a, g.ops[0].a + 4)), (std::vector<double>{left, top, 400, 400})) << x;
    EXPECT_EQ(f.w.angle1, 100);
  }
  EffectFixture f;
  f.w.angle1 = 50;
  const auto c = twinDraws(f.w.Randy, {{9, 1, 255}});
  f.clearFrame();
  RecordingGraphics g;
  DrawGalactic(f.w, g, 100);
  const Color c1 = Color::RGB(c[0], c[1], c[2], 0), c3 = Color::RGB(c[6], c[7], c[8], 0);
  auto rgbOf = [](Color k) { return std::vector<int>{k.Red(), k.Green(), k.Blue()}; };
  EXPECT_EQ(rgbOf(f.w.surf->Pixel(804, 315)), rgbOf(c1));
  EXPECT_EQ(rgbOf(f.w.surf->Pixel(681, 348)), rgbOf(c3));
  EXPECT_EQ(rgbOf(f.w.surf->Pixel(652, 356)), rgbOf(c3));
  EXPECT_EQ(rgbOf(f.w.surf->Pixel(644, 358)), rgbOf(c3));
  ASSERT_EQ(g.ops.size(), 1u);
  EXPECT_EQ((std::vector<double>(g.ops[0].a, g.ops[0].a + 4)), (std::vector<double>{804, 315, 640, 360}));
  EXPECT_EQ(g.ops[0].color, Color::RGB(c[3], c[4], c[5], 235));
  EXPECT_EQ(f.litPixels(), 4);
  EXPECT_EQ(f.w.angle1, 51);
}
