// The 3.4-step ray fields: worked dots, the ties on the axis spokes, the
// rows of Octo Pixel and Sweepers, first colours and Sweepers' seven copies.
#include <gtest/gtest.h>

#include <vector>

#include "effects/radial_dot_fields/RayFields.h"
#include "tests/effects/radial_dot_fields/spinner_rays_support.h"
#include "tests/support/TestSupport.h"

using namespace spinner_rays;

namespace {

// Drawn once with angle1 = 1 (and angle2 = 1), as after an effect change.
std::vector<Dot> drawFresh(EffectFixture& fx, Routine fn) {
  fx.clearFrame();
  fx.w.angle1 = 1;
  fx.w.angle2 = 1;
  fn(fx.w, fx.rec, 100);
  return dots(fx.rec);
}

struct WorkedDot {
  const char* what;
  Routine fn;
  size_t index;
  Dot expected;
};

// Fill order: 385-spoke members from spoke 0 step 0, the others from spoke 1 step 1.
size_t longFan(int64_t i, int64_t j) { return dotIndex(i, j, 0, 0); }
size_t fan(int64_t i, int64_t j) { return dotIndex(i, j, 1, 1); }

TEST(RayFields, WorkedDots) {
  const std::vector<WorkedDot> cases = {
      // Spoke 1, first and last dot.
      {"Space Cannon spoke 1 first", DrawSpaceCannon, longFan(1, 0), {643, 360}},
      {"Space Cannon spoke 1 last", DrawSpaceCannon, longFan(1, 32), {911, 364}},
      {"Wormhole 2 spoke 1 first", DrawWormhole2, longFan(1, 0), {643, 360}},
      {"Wormhole 2 spoke 1 last", DrawWormhole2, longFan(1, 32), {925, 421}},
      {"Octo Pixel spoke 1 first", DrawOctoPixel, longFan(1, 0), {640, 364}},
      {"Octo Pixel spoke 1 last", DrawOctoPixel, longFan(1, 32), {643, 693}},
      {"Spider spoke 1 first", DrawAlphaSpider, fan(1, 1), {643, 360}},
      {"Spider spoke 1 last", DrawAlphaSpider, fan(1, 32), {846, 581}},
      {"Spinner 7 spoke 1 first", DrawSpinner7, fan(1, 1), {642, 360}},
      {"Spinner 7 spoke 1 last", DrawSpinner7, fan(1, 32), {913, 543}},
      {"Spinner 8 spoke 1 first", DrawSpinner8, fan(1, 1), {642, 360}},
      {"Spinner 8 spoke 1 last", DrawSpinner8, fan(1, 32), {919, 398}},
      {"Spinner 9 spoke 1 first", DrawSpinner9, fan(1, 1), {642, 360}},
      {"Spinner 9 spoke 1 last", DrawSpinner9, fan(1, 32), {883, 581}},
      // Spoke 384 (u = 2*pi): summed as written, then truncated.
      {"Space Cannon spoke 384 last", DrawSpaceCannon, longFan(384, 32), {912, 359}},
      {"Wormhole 2 spoke 384 last", DrawWormhole2, longFan(384, 32), {926, 416}},
      {"Octo Pixel spoke 384 last", DrawOctoPixel, longFan(384, 32), {639, 693}},
      // Spoke 50 (u = 100 pi / 384 = 0.8181231: Cos 0.6835923, Sin 0.7298641,
      // Tan 1.0676891), away from the axes where the wobble terms shrink
      // below a pixel: steps 17 (r 166; Sin wobble -31, Sign wobble 33; Octo
      // Pixel r 162, w 32) and 32 (r 286; wobbles 14 and 57; Octo Pixel r
      // 278, w 55).
      {"Space Cannon spoke 50 step 17", DrawSpaceCannon, longFan(50, 17), {784, 458}},
      {"Space Cannon spoke 50 step 32", DrawSpaceCannon, longFan(50, 32), {821, 578}},
      {"Wormhole 2 spoke 50 step 17", DrawWormhole2, longFan(50, 17), {718, 514}},
      {"Wormhole 2 spoke 50 step 32", DrawWormhole2, longFan(50, 32), {774, 625}},
      {"Octo Pixel spoke 50 step 17", DrawOctoPixel, longFan(50, 17), {778, 554}},
      {"Octo Pixel spoke 50 step 32", DrawOctoPixel, longFan(50, 32), {878, 693}},
      // Spoke 1, step 7 of the 128-spoke fans.
      {"Space Cannon 2 spoke 1 step 7", DrawSpaceCannon2, fan(1, 7), {667, 362}},
      {"Space Cannon 3 spoke 1 step 7", DrawSpaceCannon3, fan(1, 7), {682, 348}},
      {"Space Cannon 3 spoke 32 step 7", DrawSpaceCannon3, fan(32, 7), {713, 315}},
      {"Cosmic Atom spoke 1 step 7", DrawCosmicAtom_01, fan(1, 7), {727, 358}},
      {"Cosmic Atom spoke 32 step 7", DrawCosmicAtom_01, fan(32, 7), {640, 330}},
      {"Cosmic Atom 2 spoke 1 step 7", DrawCosmicAtom_02, fan(1, 7), {727, 358}},
      {"Cosmic Atom 2 spoke 32 step 7", DrawCosmicAtom_02, fan(32, 7), {640, 330}},
      {"Cosmic Atom 3 spoke 1 step 7", DrawCosmicAtom_03, fan(1, 7), {648, 362}},
      {"Cosmic Atom 4 spoke 1 step 7", DrawCosmicAtom_04, fan(1, 7), {665, 361}},
      {"Cosmic Atom 4 spoke 1 step 1", DrawCosmicAtom_04, fan(1, 1), {648, 359}},
      {"Cosmic Atom 5 spoke 1 step 7", DrawCosmicAtom_05, fan(1, 7), {673, 361}},
      // Spoke 1, step 16 of the bent fields.
      {"Chopper spoke 1 step 16", DrawChopper, fan(1, 16), {446, 383}},
      {"Space Tower spoke 1 step 16", DrawSpaceTower_01, fan(1, 16), {378, 500}},
  };
  EffectFixture fx;
  for (const WorkedDot& c : cases) {
    const auto d = drawFresh(fx, c.fn);
    ASSERT_LT(c.index, d.size()) << c.what;
    EXPECT_EQ(d[c.index], c.expected) << c.what;
  }
}

TEST(RayFields, SpokeZeroOfTheLongFans) {
  EffectFixture fx;
  // Space Cannon and Wormhole 2 lay spoke 0 on the horizontal through the
  // centre; Octo Pixel puts all of its dots on the centre.
  for (Routine fn : {DrawSpaceCannon, DrawWormhole2}) {
    const auto d = drawFresh(fx, fn);
    EXPECT_EQ(d[longFan(0, 0)], (Dot{644, 360}));
    EXPECT_EQ(d[longFan(0, 32)], (Dot{926, 360}));
    for (int64_t j = 0; j <= 32; ++j) EXPECT_EQ(d[longFan(0, j)].y, 360) << j;
  }
  const auto d = drawFresh(fx, DrawOctoPixel);
  for (int64_t j = 0; j <= 32; ++j) EXPECT_EQ(d[longFan(0, j)], (Dot{640, 360})) << j;
}

TEST(RayFields, OctoPixelAndSweepersDrawOneRowPerStep) {
  const std::vector<int64_t> octoRows = {364, 368, 372, 375, 379, 382, 388, 397, 408, 421, 435,
                                         451, 466, 483, 500, 518, 536, 554, 571, 588, 603, 619,
                                         633, 646, 657, 666, 672, 675, 679, 682, 686, 690, 693};
  const std::vector<int64_t> sweeperRows = {363, 366, 370, 373, 377, 384, 394, 406, 420, 435, 452,
                                            470, 488, 507, 527, 546, 566, 586, 604, 622, 639, 655,
                                            669, 681, 692, 700, 704, 708, 712, 716, 720, 724};
  EffectFixture fx;
  auto d = drawFresh(fx, DrawOctoPixel);
  for (int64_t i = 1; i <= 384; ++i)
    for (int64_t j = 0; j <= 32; ++j) ASSERT_EQ(d[longFan(i, j)].y, octoRows[j]) << i << " " << j;
  d = drawFresh(fx, DrawSweepers);
  for (int64_t i = 1; i <= 128; ++i)
    for (int64_t j = 1; j <= 32; ++j)
      for (int64_t k = 0; k < 7; ++k)
        ASSERT_EQ(d[dotIndex(i, j, 1, 1, 7) + k].y, sweeperRows[j - 1]) << i << " " << j;
}

TEST(RayFields, TiesOnTheAxisSpokes) {
  EffectFixture fx;
  // Cosmic Atom 5: spoke 128 drops to row 359 from step 14 on.
  auto d = drawFresh(fx, DrawCosmicAtom_05);
  for (int64_t j = 1; j <= 32; ++j) EXPECT_EQ(d[fan(128, j)].y, j <= 13 ? 360 : 359) << "step " << j;
  // Cosmic Atom: the same, except at steps 17, 27 and 28, whose wobble pulls
  // the sum back up to 360.
  d = drawFresh(fx, DrawCosmicAtom_01);
  for (int64_t j = 1; j <= 32; ++j) {
    const bool low = j >= 14 && j != 17 && j != 27 && j != 28;
    EXPECT_EQ(d[fan(128, j)].y, low ? 359 : 360) << "step " << j;
  }
  // On spoke 32 (Cos(pi/2) = 6.1e-17) every Cosmic Atom keeps X = 640.
  for (Routine fn : {DrawCosmicAtom_01, DrawCosmicAtom_02, DrawCosmicAtom_03, DrawCosmicAtom_04,
                     DrawCosmicAtom_05}) {
    d = drawFresh(fx, fn);
    for (int64_t j = 1; j <= 32; ++j) EXPECT_EQ(d[fan(32, j)].x, 640) << "step " << j;
  }
  // Chopper, spokes 64 and 128 (u = pi and 2*pi).
  d = drawFresh(fx, DrawChopper);
  for (int64_t j = 1; j <= 32; ++j) {
    const bool low64 = (j >= 23 && j <= 25) || j >= 27;
    EXPECT_EQ(d[fan(64, j)].y, low64 ? 359 : 360) << "spoke 64 step " << j;
    const bool high128 = j <= 13 || j == 17 || j == 27 || j == 28;
    EXPECT_EQ(d[fan(128, j)].y, high128 ? 360 : 359) << "spoke 128 step " << j;
  }
}

TEST(RayFields, FarDotsStayWholeNumbers) {
  // Wormhole 2's spoke 96 (u = pi/2): Tan(u) is about 1.633e16, so X lands
  // about 1.633e16 to the left, still inside the whole-number range.
  EffectFixture fx;
  const auto d = drawFresh(fx, DrawWormhole2);
  const int64_t x = d[longFan(96, 1)].x;
  EXPECT_LT(x, -16000000000000000);
  EXPECT_GT(x, -17000000000000000);
}

TEST(RayFields, FirstColoursAfterAnEffectChange) {
  // Truncated and clamped by the layer (510 becomes 255, -64 becomes 0).
  struct Case {
    const char* what;
    Routine fn;
    size_t index;
    Color expected;
  };
  const std::vector<Case> cases = {
      {"Space Cannon", DrawSpaceCannon, longFan(1, 0), Color::RGB(90, 90, 255, 240)},
      {"Wormhole 2", DrawWormhole2, longFan(1, 0), Color::RGB(0, 255, 0, 240)},
      {"Octo Pixel", DrawOctoPixel, longFan(1, 0), Color::RGB(90, 255, 255, 240)},
      {"Spider", DrawAlphaSpider, 0, Color::RGB(148, 148, 148, 200)},
      {"Spinner 7", DrawSpinner7, 0, Color::RGB(0, 0, 148, 200)},
      {"Spinner 8", DrawSpinner8, 0, Color::RGB(0, 0, 148, 200)},
      {"Spinner 9", DrawSpinner9, 0, Color::RGB(0, 79, 148, 200)},
      {"Space Cannon 2", DrawSpaceCannon2, 0, Color::RGB(138, 48, 148, 240)},
      {"Space Cannon 3", DrawSpaceCannon3, 0, Color::RGB(138, 48, 148, 145)},
      {"Cosmic Atom", DrawCosmicAtom_01, 0, Color::RGB(138, 48, 148, 175)},
      {"Cosmic Atom 2", DrawCosmicAtom_02, 0, Color::RGB(255, 255, 255, 200)},
      {"Cosmic Atom 3", DrawCosmicAtom_03, 0, Color::RGB(0, 79, 148, 200)},
      {"Cosmic Atom 4", DrawCosmicAtom_04, 0, Color::RGB(0, 0, 148, 200)},
      {"Cosmic Atom 5", DrawCosmicAtom_05, 0, Color::RGB(0, 0, 148, 200)},
      {"Chopper", DrawChopper, 0, Color::RGB(0, 0, 148, 200)},
      {"Space Tower", DrawSpaceTower_01, 0, Color::RGB(0, 79, 148, 200)},
      {"Sweepers", DrawSweepers, 0, Color::RGB(138, 48, 148, 145)},
  };
  EffectFixture fx;
  for (const Case& c : cases) {
    drawFresh(fx, c.fn);
    EXPECT_EQ(fx.rec.ops[c.index].color, c.expected) << c.what;
  }
}

TEST(RayFields, PerSpokeAndPerDotColours) {
  EffectFixture fx;
  // Per spoke: all 32 dots in one colour; per dot: the next dot moves on.
  for (Routine fn : {DrawAlphaSpider, DrawSpaceCannon2, DrawCosmicAtom_01, DrawChopper, DrawSpaceTower_01}) {
    drawFresh(fx, fn);
    for (size_t k = 1; k < 32; ++k) EXPECT_EQ(fx.rec.ops[k].color, fx.rec.ops[0].color);
    EXPECT_NE(fx.rec.ops[32].color, fx.rec.ops[0].color);
  }
  // Cosmic Atom 3: a = 2 then a = 3 for the first two dots: green
  // 50*Cos(a) + 100 is 79 and then 50.
  drawFresh(fx, DrawCosmicAtom_03);
  EXPECT_EQ(fx.rec.ops[0].color.Green(), 79);
  EXPECT_EQ(fx.rec.ops[1].color.Green(), 50);
}

TEST(RayFields, BentFieldsFromTheStartEffectsCounterZero) {
  // The start effect begins from 0, so spoke 1 uses a = 1.
  EffectFixture fx;
  fx.clearFrame();
  fx.w.angle1 = 0;
  DrawChopper(fx.w, fx.rec, 100);
  EXPECT_EQ(fx.rec.ops[0].color, Color::RGB(0, 237, 255, 200));
  fx.clearFrame();
  fx.w.angle2 = 0;
  DrawSpaceTower_01(fx.w, fx.rec, 100);
  EXPECT_EQ(fx.rec.ops[0].color, Color::RGB(137, 127, 255, 200));
}

TEST(RayFields, SweepersDrawsSevenCopiesPerDot) {
  EffectFixture fx;
  const auto d = drawFresh(fx, DrawSweepers);
  ASSERT_EQ(d.size(), 28672u);
  const size_t k = dotIndex(1, 16, 1, 1, 7);
  const int64_t xs[7] = {747, 1047, 1247, 947, 447, 247, 547};
  const int transparency[7] = {145, 215, 245, 252, 215, 245, 252};
  for (size_t n = 0; n < 7; ++n) {
    EXPECT_EQ(d[k + n], (Dot{xs[n], 546})) << n;
    EXPECT_EQ(fx.rec.ops[k + n].color.Alpha(), transparency[n]) << n;
  }
  // The copy 500 to the left of spoke 64's step-16 dot starts left of the picture.
  EXPECT_EQ(d[dotIndex(64, 16, 1, 1, 7) + 5].x, -46);
}

TEST(RayFields, SpaceTowerStacksItsFirstStepsOnOneSpot) {
  EffectFixture fx;
  const auto d = drawFresh(fx, DrawSpaceTower_01);
  for (int64_t j : {1, 2})
    for (int64_t i = 2; i <= 128; ++i) EXPECT_EQ(d[fan(i, j)], d[fan(1, j)]) << i << " " << j;
  EXPECT_EQ(fx.w.angle1, 1);  // Space Tower runs on angle2 alone
  EXPECT_EQ(fx.w.angle2, 129);
}

}  // namespace
