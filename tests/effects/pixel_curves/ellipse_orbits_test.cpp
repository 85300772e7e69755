// Ellipse orbit trails: the worked shapes of the first calls, the sizes the
// logarithm gives along the sweep, and the turning sequences of the sweeps.
#include <gtest/gtest.h>

#include <vector>

#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {

using NoX = void (*)(EffectState&, Graphics&);
void loopter(EffectState& w, Graphics& g) { DrawLoopter(w, g, 55); }

struct Shape {
  DrawOp::Kind kind;
  double left, top, width, height;
};

void expectShapes(const RecordingGraphics& rec, const std::vector<Shape>& want, const char* name) {
  ASSERT_EQ(rec.ops.size(), want.size()) << name;
  for (size_t k = 0; k < want.size(); ++k) {
    const DrawOp& op = rec.ops[k];
    EXPECT_EQ(op.kind, want[k].kind) << name << " shape " << k;
    EXPECT_EQ(op.a[0], want[k].left) << name << " shape " << k;
    EXPECT_EQ(op.a[1], want[k].top) << name << " shape " << k;
    EXPECT_EQ(op.a[2], want[k].width) << name << " shape " << k;
    EXPECT_EQ(op.a[3], want[k].height) << name << " shape " << k;
  }
}

}  // namespace

// Worked shapes (W = 1280, H = 720), each at the counter given, with the
// counter it leaves behind.
TEST(EllipseOrbits, WorkedShapes) {
  constexpr double kLowest = -9223372036854775808.0;
  struct Case {
    const char* name;
    NoX fn;
    int64_t angle1, after;
    std::vector<Shape> shapes;
  } cases[] = {
      // After an effect change Cake adds first and draws at a = 2: 99 by 150.
      {"Cake", DrawCake, 1, 2, {{DrawOp::DrawOval, 443, 290, 99, 150}, {DrawOp::DrawOval, 708, 398, 99, 150}}},
      // The second rectangle is one step on (b = 4), in the first one's colour.
      {"Loppy", DrawLoopy, 3, 4,
       {{DrawOp::DrawRectangle, 328, 214, 107, 50}, {DrawOp::DrawRectangle, 375, 374, 62, 67}}},
      // Tan(5) = -3.38: a negative square far above, handed on as it is.
      {"Convergence", DrawConvergence, 5, 6, {{DrawOp::DrawRectangle, 583, -138, -69, -69}}},
      {"Clone", DrawClone, 1, 2, {{DrawOp::DrawRectangle, 508, 189, 10, 10}}},
      // a = 0: Log gives minus infinity, the size the lowest whole number.
      {"Clone at 0", DrawClone, 0, 1, {{DrawOp::DrawRectangle, 600, 105, kLowest, kLowest}}},
      {"Bending Spacetime at 0", DrawBendSpaceTime, 0, 1, {{DrawOp::DrawOval, 600, 105, kLowest, kLowest}}},
      {"Drill", DrawDrill, 10, 11, {{DrawOp::DrawRectangle, 472, 70, 60, 125}}},
      {"Canister at 0", DrawCanister, 0, 1, {{DrawOp::DrawOval, 840, 125, 10, kLowest}}},
      {"Loopter", loopter, 3, 4, {{DrawOp::DrawOval, 442, 374, 2, 17}}},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec);
    expectShapes(f.rec, c.shapes, c.name);
    EXPECT_EQ(f.w.angle1, c.after) << c.name;
  }
}

// Log sizes along the sweep: 10 at a = 1, 205 at 50, 516 and 518 at the
// high turning values; Drill 125 at 10 and 525 at 30000, always 60 wide.
TEST(EllipseOrbits, LogSizesAlongTheSweep) {
  struct Case {
    NoX fn;
    int64_t a;
    double width, height;
  } cases[] = {{DrawClone, 1, 10, 10},          {DrawClone, 50, 205, 205},   {DrawClone, 25000, 516, 516},
               {DrawBendSpaceTime, 26000, 518, 518}, {DrawDrill, 1, 60, 10}, {DrawDrill, 30000, 60, 525},
               {DrawCanister, 10, 60, 125}};
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = c.a;
    c.fn(f.w, f.rec);
    ASSERT_EQ(f.rec.ops.size(), 1u);
    EXPECT_EQ(f.rec.ops[0].a[2], c.width) << c.a;
    EXPECT_EQ(f.rec.ops[0].a[3], c.height) << c.a;
  }
}

// The counter colour: 255 Sin a + 255, 255 Cos a + 255, 100 + 100 Cos a,
// truncated; at a = 4 none of them clamps. Cake and Loppy are more
// transparent (55) than the others (155).
TEST(EllipseOrbits, CounterColour) {
  PixelFixture f;
  f.w.angle1 = 3;
  DrawCake(f.w, f.rec);
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(62, 88, 34, 55));
  EXPECT_EQ(f.rec.ops[1].color, Color::RGB(62, 88, 34, 55));
  f.blank();
  f.w.angle1 = 4;
  DrawBendSpaceTime(f.w, f.rec);
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(62, 88, 34, 155));
}

// The turning sequences: rising, the high value is drawn twice; falling,
// the low value once and the next call already steps up.
TEST(EllipseOrbits, SweepTurns) {
  struct Case {
    const char* name;
    NoX fn;
    int64_t start;
    bool reverse;
    std::vector<int64_t> drawn;
  } cases[] = {
      {"Clone rising", DrawClone, 24999, false, {24999, 25000, 25000, 24999}},
      {"Clone falling", DrawClone, 51, true, {51, 50, 51}},
      {"Drill rising", DrawDrill, 29999, false, {29999, 30000, 30000, 29999}},
      {"Drill falling", DrawDrill, 11, true, {11, 10, 11}},
      {"Bending Spacetime rising", DrawBendSpaceTime, 25999, false, {25999, 26000, 26000, 25999}},
      {"Canister falling", DrawCanister, 11, true, {11, 10, 11}},
      {"Loopter falling", loopter, 51, true, {51, 50, 51}},
      // Past a turning value: Clone's "at least" turns at once, Drill's
      // equality lets the counter run on.
      {"Clone past the top", DrawClone, 25005, false, {25005, 25005, 25004}},
      {"Drill past the top", DrawDrill, 30001, false, {30001, 30002, 30003}},
      // From the start effect's 0, below the low value.
      {"Clone from 0", DrawClone, 0, false, {0, 1, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(countersDrawn(c.fn, c.start, c.reverse, c.drawn.size()), c.drawn) << c.name;
}

// Deep in the sweep, a = 1003 (3.97 rad past whole turns, Sin -0.739, Cos
// -0.673): every member's shapes and colours, each channel inside 0..255
// ((66, 83, 32), Cake and Loppy at transparency 55, the rest at 155). Cake's
// odd a gives ovals 100 wide (Sin(a pi) is a tiny positive value here) and 50
// high; Loppy's second rectangle is drawn at b = 1004 in a's colour.
TEST(EllipseOrbits, ShapesAndColoursDeepInTheSweep) {
  struct Case {
    const char* name;
    NoX fn;
    int64_t angle1, after;
    std::vector<Shape> shapes;
    double transparency;
  } cases[] = {
      {"Cake", DrawCake, 1002, 1003,
       {{DrawOp::DrawOval, 391, 126, 100, 50}, {DrawOp::DrawOval, 378, 372, 100, 50}}, 55},
      {"Loppy", DrawLoopy, 1003, 1004,
       {{DrawOp::DrawRectangle, 391, 126, 63, 66}, {DrawOp::DrawRectangle, 333, 465, 51, 112}}, 55},
      {"Convergence", DrawConvergence, 1003, 1004, {{DrawOp::DrawRectangle, 391, 309, 154, 154}}, 155},
      {"Clone", DrawClone, 1003, 1004, {{DrawOp::DrawRectangle, 265, 31, 355, 355}}, 155},
      {"Bending Spacetime", DrawBendSpaceTime, 1003, 1004, {{DrawOp::DrawOval, 265, 31, 355, 355}}, 155},
      {"Drill", DrawDrill, 1003, 1004, {{DrawOp::DrawRectangle, 505, 51, 60, 355}}, 155},
      {"Canister", DrawCanister, 1003, 1004, {{DrawOp::DrawOval, 505, 51, 60, 355}}, 155},
      {"Loopter", loopter, 1003, 1004, {{DrawOp::DrawOval, 505, 286, 64, -26}}, 155},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec);
    expectShapes(f.rec, c.shapes, c.name);
    for (const DrawOp& op : f.rec.ops) EXPECT_EQ(op.color, Color::RGB(66, 83, 32, c.transparency)) << c.name;
    EXPECT_EQ(f.w.angle1, c.after) << c.name;
  }
  // a = 1015 is odd too, but Sin(a pi) comes out a tiny negative value: 99.
  PixelFixture f;
  f.w.angle1 = 1014;
  DrawCake(f.w, f.rec);
  expectShapes(f.rec, {{DrawOp::DrawOval, 333, 173, 99, 50}, {DrawOp::DrawOval, 474, 343, 99, 50}}, "Cake 1015");
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(188, 8, 3, 55));
}
