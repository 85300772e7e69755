// Power spirals, twin ring spirals, web rings and the spiral and ray webs:
// step counts, worked points, stroke colours and the counters they move.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/path_figures/PathTestKit.h"
#include "tests/support/TestSupport.h"

using namespace path_tests;

namespace {
double radiusOf(const GraphicsPath::Step& s, int end = 0) { return std::hypot(s.a[end] - 640, s.a[end + 1] - 360); }
}  // namespace

// ---- power spirals ----

// 4096 polyline points; at step 1 of arm 1 of The Bizarre 4 with angle1 = 0
// the radius is 1.75 pi, at step 31 it is 31 * 1.75 pi, and step 32 falls
// back by 17.5 pi. The stroke colour comes from the process-wide generator.
TEST(PowerSpirals, Bizarre4WorkedArm) {
  EffectFixture f;
  f.w.angle1 = -1;  // the sweep steps it to 0
  Random twin = SystemRandom();
  const int64_t r = twin.InRange(1, 255), gr = twin.InRange(1, 255), b = twin.InRange(1, 255);
  const Random randyBefore = f.w.Randy;
  RecordingGraphics g;
  DrawTheBizarre4(f.w, g, 123);
  EXPECT_EQ(f.w.angle1, 0);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 8192u);
  EXPECT_NEAR(steps[0].a[0], 636.5414457906139, 1e-9);
  EXPECT_NEAR(steps[0].a[1], 356.54144579061386, 1e-9);
  const DrawOp& stroke = *opsOfKind(g, DrawOp::DrawPath)[0];
  EXPECT_EQ(stroke.color, Color::RGB(r, gr, b, 1));
  EXPECT_FALSE(stroke.closed);
  EXPECT_TRUE(tookExactly(randyBefore, f.w.Randy, draws(0, 0, 0)));
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
  // With t = 1 the twist moves both coordinates alike, so the radial part is
  // s (cos u, sin u) plus an offset on the diagonal: step 31 and step 32.
  const double u = 2 * pi / 8;
  const double s31 = 31 * 1.75 * pi, s32 = s31 - 17.5 * pi;
  EXPECT_NEAR(steps[60].a[0], s31 * std::cos(u) + 640 - s31 / 31 * std::sqrt(u + 1), 1e-9);
  EXPECT_NEAR(steps[62].a[0], s32 * std::cos(u) + 640 - s32 / 32 * std::sqrt(u + 1), 1e-9);
}

// The Bizarre 2 (E 0.38, centre offset -150): every step goes backwards, the
// first to -28.5965 from the shifted centre.
TEST(PowerSpirals, Bizarre2NegativeRadius) {
  EffectFixture f;
  f.w.angle1 = -1;
  RecordingGraphics g;
  DrawTheBizarre2(f.w, g, 0);
  const auto& p = lastPath(g)[0];
  const double s = -28.596536765657877, u = 2 * pi / 8;
  EXPECT_NEAR(p.a[0], s * std::cos(u) + 490 - s * std::sqrt(u + 1), 1e-9);
  EXPECT_NEAR(p.a[1], s * std::sin(u) + 210 - s * std::sqrt(u + 1), 1e-9);
}

// The sweep of the Bizarre family: HI on two calls, 0 on one.
TEST(PowerSpirals, SweepTurningValues) {
  for (auto [fn, hi] : {std::pair{&DrawTheBizarre, 50}, std::pair{&DrawTheWhisk, 200}}) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = hi - 2;
    std::vector<int64_t> seen;
    for (int i = 0; i < 4; ++i) {
      fn(f.w, g, 0);
      seen.push_back(f.w.angle1);
      g.clear();
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{hi - 1, hi, hi, hi - 1}));
    f.w.angle1 = 1;
    f.w.reverse = true;
    seen.clear();
    for (int i = 0; i < 3; ++i) {
      fn(f.w, g, 0);
      seen.push_back(f.w.angle1);
      g.clear();
    }
    EXPECT_EQ(seen, (std::vector<int64_t>{0, 1, 2}));
  }
}

// The Unknown: angle1 +128 per call, 384 draws from the process-wide
// generator, the last arm's colour strokes; the radius runs 3.4, 6.8, 10.2.
TEST(PowerSpirals, TheUnknown) {
  EffectFixture f;
  f.w.angle1 = 1;
  Random twin = SystemRandom();
  for (int i = 0; i < 381; ++i) twin.InRange(1, 255);
  const int64_t r = twin.InRange(1, 255), gr = twin.InRange(1, 255), b = twin.InRange(1, 255);
  RecordingGraphics g;
  DarwWhatISThis(f.w, g, 0);
  EXPECT_EQ(f.w.angle1, 129);
  EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color, Color::RGB(r, gr, b, 1));
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 8192u);
  // Point j of arm i lies at s((1 - t/5) cos a, (1 + t/5) sin a), t = +-1 (or 0).
  const double a = 2 * pi / 128;
  const double radii[] = {3.4, 6.8, 10.2, 13.6};
  for (int j = 0; j < 4; ++j) {
    const double dx = steps[2 * j].a[0] - 640, dy = steps[2 * j].a[1] - 360;
    const double t = 5 * (1 - dx / (radii[j] * std::cos(a)));
    EXPECT_TRUE(std::fabs(t - 1) < 1e-9 || std::fabs(t + 1) < 1e-9 || std::fabs(t) < 1e-9) << j;
    EXPECT_NEAR(dy, radii[j] * (1 + t / 5) * std::sin(a), 1e-9) << j;
  }
}

// A worked point per member: arm 5, step 10 (path step 2 * (4 * 32 + 9)),
// with the exponent and centre offset of each. The Bizarre family finds
// angle1 = 9 and draws with 10 after its sweep, so u = 10 pi / 8 + 10; its
// sign term is 1 and the twist moves both coordinates by (s / 10) Sqrt(u + 5).
// The Unknown raises angle1 once per arm, from 1 to 6 at arm 5, and its sign
// term there is Sign(Tan(...)) = -1 (the argument lies 2.34 past a multiple
// of pi). The radius s after ten steps is in the table as a hand check.
// Every member strokes in the colour of its last three draws from the
// process-wide generator (The Unknown: draws 382 to 384).
TEST(PowerSpirals, WorkedPointPerMember) {
  struct Case {
    const char* name;
    Fn fn;
    double exponent, offset;
    double s10;  // the arm radius after step 10
    double px, py;
    int64_t drawsPerCall;
    int64_t angle1After;
  } cases[] = {
      {"Whisk", &DrawTheWhisk, 0.43, -100, -4.545185075395433, 541.0291183686963, 257.5322255376515, 3, 10},
      {"The Bizarre", &DrawTheBizarre, 0.53, 0, 43.49763645759623, 630.1512884666213, 383.61671849264246, 3, 10},
      {"The Bizarre 2", &DrawTheBizarre2, 0.38, -150, -99.06010042344762, 512.4291348448126, 156.21605457036503, 3, 10},
      {"The Bizarre 3", &DrawTheBizarre3, 0.4, -150, -48.71022001070442, 501.0289419076944, 183.55314800083602, 3, 10},
      {"The Bizarre 4", &DrawTheBizarre4, 0.9, 0, 10 * 1.75 * pi, 627.5519398154397, 389.8498267678857, 3, 10},
      {"The Unknown", &DarwWhatISThis, 0.43, 0, 65.61758969174446, 716.3813353123459, 372.7550189984949, 384, 129},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    const bool unknown = c.drawsPerCall == 384;
    f.w.angle1 = unknown ? 1 : 9;
    const auto drawn = twinDraws(SystemRandom(), {{c.drawsPerCall, 1, 255}});
    const Random before = SystemRandom();
    RecordingGraphics g(1280, 720);
    c.fn(f.w, g, 55);
    EXPECT_EQ(f.w.angle1, c.angle1After) << c.name;
    const auto strokes = opsOfKind(g, DrawOp::DrawPath);
    ASSERT_EQ(strokes.size(), 1u) << c.name;
    const auto& steps = strokes[0]->path.steps();
    ASSERT_EQ(steps.size(), 8192u) << c.name;
    const size_t at = 2 * (4 * 32 + 9);
    EXPECT_EQ(steps[at].op, Op::Line) << c.name;
    EXPECT_EQ(steps[at + 1].op, Op::Move) << c.name;
    EXPECT_NEAR(steps[at].a[0], c.px, 1e-9) << c.name << " E " << c.exponent << " o " << c.offset;
    EXPECT_NEAR(steps[at].a[1], c.py, 1e-9) << c.name << " E " << c.exponent << " o " << c.offset;
    EXPECT_EQ(steps[at + 1].a[0], steps[at].a[0]) << c.name;
    const size_t n = drawn.size();
    EXPECT_EQ(strokes[0]->color, Color::RGB(drawn[n - 3], drawn[n - 2], drawn[n - 1], 1)) << c.name;
    EXPECT_TRUE(tookExactly(before, SystemRandom(), draws(c.drawsPerCall, 1, 255))) << c.name;
    EXPECT_FALSE(strokes[0]->closed) << c.name;
    if (!unknown) {
      // With t = 1 the radial part is what remains once the twist, equal on
      // both axes, is taken out: (x - y) is s (cos u - sin u) + (W - H) / 2.
      const double u = 10 * pi / 8 + 10;
      EXPECT_NEAR(steps[at].a[0] - steps[at].a[1], c.s10 * (std::cos(u) - std::sin(u)) + 280, 1e-9) << c.name;
    }
  }
}

// ---- twin ring spirals ----

// Steps per call on 1280 by 720 (path steps per loop step in brackets).
TEST(TwinRings, StepCountsAndStrokes) {
  struct Case {
    const char* name;
    Fn fn;
    size_t pathSteps;
    bool closed;
  } cases[] = {
      {"Official Seal", &DrawSeal, 2305 * 4, false},      {"Official Seal 2", &DrawSeal2, 2305 * 4, false},
      {"Petals Of Time", &DrawPetals6, 2305 * 4, false},  {"Light At The End", &DrawPetals7, 2305 * 4, false},
      {"Spiraling Cell", &DrawSpiralingCell, 461 * 2, false}, {"Sprial Net", &DrawPetals8, 126 * 4, false},
      {"Spiders Web 2", &DrawPetals9, 501 * 4, false},    {"Spiders Web 3", &DrawPetals10, 334 * 4, false},
      {"Slicers", &DrawSlices, 522 * 4, true},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 1;
    RecordingGraphics g;
    c.fn(f.w, g, 100);
    const auto strokes = opsOfKind(g, DrawOp::DrawPath);
    ASSERT_EQ(strokes.size(), 1u) << c.name;
    EXPECT_EQ(strokes[0]->path.steps().size(), c.pathSteps) << c.name;
    EXPECT_EQ(strokes[0]->closed, c.closed) << c.name;
    EXPECT_EQ(f.w.angle1, 2) << c.name;
  }
}

// Successive rays of Spiders Web 2 are 18 degrees apart, of Sprial Net 72,
// of Spiders Web 3 27: measured on the shrinking spiral, unstretched.
TEST(TwinRings, RayAngles) {
  for (auto [fn, degrees] : {std::pair{&DrawPetals9, 18.0}, std::pair{&DrawPetals8, 72.0}, std::pair{&DrawPetals10, 27.0}}) {
    EffectFixture f;
    f.w.angle1 = 0;
    RecordingGraphics g;
    fn(f.w, g, 0);
    const auto& steps = lastPath(g);
    auto angleOf = [&](size_t step) {  // P2 of a loop step: path step 4 n + 2
      const auto& s = steps[4 * step + 2];
      return std::atan2(s.a[1] / 360 - 1, s.a[0] / 640 - 1);
    };
    double d = (angleOf(2) - angleOf(1)) * 180 / pi;
    if (d < 0) d += 360;
    EXPECT_NEAR(d, degrees, 1e-9);
    // The first ray is at angle1 (turned by +1 in the call): 1 radian.
    EXPECT_NEAR(angleOf(0), 1, 1e-12);
  }
}

// Petals 3: at i = 0 both squares on one point, at i = A the second at the
// centre; each step's colour from the process-wide generator.
TEST(TwinRings, Petals3Squares) {
  EffectFixture f;
  f.w.angle1 = 0;
  Random twin = SystemRandom();
  const int64_t r = twin.InRange(1, 255), gr = twin.InRange(1, 255), b = twin.InRange(1, 255);
  RecordingGraphics g;
  DrawPetals3(f.w, g, 0);
  const auto squares = opsOfKind(g, DrawOp::FillRectangle);
  ASSERT_EQ(squares.size(), 2305u * 2);
  EXPECT_EQ(squares[0]->a[0], squares[1]->a[0]);
  EXPECT_EQ(squares[0]->a[1], squares[1]->a[1]);
  EXPECT_NEAR(squares[0]->a[0], (1 + 0.5 * std::cos(-1.0)) * 640, 1e-9);
  EXPECT_NEAR(squares[0]->a[1], (1 + 0.5 * std::sin(-1.0)) * 360, 1e-9);
  EXPECT_EQ(squares[0]->a[2], 5);
  EXPECT_EQ(squares[0]->color, Color::RGB(r, gr, b, 1));
  EXPECT_NEAR(squares.back()->a[0], 640, 1e-9);
  EXPECT_NEAR(squares.back()->a[1], 360, 1e-9);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
}

// Petals 4 draws one CMY colour per step from Randy and plots both points;
// at i = 0 the second point lies on the inscribed ellipse.
TEST(TwinRings, Petals4Plots) {
  EffectFixture f;
  f.w.angle1 = 0;
  const Random before = f.w.Randy;
  f.clearFrame();
  RecordingGraphics g;
  DrawPetals4(f.w, g, 0);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(2305 * 3, 0, 1)));
  // Later points land on the same pixel, so only what every plot shares is
  // pinned: plots are opaque, the colours' transparency 1 is not kept.
  const Color at = f.w.surf->Pixel(Int((1 + std::cos(-1.0)) * 640), Int((1 + std::sin(-1.0)) * 360));
  EXPECT_EQ(at.Alpha(), 0);
  EXPECT_GT(f.litPixels(), 1000);
  EXPECT_TRUE(g.ops.empty());
}

// Slicers draws the same figure on any size of picture, closes it, and
// strokes it in the colour of i = 143276, red equal to green.
TEST(TwinRings, SlicersFixedFrame) {
  EffectFixture a, b;
  a.w.angle1 = b.w.angle1 = 5;
  RecordingGraphics ga, gb(320, 200);
  DrawSlices(a.w, ga, 100);
  DrawSlices(b.w, gb, 100);
  const auto& sa = lastPath(ga);
  const auto& sb = lastPath(gb);
  ASSERT_EQ(sa.size(), sb.size());
  for (size_t i = 0; i < sa.size(); ++i) EXPECT_EQ(sa[i].a[0], sb[i].a[0]);
  const double bl = 2 * 143276 * pi / 3584 + 6;
  const DrawOp& stroke = *opsOfKind(ga, DrawOp::DrawPath)[0];
  EXPECT_EQ(stroke.color, Color::RGB(Int(255 * std::cos(bl) + 255), Int(255 * std::cos(bl) + 255),
                                     Int(255 * std::sin(bl) + 255), 155));
  // x = 0: infinite coordinates reach the path and the call completes.
  RecordingGraphics gz;
  DrawSlices(a.w, gz, 0);
  EXPECT_TRUE(std::isinf(lastPath(gz)[0].a[0]));
  DrawSlices(a.w, *a.w.gfx, 0);
}

// One mid-loop step per path member, both points (angle1 4 before the call,
// 5 in it): for the area members loop step 1000 (i = 100000, t = 0.43403),
// ray angle 2 i pi / 2304 - 5; Spiraling Cell reaches i = 100000 at step
// 200; Sprial Net and Spiders Web 2 i = 20000 (t = 0.4), Spiders Web 3
// i = 15000 (t = 0.3), ray angle 2 i pi / 2000 + 5; Slicers i = 82501 at
// step 300 on its fixed frame. The stroke colour against a twin of the
// generator the member draws from, with its range and transparency: a
// once-per-call colour is the first draws, a per-step colour the last
// step's; the generator moves by exactly the member's draws.
TEST(TwinRings, MidLoopPointsAndColoursPerMember) {
  enum Source { Randy, System, None };
  struct Case {
    const char* name;
    Fn fn;
    size_t n;             // loop step
    size_t p1, p2;        // path steps holding P1 and P2 (end point)
    double p1x, p1y, p2x, p2y;
    Source source;
    int64_t lo, hi;       // 0..1: a CMY colour
    int64_t drawn;        // draws per call
    bool perStep;         // the stroke takes the last step's colour
    double transparency;
  } cases[] = {
      {"Official Seal", &DrawSeal, 1000, 4000, 4002, 422.6725479718061, 262.68705711826897, 356.60500255523516,
       233.10392248222274, Randy, 0, 1, 2305 * 3, true, 50},
      {"Official Seal 2", &DrawSeal2, 1000, 4000, 4002, 422.6725479718061, 262.68705711826897, 356.60500255523516,
       233.10392248222274, Randy, 0, 1, 2305 * 3, true, 1},
      {"Petals Of Time", &DrawPetals6, 1000, 4000, 4002, -78.04990150115259, 38.47803671876071, 356.60500255523516,
       233.10392248222274, System, 1, 255, 3, false, 1},
      {"Light At The End", &DrawPetals7, 1000, 4000, 4002, -78.04990150115259, 38.47803671876071, 356.60500255523516,
       233.10392248222274, System, 100, 255, 2305 * 3, true, 1},
      {"Spiraling Cell", &DrawSpiralingCell, 200, 400, 401, 422.6725479718061, 262.68705711826897, 356.60500255523516,
       233.10392248222274, Randy, 0, 1, 3, false, 2},
      {"Sprial Net", &DrawPetals8, 50, 200, 202, 712.6175194785853, 221.91490444850794, 748.9262792178779,
       152.87235667276195, Randy, 0, 1, 3, false, 0},
      {"Spiders Web 2", &DrawPetals9, 200, 800, 802, 712.6175194785853, 221.91490444850794, 748.9262792178779,
       152.87235667276195, Randy, 0, 1, 3, false, 0},
      {"Spiders Web 3", &DrawPetals10, 100, 400, 402, 585.5368603910603, 463.56382166361897, 512.9193409124739,
       601.6489172151108, Randy, 1, 255, 3, false, 0},
      {"Slicers", &DrawSlices, 300, 1200, 1202, 697.0604772453119, 292.3056066222401, 784.8749446855712,
       140.18083370467534, None, 0, 0, 0, false, 155},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 4;
    const Random randyBefore = f.w.Randy, systemBefore = SystemRandom();
    const Random& from = c.source == System ? systemBefore : randyBefore;
    const auto drawn = c.source == None ? std::vector<int64_t>{} : twinDraws(from, {{c.drawn, c.lo, c.hi}});
    RecordingGraphics g;
    c.fn(f.w, g, 100);
    EXPECT_EQ(f.w.angle1, 5) << c.name;
    const auto& steps = lastPath(g);
    ASSERT_GT(steps.size(), c.p2) << c.name;
    const GraphicsPath::Step& s1 = steps[c.p1];
    const int end1 = s1.op == Op::Quad ? 2 : 0;
    EXPECT_NEAR(s1.a[end1], c.p1x, 1e-9) << c.name;
    EXPECT_NEAR(s1.a[end1 + 1], c.p1y, 1e-9) << c.name;
    if (s1.op == Op::Quad) {  // control point on the end point
      EXPECT_EQ(s1.a[0], s1.a[2]) << c.name;
      EXPECT_EQ(s1.a[1], s1.a[3]) << c.name;
    } else {
      EXPECT_EQ(s1.op, Op::Line) << c.name;
    }
    EXPECT_NEAR(steps[c.p2].a[0], c.p2x, 1e-9) << c.name;
    EXPECT_NEAR(steps[c.p2].a[1], c.p2y, 1e-9) << c.name;
    if (c.source == None) continue;
    const size_t at = c.perStep ? drawn.size() - 3 : 0;
    const Color expected = c.hi == 1 ? Color::CMY(drawn[at], drawn[at + 1], drawn[at + 2], c.transparency)
                                     : Color::RGB(drawn[at], drawn[at + 1], drawn[at + 2], c.transparency);
    EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color, expected) << c.name;
    const Random& after = c.source == System ? SystemRandom() : f.w.Randy;
    EXPECT_TRUE(tookExactly(from, after, draws(c.drawn, c.lo, c.hi))) << c.name;
    // The other generator is left alone.
    if (c.source == System) {
      EXPECT_TRUE(tookExactly(randyBefore, f.w.Randy, draws(0, 0, 0))) << c.name;
    }
    else EXPECT_TRUE(tookExactly(systemBefore, SystemRandom(), draws(0, 0, 0))) << c.name;
  }
}

// Petals 3 and 4 at loop step 1000 (angle1 4, then 5): Petals 3's squares
// at fractions (1 + t) / 2 and (1 - t) / 2, each step in its own colour from
// the process-wide generator; Petals 4's pixels of steps 1000 to 1009 at t and
// 1 - t, truncated, in each step's CMY colour from Randy, the last of which
// also stays on the context.
TEST(TwinRings, Petals3And4MidLoopStep) {
  {
    EffectFixture f;
    f.w.angle1 = 4;
    const auto drawn = twinDraws(SystemRandom(), {{2305 * 3, 1, 255}});
    RecordingGraphics g;
    DrawPetals3(f.w, g, 0);
    const auto squares = opsOfKind(g, DrawOp::FillRectangle);
    ASSERT_EQ(squares.size(), 2305u * 2);
    const double expected[2][2] = {{280.9750492494237, 199.23901835938037}, {498.3025012776176, 296.55196124111137}};
    for (int k = 0; k < 2; ++k) {
      const DrawOp& sq = *squares[2000 + k];
      EXPECT_NEAR(sq.a[0], expected[k][0], 1e-9) << k;
      EXPECT_NEAR(sq.a[1], expected[k][1], 1e-9) << k;
      EXPECT_EQ(sq.a[2], 5);
      EXPECT_EQ(sq.a[3], 5);
      EXPECT_EQ(sq.color, Color::RGB(drawn[3000], drawn[3001], drawn[3002], 1)) << k;
    }
    EXPECT_EQ(squares.back()->color, Color::RGB(drawn[3 * 2304], drawn[3 * 2304 + 1], drawn[3 * 2304 + 2], 1));
  }
  {
    EffectFixture f;
    f.w.angle1 = 4;
    const auto drawn = twinDraws(f.w.Randy, {{2305 * 3, 0, 1}});
    f.clearFrame();
    RecordingGraphics g;
    DrawPetals4(f.w, g, 0);
    // Steps 1000 to 1009: P1 and P2 truncated; no other step lands on these
    // pixels or on the pixel below each. A step whose colour is black (all
    // three draws 1) says nothing and is skipped.
    const int plots[10][4] = {{422, 262, 356, 233}, {477, 233, 428, 194}, {543, 213, 514, 169}, {617, 203, 610, 157},
                              {693, 206, 709, 160}, {765, 219, 801, 178}, {827, 243, 882, 209}, {876, 276, 945, 252},
                              {908, 315, 985, 302}, {920, 357, 999, 356}};
    int lit = 0;
    for (int n = 0; n < 10; ++n) {
      const size_t d = 3 * (1000 + n);
      const Color step = Color::CMY(drawn[d], drawn[d + 1], drawn[d + 2], 1);
      if (step.Red() + step.Green() + step.Blue() == 0) continue;
      ++lit;
      for (int k = 0; k < 2; ++k) {
        const int px = plots[n][2 * k], py = plots[n][2 * k + 1];
        const Color at = f.w.surf->Pixel(px, py);
        EXPECT_NEAR(at.Red(), step.Red(), 2) << n << " " << k;
        EXPECT_NEAR(at.Green(), step.Green(), 2) << n << " " << k;
        EXPECT_NEAR(at.Blue(), step.Blue(), 2) << n << " " << k;
        EXPECT_EQ(f.w.surf->Pixel(px, py + 1), Color::RGB(0, 0, 0)) << n << " " << k;
      }
    }
    EXPECT_GE(lit, 5);
    EXPECT_EQ(g.DrawingColor, Color::CMY(drawn[3 * 2304], drawn[3 * 2304 + 1], drawn[3 * 2304 + 2], 1));
  }
}

// DrawStargate2 with x = 40: the jitter level v = 40 + Round(Rnd 30 - 15)
// (25 to 55) gives red 255 - 3.5 v, green 255 - 2 v, blue 255 - 1.07 v, all
// inside 0..255, at transparency 240, set on the context; step 300
// (i = 82501, angle1 5) plots (941, 516).
TEST(TwinRings, Stargate2ColourAndMidStep) {
  for (uint64_t seed : {5u, 23u, 71u}) {
    EffectFixture f;
    f.w.angle1 = 4;
    seedAllRandomSources(seed);
    const double v = 40 + std::round(Rnd() * 30 - 15);
    seedAllRandomSources(seed);
    f.clearFrame();
    RecordingGraphics g;
    DrawStargate2(f.w, g, 40);
    const Color c = Color::RGB(std::trunc(255 - 3.5 * v), std::trunc(255 - 2 * v), std::trunc(255 - 1.07 * v), 240);
    EXPECT_EQ(g.DrawingColor, c) << seed;
    EXPECT_EQ(f.w.angle1, 5);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_NE(f.w.surf->Pixel(941, 516), Color::RGB(0, 0, 0)) << seed;
    EXPECT_EQ(f.w.surf->Pixel(942, 516), Color::RGB(0, 0, 0)) << seed;
  }
}

// ---- web rings ----

// Webbing 11 after an effect change: radii 81 to 324, ring k at k + 2
// radians, 5 curves per ring 90 degrees apart, angle1 + 4, stroked closed
// in (195, 0, 255) with the pen the context holds.
TEST(WebRings, Webbing11) {
  EffectFixture f;
  f.w.angle1 = 1;
  RecordingGraphics g;
  g.PenSize = 10;
  DrawWebbing11(f.w, g);
  EXPECT_EQ(f.w.angle1, 5);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 0);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 24u);
  const double radii[] = {81, 162, 243, 324};
  for (int k = 0; k < 4; ++k) {
    const auto& move = steps[6 * k];
    EXPECT_EQ(move.op, Op::Move);
    EXPECT_EQ(move.a[0], 640);
    const auto& thread = steps[6 * k + 1];
    EXPECT_EQ(thread.a[0], 640);  // control point at the centre
    EXPECT_EQ(thread.a[1], 360);
    EXPECT_NEAR(thread.a[2], 640 + radii[k] * std::cos(k + 2.0), 1e-9);
    EXPECT_NEAR(thread.a[3], 360 + radii[k] * std::sin(k + 2.0), 1e-9);
    EXPECT_NEAR(steps[6 * k + 2].a[2], 640 + radii[k] * std::cos(k + 2.0 + pi / 2), 1e-9);
    EXPECT_NEAR(steps[6 * k + 5].a[2], thread.a[2], 1e-9);
  }
  const DrawOp& stroke = *opsOfKind(g, DrawOp::DrawPath)[0];
  EXPECT_TRUE(stroke.closed);
  EXPECT_EQ(stroke.color, Color::RGB(195, 0, 255, 0));
  EXPECT_EQ(stroke.penSize, 10);
}

// Stroke colours, ring counts and curve counts of every member.
TEST(WebRings, MembersTable) {
  struct Case {
    void (*fn)(EffectState&, Graphics&);
    int n;
    Color stroke;
  } cases[] = {
      {&DrawWebbing2, 12, Color::RGB(35, 0, 255)},   {&DrawWebbing3, 13, Color::RGB(0, 135, 135)},
      {&DrawWebbing4, 11, Color::RGB(155, 0, 155)},  {&DrawWebbing5, 10, Color::RGB(75, 0, 255)},
      {&DrawWebbing6, 9, Color::RGB(95, 0, 255)},    {&DrawWebbing7, 8, Color::RGB(115, 0, 255)},
      {&DrawWebbing8, 7, Color::RGB(135, 0, 255)},   {&DrawWebbing9, 6, Color::RGB(155, 0, 255)},
      {&DrawWebbing10, 5, Color::RGB(175, 0, 255)},  {&DrawWebbing11, 4, Color::RGB(195, 0, 255)},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 1;
    RecordingGraphics g;
    c.fn(f.w, g);
    EXPECT_EQ(lastPath(g).size(), size_t(c.n * (c.n + 2))) << c.n;
    EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color, c.stroke) << c.n;
    EXPECT_EQ(f.w.angle1, 1 + c.n);
    EXPECT_NEAR(radiusOf(lastPath(g)[1], 2), 324.0 / c.n, 1e-9) << c.n;
  }
}

// Webbing: both cubic curves of every ring end at (0, 360); the first is the
// path's first step; one call a frame, angle1 + 12.
TEST(WebRings, WebbingCubics) {
  EffectFixture f;
  f.w.angle1 = 1;
  RecordingGraphics g;
  DrawWebbing(f.w, g);
  EXPECT_EQ(f.w.angle1, 13);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 12u * 16);
  EXPECT_EQ(steps[0].op, Op::Cubic);
  for (int k = 0; k < 12; ++k) {
    const double r = (k + 1) * 324.0 / 12;
    const auto& c1 = steps[16 * k];
    const auto& c2 = steps[16 * k + 1];
    EXPECT_EQ((std::vector<double>(c1.a, c1.a + 6)), (std::vector<double>{640 - r, 360 - r, 2 * r, 2 * r, 0, 360}));
    EXPECT_EQ((std::vector<double>(c2.a, c2.a + 6)),
              (std::vector<double>{640 - r * 0.5, 360 - r * 0.5, r, r, 0, 360}));
    EXPECT_EQ(steps[16 * k + 2].op, Op::Move);
    // Ring k turned by k + 2 radians from angle1 = 1.
    EXPECT_NEAR(steps[16 * k + 3].a[2], 640 + r * std::cos(k + 2.0), 1e-9);
  }
  EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color, Color::RGB(35, 0, 255));
}

// ---- spiral and ray webs ----

// Wreath with x = 100: 101 dots from c = 100 (radius 105.09) to c = 200.09
// (about 205.27), the path stroked in the last dot's colour.
TEST(SpiralWebs, Wreath) {
  EffectFixture f;
  RecordingGraphics g;
  DrawWreath(f.w, g, 100);
  const auto dots = opsOfKind(g, DrawOp::FillOval);
  ASSERT_EQ(dots.size(), 101u);
  EXPECT_NEAR(dots[0]->a[0], 730.6210902887127, 1e-9);
  EXPECT_NEAR(dots[0]->a[1], 306.7860347757754, 1e-9);
  EXPECT_EQ(dots[0]->a[2], 6);
  EXPECT_NEAR(std::hypot(dots[100]->a[0] - 640, dots[100]->a[1] - 360), 5 + 1.0009 * 200.09, 1e-9);
  const DrawOp& stroke = *opsOfKind(g, DrawOp::DrawPath)[0];
  EXPECT_EQ(stroke.color, dots[100]->color);
  EXPECT_NE(dots[99]->color, dots[100]->color);
  EXPECT_EQ(stroke.path.steps().size(), 101u * 4);
  // Line to P, move to P, line to the centre, move to P.
  EXPECT_EQ(stroke.path.steps()[2].a[0], 640);
  for (double x : {0.5, -3.0}) {
    RecordingGraphics h;
    DrawWreath(f.w, h, x);
    EXPECT_EQ(opsOfKind(h, DrawOp::FillOval).size(), x > 0 ? 1u : 0u);
  }
}

// Spiraling Spiders Web: one point at the centre for 0 < x < 0.1, 1001
// points for x = 100, stroked closed; angle1 + 1.
TEST(SpiralWebs, Galaxy3) {
  EffectFixture f;
  f.w.angle1 = 1;
  RecordingGraphics g;
  DrawGalaxy3(f.w, g, 0.05);
  ASSERT_EQ(lastPath(g).size(), 2u);
  EXPECT_EQ(lastPath(g)[0].a[4], 640);
  EXPECT_EQ(lastPath(g)[0].a[5], 360);
  g.clear();
  DrawGalaxy3(f.w, g, 100);
  EXPECT_EQ(f.w.angle1, 3);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 2002u);
  EXPECT_EQ(steps[2].a[0], 640);  // first control point: the centre
  EXPECT_LT(radiusOf(steps[2 * 157], 4), 360);
  EXPECT_GT(radiusOf(steps[2 * 158], 4), 360);
  EXPECT_NEAR(radiusOf(steps[2000], 4), 7147, 1);
  EXPECT_TRUE(opsOfKind(g, DrawOp::DrawPath)[0]->closed);
}

// Sharp Sprial with n = 1: the centre and a point at radius 6; four calls a
// frame (channel only).
TEST(SpiralWebs, LMR11) {
  EffectFixture f;
  RecordingGraphics g;
  DrawLMR11(f.w, g, 0.3);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_EQ(steps[0].a[0], 640);
  EXPECT_NEAR(radiusOf(steps[2]), 6, 1e-12);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 0);
  RecordingGraphics h;
  DrawLMR11(f.w, h, 100);
  EXPECT_NEAR(radiusOf(lastPath(h)[1000]), 279.4, 0.05);
}

// Nuke It From Orbit: x and -x give the same rays (E1 and E4, E2 and E3
// swap); whole-number x at every ray end; blue 8 strokes when the jitter
// level is 0.
TEST(SpiralWebs, NukeItFromOrbit) {
  EffectFixture f;
  RecordingGraphics a, b;
  DrawNukeItFromOrbit(f.w, a, 37.5);
  DrawNukeItFromOrbit(f.w, b, -37.5);
  const auto& sa = lastPath(a);
  const auto& sb = lastPath(b);
  ASSERT_EQ(sa.size(), 107u * 8);
  for (size_t step = 0; step < 107; ++step) {
    const auto* pa = &sa[8 * step];
    const auto* pb = &sb[8 * step];
    EXPECT_EQ(pa[1].a[0], pb[7].a[0]);
    EXPECT_EQ(pa[1].a[1], pb[7].a[1]);
    EXPECT_EQ(pa[3].a[0], pb[5].a[0]);
    EXPECT_EQ(pa[3].a[1], pb[5].a[1]);
    for (int r = 1; r < 8; r += 2) EXPECT_EQ(pa[r].a[0], std::trunc(pa[r].a[0]));
  }
  EXPECT_EQ(opsOfKind(b, DrawOp::DrawPath)[0]->color, Color::RGB(0, 0, 8, 200));
  EXPECT_EQ(f.w.band, 3);
}

// Both coordinates of a mid-spiral point at a realistic frame value, the
// point count, and the random CMY colour against a twin of Randy.
// Spiraling Spiders Web with x = 37.3 (angle1 1, then 2): n = 373, 374
// points; k = 100 lies at radius 100^phi / 10 (172.2), angle
// 37.3 pi phi 100 + 2. Sharp Sprial with x = 63.3: n = Int(316.5) = 316,
// 317 points; i = 200 lies at radius 200^phi / 158 * 3 (100.4), angle
// 2 pi phi 200 + 2.
TEST(SpiralWebs, Galaxy3AndSharpSprialMidPoints) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t points, perPoint, at;  // path steps per point; path step of the point
    int end;                      // index of the end point's x in the step
    double px, py;
    double transparency;
  } cases[] = {
      {"Spiraling Spiders Web", &DrawGalaxy3, 37.3, 374, 2, 200, 4, 804.3437917066009, 308.5343335835453, 150},
      {"Sharp Sprial", &DrawLMR11, 63.3, 317, 2, 400, 0, 729.4621482917174, 314.492943081757, 100},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 1;
    const auto cmy = twinDraws(f.w.Randy, {{3, 0, 1}});
    const Random before = f.w.Randy;
    RecordingGraphics g;
    c.fn(f.w, g, c.x);
    EXPECT_EQ(f.w.angle1, 2) << c.name;
    const auto strokes = opsOfKind(g, DrawOp::DrawPath);
    ASSERT_EQ(strokes.size(), 1u) << c.name;
    const auto& steps = strokes[0]->path.steps();
    ASSERT_EQ(steps.size(), c.points * c.perPoint) << c.name;
    EXPECT_NEAR(steps[c.at].a[c.end], c.px, 1e-9) << c.name;
    EXPECT_NEAR(steps[c.at].a[c.end + 1], c.py, 1e-9) << c.name;
    EXPECT_EQ(steps[c.at + 1].op, Op::Move) << c.name;
    if (c.end == 4) {  // a cubic: first control point the centre, second the end point
      EXPECT_EQ(steps[c.at].op, Op::Cubic);
      EXPECT_EQ(steps[c.at].a[0], 640);
      EXPECT_EQ(steps[c.at].a[1], 360);
      EXPECT_EQ(steps[c.at].a[2], steps[c.at].a[4]);
      EXPECT_EQ(steps[c.at].a[3], steps[c.at].a[5]);
    } else {
      EXPECT_EQ(steps[c.at].op, Op::Line);
    }
    EXPECT_EQ(strokes[0]->color, Color::CMY(cmy[0], cmy[1], cmy[2], c.transparency)) << c.name;
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 0, 1))) << c.name;
  }
}

// Wreath's sixth dot (i = 5, c = 105.0045) with x = 100: at (613.95, 253.03)
// in (194, 39, 7; 155), every channel inside 0..255 (cos c = -0.239,
// sin c = -0.971), and its spoke back to the centre.
TEST(SpiralWebs, WreathMidDot) {
  EffectFixture f;
  RecordingGraphics g;
  DrawWreath(f.w, g, 100);
  const auto dots = opsOfKind(g, DrawOp::FillOval);
  ASSERT_EQ(dots.size(), 101u);
  EXPECT_NEAR(dots[5]->a[0], 613.9517630051373, 1e-9);
  EXPECT_NEAR(dots[5]->a[1], 253.0267321137595, 1e-9);
  EXPECT_EQ(dots[5]->a[2], 6);
  EXPECT_EQ(dots[5]->a[3], 6);
  EXPECT_EQ(dots[5]->color, Color::RGB(194, 39, 7, 155));
  const auto& steps = lastPath(g);
  EXPECT_EQ(steps[20].op, Op::Line);
  EXPECT_NEAR(steps[20].a[0], 613.9517630051373, 1e-9);
  EXPECT_EQ(steps[22].op, Op::Line);
  EXPECT_EQ(steps[22].a[0], 640);
  EXPECT_EQ(steps[22].a[1], 360);
}

// Nuke It From Orbit with x = 37.5, step 50 (d = 680, h = 18.1333, running
// sum s = 51 * 980 / 3750 = 13.328): Tan(h) = -0.870, Cos(h) = 0.754, so
// E1 = (651, 370.053), E2 = (628, 370.053), E3 = (628, 349.947) and
// E4 = (651, 349.947). Its colour at x = 3, where the jitter level
// v = 15 + Round(Rnd 30 - 15) stays within 0..30: red 8 v and green 3 v
// inside 0..255, blue 8 (the last step's d).
TEST(SpiralWebs, NukeWorkedRaysAndColour) {
  EffectFixture f;
  RecordingGraphics g;
  DrawNukeItFromOrbit(f.w, g, 37.5);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 107u * 8);
  const auto* p = &steps[8 * 50];
  const double below = 370.05319214016515, above = 349.94680785983485;
  const double ends[4][2] = {{651, below}, {628, below}, {628, above}, {651, above}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(p[2 * r].op, Op::Move) << r;
    EXPECT_EQ(p[2 * r].a[0], 640) << r;
    EXPECT_EQ(p[2 * r].a[1], 360) << r;
    EXPECT_EQ(p[2 * r + 1].op, Op::Line) << r;
    EXPECT_EQ(p[2 * r + 1].a[0], ends[r][0]) << r;
    EXPECT_NEAR(p[2 * r + 1].a[1], ends[r][1], 1e-9) << r;
  }
  for (uint64_t seed : {2u, 13u, 31u}) {
    seedAllRandomSources(seed);
    const double v = 15 + std::round(Rnd() * 30 - 15);
    ASSERT_GT(v, 0) << seed;
    seedAllRandomSources(seed);
    RecordingGraphics h;
    DrawNukeItFromOrbit(f.w, h, 3);
    EXPECT_EQ(opsOfKind(h, DrawOp::DrawPath)[0]->color, Color::RGB(std::trunc(8 * v), std::trunc(3 * v), 8, 200))
        << seed << " v=" << v;
  }
}

// Slicers' stroke colour where no channel clamps: with angle1 = 4 in the
// call the last step (i = 143276) has the ray angle 2 i pi / 3584 + 4,
// 3.853 past a multiple of 2 pi (cos -0.758, sin -0.653): red and green 61,
// blue 88.
TEST(TwinRings, SlicersColourInsideTheChannelRange) {
  EffectFixture f;
  f.w.angle1 = 3;
  RecordingGraphics g;
  DrawSlices(f.w, g, 100);
  EXPECT_EQ(opsOfKind(g, DrawOp::DrawPath)[0]->color, Color::RGB(61, 61, 88, 155));
}

// A point off the axes in a middle ring of every member (angle1 1 before
// the call): ring k = n / 2 (radius (k + 1) 324 / n), point j = 3, at
// 3 (360 / n) degrees plus k + 2 radians. The angular step is a Double
// division (27.6923 degrees for n = 13, not 27). A ring holds a move and
// n + 1 curves (Webbing: two cubics first), so the point is path step
// k (n + 2) + 1 + j (Webbing k (n + 4) + 3 + j).
TEST(WebRings, MiddleRingPointPerMember) {
  struct Case {
    const char* name;
    void (*fn)(EffectState&, Graphics&);
    size_t step;
    double px, py;
  } cases[] = {
      {"Webbing 2", &DrawWebbing2, 88, 453.01129138818084, 332.50049361017204},
      {"Webbing 3", &DrawWebbing3, 94, 465.59380036555876, 355.6061484505848},
      {"Webbing 4", &DrawWebbing4, 69, 506.1130264280971, 475.355135270938},
      {"Webbing 5", &DrawWebbing5, 64, 473.24368106535894, 459.9184171980735},
      {"Webbing 6", &DrawWebbing6, 48, 597.1412397387111, 534.82312967358},
      {"Webbing 7", &DrawWebbing7, 44, 542.5233187340567, 537.4952016517002},
      {"Webbing 8", &DrawWebbing8, 31, 669.7137348323437, 542.7429109796973},
      {"Webbing 9", &DrawWebbing9, 28, 578.7289679399431, 567.1276433272379},
      {"Webbing 10", &DrawWebbing10, 18, 656.3240502500003, 553.7134104377791},
      {"Webbing 11", &DrawWebbing11, 16, 456.0969936401735, 518.8353998698577},
      {"Webbing", &DrawWebbing, 102, 453.01129138818084, 332.50049361017204},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 1;
    RecordingGraphics g;
    c.fn(f.w, g);
    const auto& steps = lastPath(g);
    ASSERT_GT(steps.size(), c.step) << c.name;
    const auto& s = steps[c.step];
    ASSERT_EQ(s.op, Op::Quad) << c.name;
    EXPECT_EQ(s.a[0], 640) << c.name;
    EXPECT_EQ(s.a[1], 360) << c.name;
    EXPECT_NEAR(s.a[2], c.px, 1e-9) << c.name;
    EXPECT_NEAR(s.a[3], c.py, 1e-9) << c.name;
  }
}
