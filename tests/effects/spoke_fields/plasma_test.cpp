// The four-dot and two-dot plasma frames: which candidate dots each
// four-dot member draws, spoke by spoke; the reciprocal and polar pairs, the
// axis spokes that throw dots to 1e16 and beyond, and the radius steps that
// the frame value sets (infinite at the last step for a negative one).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "tests/effects/spoke_fields/SpokeTestKit.h"

using namespace spoke_kit;

namespace {

// Dots drawn per spoke by a four-dot member, from the counter at each dot
// (one count per step from angle1 = 1: step j of spoke i shows 1 + 32*(i - 1) + j).
std::vector<int64_t> dotsPerSpoke(const Call& call) {
  std::vector<int64_t> n(129, 0);
  for (int64_t a : call.g.counterAt) ++n[size_t((a - 2) / 32 + 1)];
  return n;
}

TEST(FourDotPlasma, WhichCandidatesEachMemberDraws) {
  Call plasma, plasma2, reverse;
  plasma.run(DrawPlasma);
  plasma2.run(DrawPlasma2);
  reverse.run(DrawReversePlasma);
  const auto n = dotsPerSpoke(plasma);
  const auto n2 = dotsPerSpoke(plasma2);
  // The two draw complementary sets: every candidate exactly once.
  EXPECT_EQ(plasma.g.ops.size() + plasma2.g.ops.size(), 16384u);
  for (int64_t i = 1; i <= 128; ++i) EXPECT_EQ(n[size_t(i)] + n2[size_t(i)], 128) << i;
  // All four dots on spokes 1 to 32 and 65 to 96, none on 33 to 57 and 97
  // to 121; near pi and 2*pi dots 3 and 4 on the steps where
  // -1 < r*Tan(u) < 0 (1, 1, 1, 2, 3 and 6 steps on spokes 58 to 63).
  for (int64_t i = 1; i <= 128; ++i) {
    const int64_t k = (i - 1) % 64 + 1;  // spokes 65 to 128 repeat 1 to 64
    if (k <= 32) {
      EXPECT_EQ(n[size_t(i)], 128) << i;
    }
    if (k >= 33 && k <= 57) {
      EXPECT_EQ(n[size_t(i)], 0) << i;
    }
  }
  const int64_t inner[6] = {1, 1, 1, 2, 3, 6};
  for (int64_t k = 0; k < 6; ++k) {
    EXPECT_EQ(n[size_t(58 + k)], 2 * inner[k]) << 58 + k;
    EXPECT_EQ(n[size_t(122 + k)], 2 * inner[k]) << 122 + k;
  }
  // Reverse Plasma draws Plasma's dots, coloured per spoke.
  EXPECT_EQ(dots(reverse.g), dots(plasma.g));
}

TEST(FourDotPlasma, WorkedDotsAndTheAxisSpokes) {
  Call call;
  const auto d = dots(call.run(DrawPlasma));
  // Spoke 1, step 1 (r = 3, Sin(u) = 0.04907, Tan(u) = 0.04913): the four dots.
  EXPECT_EQ(d[0], (Dot{640, 360}));
  EXPECT_EQ(d[1], (Dot{640, 360}));
  EXPECT_EQ(d[2], (Dot{639, 359}));
  EXPECT_EQ(d[3], (Dot{639, 359}));
  // Spoke 32 (u = pi/2, Tan(u) = 1.633e16): dot 1 of the last step stands
  // near 263*1.633e16 = 4.29e18 below, within the whole-number range.
  const size_t last32 = 31 * 128 + 31 * 4;
  EXPECT_EQ(call.g.counterAt[last32], 1 + 31 * 32 + 32);
  EXPECT_EQ(d[last32].x, 640 + 263);
  EXPECT_GT(d[last32].y, 4200000000000000000);
  EXPECT_LT(d[last32].y, 4400000000000000000);
}

// The four candidate dots of step 12 (r = 82) on one spoke in each octant,
// in their order, and which member draws them: Sin and Tan of the spoke
// angle on both axes, so a swapped axis, sign or function moves a dot.
// Spoke 24 (u = 1.1781): Sin = 0.92388, Tan = 2.41421, so dot 1 is
// (Int(640 + 75.76), Int(360 + 197.97)) = (715, 557).
TEST(FourDotPlasma, CandidateDotsOnASpokeOfEveryOctant) {
  struct Case {
    int64_t i;
    bool plasma;  // drawn by Plasma; otherwise by Plasma 2
    Dot d[4];
  };
  const Case cases[] = {
      {9, true, {{675, 398}, {678, 395}, {604, 321}, {601, 324}}},
      {24, true, {{715, 557}, {837, 435}, {564, 162}, {442, 284}}},
      {40, false, {{715, 162}, {442, 435}, {564, 557}, {837, 284}}},
      {52, false, {{685, 305}, {585, 405}, {594, 414}, {694, 314}}},
      {73, true, {{604, 398}, {678, 324}, {675, 321}, {601, 395}}},
      {88, true, {{564, 557}, {837, 284}, {715, 162}, {442, 435}}},
      {104, false, {{564, 162}, {442, 284}, {715, 557}, {837, 435}}},
      {116, false, {{594, 305}, {585, 314}, {685, 414}, {694, 405}}},
  };
  Call plasma, plasma2;
  plasma.run(DrawPlasma);
  plasma2.run(DrawPlasma2);
  // The dots of spoke i, step j: those drawn with the counter at that step.
  auto dotsAt = [](const Call& call, int64_t i, int64_t j) {
    std::vector<Dot> out;
    const auto all = dots(call.g);
    for (size_t n = 0; n < all.size(); ++n)
      if (call.g.counterAt[n] == 1 + 32 * (i - 1) + j) out.push_back(all[n]);
    return out;
  };
  for (const Case& c : cases) {
    const std::vector<Dot> expected(std::begin(c.d), std::end(c.d));
    EXPECT_EQ(dotsAt(c.plasma ? plasma : plasma2, c.i, 12), expected) << "spoke " << c.i;
    EXPECT_TRUE(dotsAt(c.plasma ? plasma2 : plasma, c.i, 12).empty()) << "spoke " << c.i;
  }
}

constexpr double kInf = std::numeric_limits<double>::infinity();

const DrawOp& pairDot(const Call& call, int64_t i, int64_t j, int second) {
  return call.g.ops[size_t(((i - 1) * 32 + (j - 1)) * 2 + second)];
}

TEST(TwoDotPlasma, PolarAndReciprocalPairs) {
  Call petals, plasma3;
  petals.run(DrawCelestialPetals);
  plasma3.run(DrawPlasma3);
  // Celestial Petals, spoke 128 step 1: (cx + pi, cy) and (cx, cy + pi).
  EXPECT_NEAR(pairDot(petals, 128, 1, 0).a[0], 640 + pi, 1e-12);
  EXPECT_NEAR(pairDot(petals, 128, 1, 0).a[1], 360, 1e-12);
  EXPECT_NEAR(pairDot(petals, 128, 1, 1).a[0], 640, 1e-12);
  EXPECT_NEAR(pairDot(petals, 128, 1, 1).a[1], 360 + pi, 1e-12);
  // Both dots of every step at the distance r; 275.440507 after step 32.
  for (int64_t i : {1, 50, 128})
    for (int second : {0, 1}) {
      const DrawOp& op = pairDot(petals, i, 32, second);
      EXPECT_NEAR(std::hypot(op.a[0] - 640, op.a[1] - 360), 275.440507, 1e-6) << i;
    }
  // Plasma 3, spoke 32 (u = pi/2): the first dot about 1.633e16*r to the
  // left and exactly r above, the second the mirror image.
  const DrawOp& a = pairDot(plasma3, 32, 1, 0);
  const DrawOp& b = pairDot(plasma3, 32, 1, 1);
  EXPECT_NEAR(a.a[0] / -5.13e16, 1, 0.01);
  EXPECT_DOUBLE_EQ(a.a[1], 360 - pi);
  EXPECT_DOUBLE_EQ(b.a[0], 640 - pi);
  EXPECT_NEAR(b.a[1] / -5.13e16, 1, 0.01);
  // Spoke 128 (Cos = 1): the first dot r to the left.
  EXPECT_NEAR(pairDot(plasma3, 128, 32, 0).a[0], 640 - 275.440507, 1e-6);
}

// One pair at an inner step of each reciprocal member, at a frame value of
// its usual size: (cx - r/Cos v, cy - r/Sin v), then the two offsets swapped.
// Plasma 5 at x = 10: every step adds pi (p - j < 1), r = 9*pi after step 9;
// spoke 37 of 256 has v = 74*pi/256 (Cos = 0.6152, Sin = 0.7883).
// Pulsating Plasma 2 at x = 250 adds 1.806*pi and 1.310*pi at steps 1 and 2
// (62^0.25 - 1, 120^0.25 - 2) and pi after: r = 7.1158*pi at step 6, v = 7.
TEST(TwoDotPlasma, WorkedPairsAtInnerSteps) {
  struct Case {
    const char* name;
    Routine fn;
    double x;
    int64_t i, j, spokes;
    double first[2], second[2];
  };
  const Case cases[] = {
      {"Plasma 5", DrawPlasma5, 10, 37, 9, 256,
       {594.0427794749223, 324.13463308582396}, {604.134633085824, 314.0427794749224}},
      // Negative x: steps before the last add pi; v = 400*pi/256.
      {"Plasma 6", DrawPlasma6, -10, 200, 20, 256,
       {317.9345463041395, 424.0628018458473}, {704.0628018458473, 37.934546304139474}},
      // x = 250: steps 1 and 2 add 1.806*pi and 1.310*pi (p - j, not p - 10),
      // r = 21.1158*pi after step 20.
      {"Plasma 6", DrawPlasma6, 250, 200, 20, 256,
       {299.96623794082177, 427.6369206002025}, {707.6369206002025, 19.96623794082177}},
      {"Pulsating Plasma 2", DrawPulsatingPlasma2, 250, 7, 6, 256,
       {610.3476162096158, 325.9734322894581}, {605.9734322894581, 330.3476162096158}},
      // v = i + j = 14 radians.
      {"Pulsating Plasma 3", DrawPulsatingPlasma3, 100, 3, 11, 256,
       {387.2705702045068, 325.1148166921827}, {605.1148166921827, 107.27057020450678}},
      // 128 spokes, p - 10: v = 42*pi/128.
      {"Plasma 4", DrawPlasma4, 10, 21, 14, 128,
       {554.4484295269066, 308.7223620181643}, {588.7223620181643, 274.4484295269066}},
  };
  for (const Case& c : cases) {
    Call call;
    call.run(c.fn, c.x);
    ASSERT_EQ(call.g.ops.size(), size_t(c.spokes * 64)) << c.name;
    const DrawOp& a = pairDot(call, c.i, c.j, 0);
    const DrawOp& b = pairDot(call, c.i, c.j, 1);
    EXPECT_NEAR(a.a[0], c.first[0], 1e-9) << c.name;
    EXPECT_NEAR(a.a[1], c.first[1], 1e-9) << c.name;
    EXPECT_NEAR(b.a[0], c.second[0], 1e-9) << c.name;
    EXPECT_NEAR(b.a[1], c.second[1], 1e-9) << c.name;
    EXPECT_EQ(a.a[2], 10) << c.name;
    EXPECT_EQ(b.a[3], 10) << c.name;
  }
}

// The radius of step j on the last spoke of a reciprocal member: Cos(2*pi)
// is 1, so the first dot stands r to the left of the centre.
std::vector<double> lastSpokeRadii(Routine fn, int64_t spokes, double x) {
  Call call;
  call.run(fn, x);
  std::vector<double> r(33, 0);
  for (int64_t j = 1; j <= 32; ++j) r[size_t(j)] = 640 - call.g.ops[size_t(((spokes - 1) * 32 + (j - 1)) * 2)].a[0];
  return r;
}

TEST(TwoDotPlasma, FrameValueSetsTheRadiusStep) {
  // x = 0: Pow(base, 0) = 1, every step adds pi, step 32 included.
  auto r = lastSpokeRadii(DrawPlasma4, 128, 0);
  for (int64_t j = 1; j <= 32; ++j) EXPECT_NEAR(r[size_t(j)], double(j) * pi, 1e-9) << j;
  // Plasma 4 at x = 384: still pi everywhere; at x = 390 steps 12 to 20 add
  // more (1.392*pi at step 16), the others pi.
  r = lastSpokeRadii(DrawPlasma4, 128, 384);
  EXPECT_NEAR(r[32], 32 * pi, 1e-9);
  r = lastSpokeRadii(DrawPlasma4, 128, 390);
  for (int64_t j = 1; j <= 32; ++j) {
    const double step = (r[size_t(j)] - r[size_t(j - 1)]) / pi;
    if (j >= 12 && j <= 20) {
      EXPECT_GT(step, 1.1) << j;
    } else {
      EXPECT_NEAR(step, 1, 1e-9) << j;
    }
  }
  EXPECT_NEAR((r[16] - r[15]) / pi, 1.392, 0.001);
  // Plasma 5 (p - j, 256 spokes): x = 167 adds pi everywhere; x = 170 only
  // step 1 adds more, about 1.017*pi.
  r = lastSpokeRadii(DrawPlasma5, 256, 167);
  EXPECT_NEAR(r[32], 32 * pi, 1e-9);
  r = lastSpokeRadii(DrawPlasma5, 256, 170);
  EXPECT_NEAR(r[1] / pi, 1.017, 0.001);
  for (int64_t j = 2; j <= 32; ++j) EXPECT_NEAR(r[size_t(j)] - r[size_t(j - 1)], pi, 1e-9) << j;
}

TEST(TwoDotPlasma, NegativeFrameValueSendsTheLastPairToInfinity) {
  for (auto [fn, spokes] : {std::pair<Routine, int64_t>{DrawPlasma4, 128}, std::pair<Routine, int64_t>{DrawPlasma6, 256},
                            std::pair<Routine, int64_t>{DrawPulsatingPlasma3, 256}}) {
    Call negative, zero;
    negative.run(fn, -5);
    zero.run(fn, 0);
    ASSERT_EQ(negative.g.ops.size(), size_t(spokes * 64));
    for (int64_t i = 1; i <= spokes; ++i) {
      // The 62 dots before the last step are those of x = 0.
      for (int64_t j = 1; j <= 31; ++j)
        for (int second : {0, 1}) {
          ASSERT_EQ(pairDot(negative, i, j, second).a[0], pairDot(zero, i, j, second).a[0]);
          ASSERT_EQ(pairDot(negative, i, j, second).a[1], pairDot(zero, i, j, second).a[1]);
        }
      // The last pair: infinite, never NaN.
      for (int second : {0, 1})
        for (int axis : {0, 1}) ASSERT_EQ(std::abs(pairDot(negative, i, 32, second).a[axis]), kInf) << i;
    }
  }
  // Minus infinity where the divisor is positive: spoke 1 of Plasma 4.
  Call call;
  call.run(DrawPlasma4, -5);
  EXPECT_EQ(pairDot(call, 1, 32, 0).a[0], -kInf);
  EXPECT_EQ(pairDot(call, 64, 32, 0).a[0], kInf);
}

TEST(TwoDotPlasma, DotAnglesOfThePulsatingMembers) {
  // At step 1 (x = 0, r = pi) the first pair of the call: Pulsating Plasma on
  // a1 = 2, Pulsating Plasma 3 on i + j = 2, Pulsating Plasma 2 on i = 1.
  for (Routine fn : {DrawPulsatingPlasma, DrawPulsatingPlasma3}) {
    Call call;
    call.run(fn, 0);
    EXPECT_NEAR(pairDot(call, 1, 1, 0).a[0], 647.5492407431383, 1e-9);
    EXPECT_NEAR(pairDot(call, 1, 1, 0).a[1], 356.5450329442183, 1e-9);
    EXPECT_NEAR(pairDot(call, 1, 1, 1).a[0], 636.5450329442183, 1e-9);
    EXPECT_NEAR(pairDot(call, 1, 1, 1).a[1], 367.5492407431383, 1e-9);
  }
  Call call;
  call.run(DrawPulsatingPlasma2, 0);
  EXPECT_NEAR(pairDot(call, 1, 1, 0).a[0], 634.1854909381851, 1e-9);
  EXPECT_NEAR(pairDot(call, 1, 1, 0).a[1], 356.2665466661254, 1e-9);
  // The 32 pairs of a spoke of Pulsating Plasma 2 share one angle: the
  // first dot moves along a line through the centre.
  const DrawOp& far = pairDot(call, 1, 20, 0);
  EXPECT_NEAR((far.a[0] - 640) / (far.a[1] - 360), std::sin(1.0) / std::cos(1.0), 1e-9);
}

}  // namespace
