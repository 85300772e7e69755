// Whole frames of the bolt, shard and tile grid effects through the real
// pass loop: calls per frame, the state a frame leaves and a robustness sweep
// over extreme frame values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "effects/Routines.h"
#include "effects/lightning/Lightning.h"
#include "platform/Numeric.h"
#include "tests/support/TestSupport.h"


namespace {

// The bolt, shard and tile grid routines, with the argument forms their
// effects call them with.
const NamedRoutine kRoutines[] = {
    ROUTINE(DrawLightning),    ROUTINE(DrawWave),          ROUTINE(DrawNucleus),
    ROUTINE(DrawFlux),         ROUTINE(DrawShards),        ROUTINE(DrawPandemonium),
    ROUTINE(DrawShards2),      ROUTINE(DrawVirtualShards), ROUTINE(DrawVirtualShards2),
    ROUTINE(DrawShards3),      ROUTINE(DrawShardSpiral),   ROUTINE(DrawShardWaves),
    ROUTINE(DrawShardClouds),  ROUTINE(DrawFuzzball),      ROUTINE(DrawTheGathering),
    ROUTINE(DrawCubeStar),     ROUTINE(DrawMaze),          ROUTINE(DrawRain2),
    ROUTINE(DrawCarnival),     ROUTINE(DrawDigitalWave),   ROUTINE(DrawDigitalWave2),
    ROUTINE(DrawTech),         ROUTINE(DrawMagical),       ROUTINE(DrawThe80s),
    ROUTINE(DrawPizzaz),       ROUTINE(DrawChainmail),     ROUTINE(DrawBubbles),
    ROUTINE(DrawDragonScale),  ROUTINE(DrawDragonScale2),  ROUTINE(DrawDragonScale3),
    ROUTINE(DrawCarbonation),
};

const NamedRoutine* named(const std::string& name) {
  for (const auto& b : kRoutines)
    if (name == b.name) return &b;
  return nullptr;
}

// Calls a routine the way the dispatch would, with the frame value x.
void invoke(const NamedRoutine& b, EffectState& w, Graphics& g, double x) {
  std::visit(
      [&](auto fn) {
        using F = decltype(fn);
        if constexpr (std::is_same_v<F, RoutineNoX>) fn(w, g);
        else if constexpr (std::is_same_v<F, RoutineX>) fn(w, g, x);
        else if constexpr (std::is_same_v<F, RoutineXBand>) fn(w, g, x, w.band);
        else FAIL() << "unexpected argument form";
      },
      b.fn);
}

struct Effect {
  const char* routine;
  int64_t callsPerFrame;
  double factor;  // frame factor of its dispatch case (0: takes no frame value)
};

const Effect kEffects[] = {
    {"DrawLightning", 128, 100},   {"DrawWave", 128, 100},         {"DrawNucleus", 128, 100},
    {"DrawFlux", 128, 100},        {"DrawShards", 128, 100},       {"DrawPandemonium", 128, 100},
    {"DrawShards2", 32, 100},      {"DrawVirtualShards", 4, 100},  {"DrawVirtualShards2", 32, 10},
    {"DrawShards3", 128, 100},     {"DrawShardSpiral", 128, 100},  {"DrawShardWaves", 128, 100},
    {"DrawShardClouds", 128, 100}, {"DrawFuzzball", 32, 100},      {"DrawTheGathering", 32, 0},
    {"DrawCubeStar", 128, 100},    {"DrawMaze", 1, 100},           {"DrawRain2", 4, 100},
    {"DrawCarnival", 1, 0},        {"DrawDigitalWave", 1, 100},    {"DrawDigitalWave2", 1, 100},
    {"DrawTech", 4, 100},          {"DrawMagical", 32, 100},       {"DrawThe80s", 32, 100},
    {"DrawPizzaz", 32, 100},       {"DrawChainmail", 32, 100},     {"DrawBubbles", 32, 100},
    {"DrawDragonScale", 16, 100},  {"DrawDragonScale2", 32, 100},  {"DrawDragonScale3", 32, 100},
    {"DrawCarbonation", 12, 100},
};

}  // namespace

TEST(BoltFamilyFrames, CallsPerFrameForPositiveAndNegativeValues) {
  for (const Effect& e : kEffects) {
    for (double x : {37.5, -37.5}) {
      SCOPED_TRACE(testing::Message() << e.routine << " x=" << x);
      EffectFixture f;
      const NamedRoutine* b = named(e.routine);
      ASSERT_NE(b, nullptr);
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { invoke(*b, w, f.rec, x); });
      EXPECT_EQ(calls, e.callsPerFrame);
    }
  }
}

TEST(BoltFamilyFrames, StateOneFrameLeaves) {
  struct Row {
    const char* routine;
    double x;
    int64_t angle1After;  // from 1
    double lastxAfter;    // from 1
  };
  const Row rows[] = {
      {"DrawVirtualShards", 20, 1 + 4, 1},
      {"DrawVirtualShards2", 20, 1 + 32, 1},
      {"DrawFuzzball", 20, 1 + 32 * 11, 1},  // eleven shards per call (i = 0 to 10)
      {"DrawDigitalWave", 0, 1 + 2304, 1},
      {"DrawDigitalWave2", 0, 1 + 2304, 1},
      {"DrawShardClouds", 50, 1, 1},
      {"DrawShards2", 0, 1, 1 + 32},
      {"DrawShards", 0, 1, 1 + 128},
      {"DrawCarnival", 0, 1, 1292},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.routine);
    EffectFixture f;
    f.w.angle1 = 1;
    f.w.lastx = 1;
    const NamedRoutine* b = named(r.routine);
    ASSERT_NE(b, nullptr);
    RunFramePasses(f.w, [&](EffectState& w) { invoke(*b, w, f.rec, r.x); });
    EXPECT_EQ(f.w.angle1, r.angle1After);
    EXPECT_EQ(f.w.lastx, r.lastxAfter);
  }
}

TEST(BoltFamilyFrames, PeakColourOfAFrame) {
  // Every call starts with LastPeek 0: a positive frame value picks a new
  // colour, a non-positive one keeps it.
  for (const char* name : {"DrawNucleus", "DrawFlux", "DrawPandemonium", "DrawShards"}) {
    SCOPED_TRACE(name);
    EffectFixture f;
    const Color kept = Color::RGB(1, 2, 3);
    f.w.LastColor = kept;
    const NamedRoutine* b = named(name);
    RunFramePasses(f.w, [&](EffectState& w) { invoke(*b, w, f.rec, -3); });
    EXPECT_EQ(f.w.LastColor, kept);
    EXPECT_EQ(f.w.LastPeek, std::string(name) == "DrawShards" ? -3 : -6);
    f.w.fChannels = 1;
    f.w.fBands = 0;
    RunFramePasses(f.w, [&](EffectState& w) { invoke(*b, w, f.rec, 3); });
    EXPECT_NE(f.w.LastColor, kept);
  }
}

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Frame values for which a routine's work stays bounded. Bolts grow with their
// displacement and some loops with x, so those routines skip the large
// positive values (no frame value reaches them: |x| stays below 2000 * 8.6).
const std::vector<double> kAll = {0, 1e-9, -1e-9, 1, -1, 37, -37, 900, -900, 1e6, -1e6, 1e300, -1e300,
                                  kNaN, kInf, -kInf};
const std::vector<double> kBoltSized = {0, 1e-9, -1e-9, 1, -1, 37, -37, 900, -900, -1e6, 1e300, -1e300,
                                        kNaN, kInf, -kInf};
const std::vector<double> kLoopsGrow = {0, 1e-9, -1e-9, 1, -1, 37, -37, 900, -900, -1e6, -1e300, kNaN, -kInf};
const std::vector<double> kGridStart = {0, 1e-9, -1e-9, 1, -1, 37, -37, 900, -900, -1e6};

const std::vector<double>& sweepFor(const std::string& r) {
  if (r == "DrawShards3" || r == "DrawCubeStar" || r == "DrawTheGathering" || r == "DrawMaze" ||
      r == "DrawCarnival" || r == "DrawRain2" || r == "DrawDigitalWave" || r == "DrawDigitalWave2" ||
      r == "DrawTech" || r == "DrawChainmail" || r == "DrawBubbles" || r == "DrawDragonScale" ||
      r == "DrawDragonScale2" || r == "DrawDragonScale3" || r == "DrawCarbonation")
    return kAll;
  if (r == "DrawShardSpiral" || r == "DrawShardWaves" || r == "DrawShardClouds" || r == "DrawFuzzball")
    return kLoopsGrow;
  if (r == "DrawMagical" || r == "DrawThe80s" || r == "DrawPizzaz") return kGridStart;
  return kBoltSized;
}

}  // namespace

// Extreme frame values and odd start state, three calls each, drawn for
// real on the picture: every call returns (no crash, no sanitizer report in
// the checked build), and leaves the pass counters as the same call at an
// ordinary frame value does, so the frame still ends after its usual number
// of calls.
TEST(BoltFamilyFrames, RobustOverExtremeFrameValues) {
  for (const Effect& e : kEffects) {
    const NamedRoutine* b = named(e.routine);
    ASSERT_NE(b, nullptr);
    for (double x : sweepFor(e.routine)) {
      SCOPED_TRACE(testing::Message() << e.routine << " x=" << x);
      EffectFixture ordinary, f;
      for (EffectFixture* fx : {&ordinary, &f}) {
        // Start from odd state, too: counters far out, pen position not a number.
        fx->w.angle1 = 29999;
        fx->w.lastx = kNaN;
        fx->w.lasty = 1e300;
      }
      ordinary.w.band = 0;
      ordinary.w.channel = 0;
      invoke(*b, ordinary.w, ordinary.rec, 37.5);
      for (int call = 0; call < 3; ++call) {
        f.w.band = 0;
        f.w.channel = 0;
        f.rec.clear();
        invoke(*b, f.w, f.rec, x);
        EXPECT_EQ(f.w.band, ordinary.w.band) << "call " << call;
        EXPECT_EQ(f.w.channel, ordinary.w.channel) << "call " << call;
      }
    }
  }
}
