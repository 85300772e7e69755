// Random sources: inclusive ranges in either order, finite Gaussians, and
// sequences that a seed fixes on every machine.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/Numeric.h"
#include "platform/Random.h"

TEST(Random, InRangeIncludesBothEndsInEitherOrder) {
  struct Case {
    int64_t a, b, lo, hi;
  } cases[] = {
      {1, 6, 1, 6},
      {10, 1, 1, 10},  // reversed bounds draw from b..a
      {5, 5, 5, 5},
      {-3, 3, -3, 3},
      {135, 255, 135, 255},
      {-255, 255, -255, 255},
  };
  Random r(99);
  for (const auto& c : cases) {
    std::set<int64_t> seen;
    // With 20000 draws even the widest range here, the 511 values of -255..255, gets about 39
    // draws a value, so a missing value points to the range and not to chance. The fixed seed
    // makes each run draw the same.
    for (int i = 0; i < 20000; ++i) {
      const int64_t v = r.InRange(c.a, c.b);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      seen.insert(v);
    }
    // Every draw lay within lo..hi, so a set of hi - lo + 1 distinct values means each one came
    // up, both ends included: -3..3 needs 7.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)) << c.a << ".." << c.b;
  }
}

TEST(Random, InRangeNearThe64BitLimitsStaysInRange) {
  struct Case {
    int64_t a, b;
  } cases[] = {
      {kMinWhole, kMaxWhole}, {kMaxWhole, kMinWhole}, {kMaxWhole - 1, kMaxWhole},
      {kMinWhole, kMinWhole + 1}, {kMinWhole, 0}, {0, kMaxWhole}, {kMinWhole, kMinWhole},
      {Int(std::nan("")), 10},  // a failed conversion as a bound
  };
  Random r(7);
  for (const auto& c : cases) {
    // Ordered here because some pairs come reversed, and the NaN row takes whatever Int makes of
    // it as an ordinary bound.
    const int64_t lo = std::min(c.a, c.b), hi = std::max(c.a, c.b);
    for (int i = 0; i < 1000; ++i) {
      const int64_t v = r.InRange(c.a, c.b);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
    }
  }
}

TEST(Random, GaussianIsFiniteWithMeanZeroAndDeviationOne) {
  Random r(3);
  // The mean of 400000 draws strays by about 1 / sqrt(400000) = 0.0016, so the 0.01 allowed below
  // is some six times the expected error.
  const int n = 400000;
  double sum = 0, sq = 0;
  for (int i = 0; i < n; ++i) {
    const double g = r.Gaussian();
    ASSERT_TRUE(std::isfinite(g));
    sum += g;
    sq += g * g;
  }
  const double mean = sum / n;
  EXPECT_NEAR(mean, 0.0, 0.01);
  // Deviation as the root of the mean square less the squared mean, which needs only the two
  // running sums.
  EXPECT_NEAR(std::sqrt(sq / n - mean * mean), 1.0, 0.01);
}

// Values of the published xoshiro256** engine, seeded through SplitMix64,
// worked out independently of this code: a replaced engine or distribution
// shows here.
TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  Random bits(42);
  EXPECT_EQ(bits.nextBits(), 0x15780b2e0c2ec716ull);
  EXPECT_EQ(bits.nextBits(), 0x6104d9866d113a7eull);
  EXPECT_EQ(bits.nextBits(), 0xae17533239e499a1ull);

  // A new source for each kind of draw, so its expected values start from the seed and not from
  // where the draws above stopped.
  Random dice(42);
  const int64_t wantDice[] = {1, 1, 6, 6, 5, 1, 5, 4};
  for (int64_t w : wantDice) EXPECT_EQ(dice.InRange(1, 6), w);

  Random reversed(2024);
  const int64_t wantReversed[] = {9, 4, 2, 2, 4, 8, 3, 7};
  for (int64_t w : wantReversed) EXPECT_EQ(reversed.InRange(10, 1), w);

  Random uniform(7);
  EXPECT_EQ(uniform.Number(), 0.7005764821796896);
  EXPECT_EQ(uniform.Number(), 0.2787512294737843);

  Random normal(7);
  EXPECT_NEAR(normal.Gaussian(), -0.2790239910251981, 1e-12);
  EXPECT_NEAR(normal.Gaussian(), 1.8997685786889567, 1e-12);
  EXPECT_NEAR(normal.Gaussian(), 2.136306014732201, 1e-12);
}

TEST(Random, SeedingAllSourcesReplaysEveryOne) {
  auto run = [] {
    // The second run starts with the shared sources already advanced by the first, so the two
    // lists agree only if this call resets them all, including the one that seeds `fresh`.
    seedAllRandomSources(1234);
    std::vector<double> out;
    out.push_back(Rnd());
    out.push_back(double(SystemRandom().InRange(1, 502)));
    Random fresh;  // seeded from the seed source
    out.push_back(fresh.Number());
    fresh.RandomizeSeed();
    out.push_back(fresh.Number());
    out.push_back(Rnd());
    return out;
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first, second);
  Random a(5), b(5);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextBits(), b.nextBits());
  // `a` is 100 draws along by now; seeding must put it back to the start, level with the new `c`.
  a.Seed(5);
  Random c(5);
  EXPECT_EQ(a.nextBits(), c.nextBits());
  for (int i = 0; i < 1000; ++i) {
    const double u = Rnd();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}
