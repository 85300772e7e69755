// The bouncing point and the hologram Lissajous figures: where the point
// moves and turns, what one call draws and in which colours, and the
// counters the holograms and pixel waves keep.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "effects/common/ColourRules.h"
#include "effects/common/RandomCMY.h"
#include "effects/ripples/Ripples.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<DrawOp> opsOf(const RecordingGraphics& g, DrawOp::Kind k) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : g.ops)
    if (op.kind == k) out.push_back(op);
  return out;
}

Color pixelAt(EffectFixture& f, int64_t x, int64_t y) { return f.w.surf->Pixel(x, y); }
// A plotted pixel keeps the colour's channels and is opaque.
Color opaque(Color c) { return Color{c.r, c.g, c.b, 0}; }

}  // namespace

// One frame from the centre with both directions +1: Bouncer steps by 1,
// Bouncer 2 by 0.2 and 0.8 (and leaves those speeds behind).
TEST(Bouncers, OneFrameFromTheCentre) {
  {
    EffectFixture f;
    RunFramePasses(f.w, [](EffectState& w) { DrawBouncer(w, *w.gfx, 100 * w.freqValue); });
    EXPECT_EQ(f.w.xpos, 768);
    EXPECT_EQ(f.w.ypos, 488);
  }
  {
    EffectFixture f;
    RunFramePasses(f.w, [](EffectState& w) { DrawBouncer2(w, *w.gfx, 100 * w.freqValue); });
    EXPECT_NEAR(f.w.xpos, 665.6, 1e-9);
    EXPECT_NEAR(f.w.ypos, 462.4, 1e-9);
    EXPECT_EQ(f.w.xspeed, 0.2);
    EXPECT_EQ(f.w.yspeed, 0.8);
  }
}

// The bounds are strict and tested on the moved point: exactly on a bound
// keeps the direction, one step beyond turns it.
TEST(Bouncers, TurningAtTheBounds) {
  struct Row { double x0, y0; int64_t dx, dy; int64_t xdirAfter, ydirAfter; };
  const Row rows[] = {
      {1219, 300, 1, 1, 1, 1},    // moves to 1220: 1220 + 60 = W, no turn
      {1220, 300, 1, 1, -1, 1},   // 1221 + 60 > W
      {2, 300, -1, 1, -1, 1},     // moves to 1 = the bound, no turn
      {1, 300, -1, 1, 1, 1},      // moves to 0 < 1: x turns
      {600, 659, 1, 1, 1, 1},     // 660 = H - 60, no turn
      {600, 660, 1, 1, 1, -1},    // 661 > 660
      {600, 1, 1, -1, 1, 1},      // moves to 0 < 1: y turns
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.xpos = r.x0;
    f.w.ypos = r.y0;
    f.w.xdirection = r.dx;
    f.w.ydirection = r.dy;
    DrawBouncer(f.w, g, 0);
    EXPECT_EQ(f.w.xpos, r.x0 + double(r.dx)) << r.x0 << "," << r.y0;
    EXPECT_EQ(f.w.ypos, r.y0 + double(r.dy)) << r.x0 << "," << r.y0;
    EXPECT_EQ(f.w.xdirection, r.xdirAfter) << r.x0 << "," << r.y0;
    EXPECT_EQ(f.w.ydirection, r.ydirAfter) << r.x0 << "," << r.y0;
  }
}

// Each extreme position is drawn once, and the point never gets clamped.
TEST(Bouncers, StrictBoundsTurnAtTheExpectedPositions) {
  struct Row { double x0; int64_t dir; double turnAt; int64_t dirAfter; };
  const Row rows[] = {{1219, 1, 1220, 1}, {1220, 1, 1221, -1}, {2, -1, 1, -1}, {1, -1, 0, 1}};
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.xpos = r.x0;
    f.w.ypos = 300;
    f.w.xdirection = r.dir;
    DrawBouncer(f.w, g, 0);
    EXPECT_EQ(f.w.xpos, r.turnAt) << r.x0;
    EXPECT_EQ(f.w.xdirection, r.dirAfter) << r.x0;
    // The ball is drawn where the point moved, even beyond the bound.
    EXPECT_EQ(opsOf(g, DrawOp::DrawOval)[0].a[0], r.turnAt);
  }
  for (double y0 : {660.0, 1.0}) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.ypos = y0;
    f.w.ydirection = y0 > 1 ? 1 : -1;
    DrawBouncer(f.w, g, 0);
    EXPECT_EQ(f.w.ydirection, y0 > 1 ? -1 : 1) << y0;
  }
}

// A point left beyond the bound by another effect turns on every call and
// stays beyond, moving to and fro by one step.
TEST(Bouncers, PointBeyondTheBoundOscillates) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.xpos = 1250;
  std::vector<double> xs;
  for (int k = 0; k < 4; ++k) {
    DrawBouncer(f.w, g, 0);
    xs.push_back(f.w.xpos);
  }
  EXPECT_EQ(xs, (std::vector<double>{1251, 1250, 1251, 1250}));
  EXPECT_EQ(f.w.ypos, 364);
}

// Bouncer after an effect change: the ball takes the colour of angle1 on
// entry, (255 sin a + 255, 255 cos a + 255, 100 + 100 cos a) at 55; with a = 2
// that is (486, 148.9, 58.4); the tether comes from the top centre in a
// random colour from `Randy`.
TEST(Bouncers, BouncerDrawsBallAndTether) {
  EffectFixture f;
  RecordingGraphics g;
  EffectState twin;
  twin.Randy = f.w.Randy;
  f.w.angle1 = 2;
  DrawBouncer(f.w, g, 0);
  EXPECT_EQ(f.w.angle1, 3);
  ASSERT_EQ(g.ops.size(), 2u);
  EXPECT_EQ(g.ops[0].kind, DrawOp::DrawOval);
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 148, 58, 55));
  const double oval[4] = {641, 361, 60, 60};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g.ops[0].a[k], oval[k]);
  EXPECT_EQ(g.ops[1].kind, DrawOp::DrawLine);
  EXPECT_EQ(g.ops[1].color, randomRGB(twin, 0, 255, 250));
  const double line[4] = {640, 5, 641, 361};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(g.ops[1].a[k], line[k]);
}

// Bouncer 2: a white tether from the bottom centre, then an outlined and a
// filled ball in white at 239.
TEST(Bouncers, Bouncer2DrawsTetherThenBall) {
  EffectFixture f;
  RecordingGraphics g;
  DrawBouncer2(f.w, g, 0);
  ASSERT_EQ(g.ops.size(), 3u);
  EXPECT_EQ(g.ops[0].kind, DrawOp::DrawLine);
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 255, 255, 253));
  EXPECT_EQ(g.ops[0].a[0], 640);
  EXPECT_EQ(g.ops[0].a[1], 715);
  EXPECT_NEAR(g.ops[0].a[2], 640.2, 1e-12);
  EXPECT_NEAR(g.ops[0].a[3], 360.8, 1e-12);
  EXPECT_EQ(g.ops[1].kind, DrawOp::DrawOval);
  EXPECT_EQ(g.ops[2].kind, DrawOp::FillOval);
  EXPECT_EQ(g.ops[2].color, Color::RGB(255, 255, 255, 239));
}

// The ghost orbs step by the speed factors: 0.8 and 0.5 before Bouncer 2 has
// run, 0.2 and 0.8 after.
TEST(Bouncers, GhostOrbsUseTheSpeeds) {
  EffectFixture f;
  RecordingGraphics g;
  DrawGhostOrbs(f.w, g, 0);
  EXPECT_NEAR(f.w.xpos, 640.8, 1e-12);
  EXPECT_NEAR(f.w.ypos, 360.5, 1e-12);
  DrawBouncer2(f.w, g, 0);
  const double x0 = f.w.xpos, y0 = f.w.ypos;
  DrawGhostOrbs1(f.w, g, 0);
  EXPECT_NEAR(f.w.xpos - x0, 0.2, 1e-9);
  EXPECT_NEAR(f.w.ypos - y0, 0.8, 1e-9);
  // The orb sits at the centre moved by the tangents of the point.
  g.clear();
  f.w.xpos = 0.5;
  f.w.ypos = 10;
  f.w.xdirection = 1;
  DrawGhostOrbs(f.w, g, 0);
  EXPECT_NEAR(g.ops[0].a[0], 640 + std::tan(0.7), 1e-12);
  EXPECT_NEAR(g.ops[0].a[1], 360 + std::tan(10.8), 1e-12);
  EXPECT_EQ(g.ops[0].color, Color::RGB(255, 255, 255, 245));
}

// The black hole: a ring whose corner falls within 4 of the centre.
TEST(Bouncers, BlackHoleRingNearTheCentre) {
  EffectFixture f;
  for (int k = 0; k < 50; ++k) {
    RecordingGraphics g;
    const double x0 = f.w.xpos;
    DrawTheBlackHole(f.w, g, 0);
    EXPECT_EQ(f.w.xpos, x0);
    const auto rings = opsOf(g, DrawOp::DrawOval);
    ASSERT_EQ(rings.size(), 1u);
    EXPECT_GE(rings[0].a[0], 636);
    EXPECT_LE(rings[0].a[0], 644);
    EXPECT_GE(rings[0].a[1], 356);
    EXPECT_LE(rings[0].a[1], 364);
    EXPECT_EQ(rings[0].a[2], 120);
  }
}

// Hologram from the opening counter: the first point takes its x from the
// height (H / 1.7 + 50 cos(phi angle)) and is tethered to the top centre;
// the second uses the counter already advanced by 10.
TEST(Holograms, HologramPointsAndTethers) {
  EffectFixture f;
  RecordingGraphics g;
  EffectState twin;
  twin.Randy = f.w.Randy;
  f.w.angle1 = 1;
  DrawHologram(f.w, g);
  EXPECT_EQ(f.w.angle1, 11);
  ASSERT_EQ(g.ops.size(), 4u);
  const double expect[4][4] = {{473, 360, 20, 20}, {473, 360, 640, 2}, {864, 459, 20, 20}, {864, 459, 640, 710}};
  const double transparency[4] = {145, 250, 145, 250};
  for (int k = 0; k < 4; ++k) {
    for (int a = 0; a < 4; ++a) EXPECT_EQ(g.ops[k].a[a], expect[k][a]) << k << "," << a;
    EXPECT_EQ(g.ops[k].color, randomCMY(twin, transparency[k])) << k;
  }
}

// Hologram 2 near the tangent's pole: at 91 degrees every point lies far
// below the picture (no pixel, no tether); at 81 point 1 lies at row 44 and
// its tether runs from (640, 710).
TEST(Holograms, Hologram2TetherOnlyForPointsNotBelowTheAnchors) {
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 91;
    const int64_t lit = f.litPixels();
    DrawHologram2(f.w, g, 0);
    EXPECT_EQ(g.ops.size(), 0u);
    EXPECT_EQ(f.litPixels(), lit);
    EXPECT_EQ(f.w.angle1, 101);
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    EffectState twin;
    twin.Randy = f.w.Randy;
    f.w.angle1 = 81;
    DrawHologram2(f.w, g, 0);
    ASSERT_EQ(g.ops.size(), 3u);
    const Color c1 = randomCMY(twin, 100);
    const Color c2 = randomCMY(twin, 251);
    EXPECT_EQ(pixelAt(f, 677, 44), opaque(c1));
    const double line[4] = {640, 710, 677, 44};
    for (int a = 0; a < 4; ++a) EXPECT_EQ(g.ops[0].a[a], line[a]);
    EXPECT_EQ(g.ops[0].color, c2);
    // Point 2 is plotted in the first tether's colour, at (437, 139).
    EXPECT_EQ(g.ops[1].a[2], 437);
    EXPECT_EQ(g.ops[1].a[3], 139);
    EXPECT_EQ(g.ops[2].a[0], 880);
    EXPECT_EQ(g.ops[2].a[2], 917);
  }
}

// A tether is drawn for a point exactly on the row H - 10 and not one row
// lower: with the counter at 0 every row is Int(H / 2).
TEST(Holograms, TetherRowBoundary) {
  struct Row { double H; size_t lines; };
  for (const Row r : {Row{20, 3}, Row{19, 3}, Row{18, 0}}) {
    EffectFixture f;
    RecordingGraphics g(1280, r.H);
    f.w.angle1 = 0;
    DrawHologram2(f.w, g, 0);
    EXPECT_EQ(g.count(DrawOp::DrawLine), r.lines) << r.H;
  }
}

// Hologram 3 after an effect change: point 1 at row 749 (no tether), points 2
// and 3 at row 679 (tethered); as the start effect (counter 0) the logarithm
// is minus infinity and all three tethers reach far above the picture.
TEST(Holograms, Hologram3Rows) {
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawHologram3(f.w, g);
    ASSERT_EQ(g.ops.size(), 2u);
    EXPECT_EQ(g.ops[0].a[3], 679);
    EXPECT_EQ(g.ops[1].a[3], 679);
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 0;
    DrawHologram3(f.w, g);
    ASSERT_EQ(g.ops.size(), 3u);
    for (const DrawOp& op : g.ops) EXPECT_LT(op.a[3], -1e18);
  }
}

// Pixel Waves plots nine rows in one column; Pixizzlers four points in two
// columns mirrored about the centre line. Worked for the counter 11.
TEST(Holograms, PixelWavesAndPixizzlersPlots) {
  {
    EffectFixture f;
    f.w.angle2 = 11;
    const int64_t before = f.litPixels();
    EffectState twin;
    twin.Randy = f.w.Randy;
    DrawWaves(f.w, *f.w.gfx, 0);
    const Color c = randomCMY(twin, 1);
    for (int64_t y : {408, 288, 123, 173, 223, 348, 473, 548, 623})
      EXPECT_EQ(pixelAt(f, 644, y), opaque(c)) << y;
    EXPECT_EQ(f.litPixels() - before, c == Color::RGB(0, 0, 0) ? 0 : 9);
    EXPECT_EQ(f.w.angle2, 21);
  }
  {
    EffectFixture f(7);
    f.w.angle2 = 11;
    EffectState twin;
    twin.Randy = f.w.Randy;
    DrawPixizzlers(f.w, *f.w.gfx);
    const Color c = randomCMY(twin, 0);
    struct P { int64_t x, y; };
    for (const P p : {P{644, 199}, P{635, 349}, P{644, 499}, P{635, 649}})
      EXPECT_EQ(pixelAt(f, p.x, p.y), opaque(c)) << p.x << "," << p.y;
  }
}

// The ping-pong counter of the pixel waves: 200001 is drawn in two calls,
// 1 in only one.
TEST(Holograms, PingPongByTen) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle2 = 199981;
  std::vector<int64_t> seen;
  for (int k = 0; k < 5; ++k) {
    seen.push_back(f.w.angle2);
    DrawWaves(f.w, g, 0);
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{199981, 199991, 200001, 200001, 199991}));
  f.w.angle2 = 21;
  f.w.reverse = true;
  seen.clear();
  for (int k = 0; k < 5; ++k) {
    seen.push_back(f.w.angle2);
    DrawPixizzlers(f.w, g);
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{21, 11, 1, 11, 21}));
}

// DrawWaves2 plots at rows above the picture for half of its cosine cycle:
// those plots change nothing.
TEST(Holograms, Waves2AboveThePicture) {
  EffectFixture f;
  // phi angle of 20000: cos(179.8 rad) < 0 gives a negative row.
  f.w.angle1 = 20000;
  ASSERT_LT(std::cos(20000 * 1.618033988749895 / 180), 0);
  const int64_t before = f.litPixels();
  DrawWaves2(f.w, *f.w.gfx, 0);
  EXPECT_EQ(f.litPixels(), before);
  EXPECT_EQ(f.w.angle1, 20010);
}

namespace {

// Red, green and blue of a colour; a stored pixel is compared by these alone.
std::tuple<int, int, int> rgbOf(Color c) { return {c.Red(), c.Green(), c.Blue()}; }

}  // namespace

// The tethered points at a counter far into the run, 5001: the phi angle
// 5001 phi / 180 = 44.95438 rad, the pi angle 5001 degrees. Hologram 2:
// rows Int(360 - 50 tan 5001 deg) = 400 and Int(360 - 35 tan) = 388;
// Hologram 3: Int(514.29 - 50 Log 44.954) = 324 and Int(514.29 - 35 Log) =
// 381; columns Int(640 + 50 cos 44.954) = 668, 428 and 908. Every point is
// plotted in the colour the step before left (red, green and blue compared:
// the stored pixel's transparency is the layer's business) and tethered
// from its anchor.
TEST(Holograms, TetheredPointsAtALateCounter) {
  struct Row { const char* name; bool log; int64_t y1, y23; };
  for (const Row& r : {Row{"Hologram 2", false, 400, 388}, Row{"Hologram 3", true, 324, 381}}) {
    EffectFixture f;
    RecordingGraphics g;
    EffectState twin;
    twin.Randy = f.w.Randy;
    f.w.angle1 = 5001;
    if (r.log) DrawHologram3(f.w, g);
    else DrawHologram2(f.w, g, 0);
    EXPECT_EQ(f.w.angle1, 5011) << r.name;
    ASSERT_EQ(g.ops.size(), 3u) << r.name;
    const Color c1 = randomCMY(twin, 100), c2 = randomCMY(twin, 251), c3 = randomCMY(twin, 251),
                c4 = randomCMY(twin, 251);
    const double lines[3][4] = {{640, 710, 668, double(r.y1)}, {400, 710, 428, double(r.y23)}, {880, 710, 908, double(r.y23)}};
    const Color tether[3] = {c2, c3, c4};
    for (int k = 0; k < 3; ++k) {
      for (int a = 0; a < 4; ++a) EXPECT_EQ(g.ops[k].a[a], lines[k][a]) << r.name << " tether " << k;
      EXPECT_EQ(g.ops[k].color, tether[k]) << r.name << " tether " << k;
    }
    EXPECT_EQ(rgbOf(pixelAt(f, 668, r.y1)), rgbOf(c1)) << r.name;
    EXPECT_EQ(rgbOf(pixelAt(f, 428, r.y23)), rgbOf(c2)) << r.name;
    EXPECT_EQ(rgbOf(pixelAt(f, 908, r.y23)), rgbOf(c3)) << r.name;
  }
}

// The pixel waves at counters far into the run, 5001 and 199991 (near the
// sweep's top): one column Int(640 + 50 tan(c phi / 180)), 713 and 685, and
// the nine rows b + 50 cos(c 3.302775638 / 180), b - 39.62 and b + 48.95;
// Pixizzlers at Int(640 + 50 tan) and its mirror, 150 rows apart, with the
// rows b + 50 cos(c 1.324717957244746 / 180).
TEST(Holograms, PixelWavesAtLateCounters) {
  struct P { int64_t x, y; };
  struct Row { int64_t c; int64_t column; int64_t waveRows[9]; P pixizz[4]; };
  const Row rows[] = {
      {5001, 713, {320, 200, 35, 85, 135, 260, 385, 460, 535}, {{713, 181}, {566, 331}, {713, 481}, {566, 631}}},
      {199991, 685, {408, 288, 123, 173, 223, 348, 473, 548, 623}, {{685, 149}, {594, 299}, {685, 449}, {594, 599}}},
  };
  for (const Row& r : rows) {
    {
      EffectFixture f;
      f.w.angle2 = r.c;
      EffectState twin;
      twin.Randy = f.w.Randy;
      DrawWaves(f.w, *f.w.gfx, 0);
      const Color c = randomCMY(twin, 1);
      for (int64_t y : r.waveRows) EXPECT_EQ(rgbOf(pixelAt(f, r.column, y)), rgbOf(c)) << r.c << " row " << y;
    }
    {
      EffectFixture f(9);
      f.w.angle2 = r.c;
      EffectState twin;
      twin.Randy = f.w.Randy;
      DrawPixizzlers(f.w, *f.w.gfx);
      const Color c = randomCMY(twin, 0);
      ASSERT_NE(rgbOf(c), rgbOf(Color::RGB(0, 0, 0)));
      for (const P p : r.pixizz) EXPECT_EQ(rgbOf(pixelAt(f, p.x, p.y)), rgbOf(c)) << r.c << " " << p.x << "," << p.y;
    }
  }
}
