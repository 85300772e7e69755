// Cross spiral members and golden orbit trails: worked dots and figures, the
// colours per call and per step, the sweeps' turning sequences and Gate's
// wrap.
#include <gtest/gtest.h>

#include "effects/common/ColourRules.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {
using NoX = void (*)(EffectState&, Graphics&);
}

// Swirling Blades at x = 1.5: one step, the quarter-turn quartet around the
// centre; x = 30 throws the Tan dots far out (h = 9.55, near 3pi).
TEST(CrossSpiralMembers, SwirlingBladesDots) {
  PixelFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  const Color colour = randomCMY(twin, 150);
  f.w.angle1 = 7;
  DrawSwirlingBlades(f.w, f.rec, 1.5);
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval), (std::vector<Corner>{{639, 360}, {640, 359}, {640, 360}, {639, 359}}));
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_EQ(op.color, colour);
    EXPECT_EQ(op.a[2], 4);
  }
  EXPECT_EQ(f.w.angle1, 8);

  PixelFixture g;
  DrawSwirlingBlades(g.w, g.rec, 30);
  ASSERT_EQ(g.rec.ops.size(), 120u);
  EXPECT_EQ(corners(g.rec, DrawOp::FillOval)[0], (Corner{-245, 395}));
  EXPECT_EQ(corners(g.rec, DrawOp::FillOval)[3], (Corner{604, -525}));

  // Below 1: no dot, but the colour is drawn and set and angle1 moves.
  PixelFixture h;
  EffectState twin2;
  twin2.Randy = h.w.Randy;
  const Color second = randomCMY(twin2, 150);
  DrawSwirlingBlades(h.w, h.rec, 0.9);
  EXPECT_TRUE(h.rec.ops.empty());
  EXPECT_EQ(h.rec.DrawingColor, second);
  EXPECT_EQ(h.w.angle1, 1);
}

// Pathways at x = 4.5: steps s = 4.5, 3.5, 2.5, 1.5 with colours from the
// step counter n = 1..4 (only n = 4 leaves every channel unclamped: red
// 52, green and blue 88) and the sextet of the running sum.
TEST(CrossSpiralMembers, PathwaysStepsAndColours) {
  PixelFixture f;
  DrawPathways(f.w, f.rec, 4.5);
  ASSERT_EQ(f.rec.ops.size(), 24u);
  const auto dots = corners(f.rec, DrawOp::FillOval);
  EXPECT_EQ(std::vector<Corner>(dots.begin(), dots.begin() + 6),
            (std::vector<Corner>{{624, 348}, {655, 348}, {651, 375}, {628, 375}, {651, 344}, {628, 344}}));
  EXPECT_EQ(std::vector<Corner>(dots.begin() + 18, dots.end()),
            (std::vector<Corner>{{615, 387}, {664, 387}, {612, 384}, {667, 384}, {612, 335}, {667, 335}}));
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(255, 255, 255, 230));
  EXPECT_EQ(f.rec.ops[6].color, Color::RGB(255, 148, 148, 230));
  EXPECT_EQ(f.rec.ops[12].color, Color::RGB(255, 2, 2, 230));
  EXPECT_EQ(f.rec.ops[18].color, Color::RGB(52, 88, 88, 230));
  EXPECT_EQ(f.rec.ops[23].a[2], 10);

  // Below 1 the context's colour stays as it was.
  PixelFixture g;
  g.rec.DrawingColor = Color::RGB(9, 8, 7);
  DrawPathways(g.w, g.rec, 0.5);
  EXPECT_TRUE(g.rec.ops.empty());
  EXPECT_EQ(g.rec.DrawingColor, Color::RGB(9, 8, 7));
}

// Golden frames at a = 4: top left at (300, 175) + (F, G)(4) * 157.23,
// half the picture in size, colour (62, 88, 88) at transparency 200; the
// TransMorphers take the counter as their corner size.
TEST(GoldenOrbits, GoldenFrames) {
  struct Case {
    const char* name;
    NoX fn;
    DrawOp::Kind kind;
    double left, top, corner;
  } cases[] = {{"Donut", DrawDonut, DrawOp::DrawOval, 197, 56, 0},
               {"Cube-ish", DrawCubeish, DrawOp::DrawRoundRectangle, 197, 56, 157.23027555148465},
               {"Cube-ish 2", DrawCubeish2, DrawOp::DrawRoundRectangle, 197, 56, 314.4605511029693},
               {"TransMorpher", DrawTransMorpher, DrawOp::DrawRoundRectangle, 197, 56, 4},
               {"Transmorpher 2", DrawTransMorpher2, DrawOp::DrawRoundRectangle, 482, 56, 4},
               {"Transmorpher 3", DrawTransMorpher3, DrawOp::DrawRoundRectangle, 197, 72, 4}};
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = 4;
    c.fn(f.w, f.rec);
    ASSERT_EQ(f.rec.ops.size(), 1u) << c.name;
    const DrawOp& op = f.rec.ops[0];
    EXPECT_EQ(op.kind, c.kind) << c.name;
    EXPECT_EQ(op.a[0], c.left) << c.name;
    EXPECT_EQ(op.a[1], c.top) << c.name;
    EXPECT_EQ(op.a[2], 640) << c.name;
    EXPECT_EQ(op.a[3], 360) << c.name;
    if (c.kind == DrawOp::DrawRoundRectangle) {
      EXPECT_NEAR(op.a[4], c.corner, 1e-9) << c.name;
      EXPECT_NEAR(op.a[5], c.corner, 1e-9) << c.name;
    }
    EXPECT_EQ(op.color, Color::RGB(62, 88, 88, 200)) << c.name;
    EXPECT_EQ(f.w.angle1, 5) << c.name;
  }
  // Corners follow the counter below zero too.
  PixelFixture f;
  f.w.angle1 = -4321;
  DrawTransMorpher(f.w, f.rec);
  EXPECT_EQ(f.rec.ops[0].a[4], -4321);
}

// Turning sequences, tested for equality: 4999, 5000, 5000, 4999 rising,
// -4999, -5000, -4999 falling; Ferris 29999, 30000, 30000, 29999 and 2, 1,
// 2; Transmorpher 2 turns at 7000.
TEST(GoldenOrbits, SweepTurns) {
  struct Case {
    const char* name;
    NoX fn;
    int64_t start;
    bool reverse;
    std::vector<int64_t> drawn;
  } cases[] = {
      {"Donut rising", DrawDonut, 4999, false, {4999, 5000, 5000, 4999}},
      {"Cube-ish falling", DrawCubeish, -4999, true, {-4999, -5000, -4999}},
      {"Transmorpher 2 rising", DrawTransMorpher2, 6999, false, {6999, 7000, 7000, 6999}},
      {"Transmorpher 2 falling", DrawTransMorpher2, -6999, true, {-6999, -7000, -6999}},
      {"Ferris rising", DrawFerris3, 29999, false, {29999, 30000, 30000, 29999}},
      {"Ferris falling", DrawFerris3, 2, true, {2, 1, 2}},
      // Equality only: from below the low value a falling Ferris runs on down.
      {"Ferris below", DrawFerris3, 0, true, {0, -1, -2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(countersDrawn(c.fn, c.start, c.reverse, c.drawn.size()), c.drawn) << c.name;
}

// Centre orbits after an effect change draw at a = 2; Infinity's corner is
// not truncated and its channels (255 Tan 2 + 255 = -302) clamp to black.
TEST(GoldenOrbits, CentreOrbits) {
  struct Case {
    const char* name;
    NoX fn;
    DrawOp::Kind kind;
    double left, top, side;
    Color colour;
  } cases[] = {
      {"Planet Mango", DrawPlanetMango, DrawOp::FillOval, 505, 42, 350, Color::RGB(255, 148, 58, 240)},
      {"White Dwarf", DrawWhiteDwarf, DrawOp::FillOval, 505, 17, 400, Color::RGB(255, 255, 255, 250)},
      {"Event Horizon", DrawEventHorion, DrawOp::DrawOval, 505, 17, 400, Color::RGB(255, 255, 255, 250)},
      {"Sunflower", DrawSunFlower, DrawOp::FillOval, 605, 117, 200, Color::RGB(255, 255, 0, 250)},
      {"Planet Fire and Ice", DrawPlanetIceNFire, DrawOp::FillOval, 505, 17, 400, Color::RGB(255, 148, 148, 240)},
      {"Infinity", Drawinfinity, DrawOp::DrawRoundRectangle, 605.4308817801858, 117.03091502194212, 200,
       Color::RGB(0, 0, 0, 225)},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = 1;
    c.fn(f.w, f.rec);
    ASSERT_EQ(f.rec.ops.size(), 1u) << c.name;
    const DrawOp& op = f.rec.ops[0];
    EXPECT_EQ(op.kind, c.kind) << c.name;
    EXPECT_NEAR(op.a[0], c.left, 1e-9) << c.name;
    EXPECT_NEAR(op.a[1], c.top, 1e-9) << c.name;
    EXPECT_EQ(op.a[2], c.side) << c.name;
    EXPECT_EQ(op.a[3], c.side) << c.name;
    EXPECT_EQ(op.color, c.colour) << c.name;
    EXPECT_EQ(f.w.angle1, 2) << c.name;
  }
  // D-Pad and Gumball take their colours from the window's generator.
  PixelFixture f;
  f.w.MasterColor = Color::RGB(200, 150, 100);
  EffectState twin;
  twin.MasterColor = f.w.MasterColor;
  twin.Randy = f.w.Randy;
  const Color pad = masterColourJitter(twin, -255, 255, 230);
  const Color gum = randomRGB(twin, 1, 255, 240);
  DrawDPad(f.w, f.rec);
  DrawPlanetGumball(f.w, f.rec);
  ASSERT_EQ(f.rec.ops.size(), 2u);
  EXPECT_EQ(f.rec.ops[0].color, pad);
  EXPECT_EQ(f.rec.ops[0].kind, DrawOp::DrawRoundRectangle);
  EXPECT_EQ(f.rec.ops[0].a[4], 50);
  EXPECT_EQ(f.rec.ops[1].color, gum);
}

// Ferris Wheel 3 at a = 4: three pixels on circles of 314.46, 78.62 and
// 23.58 in the counter colour at transparency 55, the spoke line from the
// first to the centre at transparency 235.
TEST(GoldenOrbits, FerrisWheel) {
  PixelFixture f;
  f.w.angle1 = 4;
  DrawFerris3(f.w, f.rec);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& line = f.rec.ops[0];
  EXPECT_EQ(line.kind, DrawOp::DrawLine);
  EXPECT_EQ((std::vector<double>{line.a[0], line.a[1], line.a[2], line.a[3]}),
            (std::vector<double>{434, 122, 640, 360}));
  EXPECT_EQ(line.color, Color::RGB(62, 88, 88, 235));
  const uint32_t pixel = rawOf(Color::RGB(62, 88, 88, 55));
  for (Point p : std::vector<Point>{{588, 300}, {624, 342}}) {
    ASSERT_TRUE(f.written().count(p)) << p;
    EXPECT_EQ(f.written().at(p), pixel) << p;
  }
}

// Gate: a = 1 after an effect change gives r = 55.92 and the disc at
// (409, 112); the call after a = 2500 wraps to 1. Colours at the level's
// ends: white for x <= -15, (75, 5, -745 -> 0) for x >= 115; every disc
// under the drop shadow, removed afterwards.
TEST(GoldenOrbits, GateWrapColourAndShadow) {
  PixelFixture f;
  f.w.angle1 = 0;
  DrawGate(f.w, f.rec, -20);
  f.w.angle1 = 2499;
  DrawGate(f.w, f.rec, 200);
  DrawGate(f.w, f.rec, 200);
  EXPECT_EQ(f.w.angle1, 1);
  ASSERT_EQ(f.rec.ops.size(), 3u);
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval), (std::vector<Corner>{{409, 112}, {1346, -615}, {409, 112}}));
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(255, 255, 255, 200));
  EXPECT_EQ(f.rec.ops[1].color, Color::RGB(75, 5, 0, 200));
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_TRUE(op.shadowed);
    EXPECT_EQ(op.shadow.OffsetX, 10);
    EXPECT_EQ(op.shadow.BlurAmount, 3);
    EXPECT_EQ(op.a[2], 400);
  }
  EXPECT_FALSE(f.rec.ShadowBrush.has_value());
}

// a = 1003 (Sin -0.739, Cos -0.673, Tan 1.098): the golden frames, the
// centre orbits, Ferris Wheel 3 and Gate away from the first calls, with
// counter colours whose channels all lie inside 0..255.
TEST(GoldenOrbits, FiguresDeepInTheSweep) {
  struct Case {
    const char* name;
    NoX fn;
    int64_t angle1;
    DrawOp::Kind kind;
    double left, top, side;
    Color colour;
  } cases[] = {
      {"Donut", DrawDonut, 1003, DrawOp::DrawOval, 194, 58, 640, Color::RGB(66, 83, 83, 200)},
      {"Cube-ish", DrawCubeish, 1003, DrawOp::DrawRoundRectangle, 194, 58, 640, Color::RGB(66, 83, 83, 200)},
      {"Transmorpher 2", DrawTransMorpher2, 1003, DrawOp::DrawRoundRectangle, 472, 58, 640,
       Color::RGB(66, 83, 83, 200)},
      {"Transmorpher 3", DrawTransMorpher3, 1003, DrawOp::DrawRoundRectangle, 194, 69, 640,
       Color::RGB(66, 83, 83, 200)},
      {"Planet Fire and Ice", DrawPlanetIceNFire, 1002, DrawOp::FillOval, 545, 276, 400, Color::RGB(66, 83, 83, 240)},
      {"Planet Mango", DrawPlanetMango, 1002, DrawOp::FillOval, 545, 301, 350, Color::RGB(66, 83, 32, 240)},
      {"White Dwarf", DrawWhiteDwarf, 1002, DrawOp::FillOval, 545, 276, 400, Color::RGB(255, 255, 255, 250)},
      {"Event Horizon", DrawEventHorion, 1002, DrawOp::DrawOval, 545, 276, 400, Color::RGB(255, 255, 255, 250)},
      {"Sunflower", DrawSunFlower, 1002, DrawOp::FillOval, 645, 376, 200, Color::RGB(255, 255, 0, 250)},
      {"Infinity", Drawinfinity, 1002, DrawOp::DrawRoundRectangle, 645.8852060114898, 376.231160614958, 200,
       Color::RGB(255, 255, 255, 225)},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec);
    ASSERT_EQ(f.rec.ops.size(), 1u) << c.name;
    const DrawOp& op = f.rec.ops[0];
    EXPECT_EQ(op.kind, c.kind) << c.name;
    EXPECT_NEAR(op.a[0], c.left, 1e-9) << c.name;
    EXPECT_NEAR(op.a[1], c.top, 1e-9) << c.name;
    EXPECT_EQ(op.a[2], c.side) << c.name;
    EXPECT_EQ(op.a[3], c.side == 640 ? 360 : c.side) << c.name;
    EXPECT_EQ(op.color, c.colour) << c.name;
  }
  // D-Pad and Gumball circle the same way, 200 and 400 wide.
  PixelFixture f;
  f.w.angle1 = 1002;
  DrawDPad(f.w, f.rec);
  f.w.angle1 = 1002;
  DrawPlanetGumball(f.w, f.rec);
  EXPECT_EQ(corners(f.rec, DrawOp::DrawRoundRectangle), (std::vector<Corner>{{645, 376}}));
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval), (std::vector<Corner>{{545, 276}}));
  EXPECT_EQ(f.rec.ops[0].a[2], 200);
  EXPECT_EQ(f.rec.ops[1].a[2], 400);

  // Ferris Wheel 3: the outer point (428, 127) starts the spoke (drawn over
  // it), the two inner pixels at (587, 301) and (624, 342) in (66, 83, 83).
  PixelFixture g;
  g.w.angle1 = 1003;
  DrawFerris3(g.w, g.rec);
  ASSERT_EQ(g.rec.ops.size(), 1u);
  EXPECT_EQ((std::vector<double>{g.rec.ops[0].a[0], g.rec.ops[0].a[1], g.rec.ops[0].a[2], g.rec.ops[0].a[3]}),
            (std::vector<double>{428, 127, 640, 360}));
  EXPECT_EQ(g.rec.ops[0].color, Color::RGB(66, 83, 83, 235));
  const auto written = g.written();
  for (Point p : std::vector<Point>{{587, 301}, {624, 342}}) {
    ASSERT_TRUE(written.count(p)) << p;
    EXPECT_EQ(written.at(p), rawOf(Color::RGB(66, 83, 83, 55))) << p;
  }
  EXPECT_EQ(g.w.angle1, 1004);
}

// Gate at a = 1003: r = (112.84 - 1003) / 2 = -445.08 puts the disc at
// (140, -169). The level Round(Rnd * 30 - 15) + x, Rnd seeded, at x = 20:
// seed 4 (Rnd 0.1604) gives 10, seed 16 (Rnd 0.0412) gives 6; the colours
// (255 - 1.8 v, 255 - 2.5 v, 255 - 10 v) stay inside 0..255.
TEST(GoldenOrbits, GateDeepInItsLapAtUnclampedLevels) {
  struct Case {
    uint64_t seed;
    Color colour;
  } cases[] = {{4, Color::RGB(237, 230, 155, 200)}, {16, Color::RGB(244, 240, 195, 200)}};
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = 1002;
    seedAllRandomSources(c.seed);
    DrawGate(f.w, f.rec, 20);
    ASSERT_EQ(f.rec.ops.size(), 1u);
    EXPECT_EQ(corners(f.rec, DrawOp::FillOval), (std::vector<Corner>{{140, -169}}));
    EXPECT_EQ(f.rec.ops[0].a[2], 400);
    EXPECT_EQ(f.rec.ops[0].a[3], 400);
    EXPECT_EQ(f.rec.ops[0].color, c.colour) << c.seed;
    EXPECT_EQ(f.w.angle1, 1003);
  }
}

// Swirling Blades at x = 30, away from the first step: step s = 16 (h =
// 5.093, Tan -2.50) throws two dots above and below the picture; step s = 5
// (h = 1.59, just past pi / 2) throws all four far out.
TEST(CrossSpiralMembers, SwirlingBladesLaterSteps) {
  PixelFixture f;
  DrawSwirlingBlades(f.w, f.rec, 30);
  const auto dots = corners(f.rec, DrawOp::FillOval);
  ASSERT_EQ(dots.size(), 120u);
  EXPECT_EQ(std::vector<Corner>(dots.begin() + 56, dots.begin() + 60),
            (std::vector<Corner>{{295, -21}, {984, 741}, {258, 704}, {1021, 15}}));
  EXPECT_EQ(std::vector<Corner>(dots.begin() + 100, dots.begin() + 104),
            (std::vector<Corner>{{579, -1940}, {700, 2660}, {-1660, 420}, {2940, 299}}));
}
