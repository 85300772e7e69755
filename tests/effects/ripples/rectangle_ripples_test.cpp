// The rectangle ripples: spoke and step counts, where the shapes of a step
// land (both copies), how the colour follows the counter per step, per spoke
// or at random, and what the counter carries from frame to frame.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "effects/common/ColourRules.h"
#include "effects/ripples/Ripples.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);
constexpr double K = 10.995574287564276;

std::vector<DrawOp> shapesOf(const RecordingGraphics& g) {
  std::vector<DrawOp> out;
  for (const DrawOp& op : g.ops)
    if (op.kind == DrawOp::FillRectangle || op.kind == DrawOp::FillOval) out.push_back(op);
  return out;
}

double distance(const DrawOp& op, double cx = 640, double cy = 360) {
  return std::hypot(op.a[0] - cx, op.a[1] - cy);
}

}  // namespace

// Shapes per call, the shape kind and size, and the counter's advance.
TEST(RectangleRipples, ShapesPerCallAndCounterAdvance) {
  struct Row { const char* name; Fn fn; size_t shapes; DrawOp::Kind kind; double size; int64_t advance; };
  const Row rows[] = {
      {"Water Petal", DrawWaterPetal, 8192, DrawOp::FillRectangle, 10, 4096},
      {"Thunderstruck", DrawThunderstruck, 4096, DrawOp::FillRectangle, 10, 128},
      {"Down the Drain", DrawDownTheDrain, 4096, DrawOp::FillRectangle, 10, 128},
      {"Swiring Tree", DrawSwiringTree, 4864, DrawOp::FillOval, 10, 2432},
      {"Ripples", DrawRipples, 10752, DrawOp::FillRectangle, 10, 5376},
      {"Ripples 2", DrawRipples2, 8704, DrawOp::FillRectangle, 10, 4352},
      {"Radiate", DrawRadiate, 8192, DrawOp::FillRectangle, 10, 4096},
      {"Radiate 2", DrawRadiate2, 8192, DrawOp::FillRectangle, 10, 4096},
      {"Water Hole", DrawWaterHole, 8192, DrawOp::FillRectangle, 10, 4096},
      {"Floret", DrawFloret, 6400, DrawOp::FillRectangle, 10, 3200},
      {"Floret 2", DrawFloret2, 14336, DrawOp::FillRectangle, 10, 7168},
      {"Floret 3", DrawFloret3, 28672, DrawOp::FillRectangle, 10, 14336},
      {"Floret 8", DrawFloret8, 28672, DrawOp::FillRectangle, 10, 14336},
      {"Floret 9", DrawFloret9, 14336, DrawOp::FillRectangle, 10, 7168},
      {"Ripples 3", DrawRipples3, 10752, DrawOp::FillRectangle, 10, 5376},
      {"Radiate 3", DrawRadiate3, 8192, DrawOp::FillRectangle, 10, 4096},
      {"Over Flow", DrawOverFlow, 14336, DrawOp::FillRectangle, 10, 7168},
      {"Over Flow 2", DrawOverFlow2, 14336, DrawOp::FillRectangle, 10, 7168},
      {"Fabric Of Time", DrawFabricOfTIme, 14336, DrawOp::FillRectangle, 16, 7168},
      {"Data Disk", DrawDataDisk, 10752, DrawOp::FillRectangle, 10, 5376},
      {"Rippler", DrawRippler, 14336, DrawOp::FillRectangle, 16, 7168},
      {"Rippler 2", DrawRippler2, 14336, DrawOp::FillRectangle, 10, 7168},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    r.fn(f.w, g, -37.5);
    const auto shapes = shapesOf(g);
    ASSERT_EQ(shapes.size(), r.shapes) << r.name;
    EXPECT_EQ(g.count(r.kind), r.shapes) << r.name;
    EXPECT_EQ(shapes.back().a[2], r.size) << r.name;
    EXPECT_EQ(shapes.back().a[3], r.size) << r.name;
    EXPECT_EQ(f.w.angle1, 1 + r.advance) << r.name;
    EXPECT_EQ(f.w.band, 3) << r.name;
    EXPECT_EQ(f.w.channel, 32) << r.name;
  }
}

// The members whose spoke count is the frame value: x below 1 draws nothing
// but still ends the passes; the whole part of x counts the spokes.
TEST(RectangleRipples, SpokeCountFromTheFrameValue) {
  const Fn members[] = {DrawFloret4, DrawFloret5, DrawFloret6, DrawFloret7};
  struct Row { double x; size_t shapes; };
  const Row rows[] = {{0.99, 0}, {-250, 0}, {NAN, 0}, {1, 56}, {2.5, 112}, {3.7, 168}};
  for (Fn fn : members) {
    for (const Row& r : rows) {
      EffectFixture f;
      RecordingGraphics g;
      f.w.angle1 = 1;
      fn(f.w, g, r.x);
      EXPECT_EQ(shapesOf(g).size(), r.shapes) << r.x;
      EXPECT_EQ(g.count(DrawOp::FillOval), r.shapes) << r.x;
      EXPECT_EQ(f.w.angle1, 1 + int64_t(r.shapes / 2)) << r.x;
      EXPECT_EQ(f.w.band, 3);
      EXPECT_EQ(f.w.channel, 32);
    }
  }
}

// An infinite or huge frame value would never end the spoke loop: the count
// stops at 1000, beyond any frame value the renderer draws.
TEST(RectangleRipples, SpokeCountIsCappedForHugeFrameValues) {
  for (double x : {1e300, double(INFINITY)}) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawFloret6(f.w, g, x);
    EXPECT_EQ(g.count(DrawOp::FillOval), 1000u * 56) << x;
  }
}

// Floret 4 with x = 2.5 after an effect change: the first step has a = 2,
// q = 2 + 2 phi / 2.5, radius K; the mirror swaps sine and cosine.
TEST(RectangleRipples, Floret4FirstStepPositions) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 1;
  DrawFloret4(f.w, g, 2.5);
  ASSERT_EQ(g.ops.size(), 112u + 0);
  const auto s = shapesOf(g);
  EXPECT_NEAR(s[0].a[0], 629.1325954224849, 1e-9);
  EXPECT_NEAR(s[0].a[1], 358.326031164583, 1e-9);
  EXPECT_NEAR(s[1].a[0], 638.326031164583, 1e-9);
  EXPECT_NEAR(s[1].a[1], 349.1325954224848, 1e-9);
  // Colour of a = 2: (255 cos 2 + 255, 255 sin 2 + 255, 255 cos 2 + 255) = (148, 486, 148), transparency 240.
  EXPECT_EQ(s[0].color, Color::RGB(148, 255, 148, 240));
  EXPECT_EQ(s[1].color, s[0].color);
}

// Radii: the first shape of a spoke lies at K from the centre, the last at M K;
// Down the Drain's spokes shrink by one pixel per step and turn inside out.
TEST(RectangleRipples, RadiiAlongTheSpokes) {
  {
    EffectFixture f;
    RecordingGraphics g;
    DrawWaterPetal(f.w, g, 0);
    const auto s = shapesOf(g);
    EXPECT_NEAR(distance(s[0]), K, 1e-9);
    EXPECT_NEAR(distance(s[62]), 32 * K, 1e-9);  // step 32 of spoke 1, first copy
  }
  {
    EffectFixture f;
    RecordingGraphics g;
    DrawDownTheDrain(f.w, g, 0);
    const auto s = shapesOf(g);
    struct Row { int spoke; double lastRadius; };
    for (const Row r : {Row{10, 31.85837720205683}, Row{11, 0.141622797943171}, Row{128, 3744.141622797943}})
      EXPECT_NEAR(distance(s[(r.spoke - 1) * 32 + 31]), r.lastRadius, 1e-7) << r.spoke;
    for (int j = 0; j < 32; ++j) EXPECT_LT(distance(s[10 * 32 + j]), 0.15);
  }
}

// Radiate: spoke i lies on the ray at angle 2 i, with its mirror across the diagonal.
TEST(RectangleRipples, RadiateSpokesAreRays) {
  EffectFixture f;
  RecordingGraphics g;
  DrawRadiate(f.w, g, 5);
  const auto s = shapesOf(g);
  for (int i : {1, 2, 77, 128}) {
    for (int j : {1, 32}) {
      const DrawOp& first = s[((i - 1) * 32 + (j - 1)) * 2];
      const DrawOp& mirror = s[((i - 1) * 32 + (j - 1)) * 2 + 1];
      EXPECT_NEAR(first.a[0], 640 + j * K * std::cos(2.0 * i), 1e-9);
      EXPECT_NEAR(first.a[1], 360 + j * K * std::sin(2.0 * i), 1e-9);
      EXPECT_NEAR(mirror.a[0], 640 + j * K * std::sin(2.0 * i), 1e-9);
      EXPECT_NEAR(mirror.a[1], 360 + j * K * std::cos(2.0 * i), 1e-9);
    }
  }
}

// Colour per step against per spoke: Water Petal's first step has a = 2 and
// its last a = 4097; Thunderstruck colours a spoke once (a = 2 for spoke 1,
// 129 for spoke 128) and the next frame starts at 130.
TEST(RectangleRipples, ColourPerStepAndPerSpoke) {
  EffectFixture f;
  RecordingGraphics g;
  f.w.angle1 = 1;
  DrawWaterPetal(f.w, g, 0);
  auto s = shapesOf(g);
  // 55 cos 2 = -22.9, 155 sin 2 + 85 = 225.9, 255 sin 2 + 255 = 486.9.
  EXPECT_EQ(s[0].color, Color::RGB(0, 225, 255, 240));
  // a = 4097: 55 cos = 51.41, 155 sin + 85 = 140.06, 255 sin + 255 = 345.6.
  EXPECT_EQ(s.back().color, Color::RGB(51, 140, 255, 240));
  EXPECT_NE(s[2].color, s[0].color);

  g.clear();
  f.w.angle1 = 1;
  DrawThunderstruck(f.w, g, 0);
  s = shapesOf(g);
  // a = 2: 45 cos 2 = -18.7, 150 sin 2 + 85 = 221.4, 100 sin 2 + 255 = 345.9.
  for (int j = 0; j < 32; ++j) EXPECT_EQ(s[j].color, Color::RGB(0, 221, 255, 230)) << j;
  // a = 129: 45 cos 129 = -44.1; 150 sin 129 + 85 = 55.98; 100 sin 129 + 255 = 235.65.
  EXPECT_EQ(s[127 * 32].color, Color::RGB(0, 55, 235, 230));
  EXPECT_EQ(f.w.angle1, 129);
}

// Floret 2 and Floret 9 draw a random colour at every step from `Randy`,
// after the counter's increment, three draws red first, transparency 235;
// both shapes of a step share it.
TEST(RectangleRipples, RandomColourPerStepFromRandy) {
  for (Fn fn : {DrawFloret2, DrawFloret9}) {
    EffectFixture f;
    RecordingGraphics g;
    EffectState twin;
    twin.Randy = f.w.Randy;
    fn(f.w, g, 0);
    const auto s = shapesOf(g);
    for (size_t k = 0; k < 6; k += 2) {
      const Color c = randomRGB(twin, 1, 255, 235);
      EXPECT_EQ(s[k].color, c) << k;
      EXPECT_EQ(s[k + 1].color, c) << k;
    }
  }
}

// Step angles that hold the counter turn the figure from frame to frame; the
// Over Flow members and Radiate 3 keep every square in place.
TEST(RectangleRipples, FiguresThatTurnAndFiguresThatStay) {
  struct Row { const char* name; Fn fn; bool turns; };
  const Row rows[] = {{"Radiate 3", DrawRadiate3, false}, {"Over Flow", DrawOverFlow, false},
                      {"Over Flow 2", DrawOverFlow2, false}, {"Fabric Of Time", DrawFabricOfTIme, false},
                      {"Ripples 3", DrawRipples3, true}, {"Data Disk", DrawDataDisk, true},
                      {"Rippler", DrawRippler, true}, {"Floret 8", DrawFloret8, true}};
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics a, b;
    f.w.angle1 = 1;
    r.fn(f.w, a, 0);
    r.fn(f.w, b, 0);
    const auto sa = shapesOf(a), sb = shapesOf(b);
    bool same = true;
    for (size_t k = 0; k < sa.size(); ++k) same = same && sa[k].a[0] == sb[k].a[0] && sa[k].a[1] == sb[k].a[1];
    EXPECT_EQ(same, !r.turns) << r.name;
  }
}

// Worked positions of the variants: Radiate 3's angle is i + j; Over Flow's
// is i + 1 with start radius i; Fabric Of Time's radius grows by pi j to
// 256 + 406 pi; Rippler keeps all of spoke i at distance i; Ripples 3's angle
// grows by 2 per step.
TEST(RectangleRipples, VariantGeometry) {
  EffectFixture f;
  {
    RecordingGraphics g;
    DrawRadiate3(f.w, g, 0);
    const auto s = shapesOf(g);
    // spoke 3, step 5: angle 8, radius 5 K
    const DrawOp& op = s[(2 * 32 + 4) * 2];
    EXPECT_NEAR(op.a[0], 640 + 5 * K * std::cos(8.0), 1e-9);
    EXPECT_NEAR(op.a[1], 360 + 5 * K * std::sin(8.0), 1e-9);
  }
  {
    RecordingGraphics g;
    DrawOverFlow(f.w, g, 0);
    const auto s = shapesOf(g);
    // spoke 4, step 2: angle 5, radius 4 + 2 K; the mirror swaps sine and cosine.
    const DrawOp& op = s[(3 * 28 + 1) * 2];
    EXPECT_NEAR(op.a[0], 640 + (4 + 2 * K) * std::cos(5.0), 1e-9);
    EXPECT_NEAR(op.a[1], 360 + (4 + 2 * K) * std::sin(5.0), 1e-9);
    EXPECT_NEAR(s[(3 * 28 + 1) * 2 + 1].a[0], 640 + (4 + 2 * K) * std::sin(5.0), 1e-9);
  }
  {
    RecordingGraphics g;
    DrawFabricOfTIme(f.w, g, 0);
    const auto s = shapesOf(g);
    EXPECT_NEAR(distance(s[s.size() - 2]), 256 + 406 * 3.141592653589793, 1e-6);
  }
  {
    RecordingGraphics g;
    DrawRippler(f.w, g, 0);
    const auto s = shapesOf(g);
    for (int i : {1, 100, 256})
      for (int k = 0; k < 56; ++k) EXPECT_NEAR(distance(s[(i - 1) * 56 + k]), i, 1e-9) << i;
  }
  {
    RecordingGraphics g;
    f.w.angle1 = 1;
    DrawRipples3(f.w, g, 0);
    const auto s = shapesOf(g);
    // spoke 1: step 1 has angle1 2 + j 1 = 3, step 2 has 5; radii 8.48 and 16.96
    const double k27 = 3.141592653589793 * 2.7;
    EXPECT_NEAR(s[0].a[0], 640 + k27 * std::cos(3.0), 1e-9);
    EXPECT_NEAR(s[2].a[1], 360 + 2 * k27 * std::sin(5.0), 1e-9);
  }
}

// Floret 6 and 7 turn each step by the counter at the spoke's start times phi;
// Floret 7 starts spoke i at radius i, Floret 5 adds i phi.
TEST(RectangleRipples, FloretSpokeStartAngles) {
  const double ph = 1.618033988749895, K4 = 3.141592653589793 * 4;
  EffectFixture f;
  {
    RecordingGraphics g;
    f.w.angle1 = 10;
    DrawFloret6(f.w, g, 2);
    const auto s = shapesOf(g);
    // spoke 2 starts with angle1 = 38; its step 3 has a = 41, radius 3 K4
    const double q = 41 + 38 * ph;
    EXPECT_NEAR(s[(28 + 2) * 2].a[0], 640 + 3 * K4 * std::cos(q), 1e-9);
    EXPECT_NEAR(s[(28 + 2) * 2].a[1], 360 + 3 * K4 * std::sin(q), 1e-9);
  }
  {
    RecordingGraphics g;
    f.w.angle1 = 10;
    DrawFloret7(f.w, g, 2);
    const auto s = shapesOf(g);
    const double q = 41 + 38 * ph;
    EXPECT_NEAR(s[(28 + 2) * 2].a[0], 640 + (2 + 3 * K4) * std::cos(q), 1e-9);
    // transparency 230; a = 41: 255 sin 41 + 255 = 214.55, 255 cos 41 + 100 = -151.8, 255 cos 41 + 255 = 3.23
    EXPECT_EQ(s[(28 + 2) * 2].color, Color::RGB(214, 0, 3, 230));
  }
  {
    RecordingGraphics g;
    f.w.angle1 = 10;
    DrawFloret5(f.w, g, 2.75);
    const auto s = shapesOf(g);
    // spoke 2, step 1: a = 39, q = 39 + 2 phi (up to rounding), radius K
    EXPECT_NEAR(s[28 * 2].a[0], 640 + K * std::cos(39 + 2 * ph), 1e-9);
    EXPECT_NEAR(s[28 * 2 + 1].a[1], 360 + K * std::cos(39 + 2 * ph), 1e-9);
  }
}

// Swiring Tree hangs from the top edge: the highest circle's top is at
// 5 + K Log(1 + 2 pi / 128), about 5.53, and both circles of a step share a row.
TEST(RectangleRipples, SwiringTreeHangsFromTheTop) {
  EffectFixture f;
  RecordingGraphics g(1280, 300);
  DrawSwiringTree(f.w, g, 0);
  const auto s = shapesOf(g);
  EXPECT_NEAR(s[0].a[1], 5.526914839296954, 1e-12);
  EXPECT_EQ(s[0].a[1], s[1].a[1]);
  const double q = 1 + 2 * 3.141592653589793 / 128;
  EXPECT_NEAR(s[0].a[0], 640 + K * std::cos(q), 1e-9);
  EXPECT_NEAR(s[1].a[0], 640 + K * std::sin(q), 1e-9);
  double lowest = 0;
  for (const DrawOp& op : s) lowest = std::max(lowest, op.a[1]);
  EXPECT_NEAR(lowest, 680, 15);
}

// Through the renderer: Floret 3 ends its frames at 14337 and 28673, the third
// frame still runs (neither exceeds 30000) and ends at 43009, the fourth starts at 1.
TEST(RectangleRipples, Floret3CounterAcrossFrames) {
  EffectFixture f;
  f.w.CurrentViz = 406;
  f.w.lastViz = 1;
  std::vector<int64_t> ends, starts;
  for (int frame = 0; frame < 4; ++frame) {
    FrameOutcome out;
    RecordingGraphics canvas;
    PrepareFrame(f.w, canvas, KeyState{}, out);
    starts.push_back(f.w.angle1);
    RunFramePasses(f.w, [&](EffectState& w) { DrawFloret3(w, canvas, 100 * w.freqValue); });
    ends.push_back(f.w.angle1);
  }
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 14337, 28673, 1}));
  EXPECT_EQ(ends, (std::vector<int64_t>{14337, 28673, 43009, 14337}));
}

// Floret 8's outermost shapes lie 512 + 28 K (about 819.9) from the centre.
TEST(RectangleRipples, Floret8OutermostRadius) {
  EffectFixture f;
  RecordingGraphics g;
  DrawFloret8(f.w, g, 0);
  const auto s = shapesOf(g);
  EXPECT_NEAR(distance(s[s.size() - 1]), 819.8760800517997, 1e-6);
}

// Step angles and radii of the members, worked for one step each from
// angle1 = 1 before the call (so step n of the call sees angle1 = 1 + n).
TEST(RectangleRipples, StepAngleTable) {
  const double k27 = 3.141592653589793 * 2.7, ph35 = 1.618033988749895 * 3.5, p = 3.141592653589793;
  const double ph = 1.618033988749895, K4 = p * 4;
  struct Row { const char* name; Fn fn; int i, j, steps; double q, radius; double x = 0; };
  const Row rows[] = {
      // spoke 1, step 1: angle1 2, q = angle1 + i = 3
      {"Ripples", DrawRipples, 1, 1, 42, 3, K},
      // spoke 2, step 5: angle1 = 1 + 34 + 5 = 40, q = 42
      {"Ripples 2", DrawRipples2, 2, 5, 34, 42, 5 * K},
      {"Water Hole", DrawWaterHole, 3, 2, 32, 1 + 64 + 2 + 3, 2 * K},
      // q = 2 i pi / 128 + j
      {"Water Petal", DrawWaterPetal, 5, 7, 32, 10 * p / 128 + 7, 7 * K},
      // q = i + 2 i pi / 128
      {"Radiate 2", DrawRadiate2, 9, 4, 32, 9 + 18 * p / 128, 4 * K},
      // q = i j + angle1: angle1 = 1 + 42 + 3 = 46, q = 52
      {"Data Disk", DrawDataDisk, 2, 3, 42, 52, 3 * k27},
      // q = Sign(a) + angle1 = 1 + (1 + 28 + 4), radius i + 4 phi 3.5
      {"Rippler 2", DrawRippler2, 2, 4, 28, 34, 2 + 4 * ph35},
      // q = angle1 + i = (1 + 56 + 1) + 3, radius 3 + K
      {"Floret 8", DrawFloret8, 3, 1, 28, 61, 3 + K},
      {"Floret", DrawFloret, 2, 40, 40, 1 + 80 + 2, 40 * K},
      // q = i + Sign(a) = 4 on spoke 3, radius 3 + 4 (phi 3.5)
      {"Over Flow 2", DrawOverFlow2, 3, 4, 28, 4, 3 + 4 * ph35},
      // q = i + 1 = 6, radius 5 + 3 K
      {"Over Flow", DrawOverFlow, 5, 3, 28, 6, 5 + 3 * K},
      // radius 2 + pi (1 + 2 + 3), q = 3
      {"Fabric Of Time", DrawFabricOfTIme, 2, 3, 28, 3, 2 + 6 * p},
      // q = angle1 + j: angle1 = 1 + 42 + 3 = 46, q = 49
      {"Ripples 3", DrawRipples3, 2, 3, 42, 49, 3 * k27},
      // q = 2 i = 10 whatever the step
      {"Radiate", DrawRadiate, 5, 6, 32, 10, 6 * K},
      // q = i + j = 9
      {"Radiate 3", DrawRadiate3, 4, 5, 32, 9, 5 * K},
      // q = angle1 + i: angle1 = 1 + 28 + 2 = 31, q = 33
      {"Floret 3", DrawFloret3, 2, 2, 28, 33, 2 * K},
      // angle1 = 1 + 28 + 3 = 32, q = 34; the random colour does not move the angle
      {"Floret 2", DrawFloret2, 2, 3, 28, 34, 3 * K},
      // angle1 = 1 + 56 + 2 = 59, q = 62, radius 3 + 2 K
      {"Floret 9", DrawFloret9, 3, 2, 28, 62, 3 + 2 * K},
      // q = Sign(a) + angle1 = 1 + (1 + 112 + 3), radius i alone
      {"Rippler", DrawRippler, 5, 3, 28, 117, 5},
      // x = 2.5: a = 32, q = 32 + 2 i phi / 2.5 with i = 2
      {"Floret 4", DrawFloret4, 2, 3, 28, 32 + 4 * ph / 2.5, 3 * K, 2.5},
      // x = 2.75: a = 34, q = 34 + 2 phi (up to rounding)
      {"Floret 5", DrawFloret5, 2, 5, 28, 34 + 2 * ph, 5 * K, 2.75},
      // the spoke starts at angle1 = 29: q = 32 + 29 phi, radius 3 (4 pi)
      {"Floret 6", DrawFloret6, 2, 3, 28, 32 + 29 * ph, 3 * K4, 2.5},
      {"Floret 7", DrawFloret7, 2, 3, 28, 32 + 29 * ph, 2 + 3 * K4, 2.5},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    r.fn(f.w, g, r.x);
    const auto s = shapesOf(g);
    const size_t k = size_t(((r.i - 1) * r.steps + (r.j - 1)) * 2);
    EXPECT_NEAR(s[k].a[0], 640 + r.radius * std::cos(r.q), 1e-9) << r.name;
    EXPECT_NEAR(s[k].a[1], 360 + r.radius * std::sin(r.q), 1e-9) << r.name;
    EXPECT_NEAR(s[k + 1].a[0], 640 + r.radius * std::sin(r.q), 1e-9) << r.name;
    EXPECT_NEAR(s[k + 1].a[1], 360 + r.radius * std::cos(r.q), 1e-9) << r.name;
  }
}

// The members that draw one shape per step, and the hanging tree: spoke i
// starts at 2 i pi / 128 and turns one radian per step. Down the Drain's
// radius grows by K - i; the tree's row is 5 + r Log(q) for both circles.
TEST(RectangleRipples, FirstShapeOnlyAndHangingTreePositions) {
  const double p = 3.141592653589793;
  struct Row { const char* name; Fn fn; int i, j, steps; double q, radius; bool tree; };
  const Row rows[] = {
      {"Thunderstruck", DrawThunderstruck, 3, 5, 32, 6 * p / 128 + 5, 5 * K, false},
      {"Down the Drain", DrawDownTheDrain, 4, 6, 32, 8 * p / 128 + 6, 6 * (K - 4), false},
      {"Down the Drain, far side", DrawDownTheDrain, 20, 7, 32, 40 * p / 128 + 7, 7 * (K - 20), false},
      {"Swiring Tree", DrawSwiringTree, 3, 4, 19, 6 * p / 128 + 4, 4 * K, true},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    r.fn(f.w, g, 0);
    const auto s = shapesOf(g);
    const int per = r.tree ? 2 : 1;
    const size_t k = size_t(((r.i - 1) * r.steps + (r.j - 1)) * per);
    EXPECT_NEAR(s[k].a[0], 640 + r.radius * std::cos(r.q), 1e-9) << r.name;
    if (r.tree) {
      EXPECT_NEAR(s[k].a[1], 5 + r.radius * std::log(r.q), 1e-9) << r.name;
      EXPECT_NEAR(s[k + 1].a[0], 640 + r.radius * std::sin(r.q), 1e-9) << r.name;
      EXPECT_NEAR(s[k + 1].a[1], 5 + r.radius * std::log(r.q), 1e-9) << r.name;
    } else {
      EXPECT_NEAR(s[k].a[1], 360 + r.radius * std::sin(r.q), 1e-9) << r.name;
    }
  }
}

// One step per member where every channel of the counter colour lies inside
// 0..255, so an offset, an amplitude or a swapped sine shows. The counter is
// 1 before the call, so step n of the call has a = 1 + n; the per-spoke
// members have a = 1 + i. Floret 4 to 7 take x = 2.5 (two spokes).
TEST(RectangleRipples, StepColourWithEveryChannelInRange) {
  struct Row { const char* name; Fn fn; size_t shape; int64_t a; Color c; };
  const Row rows[] = {
      // water colour at a = 50: (55 cos, 155 sin + 85, 255 sin + 255) = (53.07, 44.33, 188.09)
      {"Water Petal", DrawWaterPetal, 96, 50, Color::RGB(53, 44, 188, 240)},              // spoke 2 step 17
      // a = 6: (45 cos, 150 sin + 85, 100 sin + 255) = (43.21, 43.09, 227.06), spoke 5
      {"Thunderstruck", DrawThunderstruck, 128, 6, Color::RGB(43, 43, 227, 230)},
      // a = 6: (52.81, 41.69, 183.75), spoke 5
      {"Down the Drain", DrawDownTheDrain, 128, 6, Color::RGB(52, 41, 183, 230)},
      // a = 36: (255 sin + 255, 255 cos + 100, 255 cos + 255) = (2.10, 67.37, 222.37)
      {"Swiring Tree", DrawSwiringTree, 68, 36, Color::RGB(2, 67, 222, 230)},             // spoke 2 step 16
      {"Ripples", DrawRipples, 96, 50, Color::RGB(53, 44, 188, 230)},                     // spoke 2 step 7
      {"Ripples 2", DrawRipples2, 96, 50, Color::RGB(53, 44, 188, 230)},                  // spoke 2 step 15
      // a = 35: (255 cos + 255, 255 sin + 255, 255 cos + 255) = (24.56, 145.81, 24.56)
      {"Radiate", DrawRadiate, 66, 35, Color::RGB(24, 145, 24, 230)},                     // spoke 2 step 2
      {"Radiate 2", DrawRadiate2, 96, 50, Color::RGB(53, 44, 188, 230)},
      {"Water Hole", DrawWaterHole, 96, 50, Color::RGB(53, 44, 188, 230)},
      // a = 42: (255 cos + 255, 255 cos + 255, 255 sin + 255) = (153.00, 153.00, 21.29)
      {"Floret", DrawFloret, 80, 42, Color::RGB(153, 153, 21, 235)},                      // spoke 2 step 1
      // a = 35: (255 sin + 255, 255 cos + 255, 255 cos + 255) = (145.81, 24.56, 24.56)
      {"Floret 3", DrawFloret3, 66, 35, Color::RGB(145, 24, 24, 250)},                    // spoke 2 step 6
      {"Floret 4", DrawFloret4, 66, 35, Color::RGB(24, 145, 24, 240)},
      {"Floret 5", DrawFloret5, 68, 36, Color::RGB(2, 67, 222, 235)},
      // a = 31: water colour (50.31, 22.37, 151.97)
      {"Floret 6", DrawFloret6, 58, 31, Color::RGB(50, 22, 151, 175)},
      {"Floret 7", DrawFloret7, 68, 36, Color::RGB(2, 67, 222, 230)},
      {"Floret 8", DrawFloret8, 66, 35, Color::RGB(145, 24, 24, 250)},
      {"Ripples 3", DrawRipples3, 96, 50, Color::RGB(53, 44, 188, 230)},
      {"Radiate 3", DrawRadiate3, 66, 35, Color::RGB(24, 145, 24, 230)},
      {"Over Flow", DrawOverFlow, 58, 31, Color::RGB(50, 22, 151, 230)},
      {"Over Flow 2", DrawOverFlow2, 58, 31, Color::RGB(50, 22, 151, 230)},
      {"Fabric Of Time", DrawFabricOfTIme, 58, 31, Color::RGB(50, 22, 151, 230)},
      // a = 61: (8.64, 34.18, 189.18)
      {"Data Disk", DrawDataDisk, 118, 61, Color::RGB(8, 34, 189, 230)},                  // spoke 2 step 18
      {"Rippler", DrawRippler, 58, 31, Color::RGB(50, 22, 151, 230)},
      {"Rippler 2", DrawRippler2, 58, 31, Color::RGB(50, 22, 151, 200)},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    RecordingGraphics g;
    f.w.angle1 = 1;
    r.fn(f.w, g, 2.5);
    const auto s = shapesOf(g);
    ASSERT_GT(s.size(), r.shape + 1) << r.name;
    EXPECT_EQ(s[r.shape].color, r.c) << r.name << " a=" << r.a;
    // The step before has the colour of a - 1, which differs.
    EXPECT_NE(s[r.shape - 1].color, r.c) << r.name;
  }
  // The random members: the colour of spoke 2, step 5 is the step's own three
  // draws, 3 (28 + 4) draws into the call.
  for (Fn fn : {DrawFloret2, DrawFloret9}) {
    EffectFixture f;
    RecordingGraphics g;
    const Random before = f.w.Randy;
    fn(f.w, g, 0);
    const auto v = twinDraws(before, {{3 * 33, 1, 255}});
    const Color c = Color::RGB(v[96], v[97], v[98], 235);
    const auto s = shapesOf(g);
    EXPECT_EQ(s[(28 + 4) * 2].color, c);
    EXPECT_EQ(s[(28 + 4) * 2 + 1].color, c);
  }
}
