// Colour constructors never fail: out-of-range and NaN components clamp.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Color.h"

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Expected channels as whole numbers from 0 to 255; t is transparency, so 0 is opaque and 255 lets
// everything through.
struct Rgba {
  int r, g, b, t;
};
// EXPECT rather than ASSERT: a wrong channel doesn't hide the others or stop the rows after it,
// and `what` tells which row failed.
void expectColour(Color c, Rgba want, const char* what) {
  EXPECT_EQ(c.Red(), want.r) << what;
  EXPECT_EQ(c.Green(), want.g) << what;
  EXPECT_EQ(c.Blue(), want.b) << what;
  EXPECT_EQ(c.transparency, want.t) << what;
}
}  // namespace

// The order shows in the large values: 300 survives truncation and clamps to 255, but 1e300 and
// +infinity become the lowest integer first and so end at 0. Clamping first would give 255 for
// both.
TEST(Color, RGBTruncatesThenClampsEveryChannel) {
  struct Case {
    double r, g, b, t;
    Rgba want;
    const char* what;
  } cases[] = {
      {255 * std::cos(2) + 100, 10, 20, 0, {0, 10, 20, 0}, "-6.117 truncates to -6, clamps to 0"},
      {254.9, 0.99, 300, 0, {254, 0, 255, 0}, "truncation, then clamp above"},
      {kNaN, 128, 128, kNaN, {0, 128, 128, 0}, "NaN counts as 0"},
      {kInf, -kInf, 1e300, 0, {0, 0, 0, 0}, "infinities and huge values truncate to the minimum"},
      {10, 20, 30, 300, {10, 20, 30, 255}, "transparency clamps too"},
      {10, 20, 30, -5, {10, 20, 30, 0}, "negative transparency is opaque"},
      {10, 20, 30, 127.9, {10, 20, 30, 127}, "transparency truncates"},
  };
  for (const auto& c : cases) expectColour(Color::RGB(c.r, c.g, c.b, c.t), c.want, c.what);
  // Opacity runs against transparency: 1 - 51/255 = 0.8.
  EXPECT_DOUBLE_EQ(Color::RGB(0, 0, 0, 51).opacity(), 0.8);
  EXPECT_DOUBLE_EQ(Color::RGB(0, 0, 0, 255).opacity(), 0.0);
}

// Each channel is 255 times one minus its ink, rounded to nearest where RGB truncates: 45.9 gives
// 46, not 45. A NaN ink counts as none, so its channel is full.
TEST(Color, CMYClampsComponentsToTheUnitInterval) {
  struct Case {
    double c, m, y, t;
    Rgba want;
    const char* what;
  } cases[] = {
      {0, 0, 0, 0, {255, 255, 255, 0}, "no ink is white"},
      {1, 1, 1, 0, {0, 0, 0, 0}, "full ink is black"},
      {0.47, 0, 0.82, 0, {135, 255, 46, 0}, "0.53 x 255 = 135.15, 0.18 x 255 = 45.9"},
      {1.5, -0.2, kNaN, 0, {0, 255, 255, 0}, "above 1, below 0 and NaN"},
      {0.5, 0.5, 0.5, 240, {128, 128, 128, 240}, "half of 255 rounds up"},
  };
  for (const auto& c : cases) expectColour(Color::CMY(c.c, c.m, c.y, c.t), c.want, c.what);
}

// Hue is a fraction of a turn and keeps only its part above the whole number below it, so -0.5 and
// 7.5 both mean cyan.
TEST(Color, HSVWrapsHueAndClampsTheRest) {
  struct Case {
    double h, s, v;
    Rgba want;
    const char* what;
  } cases[] = {
      {0, 1, 1, {255, 0, 0, 0}, "red"},
      {1.0 / 3, 1, 1, {0, 255, 0, 0}, "green"},
      {2.0 / 3, 1, 1, {0, 0, 255, 0}, "blue"},
      {1.0, 1, 1, {255, 0, 0, 0}, "hue 1 wraps to 0"},
      {-0.5, 1, 1, {0, 255, 255, 0}, "hue -0.5 wraps to 0.5"},
      {7.5, 1, 1, {0, 255, 255, 0}, "hue 7.5 wraps to 0.5"},
      {0.5, 2, 1, {0, 255, 255, 0}, "saturation clamps to 1"},
      {0.5, kNaN, 1, {255, 255, 255, 0}, "NaN saturation is 0: grey at full value"},
      {kNaN, 1, 1, {255, 0, 0, 0}, "NaN hue is 0"},
      {kInf, 1, 1, {255, 0, 0, 0}, "an infinite hue counts as 0"},
      {0.25, 1, -3, {0, 0, 0, 0}, "value clamps to 0"},
      {0, 0.5, 0.5, {128, 64, 64, 0}, "127.5 and 63.75 round to nearest"},
  };
  // The rows pass no transparency, so their expected 0 also checks that the default is opaque.
  for (const auto& c : cases) expectColour(HSV(c.h, c.s, c.v), c.want, c.what);
  // Transparency follows the clamping rule too: 400 is held to 255 and NaN counts as 0.
  EXPECT_EQ(HSV(0, 1, 1, 400).transparency, 255);
  EXPECT_EQ(HSV(0, 1, 1, kNaN).transparency, 0);
}
