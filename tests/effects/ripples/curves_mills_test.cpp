// Spidron spirals, ring polylines, heart and string curves and windmills:
// the sweeps with their turning values, worked vertices and points, colours
// from the process-wide generator and what a call leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/ripples/Ripples.h"
#include "tests/support/TestSupport.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

Color systemColour(Random& r, int64_t lo, int64_t hi, double transparency) {
  const int64_t red = r.InRange(lo, hi);
  const int64_t green = r.InRange(lo, hi);
  const int64_t blue = r.InRange(lo, hi);
  return Color::RGB(red, green, blue, transparency);
}

// One String Theory call from the counter value `counter` (s one more): the
// colours of its 629 steps, as a twin of the process-wide generator draws
// them, three draws a step and none besides.
std::vector<Color> stringTheoryColours(EffectFixture& f, int64_t counter) {
  Random twin = SystemRandom();
  RecordingGraphics g;
  f.w.angle1 = counter;
  DrawStringTheory(f.w, g, 0);
  std::vector<Color> colours;
  for (int k = 0; k < 629; ++k) colours.push_back(systemColour(twin, 1, 255, 0));
  EXPECT_TRUE(tookExactly(twin, SystemRandom(), draws(0, 0, 0)));
  return colours;
}

std::vector<int64_t> sweep(Fn fn, int64_t start, bool reverse, int calls) {
  EffectFixture f;
  RecordingGraphics g(64, 64);
  f.w.angle1 = start;
  f.w.reverse = reverse;
  std::vector<int64_t> seen;
  for (int k = 0; k < calls; ++k) {
    fn(f.w, g, 0);
    seen.push_back(f.w.angle1);
    g.clear();
  }
  return seen;
}

}  // namespace

// The equality sweeps: the top value is drawn in two calls, the low one in one.
TEST(CurveSweeps, TurningValues) {
  EXPECT_EQ(sweep(DrawSpidrons, 999, false, 4), (std::vector<int64_t>{1000, 1000, 999, 998}));
  EXPECT_EQ(sweep(DrawSpidrons2, 2, true, 4), (std::vector<int64_t>{1, 0, 1, 2}));
  EXPECT_EQ(sweep(DrawSpidrons4, 599, false, 3), (std::vector<int64_t>{600, 600, 599}));
  EXPECT_EQ(sweep(DrawStringTheory, 699, false, 3), (std::vector<int64_t>{700, 700, 699}));
  EXPECT_EQ(sweep(DrawStringTheory2, 2, true, 3), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(sweep(DrawStringTheory3, 1, true, 3), (std::vector<int64_t>{0, 1, 2}));
  // Heart after an effect change: 2 .. 18, 18, 17 .. 5, 6: a cycle of 27 calls.
  std::vector<int64_t> heart;
  for (int64_t s = 2; s <= 18; ++s) heart.push_back(s);
  for (int64_t s = 18; s >= 5; --s) heart.push_back(s);
  heart.push_back(6);
  EXPECT_EQ(sweep(DrawHeart2, 1, false, int(heart.size())), heart);
  // As the start effect (counter 0) the first call draws with s = 1.
  EXPECT_EQ(sweep(DrawHeart, 0, false, 1), (std::vector<int64_t>{1}));
}

// Spidron with one triangle: vertices (650, 360), (649.99848, 360.17452),
// (644.84810, 368.74620), lines P1-P2, P2-P3, P3-P1, in a colour from the
// process-wide generator at transparency 1.
TEST(Spidrons, OneTriangle) {
  EffectFixture f;
  RecordingGraphics g;
  Random twin = SystemRandom();
  f.w.angle1 = 0;
  DrawSpidrons(f.w, g, 0);
  ASSERT_EQ(g.ops.size(), 3u);
  const double P[3][2] = {{650, 360}, {649.99848, 360.17452}, {644.84810, 368.74620}};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(g.ops[k].a[0], P[k][0], 1e-5) << k;
    EXPECT_NEAR(g.ops[k].a[1], P[k][1], 1e-5) << k;
    EXPECT_NEAR(g.ops[k].a[2], P[(k + 1) % 3][0], 1e-5) << k;
    EXPECT_NEAR(g.ops[k].a[3], P[(k + 1) % 3][1], 1e-5) << k;
  }
  const Color c = systemColour(twin, 1, 255, 1);
  for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, c);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
}

// A count of 0 draws nothing, but Spidron still takes its colour's three
// draws and the pass counters are still written.
TEST(Spidrons, ZeroTriangles) {
  EffectFixture f;
  RecordingGraphics g;
  Random before = SystemRandom();
  f.w.angle1 = 1;
  f.w.reverse = true;
  DrawSpidrons(f.w, g, 0);
  EXPECT_EQ(f.w.angle1, 0);
  EXPECT_EQ(g.ops.size(), 0u);
  EXPECT_TRUE(tookExactly(before, SystemRandom(), draws(3, 1, 255)));
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
}

// Colours per member: Spidron 2 and 3 a new colour per triangle, Spidron 4 the
// counter colour of N at transparency 100; radii grow by 2.5 per triangle.
TEST(Spidrons, ColoursAndRadii) {
  {
    EffectFixture f;
    RecordingGraphics g;
    Random twin = SystemRandom();
    f.w.angle1 = 4;
    DrawSpidrons2(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 15u);
    for (int t = 0; t < 5; ++t) {
      const Color c = systemColour(twin, 1, 255, 1);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(g.ops[3 * t + k].color, c) << t;
      // First vertex of triangle t lies at radius 10 + 2.5 t.
      EXPECT_NEAR(std::hypot(g.ops[3 * t].a[0] - 640, g.ops[3 * t].a[1] - 360), 10 + 2.5 * t, 1e-9);
    }
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawSpidrons4(f.w, g, 0);
    // N = 2: (55 cos 2, 155 sin 2 + 85, 255 sin 2 + 255) = (-22.9, 225.9, 486.9) at 100
    for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, Color::RGB(0, 225, 255, 100));
  }
}

// At a count of 360 the count step is a full turn: P2 falls on P1.
TEST(Spidrons, FullTurnCollapsesTheFirstSide) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 359;
  DrawSpidrons(f.w, g, 0);
  ASSERT_EQ(g.ops.size(), 3u * 360);
  for (size_t k = 0; k < g.ops.size(); k += 3) {
    EXPECT_NEAR(g.ops[k].a[0], g.ops[k].a[2], 1e-9);
    EXPECT_NEAR(g.ops[k].a[1], g.ops[k].a[3], 1e-9);
  }
}

// The heart at s = 18 stays inside the picture: its pixels span x 352..927
// and y 117..711, all in opaque red; one faint line from the corner per step.
TEST(HeartCurves, HeartPixelsAtTheWidestHeart) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 17;
  f.clearFrame();
  DrawHeart(f.w, g, 0);
  ASSERT_EQ(g.ops.size(), 629u);
  for (const DrawOp& op : g.ops) {
    EXPECT_EQ(op.a[0], 0);
    EXPECT_EQ(op.a[1], 0);
  }
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 0, 0, 253));
  int64_t minX = 9999, maxX = -1, minY = 9999, maxY = -1;
  for (int64_t y = 0; y < 720; ++y)
    for (int64_t x = 0; x < 1280; ++x) {
      const Color c = f.w.surf->Pixel(x, y);
      if (c.r == 0 && c.g == 0 && c.b == 0) continue;
      EXPECT_EQ(c, Color::RGB(255, 0, 0, 0));
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
  EXPECT_EQ(minX, 352);
  EXPECT_EQ(maxX, 927);
  EXPECT_EQ(minY, 117);
  EXPECT_EQ(maxY, 711);
}

// Heart 2: 1258 lines, alternating the faint corner line and the opaque line
// from the centre to the same heart point.
TEST(HeartCurves, Heart2Fans) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 4;  // s = 5
  DrawHeart2(f.w, g, 0);
  ASSERT_EQ(g.ops.size(), 1258u);
  // t = 0: A = 0, B = 5 - 5 - 2 - 1 = -3, so P = (640, 360 + 48).
  EXPECT_EQ(g.ops[0].a[2], 640);
  EXPECT_EQ(g.ops[0].a[3], 408);
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 0, 0, 253));
  EXPECT_EQ(g.ops[1].a[0], 640);
  EXPECT_EQ(g.ops[1].a[1], 360);
  EXPECT_EQ(g.ops[1].a[3], 408);
  EXPECT_EQ(g.ops[1].color, Color::RGB(255, 0, 0, 0));
}

// String Theory 3 at s = 0: every step draws the same eleven segments, the
// main one from (cx, cy + 80) to (cx + 5, cy + 13), all in opaque blue.
TEST(HeartCurves, StringTheory3AtZero) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 1;
  f.w.reverse = true;
  DrawStringTheory3(f.w, g, 0);
  ASSERT_EQ(f.w.angle1, 0);
  ASSERT_EQ(g.ops.size(), 6919u);
  const double main[4] = {640, 440, 645, 373};
  for (int a = 0; a < 4; ++a) EXPECT_NEAR(g.ops[0].a[a], main[a], 1e-12);
  // Copy i = 3: (cx, cy + 8 * 7) to (cx - 3, cy + 8 - 3).
  const double third[4] = {640, 416, 637, 365};
  for (int a = 0; a < 4; ++a) EXPECT_NEAR(g.ops[3].a[a], third[a], 1e-12);
  for (int a = 0; a < 4; ++a) EXPECT_NEAR(g.ops[11 * 628].a[a], main[a], 1e-12);
  for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, Color::RGB(0, 0, 255, 0));
}

// The scale-0 copy lands on the centre: String Theory's last colour wins the
// centre pixel; String Theory 2 fills an oval at (cx, cy) in every step and
// never draws in black.
TEST(HeartCurves, StringCurvesCentreCopy) {
  {
    EffectFixture f;
    const std::vector<Color> colours = stringTheoryColours(f, 40);
    EXPECT_EQ(f.w.surf->Pixel(640, 360), colours.back());
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    Random twin = SystemRandom();
    f.w.angle1 = 40;
    DrawStringTheory2(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 6919u);
    for (int step = 0; step < 3; ++step) {
      const Color c = systemColour(twin, 1, 255, 150);
      for (int k = 0; k < 11; ++k) EXPECT_EQ(g.ops[11 * step + k].color, c);
      EXPECT_EQ(g.ops[11 * step + 10].a[0], 640);
      EXPECT_EQ(g.ops[11 * step + 10].a[1], 360);
    }
  }
}

// Windmill blades at n = 2: corners truncated toward zero; the lens variants
// put the tangent on x (Int(640 + 300 tan 2) = -15).
TEST(Windmills, BladeCornersAndColours) {
  {
    EffectFixture f;
    RecordingGraphics g;
    Random twin = SystemRandom();
    f.w.angle1 = 1;
    DrawWindMill(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 12u);
    const double lines[3][4] = {{640, 360, 515, 632}, {515, 632, 358, 464}, {358, 464, 640, 360}};
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 4; ++a) EXPECT_EQ(g.ops[k].a[a], lines[k][a]) << k;
    const Color c = systemColour(twin, 100, 255, 100);
    for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, c);
    EXPECT_EQ(f.w.angle1, 2);
  }
  struct Row { Fn fn; double y1; Color c; };
  // Cutting Disc: (55 cos 2 + 75, 155 sin 2 + 255, 255 cos 2 + 255) = (52.1, 395.9, 148.9) at 150
  // Lens: (55 cos 2, 155 sin 2 + 85, 255 sin 2 + 255) = (-22.9, 225.9, 486.9) at 175
  const Row rows[] = {{DrawGravitationalLens, 235, Color::RGB(0, 225, 255, 175)},
                      {DrawGravitationalLens2, 632, Color::RGB(52, 255, 148, 150)}};
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    r.fn(f.w, g, 0);
    EXPECT_EQ(g.ops[0].a[2], -15);
    EXPECT_EQ(g.ops[0].a[3], r.y1);
    EXPECT_EQ(g.ops[0].color, r.c);
  }
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 1;
  DrawCuttingDisc(f.w, g, 0);
  EXPECT_EQ(g.ops[0].color, Color::RGB(52, 255, 148, 150));
  EXPECT_EQ(g.ops[0].a[2], 515);
}

// Wind Mill 2 shows four mills a frame at n, n + 1, n + 2, n + 3, each in its own colour.
TEST(Windmills, WindMill2FourPerFrame) {
  EffectFixture f;
  f.w.angle1 = 1;
  RecordingGraphics g;
  RunFramePasses(f.w, [&](EffectState& w) { DrawWindMill2(w, g, 100 * w.freqValue); });
  EXPECT_EQ(f.w.angle1, 5);
  ASSERT_EQ(g.ops.size(), 48u);
  EXPECT_NE(g.ops[0].color, g.ops[12].color);
}

// The helix: both rows at 360 for c = 0; at c = 10 371 and 348 (truncation
// makes them differ by one from mirror images); 129 discs a row, the last at
// c = 1280 (sin(25.6 pi) = -0.951: 340 and 379).
TEST(RingPolylines, HelixDiscs) {
  EffectFixture f;
  RecordingGraphics g;
  DrawDNAHelix(f.w, g, -7);
  ASSERT_EQ(g.ops.size(), 258u);
  struct Row { size_t index; double c, y; };
  const Row rows[] = {{0, 0, 360}, {129, 0, 360}, {1, 10, 371}, {130, 10, 348}, {128, 1280, 340}, {257, 1280, 379}};
  for (const Row& r : rows) {
    EXPECT_EQ(g.ops[r.index].a[0], r.c) << r.index;
    EXPECT_EQ(g.ops[r.index].a[1], r.y) << r.index;
    EXPECT_EQ(g.ops[r.index].a[2], 20);
  }
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 0, 0, 230));
  EXPECT_EQ(g.ops[129].color, Color::RGB(0, 0, 255, 230));
}

// Radial from a counter of 0: ring 1 starts at angle 1 on radius 25 and its
// first line ends at 2 + 2 pi 2 / 100 (the counter is 2 by then); ring 0 is
// 100 zero-length lines in yellow; the call adds 15 and sets only `channel`.
TEST(RingPolylines, RadialRings) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 0;
  f.w.band = 1;
  DrawRadial(f.w, g);
  ASSERT_EQ(g.ops.size(), 1500u);
  EXPECT_EQ(f.w.angle1, 15);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 1);
  for (int k = 0; k < 100; ++k) {
    EXPECT_EQ(g.ops[k].a[0], 640);
    EXPECT_EQ(g.ops[k].a[2], 640);
  }
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 255, 0, 0));
  EXPECT_EQ(g.ops[1400].color, Color::RGB(255, 115, 0, 0));
  const DrawOp& first = g.ops[100];
  EXPECT_NEAR(first.a[0], 640 + 25 * std::cos(1.0), 1e-12);
  EXPECT_NEAR(first.a[1], 360 + 25 * std::sin(1.0), 1e-12);
  const double h = 2 + 2 * 3.141592653589793 * 2 / 100;
  EXPECT_NEAR(first.a[2], 640 + 25 * std::cos(h), 1e-9);
  EXPECT_NEAR(first.a[3], 360 + 25 * std::sin(h), 1e-9);
}

// Radial 2: one colour per ring from the process-wide generator (50..255, at 230).
TEST(RingPolylines, Radial2RingColours) {
  EffectFixture f;
  RecordingGraphics g;
  Random twin = SystemRandom();
  DrawRadial2(f.w, g);
  ASSERT_EQ(g.ops.size(), 2000u);
  for (int ring = 0; ring < 20; ++ring) {
    const Color c = systemColour(twin, 50, 255, 230);
    EXPECT_EQ(g.ops[ring * 100].color, c);
    EXPECT_EQ(g.ops[ring * 100 + 99].color, c);
  }
}

// A later triangle of each spidron, worked by hand: triangle k lies on radius
// 10 + 2.5 k and starts at k (A1 N + A2). Spidron with N = 10, k = 3: angles
// 210, 220 and 280 degrees on radius 17.5; Spidron 2 with N = 40, k = 2:
// 82, 122 and 123 degrees on radius 15.
TEST(Spidrons, WorkedLaterTriangles) {
  struct Row { const char* name; Fn fn; int64_t before; int k; double P[3][2]; };
  const Row rows[] = {
      {"Spidron N=10", DrawSpidrons, 9, 3,
       {{624.8445554337724, 351.25}, {626.5942222454179, 348.7512168304856}, {643.0388431091712, 342.76586432228635}}},
      {"Spidron 2 N=40", DrawSpidrons2, 39, 2,
       {{642.087596514401, 374.8540210311236}, {632.051211036502, 372.7207214423464},
        {631.8304144747746, 372.58005851918136}}},
      {"Spidron 3 N=40", DrawSpidrons3, 39, 2,
       {{625.2790055763838, 362.87963941837535}, {635.2001482516639, 345.78868678854786},
        {635.7141269740204, 345.62532461565894}}},
      {"Spidron 4 N=40", DrawSpidrons4, 39, 2,
       {{638.7535294227105, 374.94812065444853}, {629.2154402417248, 370.4256064965157},
        {628.1557030183725, 369.2039463824497}}},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = r.before;
    r.fn(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), size_t(3 * (r.before + 1))) << r.name;
    for (int e = 0; e < 3; ++e) {
      const DrawOp& op = g.ops[3 * r.k + e];
      EXPECT_NEAR(op.a[0], r.P[e][0], 1e-9) << r.name << " line " << e;
      EXPECT_NEAR(op.a[1], r.P[e][1], 1e-9) << r.name << " line " << e;
      EXPECT_NEAR(op.a[2], r.P[(e + 1) % 3][0], 1e-9) << r.name << " line " << e;
      EXPECT_NEAR(op.a[3], r.P[(e + 1) % 3][1], 1e-9) << r.name << " line " << e;
    }
  }
  // Spidron 4 at N = 40: (55 cos 40, 155 sin 40 + 85, 255 sin 40 + 255) =
  // (-36.68, 200.49, 445.0) at transparency 100; at N = 6: (52.81, 41.69, 183.75).
  for (auto [before, c] : {std::pair{int64_t(39), Color::RGB(-36, 200, 445, 100)},
                           std::pair{int64_t(5), Color::RGB(52, 41, 183, 100)}}) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = before;
    DrawSpidrons4(f.w, g, 0);
    for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, c) << before;
  }
}

// The string curves at s = 40, step 101 (t = 1 after 100 additions of
// 0.01): B = 40 cos 1 - 8 cos 40 = 26.94760 in all three. String Theory's
// cube form has A = 40 sin^3 1 = 23.83293: its eleven pixels of the step
// at (Int(cx + k A), Int(cy - k B)), k = 10 down to 1, in the step's colour,
// which no later step paints over. The sine form of String Theory 2 and 3
// has A = 40 sin 1 - 8 sin 40 = 27.69793. The ovals of scale 10, 5 and 1
// are 10 by 10 with their corners at (cx + k A, cy - k B); the segments of
// String Theory 3 end at the scale-1 height: (cx + 10 A + 5, cy - B + 5),
// then (cx + k A - i, cy - B - i) for copy i of scale k = 10 - i.
TEST(HeartCurves, StringCurvesMidSweepStep) {
  {
    EffectFixture f;
    const Color c = stringTheoryColours(f, 39)[100];
    const int64_t copies[10][2] = {{878, 90},  {854, 117}, {830, 144}, {806, 171}, {782, 198},
                                   {759, 225}, {735, 252}, {711, 279}, {687, 306}, {663, 333}};
    for (const auto& [x, y] : copies) EXPECT_EQ(f.w.surf->Pixel(x, y), c) << x << "," << y;
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    Random twin = SystemRandom();
    f.w.angle1 = 39;
    DrawStringTheory2(f.w, g, 0);
    ASSERT_EQ(f.w.angle1, 40);
    ASSERT_EQ(g.ops.size(), 6919u);
    const double ovals[3][4] = {{916.979341085, 90.524032721, 10, 10},
                                {778.489670542, 225.262016360, 10, 10},
                                {667.697934108, 333.052403272, 10, 10}};
    const size_t at[3] = {1100, 1105, 1109};
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(g.ops[at[k]].kind, DrawOp::FillOval);
      for (int a = 0; a < 4; ++a) EXPECT_NEAR(g.ops[at[k]].a[a], ovals[k][a], 1e-6) << k << "," << a;
    }
    Color c;
    for (int step = 0; step <= 100; ++step) c = systemColour(twin, 1, 255, 150);
    EXPECT_EQ(g.ops[1100].color, c);
    EXPECT_EQ(g.ops[1110].color, c);
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 39;
    DrawStringTheory3(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 6919u);
    const double lines[4][4] = {{916.979341085, 90.524032721, 921.979341085, 338.052403272},
                                {778.489670542, 225.262016360, 773.489670542, 328.052403272},
                                {667.697934108, 333.052403272, 658.697934108, 324.052403272},
                                {640, 360, 630, 323.052403272}};
    const size_t at[4] = {1100, 1105, 1109, 1110};
    for (int k = 0; k < 4; ++k)
      for (int a = 0; a < 4; ++a) EXPECT_NEAR(g.ops[at[k]].a[a], lines[k][a], 1e-6) << k << "," << a;
  }
}

// The third blade (i = 2) at a counter far into a frame, both corners, and
// the counter colours where every channel is inside 0..255: Cutting Disc and
// Lens 2 at n = 1003 (55 cos + 75, 155 sin + 255, 255 cos + 255) =
// (37.96, 140.42, 83.27); Lens at n = 1005 (55 cos, 155 sin + 85, 255 sin +
// 255) = (52.38, 37.77, 177.30).
TEST(Windmills, ThirdBladeAtALateCounter) {
  struct Row { const char* name; Fn fn; int64_t n; double p1[2], p2[2]; Color c; bool counter; };
  const Row rows[] = {
      {"Wind Mill", DrawWindMill, 1003, {842, 581}, {626, 659}, Color(), false},
      {"Cutting Disc", DrawCuttingDisc, 1003, {842, 581}, {626, 659}, Color::RGB(37, 140, 83, 150), true},
      {"Gravitational Lens", DrawGravitationalLens, 1005, {544, 74}, {794, 93}, Color::RGB(52, 37, 177, 175), true},
      {"Gravitational Lens 2", DrawGravitationalLens2, 1003, {969, 581}, {-5800, 659}, Color::RGB(37, 140, 83, 150),
       true},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = r.n - 1;
    r.fn(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 12u) << r.name;
    const double want[3][4] = {{640, 360, r.p1[0], r.p1[1]}, {r.p1[0], r.p1[1], r.p2[0], r.p2[1]},
                               {r.p2[0], r.p2[1], 640, 360}};
    for (int k = 0; k < 3; ++k)
      for (int a = 0; a < 4; ++a) EXPECT_EQ(g.ops[6 + k].a[a], want[k][a]) << r.name << " line " << k;
    if (r.counter) {
      for (const DrawOp& op : g.ops) EXPECT_EQ(op.color, r.c) << r.name;
    }
  }
}

// The heart at s = 10, step 101 (t = 1 after 100 additions of 0.01): A = 10
// sin^3 1 = 5.95823, B = 10 cos 1 - 5 cos 2 - 2 cos 3 - cos 4 = 10.11739.
// Heart 2 joins the corner and then the centre to (cx + 16 A, cy - 16 B);
// Heart plots the same point and its copies at every scale in red.
TEST(HeartCurves, HeartMidSweepStep) {
  const double px = 735.3317178545531, py = 198.12182631229422;
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 9;
    DrawHeart2(f.w, g, 0);
    ASSERT_EQ(f.w.angle1, 10);
    const double corner[4] = {0, 0, px, py}, centre[4] = {640, 360, px, py};
    for (int a = 0; a < 4; ++a) {
      EXPECT_NEAR(g.ops[200].a[a], corner[a], 1e-9) << a;
      EXPECT_NEAR(g.ops[201].a[a], centre[a], 1e-9) << a;
    }
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 9;
    f.clearFrame();
    DrawHeart(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 629u);
    for (int a = 0; a < 4; ++a) EXPECT_NEAR(g.ops[100].a[a], (a < 2 ? 0 : a == 2 ? px : py), 1e-9) << a;
    // Every copy of the step, scale 16 down to 1: (Int(k A + cx), Int(cy -
    // k B)); no other step or scale reaches these pixels.
    const int64_t copies[16][2] = {{735, 198}, {729, 208}, {723, 218}, {717, 228}, {711, 238}, {705, 248},
                                   {699, 258}, {693, 268}, {687, 279}, {681, 289}, {675, 299}, {669, 309},
                                   {663, 319}, {657, 329}, {651, 339}, {645, 349}};
    for (const auto& [x, y] : copies)
      EXPECT_EQ(f.w.surf->Pixel(x, y), Color::RGB(255, 0, 0, 0)) << x << "," << y;
  }
}
