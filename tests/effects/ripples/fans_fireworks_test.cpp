// Line fans and firework cycles: the points and lines of a fan call, its
// colour, and the launch and burst of the two firework cycles with their
// scheme choice, rocket, burst marks and cycle lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/common/ColourRules.h"
#include "effects/ripples/Ripples.h"
#include "tests/support/TestSupport.h"

namespace {

// A firework cycle at a chosen point: its colour scheme and burst pattern
// picked, no new colour pending, the counters where the test needs them.
void burstState(EffectState& w, int64_t scheme, int64_t pattern, int64_t angle1, int64_t angle2) {
  w.pick_new_color = false;
  w.rnd_pick = scheme;
  w.rnd_explosive = pattern;
  w.angle1 = angle1;
  w.angle2 = angle2;
}

using Fn = void (*)(EffectState&, Graphics&, double);
constexpr double R = 270.811000102923;  // Sqrt(360 * 640 / pi)

void expectLine(const DrawOp& op, double x1, double y1, double x2, double y2, const char* what) {
  EXPECT_EQ(op.kind, DrawOp::DrawLine) << what;
  EXPECT_NEAR(op.a[0], x1, 1e-3) << what;
  EXPECT_NEAR(op.a[1], y1, 1e-3) << what;
  EXPECT_NEAR(op.a[2], x2, 1e-3) << what;
  EXPECT_NEAR(op.a[3], y2, 1e-3) << what;
}

}  // namespace

// Lines per call, the random colour from `Randy` (three draws 1..255,
// transparency 200, one colour for all lines), and no effect of x.
TEST(LineFans, LinesPerCallColourAndFrameValue) {
  struct Row { const char* name; Fn fn; size_t lines; };
  const Row rows[] = {{"Frame", DrawFrame, 2}, {"E Wheel", DrawEWheel, 2}, {"Concave", DrawConcave, 2},
                      {"Warpage", DrawWarpage, 4}, {"Warpage 2", DrawWarpage2, 1}, {"UFO2", DrawUFO2, 1},
                      {"UFO 3", DrawUFO3, 3}, {"Celestial Eye", DrawCelestialEye, 2},
                      {"E Wheel 2", DrawEWheel2, 2}};
  for (const Row& r : rows) {
    std::vector<std::vector<DrawOp>> runs;
    for (double x : {-5.0, 0.0, 1e6}) {
      EffectFixture f;
      RecordingGraphics g;
      EffectState twin;
      twin.Randy = f.w.Randy;
      f.w.angle1 = 1;
      r.fn(f.w, g, x);
      EXPECT_EQ(f.w.angle1, 2) << r.name;
      ASSERT_EQ(g.ops.size(), r.lines) << r.name;
      EXPECT_EQ(g.count(DrawOp::DrawLine), r.lines) << r.name;
      const bool counter = std::string(r.name) == "E Wheel 2";
      const Color c = counter ? Color::RGB(148, 486, 148, 230) : randomRGB(twin, 1, 255, 200);
      for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, c) << r.name;
      if (counter) {
        EXPECT_TRUE(tookExactly(twin.Randy, f.w.Randy, draws(0, 0, 0)));
      }
      runs.push_back(g.ops);
    }
    for (size_t k = 0; k < r.lines; ++k)
      for (int a = 0; a < 4; ++a) {
        EXPECT_EQ(runs[0][k].a[a], runs[1][k].a[a]) << r.name;
        EXPECT_EQ(runs[0][k].a[a], runs[2][k].a[a]) << r.name;
      }
  }
}

// Worked points at A = 2: E Wheel's P is about (527.303, 606.248) and Q about
// (462.986, 155.050); Warpage draws P to C first and last; Concave's Q is P
// moved by R (sin 640, cos 360), about (-209.57, -76.83).
TEST(LineFans, WorkedPointsAfterAnEffectChange) {
  const double Px = 527.3028590050008, Py = 606.2477455496773;
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawEWheel(f.w, g, 0);
    expectLine(g.ops[0], 640, 360, 462.9861173230294, 155.04955936527227, "C to Q");
    expectLine(g.ops[1], Px, Py, 462.9861173230294, 155.04955936527227, "P to Q");
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawEWheel2(f.w, g, 0);
    expectLine(g.ops[0], 462.9861173230294, 155.04955936527227, Px, Py, "Q to P");
    expectLine(g.ops[1], Px, Py, 462.9861173230294, 155.04955936527227, "P to Q");
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawWarpage(f.w, g, 0);
    const double s2 = std::sin(2.0);
    const double qx = 640 + R * std::sin(2 + 360.0), qy = 360 + R * std::sin(2 + 640.0);
    expectLine(g.ops[0], 640 + R * s2, 360 + R * s2, 640, 360, "P to C");
    expectLine(g.ops[1], qx, qy, 640, 360, "Q to C");
    expectLine(g.ops[2], 640 + R * s2, 360 + R * s2, qx, qy, "P to Q");
    expectLine(g.ops[3], 640 + R * s2, 360 + R * s2, 640, 360, "P to C again");
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    for (int k = 0; k < 3; ++k) DrawConcave(f.w, g, 0);
    for (int k = 0; k < 3; ++k) {
      const DrawOp& pq = g.ops[2 * k + 1];
      EXPECT_NEAR(pq.a[2] - pq.a[0], -209.57, 0.01);
      EXPECT_NEAR(pq.a[3] - pq.a[1], -76.83, 0.01);
      EXPECT_NEAR(std::hypot(pq.a[2] - pq.a[0], pq.a[3] - pq.a[1]), 223.21, 0.01);
    }
  }
  {
    // UFO 3: Q is P moved by R (sin A, cos A).
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawUFO3(f.w, g, 0);
    expectLine(g.ops[2], Px, Py, Px + R * std::sin(2.0), Py + R * std::cos(2.0), "UFO 3 P to Q");
  }
}

// The first call of Fireworks Show after start picks a scheme (last_pick 0)
// and a pattern from the process-wide generator, and clears the flag.
TEST(Fireworks, FirstCallPicksSchemeAndPattern) {
  EffectFixture f;
  RecordingGraphics g;
  ASSERT_TRUE(f.w.pick_new_color);
  ASSERT_EQ(f.w.last_pick, 0);
  Random twin = SystemRandom();
  DrawFireworksShow(f.w, g, 10);
  const int64_t pick = twin.InRange(1, 19);
  EXPECT_EQ(f.w.rnd_pick, pick);
  EXPECT_EQ(f.w.last_pick, pick);
  EXPECT_EQ(f.w.rnd_explosive, twin.InRange(1, 8));
  EXPECT_FALSE(f.w.pick_new_color);
}

// Over many cycles consecutive schemes differ, each cycle is 2400 calls, and
// the new burst centre stays within x 100..1180, y 110..460.
TEST(Fireworks, CyclesNeverRepeatAScheme) {
  EffectFixture f(99);
  RecordingGraphics g;
  f.w.angle1 = 0;
  f.w.angle2 = 0;
  std::vector<int64_t> picks;
  int64_t calls = 0, cycles = 0;
  while (cycles < 30) {
    DrawFireworksShow(f.w, g, 100 * f.w.Randy.Gaussian());
    ++calls;
    if (f.w.angle2 == 1) picks.push_back(f.w.rnd_pick);
    if (f.w.angle2 == 0) {
      ++cycles;
      EXPECT_EQ(calls, 2400 * cycles);
      EXPECT_TRUE(f.w.rnd_X >= 100 && f.w.rnd_X <= 1180) << f.w.rnd_X;
      EXPECT_TRUE(f.w.rnd_y >= 110 && f.w.rnd_y <= 460) << f.w.rnd_y;
      EXPECT_TRUE(f.w.pick_new_color);
    }
    g.clear();
  }
  ASSERT_EQ(picks.size(), 30u);
  for (size_t k = 1; k < picks.size(); ++k) EXPECT_NE(picks[k], picks[k - 1]) << k;
}

// The rocket: nothing while its row is at or below the bottom edge (angle2 up
// to 1325); then one row per call up to the row just below rnd_y, in white.
// A burst centre above row 46 (left by the opening) is never reached: the
// launch ends at angle2 1999 with the rocket at row 46.
TEST(Fireworks, RocketRisesToJustBelowTheBurstCentre) {
  struct Row { int64_t rnd_y; int64_t topRow; };
  for (const Row r : {Row{300, 301}, Row{10, 46}, Row{712, 713}}) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.pick_new_color = false;
    f.w.rnd_pick = 16;
    f.w.rnd_X = 500;
    f.w.rnd_y = r.rnd_y;
    f.w.angle1 = 0;
    f.w.angle2 = 0;
    f.clearFrame();
    for (int k = 0; k < 1325; ++k) DrawFireworksShow(f.w, g, 1);
    EXPECT_EQ(f.litPixels(), 0);
    for (int k = 1325; k < 1999; ++k) DrawFireworksShow(f.w, g, 1);
    EXPECT_EQ(f.w.angle2, 1999);
    EXPECT_EQ(g.ops.size(), 0u);
    EXPECT_EQ(f.litPixels(), 720 - r.topRow) << r.rnd_y;
    EXPECT_EQ(f.w.surf->Pixel(500, r.topRow), Color::RGB(255, 255, 255)) << r.rnd_y;  // plots are opaque
    EXPECT_EQ(f.w.surf->Pixel(500, 719), Color::RGB(255, 255, 255)) << r.rnd_y;
    EXPECT_EQ(f.w.surf->Pixel(500, r.topRow - 1), f.w.surf->Pixel(501, r.topRow - 1)) << r.rnd_y;
  }
}

// Light The Fuse's two colours take one `Rnd` draw each, in every call: the
// spark (5.5 u, 3 u, 0) at 150 with u = Max(0, Min(x + Round(30 r1 - 15), 100)),
// the flash CMY(w / 135, w / 75.2, w / 65.5) with w from 5 x and the second draw.
TEST(Fireworks, LightTheFuseColoursFollowTheJitter) {
  for (double x : {4.0, 9.5, 13.0}) {
    seedAllRandomSources(321);
    const double r1 = Rnd(), r2 = Rnd();
    const double u = std::max(0.0, std::min(x + std::round(r1 * 30 - 15), 100.0));
    const double wv = std::max(0.0, std::min(5 * x + std::round(r2 * 30 - 15), 100.0));
    EffectFixture f(321);
    seedAllRandomSources(321);
    RecordingGraphics g;
    f.w.angle1 = 30;
    f.w.angle2 = 2200;
    DrawLightTheFuse(f.w, g, x);
    ASSERT_EQ(g.ops.size(), 2u);
    EXPECT_EQ(g.ops[0].color, Color::CMY(wv / 135, wv / 75.2, wv / 65.5, 0)) << x;
    EXPECT_EQ(g.ops[1].color, Color::RGB(int(5.5 * u), int(3 * u), 0, 150)) << x;
  }
}

// The burst: the call at angle2 2000 advances angle1 to 1 and draws at radius
// 4 pi - 1 on the side of the direction angle; from angle1 13 on the marks
// lie opposite. Pattern 2 draws one mark, pattern 3 the mark and its mirror.
TEST(Fireworks, BurstMarksAndRadius) {
  struct Row { int64_t angle1; int64_t pattern; size_t marks; };
  for (const Row r : {Row{0, 2, 1}, Row{12, 3, 2}, Row{100, 3, 2}}) {
    EffectFixture f;
    RecordingGraphics g;
    burstState(f.w, 17, r.pattern, r.angle1, 1999);
    f.w.rnd_X = 400;
    f.w.rnd_y = 200;
    DrawFireworksShow(f.w, g, 3);
    ASSERT_EQ(g.ops.size(), r.marks);
    const double n = double(r.angle1 + 1), d = 4 * 3.141592653589793 - n;
    EXPECT_NEAR(g.ops[0].a[0], 400 + d * std::cos(n), 1e-9);
    EXPECT_NEAR(g.ops[0].a[1], 200 + d * std::sin(n), 1e-9);
    EXPECT_EQ(g.ops[0].a[2], 7);
    EXPECT_EQ(g.ops[0].color, Color::RGB(0, 255, 0, 0));
    if (r.marks == 2) {
      EXPECT_NEAR(g.ops[1].a[0], 400 + d * std::sin(n), 1e-9);
      EXPECT_NEAR(g.ops[1].a[1], 200 + d * std::cos(n), 1e-9);
    }
  }
}

// Burst lengths from angle1 0: Fireworks Show ends after 401 burst calls,
// Light The Fuse after 2001; the call that passes the limit still draws.
TEST(Fireworks, BurstLengths) {
  struct Row { Fn fn; int64_t burstCalls; };
  for (const Row r : {Row{DrawFireworksShow, 401}, Row{DrawLightTheFuse, 2001}}) {
    EffectFixture f;
    RecordingGraphics g;
    burstState(f.w, 16, 3, 0, 1999);
    int64_t calls = 0;
    do {
      r.fn(f.w, g, 5);
      ++calls;
    } while (f.w.angle2 != 0);
    EXPECT_EQ(calls, r.burstCalls);
    EXPECT_EQ(g.count(DrawOp::FillOval) + g.count(DrawOp::FillRectangle), size_t(2 * r.burstCalls));
  }
}

// Light The Fuse: the fuse, spark and bomb while the burning end is right of
// the centre; nothing once it reaches the centre (angle2 1965); in the burst
// two squares in the flash and spark colours and never the bomb.
TEST(Fireworks, LightTheFuseLaunchAndBurst) {
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle2 = 1963;  // L = 2605 - 1964 = 641
    DrawLightTheFuse(f.w, g, 40);
    ASSERT_EQ(g.ops.size(), 3u);
    expectLine(g.ops[0], 640, 364, 641, 364, "fuse");
    EXPECT_EQ(g.ops[0].color, Color::RGB(152, 118, 84, 0));
    EXPECT_EQ(g.ops[0].penSize, 2);
    EXPECT_EQ(g.ops[1].a[0], 641);
    EXPECT_EQ(g.ops[1].a[1], 360);
    EXPECT_EQ(g.ops[2].color, Color::RGB(255, 0, 0, 0));
    EXPECT_EQ(g.ops[2].a[0], 640);
    EXPECT_EQ(g.PenSize, 2);
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle2 = 1964;  // L = 640: at the centre
    DrawLightTheFuse(f.w, g, 40);
    EXPECT_EQ(g.ops.size(), 0u);
  }
  {
    // x = -100 makes both jitter levels 0: a black spark at 150, a white flash.
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 20;
    f.w.angle2 = 2500;
    DrawLightTheFuse(f.w, g, -100);
    ASSERT_EQ(g.ops.size(), 2u);
    EXPECT_EQ(g.ops[0].color, Color::RGB(255, 255, 255, 0));
    EXPECT_EQ(g.ops[1].color, Color::RGB(0, 0, 0, 150));
    const double t = -100 * 2 * 3.141592653589793 / 128 - 100, d = 4 * 3.141592653589793 - 21;
    EXPECT_NEAR(g.ops[0].a[0], 640 + d * std::cos(t), 1e-9);
    EXPECT_NEAR(g.ops[1].a[1], 360 + d * std::cos(t), 1e-9);
    EXPECT_EQ(f.w.angle1, 21);
  }
}

// A selection of colour schemes: the fixed ones, the counter ones (schemes 2
// and 3 see the burst timer before this call advances it), and a jitter
// scheme with a negative frame value.
TEST(Fireworks, ColourSchemes) {
  struct Row { int64_t scheme; int64_t angle1; double x; Color c; };
  const Row rows[] = {
      {5, 0, 1, Color::RGB(501, 320, 320, 100)},
      {6, 0, 1, Color::RGB(501, 165, 320, 100)},
      {10, 0, 1, Color::RGB(501, 320, 125, 100)},
      {16, 0, 1, Color::RGB(255, 0, 0, 0)},
      {18, 0, 1, Color::RGB(0, 0, 255, 0)},
      // scheme 2 at angle1 2 (before the step to 3): (55 cos 2, 155 sin 2 + 85, 255 sin 2 + 255)
      {2, 2, 1, Color::RGB(0, 225, 255, 100)},
      // scheme 3 at angle1 2: (255 cos 2 + 255, 255 sin 2 + 255, 255 cos 2 + 255)
      {3, 2, 1, Color::RGB(148, 255, 148, 100)},
      // negative x: jitter level 0, opaque white
      {9, 0, -500, Color::RGB(255, 255, 255, 0)},
      {8, 0, -500, Color::RGB(0, 0, 0, 0)},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    burstState(f.w, r.scheme, 2, r.angle1, 2100);
    DrawFireworksShow(f.w, g, r.x);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].color, r.c) << r.scheme;
  }
}

// P and Q of every fan at A = 7 (the counter 6 before the call), worked by
// hand from R = 270.811: cos 7 = 0.75390, sin 7 = 0.65699; Frame's Q takes
// sin(7 + 360) and cos(7 + 640), Concave's offset R (sin 640, cos 360),
// Celestial Eye's R (sin 647, cos 367). Every line of the call, in order.
TEST(LineFans, PointsAndLinesAtAMidFrameCounter) {
  struct Pt { double x, y; };
  struct Row { const char* name; Fn fn; Pt P, Q; const char* lines; };
  const Pt onCircle{844.165023479, 537.919197853}, onDiagonal{817.919197853, 537.919197853};
  const Row rows[] = {
      {"Frame", DrawFrame, onCircle, {785.302959749, 626.994371162}, "PQ QP"},
      {"E Wheel", DrawEWheel, onCircle, {677.029942814, 628.267368705}, "CQ PQ"},
      {"E Wheel 2", DrawEWheel2, onCircle, {677.029942814, 628.267368705}, "QP PQ"},
      {"Concave", DrawConcave, onCircle, {634.597254521, 461.092529647}, "QC PQ"},
      {"Warpage", DrawWarpage, onDiagonal, {785.302959749, 314.694332091}, "PC QC PQ PC"},
      {"Warpage 2", DrawWarpage2, onDiagonal, {995.838395707, 742.084221332}, "PQ"},
      {"UFO2", DrawUFO2, onCircle, {1022.084221332, 742.084221332}, "PQ"},
      {"UFO 3", DrawUFO3, onCircle, {1022.084221332, 742.084221332}, "PC QC PQ"},
      {"Celestial Eye", DrawCelestialEye, onCircle, {798.859355570, 309.389883181}, "QC PQ"},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 6;
    r.fn(f.w, g, 0);
    EXPECT_EQ(f.w.angle1, 7) << r.name;
    auto at = [&](char e) { return e == 'C' ? Pt{640, 360} : (e == 'P' ? r.P : r.Q); };
    const std::string lines = r.lines;
    ASSERT_EQ(g.ops.size(), (lines.size() + 1) / 3) << r.name;
    for (size_t k = 0; k < g.ops.size(); ++k) {
      const Pt a = at(lines[3 * k]), b = at(lines[3 * k + 1]);
      expectLine(g.ops[k], a.x, a.y, b.x, b.y, r.name);
    }
  }
}

// Light The Fuse's squares, all four arguments: while burning, the spark at
// the fuse end L = W + 1325 - angle2 on the centre row and the bomb at the
// centre; in the burst two squares at radius d = 4 pi - angle1 along
// theta = x 2 pi / 128 + x, the second with sine and cosine swapped.
TEST(Fireworks, LightTheFuseSquares) {
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle2 = 1500;  // 1501 in the call: L = 2605 - 1501 = 1104
    DrawLightTheFuse(f.w, g, 30);
    ASSERT_EQ(g.ops.size(), 3u);
    expectLine(g.ops[0], 640, 364, 1104, 364, "fuse");
    const double spark[4] = {1104, 360, 10, 10}, bomb[4] = {640, 360, 10, 10};
    EXPECT_EQ(g.ops[1].kind, DrawOp::FillRectangle);
    EXPECT_EQ(g.ops[2].kind, DrawOp::FillRectangle);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(g.ops[1].a[k], spark[k]) << k;
      EXPECT_EQ(g.ops[2].a[k], bomb[k]) << k;
    }
  }
  struct Row { double x; int64_t angle1; double sq1[2], sq2[2]; };
  const Row rows[] = {
      // angle1 41: d = -28.43363, theta = 1.84078 + 37.5 = 39.34078
      {37.5, 40, {642.013370193, 331.637743029}, {611.637743029, 362.013370193}},
      // angle1 6: d = 6.56637, theta = 7.36311 + 150 = 157.36311
      {150, 5, {646.304301990, 361.836572750}, {641.836572750, 366.304301990}},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = r.angle1;
    f.w.angle2 = 2100;
    DrawLightTheFuse(f.w, g, r.x);
    ASSERT_EQ(g.ops.size(), 2u) << r.x;
    for (int k = 0; k < 2; ++k) {
      const double* want = k == 0 ? r.sq1 : r.sq2;
      EXPECT_EQ(g.ops[k].kind, DrawOp::FillRectangle);
      EXPECT_NEAR(g.ops[k].a[0], want[0], 1e-6) << r.x << " square " << k;
      EXPECT_NEAR(g.ops[k].a[1], want[1], 1e-6) << r.x << " square " << k;
      EXPECT_EQ(g.ops[k].a[2], 10);
      EXPECT_EQ(g.ops[k].a[3], 10);
    }
  }
}

// The eight burst patterns at one burst call, worked by hand: centre
// (400, 200), angle1 30 after the step (d = 4 pi - 30 = -17.43363), x = 37.5
// (a = 1.84078). Patterns 1, 3, 5, 6 and 7 mirror their first mark in the
// diagonal; 4 puts the tangent on x, 8 on y for both marks.
TEST(Fireworks, EveryBurstPatternWorked) {
  struct Pt { double x, y; };
  struct Row { int64_t pattern; size_t marks; Pt first, second; };
  const Row rows[] = {
      {1, 2, {384.116213258, 192.814128285}, {392.814128285, 184.116213258}},  // theta = a + 30
      {2, 1, {397.310837390, 217.224977156}, {}},                              // theta = 30
      {3, 2, {397.310837390, 217.224977156}, {417.224977156, 197.310837390}},
      {4, 1, {511.668170175, 197.310837390}, {}},                              // (d tan 30, d cos 30)
      {5, 2, {402.993552953, 217.174692844}, {417.174692844, 202.993552953}},  // theta = d / 10
      {6, 2, {382.910813092, 203.448350966}, {403.448350966, 182.910813092}},  // theta = x
      {7, 2, {383.345017710, 194.848010241}, {394.848010241, 183.345017710}},  // theta = 0.3
      {8, 2, {382.630655167, 201.501294400}, {401.495758546, 201.501294400}},  // theta = a x
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    burstState(f.w, 16, r.pattern, 29, 2100);
    f.w.rnd_X = 400;
    f.w.rnd_y = 200;
    DrawFireworksShow(f.w, g, 37.5);
    ASSERT_EQ(g.ops.size(), r.marks) << r.pattern;
    for (size_t k = 0; k < r.marks; ++k) {
      const Pt want = k == 0 ? r.first : r.second;
      EXPECT_EQ(g.ops[k].kind, DrawOp::FillOval) << r.pattern;
      EXPECT_NEAR(g.ops[k].a[0], want.x, 1e-6) << r.pattern << " mark " << k;
      EXPECT_NEAR(g.ops[k].a[1], want.y, 1e-6) << r.pattern << " mark " << k;
      EXPECT_EQ(g.ops[k].a[2], 7) << r.pattern;
      EXPECT_EQ(g.ops[k].a[3], 7) << r.pattern;
      EXPECT_EQ(g.ops[k].color, Color::RGB(255, 0, 0, 0)) << r.pattern;
    }
  }
}

// The colour schemes where every channel lies inside 0..255: the counter
// schemes at a timer chosen for it (1 and 11 see angle2 after its step, 2 and
// 3 angle1 before the burst step), the jitter schemes with v worked from the
// call's one `Rnd` draw, and the random schemes against twins of their
// generators.
TEST(Fireworks, ColourSchemesInsideTheChannelRange) {
  struct Row { int64_t scheme; int64_t angle1, angle2; Color c; };
  const Row counters[] = {
      // angle2 2002: (255 sin + 245, 255 cos + 255, 255 cos + 255) = (61.10, 78.34, 78.34)
      {1, 29, 2001, Color::RGB(61, 78, 78, 100)},
      // (255 sin + 255, 255 cos + 255, 100 + 100 cos) = (71.10, 78.34, 30.72)
      {11, 29, 2001, Color::RGB(71, 78, 30, 100)},
      // angle1 25: (55 cos, 155 sin + 85, 255 sin + 255) = (54.52, 64.49, 221.25)
      {2, 25, 2100, Color::RGB(54, 64, 221, 100)},
      // angle1 23: (255 cos + 255, 255 sin + 255, 255 cos + 255) = (119.13, 39.21, 119.13)
      {3, 23, 2100, Color::RGB(119, 39, 119, 100)},
  };
  for (const Row& r : counters) {
    EffectFixture f;
    RecordingGraphics g;
    burstState(f.w, r.scheme, 2, r.angle1, r.angle2);
    DrawFireworksShow(f.w, g, 10);
    ASSERT_EQ(g.ops.size(), 1u);
    EXPECT_EQ(g.ops[0].color, r.c) << r.scheme;
  }
  struct Jitter { int64_t scheme; double x; double red, green, blue; };
  const Jitter jitters[] = {
      {8, 30, 0, 5.5, 1.9}, {9, 30, -1.9, -2.9, -1.2}, {12, 30, -1.8, -2.5, -1},
      {13, 30, -2.1, -0.8, -1.2}, {14, 20, -6.1, -2.3, -1.2}, {15, 12, -1.8, -2.5, -10},
  };
  for (const Jitter& j : jitters) {
    seedAllRandomSources(555);
    const double v = std::max(0.0, std::min(std::round(Rnd() * 30 - 15) + j.x, 100.0));
    EffectFixture f(555);
    seedAllRandomSources(555);
    RecordingGraphics g;
    burstState(f.w, j.scheme, 2, 40, 2100);
    DrawFireworksShow(f.w, g, j.x);
    ASSERT_EQ(g.ops.size(), 1u);
    const double base = j.scheme == 8 ? 0 : 255;
    const Color want = Color::RGB(int(base + j.red * v), int(base + j.green * v), int(base + j.blue * v), 0);
    EXPECT_EQ(g.ops[0].color, want) << j.scheme << " v=" << v;
    // The row is worth having only where no channel clamps (scheme 8's red is 0 by its formula).
    EXPECT_GT(v, 0) << j.scheme;
    for (double ch : {base + j.red * v, base + j.green * v, base + j.blue * v}) {
      EXPECT_GE(ch, 0) << j.scheme << " v=" << v;
      EXPECT_LT(ch, 255) << j.scheme << " v=" << v;
    }
  }
  {
    // Scheme 4: red, green, blue from the process-wide generator, 1..255, at 100.
    EffectFixture f;
    RecordingGraphics g;
    Random twin = SystemRandom();
    f.w.pick_new_color = false;
    f.w.rnd_pick = 4;
    f.w.rnd_explosive = 2;
    f.w.angle2 = 2100;
    DrawFireworksShow(f.w, g, 10);
    const int64_t red = twin.InRange(1, 255), green = twin.InRange(1, 255), blue = twin.InRange(1, 255);
    EXPECT_EQ(g.ops[0].color, Color::RGB(red, green, blue, 100));
  }
  {
    // Scheme 7: the master colour jittered by three `Randy` draws from -255 to 255, opaque.
    EffectFixture f;
    RecordingGraphics g;
    const Random before = f.w.Randy;
    f.w.MasterColor = Color::RGB(200, 150, 170);
    f.w.pick_new_color = false;
    f.w.rnd_pick = 7;
    f.w.rnd_explosive = 2;
    f.w.angle2 = 2100;
    DrawFireworksShow(f.w, g, 10);
    const auto v = twinDraws(before, {{3, -255, 255}});
    EXPECT_EQ(g.ops[0].color, Color::RGB(200 + v[0], 150 + v[1], 170 + v[2], 0));
  }
  {
    // Scheme 19: hue, saturation and value all x / 100.
    EffectFixture f;
    RecordingGraphics g;
    f.w.pick_new_color = false;
    f.w.rnd_pick = 19;
    f.w.rnd_explosive = 2;
    f.w.angle2 = 2100;
    DrawFireworksShow(f.w, g, 50);
    EXPECT_EQ(g.ops[0].color, HSV(0.5, 0.5, 0.5, 100));
  }
}
