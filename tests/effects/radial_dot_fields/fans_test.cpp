// Anchored dot fans: the worked dots and colours, the spans of the figures,
// the colour sequence along the spokes, the shadow and the pass counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tests/effects/radial_dot_fields/wheels_support.h"
#include "tests/support/TestSupport.h"

using namespace wheels_test;
using wheels::CounterColourRule;

namespace {

// What one fan must draw. The colour belongs to the worked dots: with angle1 = 1 on entry, spoke
// 64, step 16 uses counter 1 + 34 * 64 + 16 + 2 = 2195.
struct FanCase {
  const char* name;
  Routine fn;
  CounterColourRule colour;
  XY centre;
  XY spoke64First, spoke64Second;  // step 16
  Channels colourAt2195;
  XY tipFirst, tipSecond;  // spoke 256, step 32
  int64_t minX, maxX, minY, maxY;
};

// The two dots of a step lie mirrored about the centre, but truncation can make them look uneven.
// Station's 110 and a fraction to the right of 600 gives 710, while the same distance to the left
// gives 489, not 490.
const FanCase kFans[] = {
    {"Station", DrawStation, wheels::colours::kStation, {600, 25}, {710, 238}, {489, 238},
     {465, 465, 510, 155}, {645, 721}, {554, 721}, 270, 929, 25, 721},
    {"Ribs", DrawRibs, wheels::colours::kRibs, {650, 375}, {494, 485}, {805, 485},
     {510, -43, 111, 155}, {-46, 420}, {1346, 420}, -46, 1346, 135, 704},
    {"Trophy", DrawTrophy, wheels::colours::kTrophy, {600, 700}, {710, 544}, {489, 544},
     {465, -43, 510, 155}, {645, 3}, {554, 3}, 270, 929, 3, 700},
};

// Position of the first dot of a pair; the second one follows directly at + 1.
size_t at(int64_t spoke, int64_t step) { return pairIndex(spoke, step, 0, 0); }

// What the fans draw is read from the recording alone; the picture is not
// needed (the sweep and the pass-loop test draw for real).
class Fans : public ::testing::Test, public EffectFixture {
 protected:
  Fans() { rec.drawOnto(nullptr); }
};

TEST_F(Fans, WorkedDotsTipsAndSpans) {
  for (const FanCase& f : kFans) {
    SCOPED_TRACE(f.name);
    rec.clear();
    w.angle1 = 1;
    f.fn(w, rec, 100);
    const auto d = dots(rec);
    // 257 spokes of 33 steps with two dots each. The last index read below, at(256, 32) + 1, is
    // 16961.
    ASSERT_EQ(d.size(), 16962u);
    EXPECT_EQ(d[at(64, 16)], f.spoke64First);
    EXPECT_EQ(d[at(64, 16) + 1], f.spoke64Second);
    EXPECT_EQ(d[at(256, 32)], f.tipFirst);
    EXPECT_EQ(d[at(256, 32) + 1], f.tipSecond);
    // Spoke 0 has Sin(0) = Sqrt(0) = 0: all 66 of its dots sit on the centre.
    for (size_t k = 0; k < 66; ++k) EXPECT_EQ(d[k], f.centre) << "dot " << k;
    // The extremes cover the whole fan and need not fall on the tips: Station's smallest y is its
    // centre at 25, and its tips at 645 and 554 lie well inside 270 to 929.
    const auto [minX, maxX] = std::minmax_element(d.begin(), d.end(), [](XY a, XY b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(d.begin(), d.end(), [](XY a, XY b) { return a.y < b.y; });
    EXPECT_EQ(minX->x, f.minX);
    EXPECT_EQ(maxX->x, f.maxX);
    EXPECT_EQ(minY->y, f.minY);
    EXPECT_EQ(maxY->y, f.maxY);
  }
}

// Both dots share row 517 and stand 31 and a fraction either side of x = 600, which truncates to
// 631 and 568.
TEST_F(Fans, SpokeOnTheAxisIsSplitByTheWobbleAlone) {
  DrawStation(w, rec, 100);
  const auto d = dots(rec);
  EXPECT_EQ(d[at(128, 32)], (XY{631, 517}));
  EXPECT_EQ(d[at(128, 32) + 1], (XY{568, 517}));
}

TEST_F(Fans, WorkedColoursKeepChannelsOutsideTheByteRange) {
  for (const FanCase& f : kFans) {
    SCOPED_TRACE(f.name);
    // Compared as whole-number channels rather than as a Color, so values such as 465 and -43 stay
    // visible and cannot pass as a clamped 255 or 0.
    EXPECT_EQ(truncated(wheels::counterColour(f.colour, 2195)), f.colourAt2195);
  }
}

// Spoke i, step j takes a = A0 + 34i + j + 2; both dots of a step share it.
TEST_F(Fans, EveryStepTakesTheNextCounterColour) {
  for (const FanCase& f : kFans) {
    SCOPED_TRACE(f.name);
    for (int64_t a0 : {int64_t{0}, int64_t{1}, int64_t{26215}}) {
      rec.clear();
      w.angle1 = a0;
      f.fn(w, rec, 100);
      // The total equals the number of dots, so the recording holds one entry per dot and at() can
      // index it directly.
      ASSERT_EQ(rec.ops.size(), 16962u);
      for (int64_t i = 0; i <= 256; ++i)
        for (int64_t j = 0; j <= 32; ++j) {
          const Color expected = wheels::counterColour(f.colour, a0 + 34 * i + j + 2).color();
          ASSERT_EQ(rec.ops[at(i, j)].color, expected) << "spoke " << i << " step " << j;
          ASSERT_EQ(rec.ops[at(i, j) + 1].color, expected) << "spoke " << i << " step " << j;
        }
      // Each spoke moves the counter 34 times, once more than it has steps, and 257 * 34 = 8738.
      // The last dot, at spoke 256, step 32, already uses this final value.
      EXPECT_EQ(w.angle1, a0 + 8738);
    }
  }
}

TEST_F(Fans, EveryDotIsShadowedAndTheShadowIsGoneAfterTheCall) {
  for (const FanCase& f : kFans) {
    SCOPED_TRACE(f.name);
    rec.clear();
    // Zeroed before each fan, so the 3 and 32 checked at the end must come from this call and not
    // from the previous fan.
    w.band = 0;
    w.channel = 0;
    f.fn(w, rec, 100);
    for (const DrawOp& op : rec.ops) {
      ASSERT_TRUE(op.shadowed);
      ASSERT_EQ(op.shadow.OffsetX, 10);
      ASSERT_EQ(op.shadow.OffsetY, 10);
      ASSERT_EQ(op.shadow.ShadowColor, Color::RGB(0, 0, 0, 0));
      ASSERT_EQ(op.shadow.BlurAmount, 3);
    }
    // The shadow must not stay set on the graphics object, or it would carry over to whatever is
    // drawn next.
    EXPECT_FALSE(rec.ShadowBrush.has_value());
    EXPECT_EQ(w.band, 3);
    EXPECT_EQ(w.channel, 32);
  }
}

TEST_F(Fans, FrameValueChangesNothing) {
  for (const FanCase& f : kFans) {
    SCOPED_TRACE(f.name);
    rec.clear();
    w.angle1 = 1;
    f.fn(w, rec, 100);
    const auto reference = dots(rec);
    // Negative, zero, huge, not-a-number and infinite frame values must all give the dots drawn at
    // 100, in the same order. Only positions are compared here, not colours.
    for (double x : {-250.0, 0.0, 1e300, std::numeric_limits<double>::quiet_NaN(), -HUGE_VAL}) {
      // Without clearing, the recording would still hold the previous call's dots and the lists
      // would differ in length.
      rec.clear();
      w.angle1 = 1;
      f.fn(w, rec, x);
      EXPECT_EQ(dots(rec), reference) << "x = " << x;
    }
  }
}

}  // namespace
