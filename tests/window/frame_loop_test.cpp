// The frame renderer before the presentation: calls per frame for every way
// an effect writes the pass counters, the counter wrap, effect changes and
// the frame timer's period, numbers that reach no effect, and the frame value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "catalogue/Catalogue.h"
#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"

namespace {

// A test routine sees the state through a global: the dispatch is a plain
// function pointer, as the renderer keeps no closure per frame.
struct Call {
  // The dispatch copies these before it writes anything, so an entry holds the counters and values
  // as the routine finds them on entry.
  int64_t channel, band;
  double freqValue, lastPeek;
};
std::vector<Call> g_calls;
// Null means the routine writes no counter. Only lambdas without captures fit here, since those
// convert to a plain function pointer.
void (*g_writes)(EffectState&) = nullptr;

bool recordingDispatch(EffectState& w, int64_t) {
  g_calls.push_back({w.channel, w.band, w.freqValue, w.LastPeek});
  w.LastPeek = 99;  // the next pass must set it back to 0
  if (g_writes) g_writes(w);
  return true;
}
// Touches nothing in the state, so whatever a frame changes under this dispatch is the renderer's
// own work.
bool idleDispatch(EffectState&, int64_t) { return false; }

struct FrameLoop : ::testing::Test {
  EffectFixture fx;
  RecordingGraphics canvas{1280, 720};
  KeyState keys;
  FrameOutcome out;

  void SetUp() override {
    // Both globals outlive the fixture, so without this a test would start with the calls and the
    // writer of the one before it.
    g_calls.clear();
    g_writes = nullptr;
  }
  // Calls from several frames pile up in g_calls, so a test that counts them per frame clears the
  // list first.
  void frame(EffectDispatch d = recordingDispatch) { Viz_Paint(fx.w, canvas, keys, out, d); }
};

// One way of writing the counters and the calls a frame then makes. The outer loop runs channel
// from 0 to 31 and the inner one band from 0 to 3, which gives 32 * 4 = 128 calls when nothing is
// written.
struct CounterPattern {
  const char* what;
  void (*writes)(EffectState&);
  int64_t calls;
};

// Each loop adds its own step to whatever the routine left. Adding 1 to band turns 0 into 1, the
// loop makes it 2, and the next call leaves 3, which steps to 4 and ends the run: two calls a
// channel, 64 in all. Setting channel does not cut the inner loop short, so the four bands of the
// first run still get their calls.
const CounterPattern kPatterns[] = {
    {"writes neither", nullptr, 128},
    {"sets band to 3", [](EffectState& w) { w.band = 3; }, 32},
    {"sets band to 7", [](EffectState& w) { w.band = 7; }, 32},
    {"adds 3 to band", [](EffectState& w) { w.band += 3; }, 32},
    {"adds 4 to band", [](EffectState& w) { w.band += 4; }, 32},
    {"adds 8 to band", [](EffectState& w) { w.band += 8; }, 32},
    {"adds 1 to band", [](EffectState& w) { w.band += 1; }, 64},
    {"adds 2 to band", [](EffectState& w) { w.band += 2; }, 64},
    {"sets band to Int(band + 1.5)", [](EffectState& w) { w.band = Int(w.band + 1.5); }, 64},
    {"sets channel to 32", [](EffectState& w) { w.channel = 32; }, 4},
    {"sets channel to 31", [](EffectState& w) { w.channel = 31; }, 4},
    {"sets channel to 1000", [](EffectState& w) { w.channel = 1000; }, 4},
    {"sets band to 3 and channel to 32",
     [](EffectState& w) {
       // Ends both loops at once: band steps to 4 and channel to 33, so the first call is the only
       // one.
       w.band = 3;
       w.channel = 32;
     },
     1},
    {"sets band to 3 and adds 1 to channel",
     [](EffectState& w) {
       // One call per channel, and channel moves by 2 in total: 0, 2, up to 30, which is 16 calls.
       w.band = 3;
       w.channel += 1;
     },
     16},
    {"adds 3 to channel", [](EffectState& w) { w.channel += 3; }, 12},
};

TEST_F(FrameLoop, CallsPerFrameFollowTheCountersTheRoutineWrites) {
  for (const CounterPattern& p : kPatterns) {
    SCOPED_TRACE(p.what);
    g_calls.clear();
    g_writes = p.writes;
    frame();
    EXPECT_EQ(static_cast<int64_t>(g_calls.size()), p.calls);
    // The outcome counts one frame, not a running total: it must match each row although the same
    // object serves them all.
    EXPECT_EQ(out.calls, p.calls);
    EXPECT_EQ(out.passes, p.calls);
  }
}

TEST_F(FrameLoop, CountersAtEachCallShowWhereTheLoopsResume) {
  using Seen = std::vector<std::pair<int64_t, int64_t>>;  // channel, band
  auto seen = [] {
    Seen s;
    for (const Call& c : g_calls) s.push_back({c.channel, c.band});
    return s;
  };

  g_writes = [](EffectState& w) { w.band += 1; };
  frame();
  // The routine turns 0 into 1 and the loop steps on to 2, so bands 1 and 3 get no call.
  for (size_t i = 0; i < g_calls.size(); ++i) EXPECT_EQ(g_calls[i].band, i % 2 == 0 ? 0 : 2);

  g_calls.clear();
  g_writes = [](EffectState& w) { w.band += 2; };
  frame();
  // Here 0 becomes 2 and the loop resumes at 3; that call leaves 5, which ends the run.
  for (size_t i = 0; i < g_calls.size(); ++i) EXPECT_EQ(g_calls[i].band, i % 2 == 0 ? 0 : 3);

  g_calls.clear();
  g_writes = [](EffectState& w) { w.channel = 32; };
  frame();
  // Bands 1 to 3 of the first run see the written channel, as the outer limit is tested only after
  // the inner loop ends.
  EXPECT_EQ(seen(), (Seen{{0, 0}, {32, 1}, {32, 2}, {32, 3}}));

  g_calls.clear();
  g_writes = [](EffectState& w) { w.band = 3; };
  frame();
  for (size_t i = 0; i < g_calls.size(); ++i) {
    // With band ended at its first value, every call belongs to a new channel and finds band back
    // at 0.
    EXPECT_EQ(g_calls[i].channel, static_cast<int64_t>(i));
    EXPECT_EQ(g_calls[i].band, 0);
  }

  g_calls.clear();
  g_writes = [](EffectState& w) {
    w.band = 3;
    w.channel += 1;
  };
  frame();
  // The routine's 1 and the loop's own 1 add up, so call i sees channel 2 * i.
  for (size_t i = 0; i < g_calls.size(); ++i) EXPECT_EQ(g_calls[i].channel, 2 * static_cast<int64_t>(i));

  // Three runs of the inner loop, each started where the last one left channel.
  g_calls.clear();
  // Four calls add 12 and the outer step 1, so the runs start at 0, 13 and 26; the next start
  // would be 39, past the last channel.
  g_writes = [](EffectState& w) { w.channel += 3; };
  frame();
  ASSERT_EQ(g_calls.size(), 12u);
  EXPECT_EQ(g_calls[0].channel, 0);
  EXPECT_EQ(g_calls[4].channel, 13);
  EXPECT_EQ(g_calls[8].channel, 26);
}

// The write now depends on the pass's value, so the count varies between 64, where every value is
// positive, and 128, where none is.
TEST_F(FrameLoop, ARoutineThatReturnsBeforeItsWriteKeepsTheLoopsRunning) {
  g_writes = [](EffectState& w) {
    if (!(w.freqValue > 0)) return;
    w.band += 1;
  };
  frame();
  EXPECT_GE(out.calls, 64);
  EXPECT_LE(out.calls, 128);
  // Every positive value skipped one pass of its inner loop; the rest ran.
  int64_t skipped = 0;
  // A positive value at band 0, 1 or 2 skips the band after it. At band 3 there is none left to
  // skip, so that call is not counted.
  for (const Call& c : g_calls) skipped += c.freqValue > 0 && c.band != 3 ? 1 : 0;
  EXPECT_EQ(out.calls + skipped, 128);
}

TEST_F(FrameLoop, EveryPassHasAFreshFrameValueAndLastPeekZero) {
  frame();
  ASSERT_EQ(g_calls.size(), 128u);
  int64_t distinct = 0;
  for (size_t i = 0; i < g_calls.size(); ++i) {
    EXPECT_EQ(g_calls[i].lastPeek, 0.0);
    // Compares neighbours only. 128 calls give 127 pairs, and the bound of 120 leaves room for a
    // few equal ones by chance.
    if (i > 0 && g_calls[i].freqValue != g_calls[i - 1].freqValue) ++distinct;
  }
  EXPECT_GT(distinct, 120);
}

TEST_F(FrameLoop, FrameValueIsTheGeneratorsNumberToNineDecimals) {
  frame();
  ASSERT_EQ(g_calls.size(), 128u);

  // The same opening and the same reseed give the numbers the frame rounded.
  EffectFixture twin;
  // The frame reseeds before its first pass, so the twin must do the same before it draws. It then
  // takes one Gaussian per call, in call order; an extra draw on either side would shift every
  // later pair.
  twin.w.Randy.RandomizeSeed();
  for (const Call& c : g_calls) {
    const double raw = twin.w.Randy.Gaussian();
    // Rounding to nine decimals moves a number by at most half of 1e-9; the 1e-15 allows for
    // floating-point error.
    EXPECT_LE(std::fabs(c.freqValue - raw), 0.5e-9 + 1e-15) << raw;
    const double nanos = c.freqValue * 1e9;
    // Scaled by 1e9 the value must be whole, but for the error of a double that cannot hold most
    // decimals exactly.
    EXPECT_NEAR(nanos, std::round(nanos), 1e-4) << c.freqValue;
  }
  // The worked example: -0.1234567891 becomes -0.123456789.
  EXPECT_EQ(roundToNineDecimals(-0.1234567891), -0.123456789);
}

// A counter at its bound, 30000 or 300000, stays; one above it goes to 1. Negative values are left
// alone. Only PrepareFrame runs, so no routine can move the counters in between.
TEST_F(FrameLoop, AnimationCountersWrapOnlyAboveTheirBounds) {
  struct Row {
    int64_t angle1, angle2, wantAngle1, wantAngle2;
  };
  const Row rows[] = {
      {30000, 300000, 30000, 300000}, {30001, 300001, 1, 1},   {-5, -7, -5, -7},
      {0, 0, 0, 0},                   {kMaxWhole, 5, 1, 5},    {5, kMaxWhole, 5, 1},
  };
  for (const Row& r : rows) {
    fx.w.angle1 = r.angle1;
    fx.w.angle2 = r.angle2;
    PrepareFrame(fx.w, canvas, keys, out);
    EXPECT_EQ(fx.w.angle1, r.wantAngle1) << r.angle1;
    EXPECT_EQ(fx.w.angle2, r.wantAngle2) << r.angle2;
  }
}

TEST_F(FrameLoop, EffectChangeResetsTheAnimationAndDelaysThePeriodByOneFrame) {
  // Each row: the effect number for the frame, then the period and
  // lastViz the frame leaves.
  struct Step {
    int64_t viz, period;
  };
  // A frame that sees a change keeps the old period, and the next frame sets the new one. From 126
  // to 5 the periods are 0, then 0 again on the change, then 100.
  struct Sequence {
    const char* what;
    int64_t start, startPeriod;
    std::vector<Step> steps;
  };
  const Sequence sequences[] = {
      {"126 then 5", 126, 100, {{126, 0}, {5, 0}, {5, 100}, {5, 100}}},
      {"5 then 260", 5, 100, {{5, 100}, {260, 100}, {260, 0}, {260, 0}}},
      {"170 then 171", 170, 100, {{170, 0}, {171, 0}, {171, 100}}},
  };
  for (const Sequence& s : sequences) {
    SCOPED_TRACE(s.what);
    fx.w.CurrentViz = fx.w.lastViz = s.start;
    fx.w.framePeriodMs = s.startPeriod;
    for (const Step& step : s.steps) {
      // Read before the frame, which sets lastViz to the current number.
      const bool change = step.viz != fx.w.lastViz;
      fx.w.CurrentViz = step.viz;
      // Marker values that neither the wrap nor the reset produces: they survive a frame without a
      // change, while a change leaves 1, 1 and false.
      fx.w.angle1 = 777;
      fx.w.angle2 = 888;
      fx.w.reverse = true;
      frame(idleDispatch);
      EXPECT_EQ(fx.w.framePeriodMs, step.period) << step.viz;
      EXPECT_EQ(fx.w.lastViz, step.viz);
      EXPECT_EQ(fx.w.angle1, change ? 1 : 777);
      EXPECT_EQ(fx.w.angle2, change ? 1 : 888);
      EXPECT_EQ(fx.w.reverse, !change);
    }
  }
}

// The list's fourteen numbers are pinned here once; the sweep then reads the
// list itself.
TEST_F(FrameLoop, FullSpeedListGivesPeriodZeroAndEveryOtherNumberAHundred) {
  EXPECT_EQ(std::set<int64_t>(kFullSpeedEffects.begin(), kFullSpeedEffects.end()),
            (std::set<int64_t>{126, 260, 299, 300, 285, 266, 263, 262, 261, 221, 212, 193, 172, 170}));
  int64_t fastNumbers = 0;
  for (int64_t n = 0; n <= 503; ++n) {
    // Both numbers are set together, since a difference would count as an effect change and leave
    // the period of the number before.
    fx.w.CurrentViz = fx.w.lastViz = n;
    PrepareFrame(fx.w, canvas, keys, out);
    const bool fast =
        std::find(kFullSpeedEffects.begin(), kFullSpeedEffects.end(), n) != kFullSpeedEffects.end();
    fastNumbers += fast;
    EXPECT_EQ(fx.w.framePeriodMs, fast ? 0 : 100) << n;
  }
  // Counts the numbers met in the sweep, so a listed number outside 0 to 503 would show here.
  EXPECT_EQ(fastNumbers, 14);
}

TEST_F(FrameLoop, NumbersOutsideTheCatalogueRunAllPassesAndCallNothing) {
  // 0 and 503 lie just outside the catalogue's 1 to 502. The passes still run and still draw a
  // frame value each, but no routine is called.
  for (int64_t n : {int64_t{0}, int64_t{503}, int64_t{-1}}) {
    fx.w.CurrentViz = fx.w.lastViz = n;
    fx.w.VizualFxName = "Geomagnetic";
    // Something left in the picture from before must be cleared.
    fx.w.gfx->DrawingColor = Color::RGB(255, 0, 0);
    fx.w.gfx->FillRectangle(100, 100, 50, 50);
    const double before = fx.w.freqValue;
    Viz_Paint(fx.w, canvas, keys, out);
    EXPECT_EQ(out.passes, 128) << n;
    EXPECT_EQ(out.calls, 0) << n;
    EXPECT_EQ(fx.w.VizualFxName, "Geomagnetic");
    EXPECT_NE(fx.w.freqValue, before);
    EXPECT_EQ(fx.litPixels(), 0) << n;
  }
}

TEST_F(FrameLoop, FrameSetsAntiAliasingClearsInBlackAndReportsEscape) {
  // Both settings start at values the frame must change, so the checks cannot pass on what was
  // there before.
  canvas.AntiAliased = true;
  fx.w.gfx->AntiAliasMode = 0;
  frame(idleDispatch);
  EXPECT_FALSE(canvas.AntiAliased);
  EXPECT_EQ(fx.w.gfx->AntiAliasMode, 2);
  EXPECT_EQ(fx.w.gfx->DrawingColor, Color::RGB(0, 0, 0, 0));
  EXPECT_FALSE(out.leaveFullScreen);

  keys.escape = true;
  frame(idleDispatch);
  EXPECT_TRUE(out.leaveFullScreen);
}

TEST_F(FrameLoop, ClearCoversTheCanvasSizeFromThePicturesCorner) {
  // The clear is sized by the canvas, so a canvas larger than the picture
  // still clears all of it (the layer clips).
  RecordingGraphics offscreen(1280, 720);
  // The recorder stands in for the picture's graphics, so the clear is noted as the frame's first
  // drawing call.
  offscreen.drawOnto(fx.w.gfx);
  Graphics* real = fx.w.gfx;
  fx.w.gfx = &offscreen;
  RecordingGraphics big(1920, 1080);
  Viz_Paint(fx.w, big, keys, out, idleDispatch);
  // Put back before the checks: a failed ASSERT returns at once, and the fixture would be left
  // pointing at a local that is gone.
  fx.w.gfx = real;
  ASSERT_GE(offscreen.ops.size(), 1u);
  const DrawOp& clear = offscreen.ops[0];
  EXPECT_EQ(clear.kind, DrawOp::FillRectangle);
  EXPECT_EQ((std::vector<double>{clear.a[0], clear.a[1], clear.a[2], clear.a[3]}),
            (std::vector<double>{0, 0, 1920, 1080}));
  EXPECT_EQ(clear.color, Color::RGB(0, 0, 0, 0));
}

}  // namespace
