// The building blocks of the spoke field frame: the counter colours by letter, the radius
// steps and their variants, and the ping-pong sweep, against worked numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "effects/common/PingPong.h"
#include "effects/spoke_fields/SpokeField.h"

using namespace spokefield;

namespace {

// Every letter at a1 = 2 (c = -0.41615, s = 0.90930), truncated toward zero
// and not clamped: a swapped Sin/Cos or offset shows in at least one channel.
TEST(SpokeFrame, LetterColoursAtTwo) {
  struct Case {
    Letter letter;
    Channels expected;
  };
  const Case cases[] = {
      {Letter::V, {-22, 225, 486}}, {Letter::P, {476, 148, 148}}, {Letter::M, {148, 486, 148}},
      {Letter::E, {52, 395, 148}},  {Letter::O, {138, 48, 148}},  {Letter::F, {476, 48, 148}},
      {Letter::N, {148, 148, 486}}, {Letter::G, {-106, 79, 148}},
  };
  for (const Case& c : cases) {
    const Channels got = letterChannels(c.letter, 2);
    EXPECT_EQ(got, c.expected) << static_cast<int>(c.letter) << ": " << got.red << " " << got.green << " "
                               << got.blue;
  }
  // At a1 = 3 counter colour F is (Int(280.99), Int(-97.45), Int(2.55)).
  EXPECT_EQ(letterChannels(Letter::F, 3), (Channels{280, -97, 2}));
  // The layer clamps only afterwards, and the transparency is the member's.
  EXPECT_EQ(letterColour(Letter::F, 3, 235), Color::RGB(255, 0, 2, 235));
}

std::vector<int64_t> radii(double K, int64_t steps, bool useMin = false, int64_t start = 0) {
  std::vector<int64_t> out;
  int64_t r = start;
  for (int64_t j = 1; j <= steps; ++j) {
    const double p = stepPower(j, steps);
    r = useMin ? minStep(r, K, p) : maxStep(r, K, p);
    out.push_back(r);
  }
  return out;
}

TEST(SpokeFrame, RadiusSequences) {
  EXPECT_EQ(radii(pi, 32), (std::vector<int64_t>{3,   6,   9,   12,  15,  20,  27,  36,  46,  57,  69,
                                                  82,  95,  109, 123, 137, 151, 165, 178, 191, 203, 214,
                                                  224, 233, 240, 245, 248, 251, 254, 257, 260, 263}));
  EXPECT_EQ(radii(3.4, 32), (std::vector<int64_t>{3,   6,   9,   12,  15,  21,  29,  38,  49,  61,  74,
                                                   88,  102, 117, 132, 147, 162, 177, 191, 205, 218, 230,
                                                   241, 250, 258, 264, 267, 270, 273, 276, 279, 282}));
  EXPECT_EQ(radii(pi, 30), (std::vector<int64_t>{3,   6,   9,   12,  15,  19,  25,  32,  40,  49,
                                                  59,  70,  81,  92,  104, 115, 126, 137, 147, 156,
                                                  164, 171, 177, 181, 184, 187, 190, 193, 196, 199}));
  EXPECT_EQ(radii(pi, 40), (std::vector<int64_t>{3,   6,   9,   13,  20,  30,  42,  56,  72,  89,
                                                  108, 128, 149, 171, 193, 216, 239, 262, 286, 310,
                                                  334, 357, 380, 403, 425, 447, 468, 488, 507, 524,
                                                  540, 554, 566, 576, 583, 587, 590, 593, 596, 599}));
  // The Claw: Min in place of Max, negative while p < 10, back to 0 at the end.
  EXPECT_EQ(radii(pi, 32, true), (std::vector<int64_t>{-12, -18, -20, -19, -15, -11, -7, -3, 0,  3,  6,
                                                        9,   12,  15,  18,  21,  24,  27, 30, 33, 36, 39,
                                                        42,  45,  48,  51,  54,  54,  51, 44, 31, 0}));
  // The spoke index in place of pi (Celestial Butterfly 3): spoke 1 and spoke 128.
  for (auto [K, lo, hi, last] : {std::tuple{1.0, -6, 18, -1}, std::tuple{128.0, -905, 2102, -86}}) {
    const auto r = radii(K, 32, true);
    EXPECT_EQ(*std::min_element(r.begin(), r.end()), lo) << K;
    EXPECT_EQ(*std::max_element(r.begin(), r.end()), hi) << K;
    EXPECT_EQ(r.back(), last) << K;
  }
  // Start radius i adds i to every radius.
  const auto fromSeven = radii(pi, 32, false, 7);
  EXPECT_EQ(fromSeven.front(), 10);
  EXPECT_EQ(fromSeven.back(), 270);
  // The last step's base is 0: Pow(0, 0.43) = 0 and Max gives 1.
  EXPECT_EQ(stepPower(32), 0.0);
  EXPECT_EQ(maxStep(260, pi, stepPower(32)), 263);
}

TEST(SpokeFrame, WobbleTruncatesTowardZero) {
  // 3*Cos(3) = -2.97 gives -2, not -3; 263*Cos(x)/32 stays within 9.
  EXPECT_EQ(wobbleOver(3, std::cos(3.0), 1), -2);
  EXPECT_EQ(wobbleOver(263, 1.0, 32), 8);
  EXPECT_EQ(wobbleOver(-20, 1.0, 3), -6);
  // The argument: ((2*j)*pi/32 + 2*c) + r/i.
  EXPECT_DOUBLE_EQ(wobbleArgument(16, 0, 10, 4), pi + 2.5);
  EXPECT_DOUBLE_EQ(wobbleArgument(20, 0, 0, 1, 40), pi);
}

// One spoke per step, the values the counter shows after each step.
std::vector<int64_t> sweepValues(int64_t& counter, bool& reverse, Sweep sweep, int steps) {
  std::vector<int64_t> out;
  for (int k = 0; k < steps; ++k) {
    pingPong(counter, reverse, sweep.low, sweep.high);
    out.push_back(counter);
  }
  return out;
}

TEST(SpokeFrame, SweepTurnsOnEquality) {
  // Top turn: from 6150 upward the spokes 49 to 53 see 6199, 6200, 6200,
  // 6199, 6198, and after 128 spokes the counter is 6123, counting down.
  int64_t counter = 6150;
  bool reverse = false;
  auto v = sweepValues(counter, reverse, {1, 6200}, 128);
  EXPECT_EQ(std::vector<int64_t>(v.begin() + 48, v.begin() + 53),
            (std::vector<int64_t>{6199, 6200, 6200, 6199, 6198}));
  EXPECT_EQ(counter, 6123);
  EXPECT_TRUE(reverse);
  // Bottom turn: from 50 downward the spokes 47 to 53 see 3, 2, 1, 2, 3, 4, 5
  // and the call ends at 80, counting up.
  counter = 50;
  reverse = true;
  v = sweepValues(counter, reverse, {1, 6200}, 128);
  EXPECT_EQ(std::vector<int64_t>(v.begin() + 46, v.begin() + 53), (std::vector<int64_t>{3, 2, 1, 2, 3, 4, 5}));
  EXPECT_EQ(counter, 80);
  EXPECT_FALSE(reverse);
  // A whole cycle takes 2*(high - low) + 1 steps: 6381 for 10..3200; it
  // ends on the low value counting down, which the next step turns.
  counter = 10;
  reverse = false;
  sweepValues(counter, reverse, {10, 3200}, 6381);
  EXPECT_EQ(counter, 10);
  EXPECT_TRUE(reverse);
  sweepValues(counter, reverse, {10, 3200}, 1);
  EXPECT_EQ(counter, 11);
  // Below the low turning value while counting up: it counts through it.
  counter = 1;
  reverse = false;
  v = sweepValues(counter, reverse, {10, 3200}, 12);
  EXPECT_EQ(v, (std::vector<int64_t>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  // Jumper 1 turns at 0: 2, 1, 0, 1, 2.
  counter = 3;
  reverse = true;
  EXPECT_EQ(sweepValues(counter, reverse, {0, 3200}, 5), (std::vector<int64_t>{2, 1, 0, 1, 2}));
  // Already above the high value while counting up: it runs on (and wraps
  // rather than overflowing at the end of the range).
  counter = kMaxWhole;
  reverse = false;
  sweepValues(counter, reverse, {1, 6200}, 1);
  EXPECT_EQ(counter, kMinWhole);
}

}  // namespace
