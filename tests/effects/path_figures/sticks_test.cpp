// Sticks paths and their variants: the step sequence the odd/even rule gives,
// where the colour and the pen are set, the worked points, and the state a
// call leaves (pen size, counters, angle1, angle2).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/path_figures/PathTestKit.h"
#include "tests/support/TestSupport.h"

using namespace path_tests;

namespace {

struct Stroke {
  std::vector<Op> steps;
  double pen = 0;        // in force at the stroke
  bool closed = false;
  double penAfter = 0;   // left on the context
  int paths = 0;
  Color colour;
};

Stroke run(Fn fn, double x, EffectState& w, double penBefore = 7) {
  RecordingGraphics g;
  g.PenSize = penBefore;
  fn(w, g, x);
  Stroke s;
  s.penAfter = g.PenSize;
  for (const DrawOp& op : g.ops) {
    if (op.kind != DrawOp::DrawPath) continue;
    ++s.paths;
    s.steps = opsOf(op.path.steps());
    s.pen = op.penSize;
    s.closed = op.closed;
    s.colour = op.color;
  }
  return s;
}

}  // namespace

// The odd/even rule: an odd Int(k) moves, an even one draws; a path of
// separate sticks, stroked once with the member's pen.
TEST(Sticks, StepSequencesAndPens) {
  const Op M = Op::Move, L = Op::Line, C = Op::Cubic;
  struct Case {
    const char* name;
    Fn fn;
    double x;
    std::vector<Op> steps;
    double pen, penAfter;
    bool closed;
  } cases[] = {
      {"Sticks 1, x 5.7", &DrawSticks_01, 5.7, {M, L, M, L, M}, 0.057, 0.057, false},
      {"Sticks 1, x 4.2", &DrawSticks_01, 4.2, {L, M, L, M}, 0.042, 0.042, false},
      {"Sticks 1, x 0.5", &DrawSticks_01, 0.5, {}, 0.005, 0.005, false},
      {"Sticks 2, x 0.5", &DrawSticks_02, 0.5, {L}, 0.005, 0.005, false},
      {"Sticks 3, x -80", &DrawSticks_03, -80, {}, -0.8, 1, false},
      {"Sticks 4, x 3.5", &DrawSticks_04, 3.5, {M, L, M}, 1, 1, false},
      {"Sticks 6, x 3.5", &DrawSticks_06, 3.5, {M, L, M}, 7, 7, false},
      {"Sticks 7, x 2.5", &DrawSticks_07, 2.5, {L, M}, 0.4, 1, false},
      {"Sticks 8, x 2.5", &DrawSticks_08, 2.5, {L, M, L}, 7, 7, true},
      {"Sticks 10, x 2", &DrawSticks_10, 2, {L, M}, 7, 7, true},
      {"Engage, x -50", &DrawEngage, -50, {}, -0.5, -0.5, false},
      {"Framework, x 0.5", &DrawFramework, 0.5, {L}, 1, 1, true},
      {"Interlock, x 2", &DrawInterlock, 2, {L, M, L}, 1, 1, true},
      {"Kama Hama Haa, x 4", &DrawKamaHama, 4, {C, M, C, M}, 0.4, 0.4, false},
      {"Kama Hama Haa 2, x 3", &DrawKamaHama_2, 3, {M, C, M}, 1, 1, false},
      {"FerrisWheel, x 0.5", &DrawFerris, 0.5, {}, 1, 1, false},
      {"Chaotic, x 2.5", &DrawChaotic, 2.5, {L, M}, 7, 7, false},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    const Random before = f.w.Randy;
    const Stroke s = run(c.fn, c.x, f.w);
    EXPECT_EQ(s.paths, 1) << c.name;
    EXPECT_EQ(s.steps, c.steps) << c.name;
    EXPECT_DOUBLE_EQ(s.pen, c.pen) << c.name;
    EXPECT_DOUBLE_EQ(s.penAfter, c.penAfter) << c.name;
    EXPECT_EQ(s.closed, c.closed) << c.name;
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, -255, 255))) << c.name;
  }
}

// The stroke colour is the master colour jitter of the call's three draws,
// unclamped sums going to the colour as computed.
TEST(Sticks, StrokeColourIsTheMasterColourJitter) {
  for (Fn fn : {&DrawSticks_01, &DrawSticks_05, &DrawSticks_11, &DrawKamaHama_2}) {
    EffectFixture f;
    f.w.MasterColor = Color::RGB(140, 180, 220);
    Random twin = f.w.Randy;
    const int64_t dr = twin.InRange(-255, 255), dg = twin.InRange(-255, 255), db = twin.InRange(-255, 255);
    const Stroke s = run(fn, 12.5, f.w);
    EXPECT_EQ(s.colour, Color::RGB(140.0 + dr, 180.0 + dg, 220.0 + db, 0));
  }
}

// The variants that return at once for x <= 0 touch nothing: no colour, no
// pen, no draw from Randy.
TEST(Sticks, VariantsReturnAtOnceForNonPositiveX) {
  for (Fn fn : {&DrawFerris, &DrawFerris2, &DrawChaotic, &DrawChaotic2}) {
    for (double x : {-20.0, 0.0}) {
      EffectFixture f;
      const Random before = f.w.Randy;
      RecordingGraphics g;
      g.PenSize = 7;
      g.DrawingColor = Color::RGB(1, 2, 3);
      fn(f.w, g, x);
      EXPECT_TRUE(g.ops.empty());
      EXPECT_EQ(g.PenSize, 7);
      EXPECT_EQ(g.DrawingColor, Color::RGB(1, 2, 3));
      EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));
    }
  }
}

// Worked points: both coordinates, for the members whose formulas differ.
TEST(Sticks, WorkedPoints) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t step;
    double px, py;
  } cases[] = {
      {"Sticks 1, k 5.7", &DrawSticks_01, 5.7, 0, 667.1198183794243, 342.1082267210028},
      {"Sticks 10, k 100", &DrawSticks_10, 100, 0, 745.6812706371093, 251.95715080799621},
      {"Sticks 2, k 2.5", &DrawSticks_02, 2.5, 0, 640.4971409611327, 363.99618036025987},
      {"Sticks 3, k 3.5", &DrawSticks_03, 3.5, 0, 649.2353026157055, 368.04808583430514},
      {"Sticks 4, k 2.5", &DrawSticks_04, 3.5, 1, 637.2670401073799, 362.18653383813967},
      {"Sticks 5, k 3.5 (odd: x + k)", &DrawSticks_05, 3.5, 0, 642.6386578902016, 362.2994530955158},
      {"Sticks 5, k 2.5 (even: x - k)", &DrawSticks_05, 3.5, 1, 641.8910580705385, 362.94514844682766},
      {"Sticks 6, k 2.5", &DrawSticks_06, 3.5, 1, 638.0478857909857, 361.56180988438547},
      {"Sticks 7, k 249", &DrawSticks_07, 250, 1, 863.4941005881337, 472.0285097745265},
      {"FerrisWheel, k 3.5", &DrawFerris, 3.5, 0, 636.7224015944822, 356.57864458817215},
      {"FerrisWheel, k 2.5", &DrawFerris, 3.5, 1, 640.2475802058369, 362.09465250436386},
      {"Engage, k 2.5", &DrawEngage, 3.5, 1, 631.8060039862055, 356.9306467577158},
      {"Chaotic, k 1.5", &DrawChaotic, 2.5, 1, 640.1768430041693, 358.1079937617302},
      {"Ferris Wheel 2, k 99", &DrawFerris2, 100, 1, 589.3634358890241, 446.2318872287684},
      {"Interlock, k 2", &DrawInterlock, 2, 0, 640.3268218104319, 360.378401247654},
      {"Interlock, k 1", &DrawInterlock, 2, 1, 641.0806046117362, 361.6829419696158},
      {"Interlock, k 0", &DrawInterlock, 2, 2, 639.5, 360},
      {"Framework, k 0.5", &DrawFramework, 0.5, 0, 640 + 0.5 * 0.9689124217106447, 360 + 0.5 * 0.24740395925452294},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    RecordingGraphics g;
    c.fn(f.w, g, c.x);
    const auto& steps = lastPath(g);
    ASSERT_GT(steps.size(), c.step) << c.name;
    const auto& s = steps[c.step];
    const int end = s.op == Op::Cubic ? 4 : s.op == Op::Quad ? 2 : 0;
    EXPECT_NEAR(s.a[end], c.px, 1e-9) << c.name;
    EXPECT_NEAR(s.a[end + 1], c.py, 1e-9) << c.name;
  }
}

// Sticks 10 keeps each point's whole-number angle in angle2: 150 for the
// first point of x = 100 and Int(1.0009 + 50) = 51 for the last.
TEST(Sticks, Sticks10LeavesTheLastAngleInAngle2) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle2 = 77;
  DrawSticks_10(f.w, g, 100);
  EXPECT_EQ(f.w.angle2, 51);
  EffectFixture one;
  DrawSticks_10(one.w, g, 1.5);  // one point, k = 1.5: Int(1.50135 + 0.75) = 2
  EXPECT_EQ(one.w.angle2, 2);
}

// Sticks 11 raises angle1 once per point and puts the points at radius k.
TEST(Sticks, Sticks11RaisesAngle1PerPoint) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 10;
  DrawSticks_11(f.w, g, 3.5);
  EXPECT_EQ(f.w.angle1, 14);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 4u);
  const double radii[] = {3.5, 2.5, 1.5, 0.5};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(std::hypot(steps[i].a[0] - 640, steps[i].a[1] - 360), radii[i], 1e-9) << i;
  EXPECT_NEAR(steps[0].a[0], 640 + std::cos(11 * 3.5) * 3.5, 1e-9);
  // A negative x draws nothing, leaves angle1, and still ends the frame passes.
  EffectFixture n;
  n.w.angle1 = 10;
  DrawSticks_11(n.w, g, -3);
  EXPECT_EQ(n.w.angle1, 10);
  EXPECT_EQ(n.w.band, 3);
  EXPECT_EQ(n.w.channel, 32);
}

// Sticks 9 is Sticks 8 mirrored left to right.
TEST(Sticks, Sticks9MirrorsSticks8) {
  EffectFixture a, b;
  RecordingGraphics ga, gb;
  DrawSticks_08(a.w, ga, 40.3);
  DrawSticks_09(b.w, gb, 40.3);
  const auto& s8 = lastPath(ga);
  const auto& s9 = lastPath(gb);
  ASSERT_EQ(s8.size(), s9.size());
  ASSERT_EQ(s8.size(), 41u);
  for (size_t i = 0; i < s8.size(); ++i) {
    EXPECT_NEAR(s8[i].a[0] - 640, -(s9[i].a[0] - 640), 1e-9);
    EXPECT_DOUBLE_EQ(s8[i].a[1], s9[i].a[1]);
  }
  // The first point lies at radius x / 100.
  EXPECT_NEAR(std::hypot(s9[0].a[0] - 640, s9[0].a[1] - 360), 0.403, 1e-9);
}

// Chaotic 2 draws one line per k from the Chaotic point to the centre.
TEST(Sticks, Chaotic2LinesToTheCentre) {
  EffectFixture f;
  RecordingGraphics g;
  DrawChaotic2(f.w, g, 3.5);
  const auto lines = opsOfKind(g, DrawOp::DrawLine);
  ASSERT_EQ(lines.size(), 3u);
  const double expected[3][2] = {{640 + 3.5 * std::cos(3.5), 360 + 3.5 * std::sin(7.0)},
                                 {640 + 3.5 * std::cos(-1.0), 360 + 3.5 * std::sin(2.5)},
                                 {640 + 3.5 * std::cos(1.5), 360 + 3.5 * std::sin(5.0)}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(lines[i]->a[0], expected[i][0], 1e-12) << i;
    EXPECT_NEAR(lines[i]->a[1], expected[i][1], 1e-12) << i;
    EXPECT_EQ(lines[i]->a[2], 640);
    EXPECT_EQ(lines[i]->a[3], 360);
  }
}

// Kama Hama Haa's control points are the end point divided by k; those of
// Kama Hama Haa 2 multiplied by k.
TEST(Sticks, KamaHamaControlPoints) {
  EffectFixture f;
  RecordingGraphics g;
  DrawKamaHama(f.w, g, 4);
  const auto& s = lastPath(g)[2];  // k = 2
  EXPECT_DOUBLE_EQ(s.a[0], s.a[4] / 2);
  EXPECT_DOUBLE_EQ(s.a[1], s.a[5] / 2);
  EXPECT_DOUBLE_EQ(s.a[2], s.a[4] / 2);
  EXPECT_DOUBLE_EQ(s.a[3], s.a[5] / 2);
  EXPECT_NEAR(s.a[4], 640 + std::cos(0.08) * 4, 1e-12);
  RecordingGraphics g2;
  DrawKamaHama_2(f.w, g2, 4.5);
  const auto& t = lastPath(g2)[0];  // k = 4.5, Int 4: a curve
  ASSERT_EQ(t.op, Op::Cubic);
  EXPECT_DOUBLE_EQ(t.a[0], t.a[4] * 4.5);
  EXPECT_DOUBLE_EQ(t.a[3], t.a[5] * 4.5);
}

// A point in the middle of the sweep at a realistic frame value, both
// coordinates, and the number of path steps of the call. x = 63.4: step 20
// is k = 43.4 (odd, a move), well away from the first point and from the
// angles where a sine or a cosine vanishes. Sticks 11 starts from angle1 = 0,
// so its step 20 turns by 21 x.
TEST(Sticks, MidSweepPointsAtX63) {
  struct Case {
    const char* name;
    Fn fn;
    size_t steps;
    double px, py;
  } cases[] = {
      {"Sticks 1", &DrawSticks_01, 63, 2938.1071789306093, -1153.2038288834706},
      {"Sticks 2", &DrawSticks_02, 64, 736.3517783163735, 368.53355232987394},
      {"Sticks 3", &DrawSticks_03, 63, 3391.2845338397447, 321.066114319039},
      {"Sticks 4", &DrawSticks_04, 63, 696.3763867729076, 330.99546562291465},
      {"Sticks 5", &DrawSticks_05, 63, 703.3936528534504, 359.1029058598857},
      {"Sticks 6", &DrawSticks_06, 63, 678.5920376331892, 340.1451610100078},
      {"Sticks 7", &DrawSticks_07, 63, 593.9901327607129, 403.6194006907841},
      {"Sticks 8", &DrawSticks_08, 64, 646.1670716746497, 369.3659501899024},
      {"Sticks 9", &DrawSticks_09, 64, 633.8329283253503, 369.3659501899024},
      {"Sticks 10", &DrawSticks_10, 63, 710.1153147097874, 330.5024204484931},
      {"Sticks 11", &DrawSticks_11, 64, 674.9327700515296, 334.24613472647343},
      {"FerrisWheel", &DrawFerris, 63, 692.9517783163735, 385.7189629736083},
      {"Chaotic", &DrawChaotic, 63, 692.9517783163735, 359.1029058598857},
      {"Engage", &DrawEngage, 63, 2959.288564808187, 1840.5346962330807},
      {"Framework", &DrawFramework, 64, 692.9517783163735, 325.13355232987396},
      {"Interlock", &DrawInterlock, 64, 692.9517783163735, 325.13355232987396},
      {"Kama Hama Haa", &DrawKamaHama, 63, 593.9901327607129, 403.6194006907841},
      {"Kama Hama Haa 2", &DrawKamaHama_2, 63, 696.3763867729076, 330.99546562291465},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = 0;
    RecordingGraphics g;
    c.fn(f.w, g, 63.4);
    const auto& steps = lastPath(g);
    ASSERT_EQ(steps.size(), c.steps) << c.name;
    EXPECT_EQ(steps[20].op, Op::Move) << c.name;
    EXPECT_NEAR(steps[20].a[0], c.px, 1e-9) << c.name;
    EXPECT_NEAR(steps[20].a[1], c.py, 1e-9) << c.name;
  }
}

// Sticks 8 over a whole sweep: the radius of step n is the running sum
// (x + (x - 1) + ... + k) / 100 and the angle is k, so at x = 40.3 step 10
// (k = 30.3) lies at radius 3.883 (11 terms averaging 35.3, over 100).
TEST(Sticks, Sticks8RunningSumSpiral) {
  EffectFixture f;
  RecordingGraphics g;
  DrawSticks_08(f.w, g, 40.3);
  const auto& steps = lastPath(g);
  ASSERT_EQ(steps.size(), 41u);
  const double radius = 11 * 35.3 / 100;
  EXPECT_NEAR(steps[10].a[0], 640 - std::sin(30.3) * radius, 1e-9);
  EXPECT_NEAR(steps[10].a[1], 360 + std::cos(30.3) * radius, 1e-9);
  EXPECT_EQ(steps[10].op, Op::Line);  // Int(30.3) = 30 is even
  // The last point, k = 0.3: all 41 terms, sum 41 * 20.3 / 100.
  const double last = 41 * 20.3 / 100;
  EXPECT_NEAR(steps[40].a[0], 640 - std::sin(0.3) * last, 1e-9);
  EXPECT_NEAR(steps[40].a[1], 360 + std::cos(0.3) * last, 1e-9);
}

// Ferris Wheel 2's even points use angle k (sine across, cosine down) and
// its odd points k + 1: with x = 100 the stick from k = 99 ends at k = 98.
// Kama Hama Haa 2's end points lie on the circle of radius x at angle k x,
// its control points are those end points times k.
TEST(Sticks, FerrisWheel2EvenAndKamaHama2Ends) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t step;
    Op op;
    double px, py;
    double k;  // control points = end point times k (Kama Hama Haa 2 only)
  } cases[] = {
      {"Ferris Wheel 2, k 100 (even)", &DrawFerris2, 100, 0, Op::Line, 589.3634358890241, 446.2318872287684, 0},
      {"Ferris Wheel 2, k 98 (even)", &DrawFerris2, 100, 2, Op::Line, 582.6618128009577, 278.0711754708541, 0},
      {"Ferris Wheel 2, k 50 (even)", &DrawFerris2, 100, 50, Op::Line, 613.7625146296072, 456.49660284921134, 0},
      {"Kama Hama Haa 2, k 4.5", &DrawKamaHama_2, 4.5, 0, Op::Cubic, 640.7628827912005, 364.434863002043, 4.5},
      {"Kama Hama Haa 2, k 2.5", &DrawKamaHama_2, 4.5, 2, Op::Cubic, 641.1326034253229, 355.64486401119933, 2.5},
      {"Kama Hama Haa 2, k 62.4", &DrawKamaHama_2, 63.4, 1, Op::Cubic, 600.334644691305, 310.54072798518985, 62.4},
      {"Kama Hama Haa 2, k 42.4", &DrawKamaHama_2, 63.4, 21, Op::Cubic, 671.9131291609975, 305.2175923570943, 42.4},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    RecordingGraphics g;
    c.fn(f.w, g, c.x);
    const auto& steps = lastPath(g);
    ASSERT_GT(steps.size(), c.step) << c.name;
    const auto& s = steps[c.step];
    ASSERT_EQ(s.op, c.op) << c.name;
    const int end = s.op == Op::Cubic ? 4 : 0;
    EXPECT_NEAR(s.a[end], c.px, 1e-9) << c.name;
    EXPECT_NEAR(s.a[end + 1], c.py, 1e-9) << c.name;
    if (c.op == Op::Cubic) {
      EXPECT_NEAR(s.a[0], c.px * c.k, 1e-8) << c.name;
      EXPECT_NEAR(s.a[1], c.py * c.k, 1e-8) << c.name;
      EXPECT_NEAR(s.a[2], c.px * c.k, 1e-8) << c.name;
      EXPECT_NEAR(s.a[3], c.py * c.k, 1e-8) << c.name;
    }
  }
}

// The master colour jitter where no channel clamps: seeds whose three draws
// keep every sum inside 0..255, so an offset or a swapped channel shows.
// Every member, its stroke (Chaotic 2: its lines) in the call's colour.
TEST(Sticks, JitterColourInsideTheChannelRange) {
  const Fn members[] = {&DrawSticks_01, &DrawSticks_02, &DrawSticks_03, &DrawSticks_04, &DrawSticks_05,
                        &DrawSticks_06, &DrawSticks_07, &DrawSticks_08, &DrawSticks_09, &DrawSticks_10,
                        &DrawSticks_11, &DrawFerris,    &DrawFerris2,   &DrawChaotic,   &DrawChaotic2,
                        &DrawEngage,    &DrawFramework, &DrawInterlock, &DrawKamaHama,  &DrawKamaHama_2};
  const double master[3] = {150, 170, 190};
  int checked = 0;
  for (uint64_t seed = 1; seed < 400 && checked < 3; ++seed) {
    EffectFixture probe(seed);
    const auto d = twinDraws(probe.w.Randy, {{3, -255, 255}});
    bool inside = true;
    for (int ch = 0; ch < 3; ++ch) inside = inside && master[ch] + d[ch] > 5 && master[ch] + d[ch] < 250;
    if (!inside) continue;
    ++checked;
    const Color expected = Color::RGB(master[0] + d[0], master[1] + d[1], master[2] + d[2], 0);
    for (Fn fn : members) {
      EffectFixture f(seed);
      f.w.MasterColor = Color::RGB(master[0], master[1], master[2]);
      RecordingGraphics g;
      fn(f.w, g, 12.5);
      ASSERT_FALSE(g.ops.empty()) << seed;
      for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, expected) << seed;
    }
  }
  EXPECT_EQ(checked, 3);
}

// Sticks 10 above x = 566.53, where C = Int(2.4335 + x / 1000) becomes 3 and
// the radius factor C / 2 is 1.5 (a Double division): x = 600 gives the
// first angle Int(600.54 + 200) = 800 at radius (1 + 1.0009 * 800) * 1.5 =
// 1202.58, and step 37 (k = 563) the angle 763 at radius 1147.03.
// Ferris Wheel 2 keeps its centre on whole numbers: on a 1281 by 721
// picture it is still (640, 360), where FerrisWheel's is (640.5, 360.5).
TEST(Sticks, Sticks10WiderTurnAndFerris2WholeCentre) {
  {
    EffectFixture f;
    RecordingGraphics g;
    DrawSticks_10(f.w, g, 600);
    const auto& steps = lastPath(g);
    ASSERT_EQ(steps.size(), 600u);
    EXPECT_NEAR(steps[0].a[0], 101.09081515490811, 1e-9);
    EXPECT_NEAR(steps[0].a[1], 1435.0700195287739, 1e-9);
    EXPECT_NEAR(steps[37].a[0], -413.32532766418103, 1e-9);
    EXPECT_NEAR(steps[37].a[1], 814.0745420128151, 1e-9);
  }
  {
    EffectFixture f;
    RecordingGraphics g(1281, 721);
    DrawFerris2(f.w, g, 100);
    EXPECT_NEAR(lastPath(g)[2].a[0], 582.6618128009577, 1e-9);
    EXPECT_NEAR(lastPath(g)[2].a[1], 278.0711754708541, 1e-9);
    RecordingGraphics h(1281, 721);
    DrawFerris(f.w, h, 3.5);
    EXPECT_NEAR(lastPath(h)[0].a[0], 636.7224015944822 + 0.5, 1e-9);
    EXPECT_NEAR(lastPath(h)[0].a[1], 356.57864458817215 + 0.5, 1e-9);
  }
}
