// Every spoke spinner and 3.4-step ray field through the real pass loop:
// one call per frame, what a call leaves in the state, independence from the
// frame value and the picture size, and robustness.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "catalogue/Catalogue.h"
#include "tests/effects/radial_dot_fields/spinner_rays_support.h"
#include "tests/support/TestSupport.h"

using namespace spinner_rays;


namespace {

TEST(SpinnerRayRoutines, OneCallPerFrameForPositiveAndNegativeFrameValues) {
  for (const RoutineCase& c : kRoutines) {
    for (double sign : {1.0, -1.0}) {
      EffectFixture fx;
      fx.w.angle1 = 1;
      fx.w.angle2 = 1;
      const int64_t calls = RunFramePasses(fx.w, [&](EffectState& st) {
        c.fn(st, fx.rec, sign * (std::fabs(100 * st.freqValue) + 1e-3));
      });
      EXPECT_EQ(calls, 1) << c.name << " sign " << sign;
      EXPECT_EQ(static_cast<int64_t>(fx.rec.count(DrawOp::FillOval)), c.dots) << c.name;
      EXPECT_EQ(fx.rec.ops.size(), fx.rec.count(DrawOp::FillOval)) << c.name;
    }
  }
}

TEST(SpinnerRayRoutines, CounterAdvancePerCallAndNothingElseChanges) {
  for (const RoutineCase& c : kRoutines) {
    EffectFixture fx;
    fx.w.angle1 = 1;
    fx.w.angle2 = 1;
    fx.w.band = 0;
    fx.w.channel = 0;
    const double lastPeek = fx.w.LastPeek;
    const Color lastColor = fx.w.LastColor;
    const bool reverse = fx.w.reverse;
    c.fn(fx.w, fx.rec, 100);
    const int64_t expectedAngle1 = c.onAngle2 ? 1 : 1 + c.counterAdvance;
    const int64_t expectedAngle2 = c.onAngle2 ? 1 + c.counterAdvance : 1;
    EXPECT_EQ(fx.w.angle1, expectedAngle1) << c.name;
    EXPECT_EQ(fx.w.angle2, expectedAngle2) << c.name;
    EXPECT_EQ(fx.w.band, 3) << c.name;
    EXPECT_EQ(fx.w.channel, 32) << c.name;
    EXPECT_EQ(fx.w.LastPeek, lastPeek) << c.name;
    EXPECT_EQ(fx.w.LastColor, lastColor) << c.name;
    EXPECT_EQ(fx.w.reverse, reverse) << c.name;
    EXPECT_FALSE(fx.rec.ShadowBrush.has_value()) << c.name;
  }
}

TEST(SpinnerRayRoutines, TheFigureIgnoresTheFrameValueAndFollowsTheCentre) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const RoutineCase& c : kRoutines) {
    EffectFixture fx;
    fx.w.angle1 = 5;
    c.fn(fx.w, fx.rec, 100);
    const auto reference = dots(fx.rec);
    for (double x : {0.0, -250.0, 1e300, nan}) {
      fx.clearFrame();
      fx.w.angle1 = 5;
      c.fn(fx.w, fx.rec, x);
      EXPECT_EQ(dots(fx.rec), reference) << c.name << " x " << x;
    }
    // A width of 1281 still centres on 640 (and 721 on 360).
    RecordingGraphics odd(1281, 721);
    EffectState st;
    st.angle1 = 5;
    c.fn(st, odd, 100);
    EXPECT_EQ(dots(odd), reference) << c.name;
  }
}

// Extreme frame values and odd drawing sizes: every call returns (no crash,
// no sanitizer report in the checked build), draws its full count of dots
// and nothing else, and leaves the pass counters at one call per frame.
TEST(SpinnerRayRoutines, RobustOverExtremeFrameValuesAndDrawingSizes) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double xs[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, nan, inf, -inf};
  for (const RoutineCase& c : kRoutines) {
    EffectFixture fx;
    fx.w.angle1 = 29999;  // the largest a frame can begin with, plus a little
    for (double x : xs) {
      fx.clearFrame();
      fx.w.band = 0;
      fx.w.channel = 0;
      c.fn(fx.w, fx.rec, x);
      EXPECT_EQ(static_cast<int64_t>(fx.rec.count(DrawOp::FillOval)), c.dots) << c.name << " x " << x;
      EXPECT_EQ(fx.rec.ops.size(), fx.rec.count(DrawOp::FillOval)) << c.name << " x " << x;
      EXPECT_EQ(fx.w.band, 3) << c.name << " x " << x;
      EXPECT_EQ(fx.w.channel, 32) << c.name << " x " << x;
    }
    // Drawing arguments of odd sizes: NaN, zero and huge centres give dots at
    // the most negative whole number or far away; nothing fails.
    for (double size : {nan, 0.0, 1e300, -1e300}) {
      RecordingGraphics odd(size, size);
      EffectState st;
      st.angle1 = 1;
      c.fn(st, odd, 100);
      EXPECT_EQ(static_cast<int64_t>(odd.count(DrawOp::FillOval)), c.dots) << c.name << " size " << size;
      EXPECT_EQ(odd.ops.size(), odd.count(DrawOp::FillOval)) << c.name << " size " << size;
      EXPECT_EQ(st.band, 3) << c.name << " size " << size;
      EXPECT_EQ(st.channel, 32) << c.name << " size " << size;
    }
  }
}

}  // namespace
