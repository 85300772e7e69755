// The text stamps in the real frame passes: calls per frame, the counters
// they carry, L.M.R 4's groups of four, a sweep over extreme frame values
// with the shadow always removed, and the bindings.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "catalogue/Dispatch.h"
#include "effects/text_stamps/TextStamps.h"
#include "tests/effects/text_stamps/TextTestKit.h"

std::span<const RoutineBinding> bindingsTextStamps();

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

struct Routine {
  const char* name;
  Fn fn;
  int64_t callsPositive, callsNegative;  // at x = 63 and x = -63
};

const Routine kRoutines[] = {
    {"DrawScanning", &DrawScanning, 128, 128},
    {"DrawQuorvax", &DrawQuorvax, 128, 128},
    {"DrawLMR_Spinner", &DrawLMR_Spinner, 128, 128},
    {"DrawQuorvax2", &DrawQuorvax2, 1, 1},
    {"DrawQuorvax3", &DrawQuorvax3, 32, 32},
    {"DrawQuorvax4", &DrawQuorvax4, 4, 4},
    {"DrawQuorvax8", &DrawQuorvax8, 1, 1},
    {"DrawLMR", &DrawLMR, 1, 1},
    {"DrawLMR2", &DrawLMR2, 1, 1},
    {"DrawLmr9", &DrawLmr9, 1, 1},
    {"DrawQuorvax9", &DrawQuorvax9, 1, 1},
    {"DrawLMR4", &DrawLMR4, 4, 128},
    {"DrawLMR5", &DrawLMR5, 1, 1},
    {"DrawQuorvax5", &DrawQuorvax5, 1, 1},
    {"DrawQuorvax6", &DrawQuorvax6, 1, 1},
    {"DrawLMR3", &DrawLMR3, 1, 1},
    {"DrawQuorvaxGiltz", &DrawQuorvaxGiltz, 1, 1},
    {"DrawQuorvaxSignal", &DrawQuorvaxSignal, 1, 1},
    {"DrawQuorvaxDiamond", &DrawQuorvaxDiamond, 1, 1},
    {"DrawQuorvax12", &DrawQuorvax12, 1, 1},
    {"DrawQuorvax7", &DrawQuorvax7, 1, 1},
    {"DrawQuorvax11", &DrawQuorvax11, 1, 1},
    {"DrawQuorvaxWorm", &DrawQuorvaxWorm, 1, 1},
    {"DrawQuorvaxSnake", &DrawQuorvaxSnake, 1, 1},
    {"DrawLMR6", &DrawLMR6, 1, 1},
    {"DrawLMR7", &DrawLMR7, 1, 1},
    {"DrawLMR8", &DrawLMR8, 1, 1},
    {"DrawLmr10", &DrawLmr10, 1, 1},
};

TEST(TextFrames, CallsPerFrameThroughTheRealPasses) {
  for (const Routine& r : kRoutines) {
    for (double x : {63.0, -63.0}) {
      TextFixture f;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, f.rec, x); });
      EXPECT_EQ(calls, x > 0 ? r.callsPositive : r.callsNegative) << r.name << " x=" << x;
    }
  }
}

// L.M.R 4 ends the frame after the first group of four calls in which one
// call had x of 1 or more.
TEST(TextFrames, Lmr4RunsGroupsOfFourUntilOneDraws) {
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    TextFixture f(seed);
    std::vector<double> xs;
    const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) {
      xs.push_back(100 * w.freqValue);
      DrawLMR4(w, f.rec, xs.back());
    });
    int64_t want = 128;
    for (size_t group = 0; group * 4 < xs.size(); ++group) {
      bool any = false;
      for (size_t i = group * 4; i < group * 4 + 4; ++i) any = any || xs[i] >= 1;
      if (any) {
        want = int64_t(group * 4 + 4);
        break;
      }
    }
    EXPECT_EQ(calls, want) << seed;
  }
}

// The counters the text effects carry: angle2 by 10 per call of the
// Lissajous text, angle1 per call, per stamp or per step.
TEST(TextFrames, CountersAcrossAFrame) {
  struct Case {
    Fn fn;
    int64_t angle1, angle2;  // added in one frame at x = 100
  };
  const Case cases[] = {{&DrawQuorvax2, 1, 10},    {&DrawQuorvax3, 32, 320}, {&DrawQuorvax4, 4, 40},
                        {&DrawQuorvax, 128, 0},    {&DrawLmr9, 22, 0},      {&DrawQuorvax8, 1, 0},
                        {&DrawQuorvax11, 385, 0},  {&DrawQuorvax6, 0, 0},   {&DrawLMR2, 0, 0}};
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = 1;
    f.w.angle2 = 1;
    RunFramePasses(f.w, [&](EffectState& w) { c.fn(w, f.rec, 100); });
    EXPECT_EQ(f.w.angle1, 1 + c.angle1);
    EXPECT_EQ(f.w.angle2, 1 + c.angle2);
  }
}

// Extreme frame values: no crash, counters in bounds, bounded time, and no
// shadow brush left behind by any routine.
TEST(TextFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    for (double x : values) {
      EffectFixture f;
      f.w.angle1 = 29999;
      f.w.angle2 = 199995;
      f.w.band = 0;
      f.w.channel = 0;
      const auto t0 = std::chrono::steady_clock::now();
      r.fn(f.w, *f.w.gfx, x);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      EXPECT_LT(ms, kRunawayCallMs) << r.name << " x=" << x;
      EXPECT_LE(f.w.band, 3) << r.name;
      EXPECT_LE(f.w.channel, 32) << r.name;
      EXPECT_FALSE(f.w.gfx->ShadowBrush.has_value()) << r.name << " x=" << x;
    }
  }
}

TEST(TextFrames, BindingsJoinTheCatalogue) {
  EffectDispatchTable t;
  EXPECT_NO_THROW(t.bind(bindingsTextStamps()));
  for (int64_t number : {183, 184, 185, 186, 187, 188, 189, 190, 191, 192, 194, 195, 196, 197, 198, 199,
                         200, 208, 209, 210, 211, 320, 321, 329, 339, 340, 341})
    EXPECT_TRUE(t.bound(number)) << number;
}

}  // namespace
