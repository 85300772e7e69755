// The text stamps in the real frame passes: calls per frame, the counters
// they carry, L.M.R 4's groups of four, and a sweep over extreme frame values
// with the shadow always removed.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "catalogue/Catalogue.h"
#include "effects/text_stamps/TextStamps.h"
#include "tests/effects/text_stamps/TextTestKit.h"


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

// The word, its size and scale, and its turn, on every stamp of a call at
// x = 37 (a turn of pi x / 2 = 58.1195 radians where the routine turns its
// words; QUORVAX 9 turns by pi d / 2 with d = 2 pi x / 100). A routine that
// gives no font size draws at the size of a new shape.
TEST(TextFrames, WordSizeScaleAndTurnOfEveryStamp) {
  const double kNew = TextShape{}.FontSize;
  const double turn = 58.119464091411174;
  struct Case {
    Fn fn;
    const char* word;
    double fontSize, scale, rotation;
  };
  const Case cases[] = {
      {&DrawQuorvax, "QUORVAX", kNew, 10, turn},         {&DrawLMR_Spinner, "Lumorith", 8, 7, turn},
      {&DrawQuorvax2, "QUORVAX", kNew, 10, 0},           {&DrawQuorvax3, "QUORVAX", kNew, 10, 0},
      {&DrawQuorvax4, "QUORVAX", kNew, 10, 0},           {&DrawQuorvax8, "QUORVAX", kNew, 10, 0},
      {&DrawLMR, "Lumorith", 8, 10, 0},                  {&DrawLMR2, "Lumorith", 8, 10, 0},
      {&DrawLmr9, "Lumorith", 8, 10, 0},                 {&DrawQuorvax9, "QUORVAX", kNew, 10, 3.6517536284030627},
      {&DrawLMR4, "Lumorith", 42, 1, 0},                 {&DrawLMR5, "L.M.R", 42, 1, turn},
      {&DrawQuorvax5, "QUORVAX", kNew, 10, 0},           {&DrawQuorvax6, "QUORVAX", kNew, 10, turn},
      {&DrawLMR3, "Lumorith", 8, 10, 0},                 {&DrawQuorvaxGiltz, "QUORVAX", kNew, 10, 0},
      {&DrawQuorvaxSignal, "QUORVAX", kNew, 10, 0},      {&DrawQuorvaxDiamond, "QUORVAX", kNew, 10, 0},
      {&DrawQuorvax12, "QUORVAX", kNew, 10, 0},          {&DrawQuorvax7, "QUORVAX", kNew, 10, 0},
      {&DrawQuorvax11, "QUORVAX", kNew, 10, 0},          {&DrawQuorvaxWorm, "QUORVAX", kNew, 10, 0},
      {&DrawQuorvaxSnake, "QUORVAX", kNew, 10, 0},       {&DrawLMR6, "Lumorith", 18, 1, 0},
      {&DrawLMR7, "Lumorith", 18, 1, turn},              {&DrawLMR8, "Lumorith", 18, 1, 0},
      {&DrawLmr10, "Lumorith", 18, 1, 0},
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, 37);
    const auto s = stampsOf(f.rec);
    ASSERT_FALSE(s.empty()) << c.word;
    EXPECT_EQ(s.size(), f.rec.ops.size()) << c.word << ": text stamps only";
    for (const Stamp& st : s) {
      ASSERT_EQ(st.op->text, c.word);
      ASSERT_EQ(st.fontSize, c.fontSize) << c.word;
      ASSERT_EQ(st.scale, c.scale) << c.word;
      ASSERT_NEAR(st.rotation, c.rotation, 1e-12) << c.word;
      ASSERT_EQ(st.op->fontName, "Arial");
      ASSERT_TRUE(st.op->bold);
      ASSERT_EQ(st.op->fillOpacity, 50);
      ASSERT_EQ(st.op->a[0], 0);  // drawn at the shape's own position
      ASSERT_EQ(st.op->a[1], 0);
    }
  }
}

// The pass counters a call leaves, as the frame renderer needs them: the
// centre spinners write none, QUORVAX 3 and 4 one each, L.M.R 4 only the
// channel and only when it draws (x of 1 or more, or not a number), and
// every other routine both.
std::pair<int64_t, int64_t> countersAfter(const Routine& r, double x) {
  if (r.callsPositive == 128) return {0, 0};
  if (r.fn == &DrawQuorvax3) return {3, 0};
  if (r.fn == &DrawQuorvax4) return {0, 32};
  if (r.fn == &DrawLMR4) return {0, x < 1 ? 0 : 32};
  return {3, 32};
}

// Extreme frame values, drawn for real on the picture: each call returns
// (no crash, no sanitizer report in the checked build), leaves exactly the
// pass counters its frame needs and no shadow brush behind, and whatever it
// recorded is a text stamp or the scanning arc.
TEST(TextFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    for (double x : values) {
      EffectFixture f;
      f.w.angle1 = 29999;
      f.w.angle2 = 199995;
      f.w.band = 0;
      f.w.channel = 0;
      f.rec.clear();
      r.fn(f.w, f.rec, x);
      const auto [band, channel] = countersAfter(r, x);
      EXPECT_EQ(f.w.band, band) << r.name << " x=" << x;
      EXPECT_EQ(f.w.channel, channel) << r.name << " x=" << x;
      EXPECT_FALSE(f.rec.ShadowBrush.has_value()) << r.name << " x=" << x;
      const DrawOp::Kind kind = r.fn == &DrawScanning ? DrawOp::DrawArcShape : DrawOp::DrawTextShape;
      for (const DrawOp& op : f.rec.ops) ASSERT_EQ(op.kind, kind) << r.name << " x=" << x;
    }
  }
}

}  // namespace
