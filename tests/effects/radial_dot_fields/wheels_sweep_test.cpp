// Fans, wheels and winding spirals as a table: calls per frame through the
// real pass loop and a robustness sweep over extreme frame values and
// counters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "tests/effects/radial_dot_fields/wheels_support.h"
#include "tests/support/TestSupport.h"

using namespace wheels_test;


namespace {

class WheelsTable : public ::testing::Test, public EffectFixture {};

// Each routine ends the frame passes after its first call, whatever the sign
// of the frame value, and leaves the counter advanced by its fixed amount.
TEST_F(WheelsTable, OneCallPerFrameThroughThePassLoop) {
  for (const WheelCase& c : kRoutines) {
    for (double sign : {1.0, -1.0}) {
      SCOPED_TRACE(std::string(c.name) + (sign > 0 ? " positive" : " negative"));
      rec.clear();
      w.angle1 = 1;
      const int64_t calls = RunFramePasses(w, [&](EffectState& s) {
        c.fn(s, rec, sign * (50 + 10 * std::abs(s.freqValue)));
      });
      EXPECT_EQ(calls, 1);
      EXPECT_EQ(static_cast<int64_t>(rec.count(DrawOp::FillOval)), c.dots);
      EXPECT_EQ(w.angle1, 1 + c.counterAdvance);
      EXPECT_FALSE(rec.ShadowBrush.has_value());
    }
  }
}

// Extreme frame values: every call returns (no crash, no undefined
// behaviour: the sanitizer build runs this too), writes the pass counters for
// one call per frame, and draws only its 10 by 10 dots. Counters at the start
// of a run, near the frame renderer's reset and at the end of the 64-bit
// range advance by the routine's fixed amount, wrapping at the end.
TEST_F(WheelsTable, RobustOverExtremeFrameValuesAndCounters) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double denormal = std::numeric_limits<double>::denorm_min();
  const double xs[] = {0.0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, nan, inf, -inf, denormal, -denormal};
  const double ignoredXs[] = {nan, -inf};  // these routines are shown elsewhere to ignore x
  for (const WheelCase& c : kRoutines) {
    SCOPED_TRACE(c.name);
    for (double x : c.readsX ? std::span<const double>(xs) : std::span<const double>(ignoredXs)) {
      clearFrame();
      w.angle1 = 1;
      c.fn(w, rec, x);
      ASSERT_EQ(w.band, 3);
      ASSERT_EQ(w.channel, 32);
      for (const DrawOp& op : rec.ops) {
        ASSERT_EQ(op.kind, DrawOp::FillOval);
        ASSERT_EQ(op.a[2], 10);
        ASSERT_EQ(op.a[3], 10);
      }
    }
    for (int64_t a0 : {int64_t{0}, int64_t{30000}, kMaxWhole - 3}) {
      clearFrame();
      w.angle1 = a0;
      c.fn(w, rec, 100);
      EXPECT_EQ(w.angle1, wrapAdd(a0, c.counterAdvance));
    }
  }
}

}  // namespace
