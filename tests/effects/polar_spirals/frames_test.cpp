// Every polar spiral routine in the real frame passes: calls per frame for a
// positive and a negative frame value, the whole-number forms through the
// dispatch, and sweeps over extreme frame values and small drawing arguments
// that must neither crash nor write outside the picture (the sanitizer build
// checks the memory) nor upset the pass counters. How long a call takes is
// the benchmark's business.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"
#include "tests/support/TestSupport.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

struct Routine {
  const char* name;
  Fn fn;
  int64_t callsPositive, callsNegative;  // unreached routines as they would run
  bool growsWithX;  // a loop that lengthens with a positive frame value
};

#define WHOLE(R) +[](EffectState& w, Graphics& g, double x) { R(w, g, Int(x)); }
#define WHOLE_BAND(R) +[](EffectState& w, Graphics& g, double x) { R(w, g, Int(x), w.band); }
#define BAND(R) +[](EffectState& w, Graphics& g, double x) { R(w, g, x, w.band); }

const Routine kRoutines[] = {
    {"DrawQuarks", DrawQuarks, 128, 128, false},
    {"DrawLightLife", DrawLightLife, 64, 64, false},
    {"DrawWhirlPool", DrawWhirlPool, 64, 64, false},
    {"DrawArchimedes", WHOLE(DrawArchimedes), 128, 128, true},
    {"DrawArchimedesStar", DrawArchimedesStar, 128, 128, true},
    {"DrawShow", DrawShow, 128, 128, true},
    {"DrawLogSpiral", DrawLogSpiral, 128, 128, true},
    {"DrawDazzel", WHOLE_BAND(DrawDazzel), 128, 128, true},
    {"DrawSprialStar", WHOLE_BAND(DrawSprialStar), 128, 128, true},
    {"DrawRingsOfRock", BAND(DrawRingsOfRock), 128, 128, true},
    {"DrawArchimedesSpiral", BAND(DrawArchimedesSpiral), 128, 128, true},
    {"DrawPineapple", WHOLE_BAND(DrawPineapple), 32, 32, true},
    {"DrawSnowFlake", DrawSnowFlake, 64, 128, true},
    {"DrawTimeMachine", DrawTimeMachine, 128, 128, true},
    {"DrawFirecracker", DrawFirecracker, 128, 128, false},
    {"DrawQuarks2", DrawQuarks2, 32, 32, false},
    {"DrawUltraNova", DrawUltraNova, 128, 128, false},
    {"DrawStarLight", DrawStarLight, 64, 64, true},
    {"DrawXWings", DrawXWings, 128, 128, true},
    {"DrawNeonDisk", DrawNeonDisk, 128, 128, true},
    {"DrawWarpSpeed", DrawWarpSpeed, 128, 128, true},
    {"DrawRopeWings", DrawRopeWings, 64, 64, false},
    {"DrawRopeWings2", DrawRopeWings2, 128, 128, false},
    {"DrawBuzzSaw", DrawBuzzSaw, 128, 128, true},
    {"DrawWingCoils", DrawWingCoils, 128, 128, false},
    {"DrawWaveTunnel", DrawWaveTunnel, 128, 128, false},
    {"DrawRainbowRoad", DrawRainbowRoad, 64, 64, false},
    {"DrawExplosiveWave", DrawExplosiveWave, 64, 64, false},
    {"DrawHourGlass", DrawHourGlass, 64, 64, false},
    {"DrawSeismicWave", DrawSeismicWave, 64, 64, false},
    {"DrawBlender", DrawBlender, 128, 128, true},
    {"DrawNinjaStar", DrawNinjaStar, 32, 32, false},
    {"DrawOpticTree", DrawOpticTree, 64, 64, false},
    {"DrawFountainLights", DrawFountainLights, 32, 32, false},
    {"DrawFire", BAND(DrawFire), 64, 64, false},
    {"DrawHelix", DrawHelix, 64, 64, false},
    {"DrawSeismicWave2", DrawSeismicWave2, 32, 32, false},
    {"DrawDetonation", DrawDetonation, 128, 128, false},
    {"DrawRain", DrawRain, 32, 32, false},
    {"DrawDigitalDIsc", DrawDigitalDIsc, 128, 128, true},
    {"DrawHurricane", DrawHurricane, 128, 128, true},
    {"DrawFireCracker2", DrawFireCracker2, 128, 128, false},
    {"DrawAngel", DrawAngel, 128, 128, true},
    {"DrawCrossSprial", DrawCrossSprial, 128, 128, true},
    {"DrawCrossroads", DrawCrossroads, 128, 128, true},
    {"DrawFilament", DrawFilament, 128, 128, true},
    {"DrawHallWay", DrawHallWay, 128, 128, true},
    {"DrawSpiderFlower", DrawSpiderFlower, 128, 128, true},
    {"DrawPolyStar", DrawPolyStar, 128, 128, false},
    {"DrawHypnotize", DrawHypnotize, 128, 128, true},
    {"DrawPixelConfetti", DrawPixelConfetti, 128, 128, false},
    {"DrawWaterFall", DrawWaterFall, 128, 128, false},
    {"DrawOcean", DrawOcean, 128, 128, false},
    {"DrawWaterfall2", DrawWaterfall2, 64, 64, false},
    {"DrawWaterfall3", DrawWaterfall3, 128, 128, false},
    // Reached by no effect number.
    {"DrawPhoton", BAND(DrawPhoton), 128, 128, false},
    {"DrawWhirlWind", DrawWhirlWind, 128, 128, true},
    {"DrawSuperNova", DrawSuperNova, 128, 128, true},
    {"DrawSignWave", DrawSignWave, 128, 128, false},
    {"Drawlazerfest", +[](EffectState& w, Graphics& g, double x) { Drawlazerfest(w, g, x, "Left"); }, 128, 128,
     true},
    {"DrawDNA", DrawDNA, 128, 128, false},
    {"DrawLightRainBG", DrawLightRainBG, 128, 128, false},
    {"DrawVolcano", DrawVolcano, 128, 128, true},
    {"DrawFeather", DrawFeather, 32, 32, false},
    {"DrawFeather2", DrawFeather2, 128, 128, false},
    {"DrawRift", DrawRift, 128, 128, false},
    {"DrawRift2", DrawRift2, 128, 128, false},
    {"DrawRift3", DrawRift3, 4, 4, false},
    {"DrawChaotic_OLD", DrawChaotic_OLD, 128, 128, false},
    {"DrawPowerBlast", DrawPowerBlast, 128, 128, false},
    {"DrawNinjaStar2", DrawNinjaStar2, 128, 128, false},
};

TEST(PolarFrames, CallsPerFrameThroughTheRealPasses) {
  for (const Routine& r : kRoutines) {
    for (double x : {63.0, -63.0}) {
      EffectFixture f;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, *w.gfx, x); });
      EXPECT_EQ(calls, x > 0 ? r.callsPositive : r.callsNegative) << r.name << " x=" << x;
    }
  }
}

// Snow Flake skips one pass per positive call, so a frame of real frame
// values has between 64 and 128 calls, one more for every call with x <= 0.
TEST(PolarFrames, SnowFlakeCallsFollowTheSignsOfTheFrameValues) {
  EffectFixture f;
  int64_t nonPositive = 0;
  const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) {
    const double x = 100 * w.freqValue;
    nonPositive += x <= 0;
    DrawSnowFlake(w, *w.gfx, x);
  });
  EXPECT_GT(calls, 64);
  EXPECT_LT(calls, 128);
  // Every inner pass ends after its positive calls: each of the 32 outer
  // passes gives 4 slots, a positive call taking two of them.
  EXPECT_GE(calls, 64 + nonPositive / 2);
}

// Firecracker 2 moves angle1 once per call, 128 times a frame; the peak
// colour of the spirals survives calls with x <= 0 and the next frame.
TEST(PolarFrames, CountersAndKeptColourAcrossFrames) {
  EffectFixture f;
  f.w.angle1 = 1;
  RunFramePasses(f.w, [](EffectState& w) { DrawFireCracker2(w, *w.gfx, 2000 * w.freqValue); });
  EXPECT_EQ(f.w.angle1, 129);
  Color previous = f.w.LastColor;
  bool keptOnNonPositive = true;
  int positives = 0;
  for (int frame = 0; frame < 2; ++frame) {
    RunFramePasses(f.w, [&](EffectState& w) {
      const double x = 100 * w.freqValue;
      DrawXWings(w, *w.gfx, x);
      if (x > 0) ++positives;
      else keptOnNonPositive = keptOnNonPositive && w.LastColor == previous;
      previous = w.LastColor;
    });
  }
  EXPECT_GT(positives, 100);
  EXPECT_TRUE(keptOnNonPositive);
}

// The dispatch hands Pineapple a truncated whole-number frame value and the
// current band; the routine's own write of band ends the inner passes.
TEST(PolarFrames, WholeNumberRoutinesThroughTheDispatch) {
  for (int64_t number : {15, 21, 22, 23, 24, 25, 63}) {
    EffectFixture f;
    f.w.CurrentViz = number;
    const int64_t calls =
        RunFramePasses(f.w, [&](EffectState& w) { DispatchEffect(w, w.CurrentViz); });
    EXPECT_EQ(calls, number == 25 ? 32 : number == 63 ? 64 : 128) << number;
  }
}

TEST(PolarFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    for (double x : values) {
      // Loops that run once per unit of x stay at a size a frame can hold;
      // the renderer's frame values never come near either.
      if (r.growsWithX && x > 0 && !(x < 1e6)) x = 5000;
      EffectFixture f;
      f.w.angle1 = 29999;
      for (int k = 0; k < 2; ++k) {
        f.w.band = 0;
        f.w.channel = 0;
        f.w.LastPeek = 0;
        r.fn(f.w, *f.w.gfx, x);
      }
      EXPECT_LE(f.w.channel, 32) << r.name;
      ASSERT_EQ(f.w.StarPositionX.size(), 101u);
    }
  }
}

// The routines that hand every point to the pixel surface untested, and the
// closing marks that go there without a test either.
const std::set<std::string> kUntestedPlots = {"DrawUltraNova", "DrawWaterFall",  "DrawOcean",    "DrawWaterfall2",
                                              "DrawWaterfall3", "DrawSignWave",  "DrawDigitalDIsc", "DrawFilament",
                                              "DrawHallWay",   "DrawSpiderFlower", "DrawHypnotize"};
bool closingMark(polarkit::Pt p) { return p == polarkit::Pt{0, 0} || p == polarkit::Pt{0, 10}; }

// Drawing arguments of 0 by 0, 1 by 1, 3 by 3 and 40 by 20 pixels, a whole
// frame of calls each: no failure; the pass counters give the same calls per
// frame as on the full picture; and every routine that tests its points
// against the drawing argument's width and height sets no pixel of the
// picture outside that small rectangle (closing marks aside).
TEST(PolarFrames, TinyAndEmptyDrawingArguments) {
  const double sizes[][2] = {{0, 0}, {1, 1}, {3, 3}, {40, 20}};
  for (const Routine& r : kRoutines) {
    const bool untested = kUntestedPlots.count(r.name) > 0;
    for (const auto& size : sizes) {
      const double W = size[0], H = size[1];
      for (double x : {40.0, -40.0}) {
        EffectFixture f;
        polarkit::fillSentinel(f);
        RecordingGraphics g(W, H);
        const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, g, x); });
        EXPECT_EQ(calls, x > 0 ? r.callsPositive : r.callsNegative) << r.name << " " << W << "x" << H << " x=" << x;
        EXPECT_EQ(f.w.StarPositionX.size(), 101u);
        if (untested) continue;
        for (const polarkit::Pt& p : polarkit::plotted(f)) {
          EXPECT_TRUE(closingMark(p) || (double(p.first) < W && double(p.second) < H))
              << r.name << " " << W << "x" << H << " x=" << x << " (" << p.first << ", " << p.second << ")";
        }
      }
    }
  }
}

}  // namespace
