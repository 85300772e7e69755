// Whole numbers, rounding, sign, formatting: the numeric rules every effect
// leans on. Expected values are worked by hand from the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Numeric.h"

namespace {
// NaN equals nothing, itself included, so expected NaN results are tested with std::isnan, not
// EXPECT_EQ.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// kMinWhole is both the true result for -2^63 and the answer for NaN, infinities and anything out
// of range, so a caller cannot tell the two apart from the result.
TEST(Numeric, IntTruncatesTowardZeroAndMapsTheUnrepresentableToTheMinimum) {
  struct Case {
    double in;
    int64_t out;
  } cases[] = {
      {3.7, 3},
      {-3.7, -3},
      {0.5, 0},
      {-0.5, 0},
      {-0.0, 0},
      {1e-300, 0},
      {-6.117, -6},
      {9223372036854774784.0, 9223372036854774784LL},    // largest double below 2^63
      {-9223372036854774784.0, -9223372036854774784LL},
      {-9223372036854775808.0, kMinWhole},               // -2^63 itself
      {9223372036854775808.0, kMinWhole},                // 2^63: out of range
      {9.3e18, kMinWhole},
      {-9.3e18, kMinWhole},
      {1e300, kMinWhole},
      {kNaN, kMinWhole},
      {kInf, kMinWhole},
      {-kInf, kMinWhole},
  };
  for (const auto& c : cases) EXPECT_EQ(Int(c.in), c.out) << c.in;
  EXPECT_EQ(Int(int64_t{42}), 42);
  EXPECT_EQ(Int(kMinWhole), kMinWhole);
}

// Plain signed overflow is undefined in C++, hence the wrap helpers. Results are kept modulo 2^64:
// kMaxWhole * 2 is 2^64 - 2, which reads as -2, and 2^32 * 2^32 is 2^64, which leaves 0.
TEST(Numeric, WholeNumberArithmeticWrapsIn64Bits) {
  struct Case {
    int64_t got, want;
  } cases[] = {
      {wrapAdd(kMaxWhole, 1), kMinWhole},
      {wrapAdd(kMinWhole, kMinWhole), 0},
      {wrapSub(kMinWhole, 1), kMaxWhole},
      {wrapSub(0, kMinWhole), kMinWhole},
      {wrapMul(kMaxWhole, 2), -2},
      {wrapMul(kMinWhole, -1), kMinWhole},
      {wrapMul(4294967296LL, 4294967296LL), 0},
      {wrapNeg(kMinWhole), kMinWhole},
      {wrapAdd(Int(kNaN), Int(kNaN)), 0},  // two failed conversions summed
      {wrapAdd(2, 3), 5},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

// Halves round away from zero. 0.49999999999999994 rules out floor(x + 0.5): that sum already
// rounds to 1 in double, while the right answer is 0.
TEST(Numeric, RoundSignAndSingle) {
  struct RoundCase {
    double in, out;
  } rounds[] = {{2.5, 3}, {-2.5, -3}, {0.5, 1}, {-0.5, -1}, {1.4999999999999998, 1},
                {0.49999999999999994, 0}, {-1.5, -2}, {1e300, 1e300}};
  for (const auto& c : rounds) EXPECT_EQ(Round(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(Round(kNaN)));

  struct SignCase {
    double in;
    int64_t out;
  } signs[] = {{kNaN, 0}, {-0.0, 0}, {0.0, 0}, {1e-300, 1}, {-1e-300, -1}, {kInf, 1}, {-kInf, -1}};
  for (const auto& c : signs) EXPECT_EQ(Sign(c.in), c.out) << c.in;

  EXPECT_EQ(Single(0.1), 0.1f);
  EXPECT_NE(static_cast<double>(Single(0.1)), 0.1);
}

// A fused multiply-add would keep the tiny product error that separate
// rounding loses, and move a truncated pixel.
TEST(Numeric, ProductsAreRoundedBeforeTheyAreAdded) {
  // volatile makes the operands be read at run time, so the compiler cannot fold the expression to
  // a constant. A fused operation would leave -2^-60 here instead of 0.
  volatile double a = 1.0 + std::ldexp(1.0, -30);
  volatile double b = 1.0 - std::ldexp(1.0, -30);
  volatile double c = -1.0;
  const double r = a * b + c;  // exact product 1 - 2^-60 rounds to 1 first
  EXPECT_EQ(r, 0.0);
}

// Optional digits drop out when zero: 0.1234567895001 rounds to .123456790 and prints as
// .12345679. A value that rounds to zero also loses its minus sign.
TEST(Numeric, FormatAndValRoundTripTheFrameValue) {
  struct Case {
    double in;
    const char* pattern;
    const char* out;
  } cases[] = {
      {-0.1234567894, "#.#########", "-.123456789"},
      {0.1234567895001, "#.#########", ".12345679"},
      {2.0, "#.#########", "2"},
      {-2.25, "#.#########", "-2.25"},
      {0.0, "#.#########", "0"},
      {-0.0000000001, "#.#########", "0"},
      {1234567.5, "#,###.##", "1,234,567.5"},
      {3.14159, "0.00", "3.14"},
      {0.5, "0.0", "0.5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.in, c.pattern), c.out) << c.in << " " << c.pattern;
  struct ValCase {
    const char* in;
    double out;
  } vals[] = {{" 12.5abc", 12.5}, {"abc", 0}, {"-.5", -0.5}, {"", 0}, {"-.123456789", -0.123456789}};
  // Val skips leading space, reads the number at the front and ignores the rest; text without one
  // gives 0.
  for (const auto& c : vals) EXPECT_EQ(Val(c.in), c.out) << c.in;
  // The direct rounding must match the trip through text exactly, not nearly; -2.5e-10 becomes "0"
  // and then 0.
  for (double v : {-1.23456789012, 0.9876543215, 3.0000000004, -2.5e-10}) {
    EXPECT_EQ(roundToNineDecimals(v), Val(Format(v, "#.#########"))) << v;
  }
  EXPECT_TRUE(std::isnan(roundToNineDecimals(kNaN)));
}

TEST(Numeric, ChrGivesUtf8OrNothing) {
  EXPECT_EQ(Chr(65), "A");
  EXPECT_EQ(Chr(90), "Z");
  EXPECT_EQ(Chr(0xE9), "\xC3\xA9");
  EXPECT_EQ(Chr(0x20AC), "\xE2\x82\xAC");
  EXPECT_EQ(Chr(0x1F600), "\xF0\x9F\x98\x80");
  // Negative values, surrogates and anything above 0x10FFFF give an empty string. That covers
  // kMinWhole, so a failed Int conversion yields no character.
  EXPECT_EQ(Chr(-1), "");
  EXPECT_EQ(Chr(0xD800), "");
  EXPECT_EQ(Chr(0x110000), "");
  EXPECT_EQ(Chr(kMinWhole), "");
}
