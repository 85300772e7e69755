// Every spoke field routine as a table: its calls per frame in the real
// frame passes, the counter it advances, that the frame value does not move
// the members that ignore it, and a sweep over extreme frame values
// and counters (the sanitizer build runs it too).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <string>

#include "catalogue/Catalogue.h"
#include "tests/effects/spoke_fields/SpokeTestKit.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"
#include "window/FramePasses.h"

using namespace spoke_kit;

namespace {

// One call per frame whatever the sign of the frame value, the counter
// advanced by the member's amount and the dots it draws per call.
TEST(SpokeFrames, OneCallPerFrameThroughTheRealPasses) {
  for (const RoutineCase& c : kRoutines) {
    for (double sign : {1.0, -1.0}) {
      SCOPED_TRACE(std::string(c.name) + (sign > 0 ? " positive" : " negative"));
      EffectState w;
      RecordingGraphics g;
      w.fChannels = 32;
      w.fBands = 3;
      w.angle1 = 1;
      w.angle2 = 7;
      w.LastColor = Color::RGB(1, 2, 3);
      const int64_t calls = RunFramePasses(w, [&](EffectState& s) {
        c.fn(s, g, sign * (1 + std::abs(100 * s.freqValue)));
      });
      EXPECT_EQ(calls, 1);
      if (c.dots != 0) {
        EXPECT_EQ(static_cast<int64_t>(g.count(DrawOp::FillOval)), c.dots);
      }
      EXPECT_EQ(g.ops.size(), g.count(DrawOp::FillOval));
      EXPECT_EQ(w.angle1, 1 + c.advance);
      // Nothing else of the state moves: no second counter, no peak colour.
      EXPECT_EQ(w.angle2, 7);
      EXPECT_EQ(w.LastColor, Color::RGB(1, 2, 3));
      for (const DrawOp& op : g.ops) {
        ASSERT_EQ(op.a[2], 10);
        ASSERT_EQ(op.a[3], 10);
      }
    }
  }
}

// The members that ignore the frame value draw the same dots in the same
// colours for a negative, zero and large one.
TEST(SpokeFrames, FrameValueMovesOnlyTheMembersThatReadIt) {
  for (const RoutineCase& c : kRoutines) {
    if (c.readsX) continue;
    SCOPED_TRACE(c.name);
    std::vector<DrawOp> first;
    for (double x : {-250.0, 0.0, 1e6}) {
      seedAllRandomSources(5);  // the fire colours draw from Rnd
      Call call;
      const auto& ops = call.run(c.fn, x).ops;
      if (first.empty()) {
        first = ops;
        continue;
      }
      ASSERT_EQ(ops.size(), first.size());
      for (size_t k = 0; k < ops.size(); ++k) {
        ASSERT_EQ(ops[k].a[0], first[k].a[0]) << k;
        ASSERT_EQ(ops[k].a[1], first[k].a[1]) << k;
        ASSERT_EQ(ops[k].color, first[k].color) << k;
      }
    }
  }
}

// No crash, no undefined behaviour, nothing but ovals, for
// extreme frame values and for counters at the start of a run, near the
// frame renderer's reset and at the ends of the 64-bit range. A few of the
// calls draw into the real picture, so that a write outside it would show
// in the sanitizer build: the far, huge and infinite dots of each member.
TEST(SpokeFrames, RobustOverExtremeFrameValuesAndCounters) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double xs[] = {0.0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, nan, inf, -inf};
  const double ignoredXs[] = {nan, -inf};
  const double onPictureXs[] = {-inf, 200.0};
  EffectFixture fx;
  for (const RoutineCase& c : kRoutines) {
    SCOPED_TRACE(c.name);
    for (double x : c.readsX ? std::span<const double>(xs) : std::span<const double>(ignoredXs)) {
      EffectState w;
      CountingGraphics g;
      w.angle1 = 1;
      c.fn(w, g, x);
      ASSERT_EQ(w.band, 3);
      ASSERT_EQ(w.channel, 32);
      ASSERT_TRUE(g.ops.empty());  // nothing but filled ovals
      ASSERT_GT(g.ovals, 0);
    }
    for (double x : c.readsX ? std::span<const double>(onPictureXs) : std::span<const double>(ignoredXs, 1)) {
      fx.clearFrame();
      fx.w.angle1 = 1;
      fx.w.reverse = false;
      fx.w.band = 0;
      fx.w.channel = 0;
      c.fn(fx.w, fx.rec, x);
      ASSERT_EQ(fx.w.band, 3);
      ASSERT_EQ(fx.w.channel, 32);
    }
    for (int64_t a0 : {int64_t{0}, kMaxWhole - 3, kMinWhole}) {
      for (bool reverse : {false, true}) {
        EffectState w;
        CountingGraphics g;
        w.angle1 = a0;
        w.reverse = reverse;
        c.fn(w, g, 100);
        ASSERT_EQ(w.band, 3);
        ASSERT_EQ(w.channel, 32);
      }
    }
  }
}

// The frame renderer sets angle1 back to 1 at the start of a frame in which
// it exceeds 30000: the colours of a member repeat every 8 frames (4096 per
// call), 4 frames (8192) or 235 frames (128).
TEST(SpokeFrames, ColourCyclesThroughTheFrameRenderer) {
  auto frameStarts = [&](int64_t number, int64_t angle1, int frames) {
    EffectFixture f;
    f.w.CurrentViz = number;
    f.w.lastViz = angle1 == 0 ? 1 : number;  // 0: an effect change before the first frame
    if (angle1 != 0) f.w.angle1 = angle1;
    std::vector<int64_t> starts;
    RecordingGraphics canvas;
    for (int frame = 0; frame < frames; ++frame) {
      FrameOutcome out;
      PrepareFrame(f.w, canvas, KeyState{}, out);
      starts.push_back(f.w.angle1);
      RunFramePasses(f.w, [&](EffectState& w) { DispatchEffect(w, w.CurrentViz); });
    }
    return starts;
  };
  EXPECT_EQ(frameStarts(306, 0, 9),
            (std::vector<int64_t>{1, 4097, 8193, 12289, 16385, 20481, 24577, 28673, 1}));
  EXPECT_EQ(frameStarts(318, 0, 5), (std::vector<int64_t>{1, 8193, 16385, 24577, 1}));
  EXPECT_EQ(frameStarts(344, 0, 2), (std::vector<int64_t>{1, 129}));
  EXPECT_EQ(frameStarts(344, 29953, 2), (std::vector<int64_t>{29953, 1}));
  EXPECT_EQ(frameStarts(328, 30081 - 256, 2), (std::vector<int64_t>{30081 - 256, 1}));
}

// Tiny and empty drawing arguments: the figures shrink onto the centre or
// leave the picture, and every member still draws its full count of ovals
// (only ovals), advances the counter as on the full picture and ends the
// frame passes.
TEST(SpokeFrames, TinyAndEmptyDrawingArguments) {
  for (const RoutineCase& c : kRoutines) {
    for (double side : {0.0, 1.0, 3.0}) {
      for (double x : {40.0, -40.0}) {
        EffectState w;
        w.angle1 = 1;
        w.reverse = false;
        w.band = 1;
        w.channel = 5;
        CountingGraphics g(side, side);
        c.fn(w, g, x);
        EXPECT_EQ(w.band, 3) << c.name << " side " << side;
        EXPECT_EQ(w.channel, 32) << c.name << " side " << side;
        EXPECT_EQ(w.angle1, 1 + c.advance) << c.name << " side " << side;
        EXPECT_TRUE(g.ops.empty()) << c.name << " side " << side;
        if (c.dots > 0) {
          EXPECT_EQ(g.ovals, c.dots) << c.name << " side " << side;
        }
      }
    }
  }
}

}  // namespace
