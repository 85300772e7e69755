// Golden dot pairs and golden spirals: the marks and ovals of worked steps,
// the colour rules (per call, per step, counter), the drop shadow, and the
// calls that draw nothing but still take their colour.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

struct Member {
  const char* name;
  Fn fn;
  DrawOp::Kind mark;
};
const Member kDotPairs[] = {
    {"Circus", DrawCircus, DrawOp::FillOval},      {"BOMB", DrawBOMB1, DrawOp::DrawOval},
    {"B0MB 2", DrawBomb2, DrawOp::FillOval},       {"BOMB 3", DrawBomb3, DrawOp::FillOval},
    {"Neuron", DrawNeuron, DrawOp::FillOval},      {"Q-Code", DrawQCode, DrawOp::FillRectangle},
    {"Spiderweb", DrawSpiderWeb, DrawOp::FillOval}, {"Stellar", DrawStellar, DrawOp::FillOval},
    {"Party Time", AAA9, DrawOp::FillOval},
};

// The marks' corners as recorded: whole numbers where the routine truncated.
std::vector<Corner> marks(const RecordingGraphics& rec) {
  std::vector<Corner> out;
  for (const DrawOp& op : rec.ops) {
    EXPECT_EQ(op.a[2], 4);
    EXPECT_EQ(op.a[3], 4);
    out.push_back({op.a[0], op.a[1]});
  }
  return out;
}

}  // namespace

// Worked steps (W = 1280, H = 720): the marks in drawing order.
TEST(GoldenDotPairs, WorkedMarks) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    std::vector<Corner> want;  // the first marks, in order
  } cases[] = {
      // 0 <= x < 1: one step at r = 0, both marks at the centre.
      {"BOMB at 0.5", DrawBOMB1, 0.5, {{640, 360}, {640, 360}}},
      // Circus: its two side centres; from x = 0.5 a second step i = 1.
      {"Circus at 0.3", DrawCircus, 0.3, {{1080, 360}, {200, 360}}},
      {"Circus at 0.7", DrawCircus, 0.7, {{1080, 360}, {200, 360}, {1079, 360}, {201, 360}}},
      // Rosettes of e = 3: r = 3 Sin i.
      {"BOMB at 3.5", DrawBOMB1, 3.5, {{640, 360}, {640, 360}, {639, 362}, {642, 359}, {637, 359}, {639, 357}}},
      {"Neuron at 2.5", DrawNeuron, 2.5, {{640, 360}, {640, 360}, {640, 360}, {640, 360}, {640, 357}, {637, 360}}},
      // The Cos members put the marks of i = 0 at (W/2 + e, H/2) and (W/2, H/2 + e).
      {"Spiderweb at 50", DrawSpiderWeb, 50, {{690, 360}, {640, 410}, {662, 375}, {653, 336}}},
      {"B0MB 2 at 50", DrawBomb2, 50, {{690, 360}, {640, 410}, {662, 375}, {655, 382}}},
      {"Q-Code at 50", DrawQCode, 50, {{640, 360}, {640, 360}, {596, 388}, {668, 316}}},
      {"Party Time at 50", AAA9, 50, {{640, 360}, {640, 360}, {596, 384}, {668, 400}}},
      {"Circus at 50", DrawCircus, 50, {{1080, 360}, {200, 360}, {1128, 351}, {151, 351}}},
      {"BOMB 3 at 50", DrawBomb3, 50, {{640, 360}, {640, 360}, {674, 384}, {664, 394}}},
      // Stellar spirals out by i Sin(x).
      {"Stellar at 20", DrawStellar, 20, {{640, 360}, {640, 360}, {639, 360}, {640, 360}}},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    c.fn(f.w, f.rec, c.x);
    std::vector<Corner> got = marks(f.rec);
    ASSERT_GE(got.size(), c.want.size()) << c.name;
    got.resize(c.want.size());
    EXPECT_EQ(got, c.want) << c.name;
  }
  PixelFixture f;
  DrawStellar(f.w, f.rec, 20);
  const auto got = marks(f.rec);
  ASSERT_EQ(got.size(), 42u);  // 21 steps
  EXPECT_EQ(got[10], (Corner{642, 356}));
  EXPECT_EQ(got[11], (Corner{644, 359}));
}

// Steps run 0 to Int(x) (0 to Int(2x) for Circus); a negative x draws
// nothing but still takes the colour's three draws and sets it.
TEST(GoldenDotPairs, StepCountsShapesAndNegativeFrameValues) {
  for (const Member& m : kDotPairs) {
    PixelFixture f;
    m.fn(f.w, f.rec, 30.6);
    const size_t steps = m.fn == DrawCircus ? 62 : 31;
    EXPECT_EQ(f.rec.ops.size(), 2 * steps) << m.name;
    EXPECT_EQ(f.rec.count(m.mark), 2 * steps) << m.name;

    PixelFixture g;
    EffectState twin;
    twin.Randy = g.w.Randy;
    const Color expected = randomCMY(twin, m.fn == AAA9 ? 140 : 0);
    g.rec.DrawingColor = Color::RGB(1, 2, 3);
    m.fn(g.w, g.rec, -3);
    EXPECT_TRUE(g.rec.ops.empty()) << m.name;
    if (m.fn != DrawBomb2 && m.fn != DrawStellar) {
      EXPECT_EQ(g.rec.DrawingColor, expected) << m.name;
      EXPECT_EQ(g.w.Randy.nextBits(), twin.Randy.nextBits()) << m.name;
    }
  }
}

// Bomb 2 sets its colour at every step: blue is the step number itself,
// clamped by the colour only from step 256 on. At x = 300 the jitter level
// is 100, so red (750) and green (300) clamp at 255.
TEST(GoldenDotPairs, Bomb2ColourPerStep) {
  PixelFixture f;
  DrawBomb2(f.w, f.rec, 300);
  ASSERT_EQ(f.rec.ops.size(), 602u);
  for (size_t i : {0u, 1u, 17u, 200u, 255u, 256u, 300u}) {
    const Color c = f.rec.ops[2 * i].color;
    EXPECT_EQ(c, f.rec.ops[2 * i + 1].color) << i;
    EXPECT_EQ(c.Blue(), std::min<size_t>(i, 255)) << i;
    EXPECT_EQ(c.Red(), 255) << i;
    EXPECT_EQ(c.Green(), 255) << i;
  }
}

// Stellar: angle1 + 1 first, colour (510 -> 255, 255 Cos a + 100, 255 Sin a
// + 255) of the new value: (255, 172, 10) at a = 5; the marks under the drop
// shadow, which is gone again after the call, also when no step runs.
TEST(GoldenDotPairs, StellarCounterColourAndShadow) {
  PixelFixture f;
  f.w.angle1 = 4;
  DrawStellar(f.w, f.rec, 3);
  EXPECT_EQ(f.w.angle1, 5);
  ASSERT_EQ(f.rec.ops.size(), 8u);
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_EQ(op.color, Color::RGB(255, 172, 10));
    ASSERT_TRUE(op.shadowed);
    EXPECT_EQ(op.shadow.OffsetX, 10);
    EXPECT_EQ(op.shadow.OffsetY, 10);
    EXPECT_EQ(op.shadow.BlurAmount, 3);
    EXPECT_EQ(op.shadow.ShadowColor, Color::RGB(0, 0, 0, 0));
  }
  EXPECT_FALSE(f.rec.ShadowBrush.has_value());
  DrawStellar(f.w, f.rec, -3);
  EXPECT_EQ(f.w.angle1, 6);
  EXPECT_FALSE(f.rec.ShadowBrush.has_value());
}

// Golden spirals: worked ovals (positions are not truncated), n = 0 passes
// NaN on, n < 0 draws nothing; every call sets band to 3 and takes three
// colour draws; outlines keep whatever pen size the context holds.
TEST(GoldenSpirals, WorkedOvals) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t index;
    DrawOp::Kind kind;
    double left, top, size;
  } cases[] = {
      // Galaxy x = 1: n = 10, d = 1, D = n / d = 10.
      {"Galaxy first", DrawGalaxy, 1, 0, DrawOp::FillOval, 640, 360, 0},
      {"Galaxy i = 1", DrawGalaxy, 1, 1, DrawOp::FillOval, 640.036237489008, 359.9067967576187, 1},
      {"Galaxy last", DrawGalaxy, 1, 10, DrawOp::FillOval, 643.5014707271056, 362.227349062272, 10},
      // Pop Bottle x = 1: n = 12, d = 1.2, D = 6; rows from Tan.
      {"Pop Bottle i = 1", DrawBottle, 1, 1, DrawOp::DrawOval, 640.1638733479442, 359.9690961426648,
       0.8333333333333334},
      {"Pop Bottle last", DrawBottle, 1, 12, DrawOp::DrawOval, 634.5323339829264, 372.7599469390641, 10},
      // Bubbling Spiral turns by 2pi phi per oval whatever n is.
      {"Bubbling i = 1", DrawBubbleSpiral, 1, 1, DrawOp::DrawOval, 639.8771051869869, 359.88741828428977,
       0.8333333333333334},
      {"Bubbling last", DrawBubbleSpiral, 1, 12, DrawOp::DrawOval, 631.9624659956344, 364.65791524517095, 10},
      // Galaxy 2 winds as Pop Bottle but with Sin rows, filled.
      {"Galaxy 2 i = 1", DrawGalaxy2, 1, 1, DrawOp::FillOval, 640.1638733479442, 359.96961408860454,
       0.8333333333333334},
      {"Galaxy 2 last", DrawGalaxy2, 1, 12, DrawOp::FillOval, 634.5323339829264, 352.4898231959382, 10},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.rec.PenSize = 7;
    c.fn(f.w, f.rec, c.x);
    ASSERT_GT(f.rec.ops.size(), c.index) << c.name;
    const DrawOp& op = f.rec.ops[c.index];
    EXPECT_EQ(op.kind, c.kind) << c.name;
    EXPECT_NEAR(op.a[0], c.left, 1e-9) << c.name;
    EXPECT_NEAR(op.a[1], c.top, 1e-9) << c.name;
    EXPECT_NEAR(op.a[2], c.size, 1e-9) << c.name;
    EXPECT_NEAR(op.a[3], c.size, 1e-9) << c.name;
    EXPECT_EQ(op.penSize, 7) << c.name;
    EXPECT_EQ(f.w.band, 3);
  }
}

TEST(GoldenSpirals, EmptyAndNaNCallsStillTakeTheirColour) {
  for (Fn fn : {DrawBubbleSpiral, DrawGalaxy, DrawGalaxy2, DrawBottle}) {
    const double transparency = (fn == DrawGalaxy || fn == DrawGalaxy2) ? 200 : 0;
    {
      PixelFixture f;
      EffectState twin;
      twin.Randy = f.w.Randy;
      const Color expected = randomCMY(twin, transparency);
      fn(f.w, f.rec, -1);  // n = -10 or -12
      EXPECT_TRUE(f.rec.ops.empty());
      EXPECT_EQ(f.rec.DrawingColor, expected);
      EXPECT_EQ(f.w.band, 3);
      EXPECT_EQ(f.w.Randy.nextBits(), twin.Randy.nextBits());
    }
    {
      PixelFixture f;
      fn(f.w, f.rec, 0.05);  // n = 0: r and size 0 / 0
      ASSERT_EQ(f.rec.ops.size(), 1u);
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isnan(f.rec.ops[0].a[k])) << k;
      EXPECT_EQ(f.w.band, 3);
    }
  }
}

// x = 50 (e = 50), mid-sweep: both marks of steps 17 and 33 for every member,
// worked from its r and angles (Circus's ring centres have moved 17 and 33
// pixels in by then).
TEST(GoldenDotPairs, MidSweepMarks) {
  struct Case {
    const char* name;
    Fn fn;
    Corner s17a, s17b, s33a, s33b;
  } cases[] = {
      {"Circus", DrawCircus, {1016, 340}, {263, 340}, {1075, 401}, {204, 401}},
      {"BOMB", DrawBOMB1, {674, 326}, {606, 394}, {590, 360}, {640, 310}},
      {"Neuron", DrawNeuron, {691, 309}, {589, 411}, {623, 327}, {607, 343}},
      {"Q-Code", DrawQCode, {683, 315}, {595, 403}, {640, 409}, {689, 360}},
      {"Spiderweb", DrawSpiderWeb, {646, 372}, {633, 348}, {639, 359}, {640, 359}},
      {"B0MB 2", DrawBomb2, {646, 372}, {652, 366}, {639, 359}, {639, 359}},
      {"BOMB 3", DrawBomb3, {662, 402}, {682, 382}, {641, 409}, {689, 361}},
      {"Party Time", AAA9, {683, 385}, {595, 336}, {640, 310}, {689, 361}},
      {"Stellar", DrawStellar, {641, 355}, {643, 356}, {637, 351}, {648, 362}},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    c.fn(f.w, f.rec, 50);
    const auto got = marks(f.rec);
    ASSERT_EQ(got.size(), c.fn == DrawCircus ? 202u : 102u) << c.name;
    EXPECT_EQ(got[34], c.s17a) << c.name;
    EXPECT_EQ(got[35], c.s17b) << c.name;
    EXPECT_EQ(got[66], c.s33a) << c.name;
    EXPECT_EQ(got[67], c.s33b) << c.name;
  }
}

// Bomb 2 below the clamp: the jitter level x + Round(Rnd * 30 - 15) with Rnd
// seeded, x = 15: seed 4 (Rnd 0.1604) gives 5, red 37 and green 15; seed 15
// (Rnd 0.9476) gives 28, red 210 and green 84; blue is the step.
TEST(GoldenDotPairs, Bomb2ColourAtUnclampedLevels) {
  struct Case {
    uint64_t seed;
    int64_t red, green;
  } cases[] = {{4, 37, 15}, {15, 210, 84}};
  for (const Case& c : cases) {
    PixelFixture f;
    seedAllRandomSources(c.seed);
    DrawBomb2(f.w, f.rec, 15);
    ASSERT_EQ(f.rec.ops.size(), 32u);
    for (int64_t i = 0; i <= 15; ++i) {
      EXPECT_EQ(f.rec.ops[2 * i].color, Color::RGB(c.red, c.green, i)) << c.seed << " " << i;
      EXPECT_EQ(f.rec.ops[2 * i + 1].color, Color::RGB(c.red, c.green, i)) << c.seed << " " << i;
    }
  }
}

// Golden spirals at x = 50: n = 600 (500 for Galaxy), n + 1 ovals; ovals 37
// and 250 worked (Pop Bottle's Tan row and Galaxy's r beyond the picture
// included), sizes i / d.
TEST(GoldenSpirals, LaterOvalsAtARealisticFrameValue) {
  struct Case {
    const char* name;
    Fn fn;
    size_t count, index;
    double left, top, size;
  } cases[] = {
      {"Pop Bottle 37", DrawBottle, 601, 37, 641.1417808954188, 360.12850243855746, 0.6166666666666667},
      {"Pop Bottle 250", DrawBottle, 601, 250, 639.2192415826806, -458.33384459494926, 4.166666666666667},
      {"Bubbling 37", DrawBubbleSpiral, 601, 37, 640.7719292355064, 359.1490606829978, 0.6166666666666667},
      {"Bubbling 250", DrawBubbleSpiral, 601, 250, 614.753107819061, 358.65080131147204, 4.166666666666667},
      {"Galaxy 37", DrawGalaxy, 501, 37, 625.607345555104, 328.68184684093666, 0.74},
      {"Galaxy 250", DrawGalaxy, 501, 250, 462.60878915640717, -377.4521476155729, 5.0},
      {"Galaxy 2 37", DrawGalaxy2, 601, 37, 641.1417808954188, 360.1277061185156, 0.6166666666666667},
      {"Galaxy 2 250", DrawGalaxy2, 601, 250, 639.2192415826806, 385.2708590710896, 4.166666666666667},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    c.fn(f.w, f.rec, 50);
    ASSERT_EQ(f.rec.ops.size(), c.count) << c.name;
    const DrawOp& op = f.rec.ops[c.index];
    EXPECT_NEAR(op.a[0], c.left, 1e-6) << c.name;
    EXPECT_NEAR(op.a[1], c.top, 1e-6) << c.name;
    EXPECT_NEAR(op.a[2], c.size, 1e-9) << c.name;
    EXPECT_NEAR(op.a[3], c.size, 1e-9) << c.name;
    EXPECT_NEAR(f.rec.ops.back().a[2], 10, 1e-9) << c.name;
  }
}
