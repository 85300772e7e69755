// Curve paths: worked control and end points, counter colours, the sweep of
// angle1, the bouncing point, The Power's pixel and Breezy's growing path.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/path_figures/PathTestKit.h"
#include "tests/support/TestSupport.h"

using namespace path_tests;

namespace {
// The quadratic curves of the last stroked path: control and end point.
struct Quad {
  double cx, cy, ex, ey;
};
std::vector<Quad> quads(const RecordingGraphics& g) {
  std::vector<Quad> out;
  for (const auto& s : lastPath(g))
    if (s.op == Op::Quad) out.push_back({s.a[0], s.a[1], s.a[2], s.a[3]});
  return out;
}
}  // namespace

// With x = 100 (R about 204.67) and angle1 = 1 on the 1280 by 720 picture.
TEST(CurvePaths, WorkedPointsAtX100) {
  EffectFixture f;
  f.w.angle1 = 1;
  RecordingGraphics g;
  DrawArchAngel(f.w, g, 100);
  auto q = quads(g);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ((std::vector<double>{q[0].cx, q[0].cy, q[0].ex, q[0].ey}), (std::vector<double>{750, 532, 1390, 892}));
  EXPECT_EQ((std::vector<double>{q[1].cx, q[1].cy, q[1].ex, q[1].ey}), (std::vector<double>{529, 532, 111, 892}));

  f.w.angle1 = 1;
  g.clear();
  DrawCollision(f.w, g, 100);
  q = quads(g);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ((std::vector<double>{q[1].cx, q[1].cy, q[1].ex, q[1].ey}), (std::vector<double>{529, 187, -111, -173}));

  f.w.angle1 = 1;
  g.clear();
  DrawCarWash(f.w, g, 100);
  q = quads(g);
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ((std::vector<double>{q[0].cx, q[0].cy, q[0].ex, q[0].ey}), (std::vector<double>{529, 187, 1169, 547}));
  EXPECT_EQ((std::vector<double>{q[1].cx, q[1].cy, q[1].ex, q[1].ey}), (std::vector<double>{529, 187, 111, 547}));
  const auto& moves = lastPath(g);
  EXPECT_EQ(moves[0].a[0], 1);
  EXPECT_EQ(moves[0].a[1], 720);
  EXPECT_EQ(moves[2].a[0], 1280);
  EXPECT_EQ(moves[2].a[1], 720);
}

// Illusion 3: four straight 10-pixel lines from the corners to the orbit
// point, in the counter colour (C, S, C; 251) of angle1. At angle1 = 4 the
// channels stay below 255, so a wrong offset shows.
TEST(CurvePaths, Illusion3LinesToTheOrbitPoint) {
  for (auto [angle, px, py, red, green] : {std::tuple{1, 724.0, 492.0, 255, 255}, std::tuple{4, 537.0, 241.0, 88, 62}}) {
    EffectFixture f;
    f.w.angle1 = angle;
    RecordingGraphics g;
    g.PenSize = 3;
    Drawillusion3(f.w, g, 0);
    const auto& steps = lastPath(g);
    ASSERT_EQ(steps.size(), 8u);
    const double corners[4][2] = {{1, 1}, {1, 720}, {1280, 720}, {1280, 1}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(steps[2 * i].op, Op::Move);
      EXPECT_EQ(steps[2 * i].a[0], corners[i][0]);
      EXPECT_EQ(steps[2 * i].a[1], corners[i][1]);
      EXPECT_EQ((std::vector<double>(steps[2 * i + 1].a, steps[2 * i + 1].a + 4)),
                (std::vector<double>{px, py, px, py}));
    }
    const DrawOp& stroke = *opsOfKind(g, DrawOp::DrawPath)[0];
    EXPECT_EQ(stroke.penSize, 10);
    EXPECT_FALSE(stroke.closed);
    EXPECT_EQ(stroke.color, Color::RGB(red, green, red, 251));
    EXPECT_EQ(g.PenSize, 1);
  }
}

// The sweep between LO and 5000: 5000 is drawn on two calls, LO on one.
TEST(CurvePaths, SweepTurnsAtBothEnds) {
  struct Case {
    Fn fn;
    int64_t lo;
  } cases[] = {{&Drawillusion2, -5000}, {&Drawillusion3, -5000}, {&Drawillusion4, -5000},
               {&DrawIllusion6, -5000}, {&DrawCrazyString, -5000}, {&DrawArchAngel, 1},
               {&DrawCarWash, 1},       {&DrawCollision, 1}};
  for (const Case& c : cases) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 4999;
    std::vector<int64_t> seen;
    for (int i = 0; i < 4; ++i) {
      seen.push_back(f.w.angle1);
      c.fn(f.w, g, 100);
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{4999, 5000, 5000, 4999}));
    f.w.angle1 = c.lo + 1;
    f.w.reverse = true;
    seen.clear();
    for (int i = 0; i < 4; ++i) {
      seen.push_back(f.w.angle1);
      c.fn(f.w, g, 100);
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{c.lo + 1, c.lo, c.lo + 1, c.lo + 2}));
  }
}

// The bouncing point moves one pixel per axis per call and turns after it
// has passed an edge; a moving member draws with the moved point.
TEST(CurvePaths, BouncingPointStepsAndTurns) {
  EffectFixture f;
  f.w.xpos = 640;
  f.w.ypos = 360;
  f.w.xdirection = 1;
  f.w.ydirection = 1;
  RecordingGraphics g;
  f.w.angle1 = 1;
  Drawillusion2(f.w, g, 0);
  const auto q = quads(g);
  ASSERT_EQ(q.size(), 4u);
  for (const Quad& c : q) {
    EXPECT_EQ(c.cx, 641);
    EXPECT_EQ(c.cy, 361);
    EXPECT_EQ(c.ex, 724);
    EXPECT_EQ(c.ey, 492);
  }
  f.w.xpos = 1280;
  f.w.ypos = 1;
  f.w.ydirection = -1;
  Drawillusion4(f.w, g, 0);  // to 1281 and 0: both directions turn
  EXPECT_EQ(f.w.xpos, 1281);
  EXPECT_EQ(f.w.ypos, 0);
  EXPECT_EQ(f.w.xdirection, -1);
  EXPECT_EQ(f.w.ydirection, 1);
  DrawIllusion6(f.w, g, 0);
  EXPECT_EQ(f.w.xpos, 1280);
  EXPECT_EQ(f.w.ypos, 1);
  // Illusion 3, ArchAngel and the others leave it alone.
  Drawillusion3(f.w, g, 0);
  DrawCollision(f.w, g, 5);
  EXPECT_EQ(f.w.xpos, 1280);
  EXPECT_EQ(f.w.ypos, 1);
}

// Illusion 1: a curve from the centre to (1, 1) and three from the other
// corners to the centre, all bent toward the bouncing point; angle1 +1.
TEST(CurvePaths, Illusion1) {
  EffectFixture f;
  f.w.xpos = 100;
  f.w.ypos = 200;
  f.w.xdirection = -1;
  f.w.ydirection = 1;
  f.w.angle1 = 7;
  RecordingGraphics g;
  Drawillusion1(f.w, g, 0);
  EXPECT_EQ(f.w.angle1, 8);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 8u);
  EXPECT_EQ((std::vector<double>{steps[0].a[0], steps[0].a[1]}), (std::vector<double>{640, 360}));
  EXPECT_EQ((std::vector<double>(steps[1].a, steps[1].a + 4)), (std::vector<double>{99, 201, 1, 1}));
  EXPECT_EQ((std::vector<double>(steps[7].a, steps[7].a + 4)), (std::vector<double>{99, 201, 640, 360}));
  EXPECT_EQ((std::vector<double>{steps[6].a[0], steps[6].a[1]}), (std::vector<double>{1280, 1}));
  // Colour (S, C, C; 200) of angle1 = 7 as the call found it.
  EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color,
            Color::RGB(Int(255 * std::sin(7.0) + 255), Int(255 * std::cos(7.0) + 255), Int(255 * std::cos(7.0) + 255), 200));
}

// Crazy String ends every curve at the centre for x = 0 and at (769, 561)
// for x = 1.
TEST(CurvePaths, CrazyStringEnds) {
  for (auto [x, ex, ey] : {std::tuple{0.0, 640.0, 360.0}, std::tuple{1.0, 769.0, 561.0}}) {
    EffectFixture f;
    RecordingGraphics g;
    DrawCrazyString(f.w, g, x);
    for (const Quad& q : quads(g)) {
      EXPECT_EQ(q.ex, ex);
      EXPECT_EQ(q.ey, ey);
    }
  }
}

// The Power with x = 100 on the first call after an effect change: the
// pixel (682, 267) in a random colour, a white curve from the centre to
// (42, -93). A negative x puts the pixel nowhere and the differences wrap.
TEST(CurvePaths, ThePower) {
  EffectFixture f;
  f.w.angle1 = 1;
  Random twin = f.w.Randy;
  const int64_t r = twin.InRange(1, 255), gr = twin.InRange(1, 255), b = twin.InRange(1, 255);
  f.clearFrame();
  RecordingGraphics g;
  DrawThePower(f.w, g, 100);
  EXPECT_EQ(f.w.angle1, 2);
  // A plot writes the colour's channels opaque, its transparency 200 not kept.
  EXPECT_EQ(f.w.surf->Pixel(682, 267), Color::RGB(double(r), double(gr), double(b)));
  EXPECT_EQ(f.w.surf->Pixel(683, 267), Color::RGB(0, 0, 0));
  const auto q = quads(g);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ((std::vector<double>{q[0].cx, q[0].cy, q[0].ex, q[0].ey}), (std::vector<double>{682, 267, 42, -93}));
  EXPECT_EQ(lastPath(g)[0].a[0], 640);
  const DrawOp& stroke = *opsOfKind(g, DrawOp::DrawPath)[0];
  EXPECT_EQ(stroke.color, Color::RGB(255, 255, 255, 250));
  EXPECT_EQ(stroke.penSize, 10);
  EXPECT_EQ(g.PenSize, 1);

  f.w.angle1 = 5000;
  DrawThePower(f.w, g, 100);
  EXPECT_EQ(f.w.angle1, 1);

  g.clear();
  DrawThePower(f.w, g, -100);
  const auto far = quads(g);
  ASSERT_EQ(far.size(), 1u);
  EXPECT_EQ(far[0].cx, double(kMinWhole));
  EXPECT_EQ(far[0].ex, double(wrapSub(kMinWhole, 640)));  // wraps to a large positive value
  EXPECT_GT(far[0].ex, 0);
}

// Breezy: 45 columns, the growing path stroked after each, dots from 5.5 to
// 27.5 pixels; one call per frame, pen 1 afterwards.
TEST(CurvePaths, Breezy) {
  EffectFixture f;
  RecordingGraphics g;
  DrawBreezy(f.w, g, 0);
  const auto strokes = opsOfKind(g, DrawOp::DrawPath);
  const auto dots = opsOfKind(g, DrawOp::FillOval);
  ASSERT_EQ(strokes.size(), 45u);
  ASSERT_EQ(dots.size(), 45u);
  for (size_t i = 0; i < 45; ++i) EXPECT_EQ(strokes[i]->path.steps().size(), 2 * (i + 1));
  EXPECT_EQ(dots[0]->a[2], 5.5);
  EXPECT_EQ(dots[44]->a[3], 27.5);
  EXPECT_EQ(dots[0]->color, Color::RGB(255, 255, 255, 220));
  EXPECT_EQ(strokes[0]->color, Color::RGB(24, 57, 43, 225));
  EXPECT_EQ(strokes[44]->color, Color::RGB(46, 79, 65, 247));
  EXPECT_EQ(strokes[0]->penSize, 10);
  EXPECT_EQ(lastPath(g)[0].a[0], -60);
  EXPECT_EQ(lastPath(g)[88].a[0], 1260);
  EXPECT_EQ(lastPath(g)[89].a[3], 720 - 22.5);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(g.PenSize, 1);
  // Draws per column: two control ends, then the dot's left and top.
  EffectFixture twin;
  Random r = twin.w.Randy;
  const int64_t a = r.InRange(-60, 1280 - 90), b = r.InRange(-60, 1280 - 90);
  const int64_t left = r.InRange(1, 1280 - 90), top = r.InRange(1, 719);
  const auto& first = strokes[0]->path.steps()[1];
  EXPECT_EQ(first.a[0], a);
  EXPECT_EQ(first.a[2], b);
  EXPECT_EQ(dots[0]->a[0], left);
  EXPECT_EQ(dots[0]->a[1], top);
}

// Collision strokes its first curve alone in c1, then both in c2.
TEST(CurvePaths, CollisionStrokesTwice) {
  EffectFixture f;
  f.w.angle1 = 4;
  RecordingGraphics g;
  DrawCollision(f.w, g, 100);
  const auto strokes = opsOfKind(g, DrawOp::DrawPath);
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_EQ(strokes[0]->path.steps().size(), 2u);
  EXPECT_EQ(strokes[1]->path.steps().size(), 4u);
  EXPECT_EQ(strokes[0]->color, Color::RGB(Int(255 * std::sin(4.0) + 255), Int(255 * std::cos(4.0) + 255),
                                          Int(255 * std::cos(4.0) + 255), 235));
  EXPECT_EQ(strokes[1]->color, Color::RGB(88, 88, 62, 235));
}

// Car Wash: white for jitter level 0 (any strongly negative x).
TEST(CurvePaths, CarWashWhiteBelowZero) {
  EffectFixture f;
  RecordingGraphics g;
  DrawCarWash(f.w, g, -100);
  EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color, Color::RGB(255, 255, 255, 245));
}

// Car Wash at mid jitter levels, where red and green stay inside 0..255:
// v = x + Round(Rnd * 30 - 15) from the global uniform value, red and green
// Int(255 - 3.2 v), blue Int(255 - 0.01 v) (254 for any v above 0). The
// Rnd value is replayed by seeding its source twice.
TEST(CurvePaths, CarWashColourAtMidJitterLevels) {
  struct Case {
    double x;
    uint64_t seed;
  } cases[] = {{50, 3}, {50, 11}, {20, 29}, {37.5, 41}, {60, 97}};
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 1;
    seedAllRandomSources(c.seed);
    const double v = c.x + std::round(Rnd() * 30 - 15);
    ASSERT_GT(v, 0);
    ASSERT_LT(v, 100);
    const double redGreen = std::trunc(255 - 3.2 * v), blue = std::trunc(255 - 0.01 * v);
    ASSERT_GE(redGreen, 0);
    seedAllRandomSources(c.seed);
    RecordingGraphics g;
    DrawCarWash(f.w, g, c.x);
    const auto strokes = opsOfKind(g, DrawOp::DrawPath);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_EQ(strokes[0]->color, Color::RGB(redGreen, redGreen, blue, 245)) << c.x << " v=" << v;
    EXPECT_EQ(blue, 254);
    EXPECT_EQ(strokes[0]->penSize, 10);
  }
}

// Every counter-coloured member at angle1 = 4, where Sin gives 62 and Cos
// 88 (both inside 0..255, and different, so a swapped wave or an offset
// shows), with its first curve: the orbit point P at 4 radians is
// (537, 241), the bouncing point after its step (641, 361); with x = 100
// (R 204.67) ArchAngel's control point is (506, 205), ending at
// (1146, 565), and Crazy String with x = 1 ends at (769, 561).
TEST(CurvePaths, CounterColoursAndFirstCurveAtAngle4) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    Color colour;
    std::vector<double> firstMove, firstCurve;  // curve: control, then end
  } cases[] = {
      {"Illusion 1", &Drawillusion1, 0, Color::RGB(62, 88, 88, 200), {640, 360}, {641, 361, 1, 1}},
      {"Illusion 2", &Drawillusion2, 0, Color::RGB(62, 88, 88, 240), {1, 1}, {641, 361, 537, 241}},
      {"Illusion 3", &Drawillusion3, 0, Color::RGB(88, 62, 88, 251), {1, 1}, {537, 241, 537, 241}},
      {"Illusion 4", &Drawillusion4, 0, Color::RGB(88, 88, 62, 250), {1, 1}, {537, 241, 641, 361}},
      {"Illusion 6", &DrawIllusion6, 0, Color::RGB(88, 62, 88, 235), {537, 241}, {537, 241, 641, 361}},
      {"ArchAngel", &DrawArchAngel, 100, Color::RGB(62, 62, 88, 230), {640, 360}, {506, 205, 1146, 565}},
      {"Crazy String", &DrawCrazyString, 1, Color::RGB(62, 88, 88, 245), {1, 1}, {641, 361, 769, 561}},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 4;
    f.w.xpos = 640;
    f.w.ypos = 360;
    f.w.xdirection = 1;
    f.w.ydirection = 1;
    RecordingGraphics g;
    c.fn(f.w, g, c.x);
    const auto strokes = opsOfKind(g, DrawOp::DrawPath);
    ASSERT_EQ(strokes.size(), 1u) << c.name;
    EXPECT_EQ(strokes[0]->color, c.colour) << c.name;
    const auto& steps = strokes[0]->path.steps();
    ASSERT_GE(steps.size(), 2u) << c.name;
    EXPECT_EQ(steps[0].op, Op::Move) << c.name;
    EXPECT_EQ(std::vector<double>(steps[0].a, steps[0].a + 2), c.firstMove) << c.name;
    EXPECT_EQ(steps[1].op, Op::Quad) << c.name;
    EXPECT_EQ(std::vector<double>(steps[1].a, steps[1].a + 4), c.firstCurve) << c.name;
  }
}

// The second curves at angle1 = 4 and x = 100: ArchAngel's mirrored control
// point (773, 205) ending at (-133, 565); Collision's control point reflected
// through the centre, (773, 514), ending at (133, 154); Car Wash's shared
// control point (773, 514), ends (1413, 874) and (-133, 874). The Power at
// angle1 = 300 (299 before): r = (R - 300) / 2 = -47.66 is negative, the
// pixel (638, 312) and the curve's end (-2, -48).
TEST(CurvePaths, SecondCurvesAtAngle4AndThePowerPastR) {
  struct Case {
    const char* name;
    Fn fn;
    std::vector<std::vector<double>> curves;
  } cases[] = {
      {"ArchAngel", &DrawArchAngel, {{506, 205, 1146, 565}, {773, 205, -133, 565}}},
      {"Collision", &DrawCollision, {{506, 205, 1146, 565}, {773, 514, 133, 154}}},
      {"Car Wash", &DrawCarWash, {{773, 514, 1413, 874}, {773, 514, -133, 874}}},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 4;
    RecordingGraphics g;
    c.fn(f.w, g, 100);
    const auto q = quads(g);
    ASSERT_EQ(q.size(), c.curves.size()) << c.name;
    for (size_t i = 0; i < q.size(); ++i)
      EXPECT_EQ((std::vector<double>{q[i].cx, q[i].cy, q[i].ex, q[i].ey}), c.curves[i]) << c.name << " " << i;
  }
  EffectFixture f;
  f.w.angle1 = 299;
  const auto rgb = twinDraws(f.w.Randy, {{3, 1, 255}});
  f.clearFrame();
  RecordingGraphics g;
  DrawThePower(f.w, g, 100);
  const auto q = quads(g);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ((std::vector<double>{q[0].cx, q[0].cy, q[0].ex, q[0].ey}), (std::vector<double>{638, 312, -2, -48}));
  const Color px = f.w.surf->Pixel(638, 312);
  EXPECT_NEAR(px.Red(), rgb[0], 3);
  EXPECT_NEAR(px.Green(), rgb[1], 3);
  EXPECT_NEAR(px.Blue(), rgb[2], 3);
  EXPECT_EQ(f.litPixels(), 1);
}
