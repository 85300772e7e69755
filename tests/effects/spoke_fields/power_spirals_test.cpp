// The power spirals: the counter values their spokes carry (sweep turns per
// member, the first frame after an effect change, the start effect), worked
// dots of every member, and the figures' invariants.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "tests/effects/spoke_fields/SpokeTestKit.h"
#include "tests/support/TestSupport.h"

using namespace spoke_kit;

namespace {

struct SpiralCase {
  const char* name;
  Routine fn;
  int64_t low, high;  // high 0: counts up without turning
  int64_t steps;
};

const SpiralCase kSpirals[] = {
    {"Scrubbers", DrawScrubbers, 1, 6200, 32}, {"Creature", DrawCreature, 1, 6200, 32},
    {"Creature 2", DrawCreature2, 1, 6200, 32}, {"Twister", twister, 1, 6200, 32},
    {"Twister 2", twister2, 1, 6500, 32},     {"Twister 3", twister3, 1, 7000, 32},
    {"Twister 3a", twister3a, 1, 10000, 32},  {"Jumper 1", DrawJumper1, 0, 3200, 32},
    {"Jumper 2", DrawJumper2, 10, 3200, 32},  {"Jumper 3", DrawJumper3, 10, 3200, 32},
    {"Jumper 4", DrawJumper4, 1, 8000, 32},   {"Cutters", DrawCutters, 1, 0, 32},
    {"Cutters 1", DrawCutters1, 1, 0, 30},    {"Cutters 2", DrawCutters2, 1, 0, 40},
};

// The counter value each spoke carries (the value at its first dot).
std::vector<int64_t> spokeValues(const Call& call, int64_t steps) {
  std::vector<int64_t> v;
  for (size_t k = 0; k < call.g.counterAt.size(); k += static_cast<size_t>(steps)) v.push_back(call.g.counterAt[k]);
  return v;
}

TEST(PowerSpirals, SpokesCarryTheSweep) {
  for (const SpiralCase& c : kSpirals) {
    SCOPED_TRACE(c.name);
    {
      // First frame after an effect change: 2 to 129, then the next frame
      // goes on from 129.
      Call call;
      call.run(c.fn);
      const auto v = spokeValues(call, c.steps);
      ASSERT_EQ(v.size(), 128u);
      for (int64_t i = 1; i <= 128; ++i) ASSERT_EQ(v[size_t(i - 1)], i + 1);
      EXPECT_EQ(call.w.angle1, 129);
      EXPECT_FALSE(call.w.reverse);
      call.g.counterAt.clear();
      call.run(c.fn);
      EXPECT_EQ(call.g.counterAt.front(), 130);
    }
    {
      // As the start effect the counter starts at 0: 1 to 128.
      Call call;
      call.w.angle1 = 0;
      call.run(c.fn);
      EXPECT_EQ(spokeValues(call, c.steps).front(), 1);
      EXPECT_EQ(call.w.angle1, 128);
    }
    Call top;
    top.w.angle1 = c.high == 0 ? 6198 : c.high - 2;
    top.run(c.fn);
    const auto t = spokeValues(top, c.steps);
    if (c.high == 0) {
      // The Cutters count on through any value.
      EXPECT_EQ(std::vector<int64_t>(t.begin(), t.begin() + 4), (std::vector<int64_t>{6199, 6200, 6201, 6202}));
      continue;
    }
    // The high value is held for two spokes, the low one seen once.
    EXPECT_EQ(std::vector<int64_t>(t.begin(), t.begin() + 4),
              (std::vector<int64_t>{c.high - 1, c.high, c.high, c.high - 1}));
    EXPECT_TRUE(top.w.reverse);
    Call bottom;
    bottom.w.angle1 = c.low + 2;
    bottom.w.reverse = true;
    bottom.run(c.fn);
    const auto b = spokeValues(bottom, c.steps);
    EXPECT_EQ(std::vector<int64_t>(b.begin(), b.begin() + 4),
              (std::vector<int64_t>{c.low + 1, c.low, c.low + 1, c.low + 2}));
    EXPECT_FALSE(bottom.w.reverse);
  }
}

// Worked on the 1280 x 720 picture in the first frame after an effect
// change: spoke i carries a1 = i + 1.
TEST(PowerSpirals, WorkedDots) {
  const std::vector<WorkedDot> cases = {
      {"Scrubbers step 1", DrawScrubbers, 1, 1, {635, 360}},
      {"Scrubbers step 2", DrawScrubbers, 1, 2, {634, 363}},
      {"Scrubbers step 32", DrawScrubbers, 1, 32, {522, 615}},
      {"Scrubbers (100, 25)", DrawScrubbers, 100, 25, {845, 510}},
      {"Creature step 1", DrawCreature, 1, 1, {632, 357}},
      {"Creature step 2", DrawCreature, 1, 2, {629, 358}},
      {"Creature step 32", DrawCreature, 1, 32, {389, 482}},
      {"Creature (100, 25)", DrawCreature, 100, 25, {804, 100}},
      // Spoke 11 (a1 = 12): Tan(11) = -225.95 throws the outer dots below.
      {"Creature 2 spoke 11 step 1", DrawCreature2, 11, 1, {642, 363}},
      {"Creature 2 spoke 11 step 32", DrawCreature2, 11, 32, {828, 8079}},
      {"Creature 2 (5, 10)", DrawCreature2, 5, 10, {677, 474}},
      {"Twister step 1", twister, 1, 1, {632, 711}},
      {"Twister step 2", twister, 1, 2, {635, 706}},
      {"Twister step 32", twister, 1, 32, {761, 316}},
      {"Twister spoke 128 step 32", twister, 128, 32, {427, -74}},
      {"Twister 2 step 1", twister2, 1, 1, {632, 717}},
      {"Twister 2 step 2", twister2, 1, 2, {635, 714}},
      {"Twister 2 step 32", twister2, 1, 32, {761, 185}},
      {"Twister 2 (5, 10)", twister2, 5, 10, {661, 694}},
      {"Twister 3 step 1", twister3, 1, 1, {633, 712}},
      {"Twister 3 step 32", twister3, 1, 32, {793, -339}},
      {"Twister 3 (100, 25)", twister3, 100, 25, {465, 330}},
      {"Twister 3a step 1", twister3a, 1, 1, {627, 717}},
      {"Twister 3a step 2", twister3a, 1, 2, {641, 714}},
      {"Twister 3a step 32", twister3a, 1, 32, {515, 185}},
      {"Twister 3a (100, 25)", twister3a, 100, 25, {891, 710}},
      {"Jumper 1 step 1", DrawJumper1, 1, 1, {638, 358}},
      {"Jumper 1 (5, 10)", DrawJumper1, 5, 10, {663, 404}},
      {"Jumper 1 (100, 25)", DrawJumper1, 100, 25, {552, 509}},
      {"Jumper 2 step 1", DrawJumper2, 1, 1, {635, 358}},
      {"Jumper 2 (5, 10)", DrawJumper2, 5, 10, {689, 404}},
      {"Jumper 3 step 1", DrawJumper3, 1, 1, {635, 518}},
      {"Jumper 3 (100, 25)", DrawJumper3, 100, 25, {845, 538}},
      {"Jumper 4 step 1", DrawJumper4, 1, 1, {634, 517}},
      {"Jumper 4 (5, 10)", DrawJumper4, 5, 10, {693, 487}},
      {"Jumper 4 (100, 25)", DrawJumper4, 100, 25, {930, 543}},
      {"Cutters step 1", DrawCutters, 1, 1, {640, 356}},
      {"Cutters (5, 10)", DrawCutters, 5, 10, {578, 360}},
      {"Cutters (100, 25)", DrawCutters, 100, 25, {618, 699}},
  };
  checkWorkedDots(cases);
  // The Cutters with 30 and 40 steps.
  Call c1;
  const auto d1 = dots(c1.run(DrawCutters1));
  EXPECT_EQ(d1[at(1, 1, 30)], (Dot{643, 361}));
  EXPECT_EQ(d1[at(5, 10, 30)], (Dot{595, 329}));
  EXPECT_EQ(d1[at(100, 25, 30)], (Dot{525, 100}));
  Call c2;
  const auto d2 = dots(c2.run(DrawCutters2));
  EXPECT_EQ(d2[at(1, 1, 40)], (Dot{640, 8}));
  EXPECT_EQ(d2[at(5, 10, 40)], (Dot{722, 90}));
  EXPECT_EQ(d2[at(100, 25, 40)], (Dot{1129, 523}));
}

TEST(PowerSpirals, JumperOneAtTheLowTurnHasNoWobble) {
  // From 3 counting down, spoke 3 carries 0: Sign(0) = 0 and Sqrt(0) = 0,
  // so its dots stand at (Int(cx + r*Cos(u + i)), cy + r).
  Call call;
  call.w.angle1 = 3;
  call.w.reverse = true;
  const auto d = dots(call.run(DrawJumper1));
  EXPECT_EQ(call.g.counterAt[at(3, 1)], 0);
  for (int64_t j = 1; j <= 32; ++j) EXPECT_EQ(d[at(3, j)].y, 360 + kRadii[j]) << j;
  // Hand-worked for i = 3: u + i = 3.147262.
  EXPECT_EQ(d[at(3, 1)].x, 637);
  EXPECT_EQ(d[at(3, 32)].x, 377);
}

TEST(PowerSpirals, TwoSpokesOnTheHighTurnDrawTheSameDots) {
  for (Routine fn : {DrawJumper2, DrawJumper3}) {
    Call call;
    call.w.angle1 = 3190;
    const auto d = dots(call.run(fn));
    EXPECT_EQ(call.g.counterAt[at(10, 1)], 3200);
    EXPECT_EQ(call.g.counterAt[at(11, 1)], 3200);
    for (int64_t j = 1; j <= 32; ++j) EXPECT_EQ(d[at(10, j)], d[at(11, j)]) << j;
  }
}

TEST(PowerSpirals, CuttersOuterRadiusGrowsWithTheSpoke) {
  // The last dot of spoke i lies i + 263 (Cutters) or i + 199 (Cutters 2)
  // from the centre, to within the truncation of each coordinate.
  for (auto [fn, steps, last] : {std::tuple<Routine, int64_t, int64_t>{DrawCutters, 32, 263}, std::tuple<Routine, int64_t, int64_t>{DrawCutters1, 30, 199}}) {
    Call call;
    const auto d = dots(call.run(fn));
    for (int64_t i : {1, 64, 128}) {
      const Dot p = d[at(i, steps, steps)];
      const double dist = std::hypot(double(p.x - 640), double(p.y - 360));
      EXPECT_NEAR(dist, double(i + last), 1.5) << i;
    }
  }
}

TEST(PowerSpirals, CuttersTwoHangsFromTheTopAtAnyHeight) {
  Call tall(1280, 720), short_(1280, 300);
  EXPECT_EQ(dots(tall.run(DrawCutters2)), dots(short_.run(DrawCutters2)));
}

TEST(PowerSpirals, SpinningBladesStraightSpokesOnTheUntruncatedRadius) {
  Call call;
  call.w.angle1 = 500;
  const auto& ops = call.run(DrawSpinningBlades).ops;
  // The k-th dot takes the colour of a1 = 500 + k.
  for (size_t k = 0; k < call.g.counterAt.size(); ++k) ASSERT_EQ(call.g.counterAt[k], 501 + int64_t(k));
  // Spoke 128 (u = 2*pi): the radius pi, 2*pi, 3*pi, ... to the right of
  // the Double centre; spoke 64 to the left.
  EXPECT_DOUBLE_EQ(ops[at(128, 1)].a[0], 640 + 3.141592653589793);
  EXPECT_DOUBLE_EQ(ops[at(128, 2)].a[0], 640 + 6.283185307179586);
  EXPECT_DOUBLE_EQ(ops[at(128, 3)].a[0], 640 + 9.42477796076938);
  EXPECT_NEAR(ops[at(128, 1)].a[1], 360, 1e-12);
  EXPECT_NEAR(ops[at(64, 32)].a[0], 640 - 275.440507, 1e-6);
  // Fractional positions pass as computed: spoke 16 (u = pi/4), step 1.
  EXPECT_DOUBLE_EQ(ops[at(16, 1)].a[0], 640 + pi * std::cos(pi / 4));
  EXPECT_DOUBLE_EQ(ops[at(16, 1)].a[1], 360 + pi * std::sin(pi / 4));
}

}  // namespace
