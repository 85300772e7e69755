// Every routine of the pixel curves in the real frame passes: calls per
// frame, the counters they carry from call to call, and extreme frame values
// and counters.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/Catalogue.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "tests/support/TestSupport.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

template <void (*F)(EffectState&, Graphics&)>
void noX(EffectState& w, Graphics& g, double) { F(w, g); }

struct Routine {
  const char* name;
  Fn fn;
  int64_t callsPerFrame;
  bool growsWithX;  // loops that lengthen with the frame value
};

const Routine kRoutines[] = {
    {"DrawCake", noX<&DrawCake>, 128, false},
    {"DrawLoopy", noX<&DrawLoopy>, 128, false},
    {"DrawConvergence", noX<&DrawConvergence>, 128, false},
    {"DrawClone", noX<&DrawClone>, 128, false},
    {"DrawDrill", noX<&DrawDrill>, 128, false},
    {"DrawBendSpaceTime", noX<&DrawBendSpaceTime>, 128, false},
    {"DrawCanister", noX<&DrawCanister>, 128, false},
    {"DrawLoopter", &DrawLoopter, 128, false},
    {"DrawTowers", &DrawTowers, 128, false},
    {"DrawAirFlow", &DrawAirFlow, 128, false},
    {"DrawParticleSwarm", &DrawParticleSwarm, 128, false},
    {"DrawRingOfDonuts", &DrawRingOfDonuts, 128, false},
    {"DrawOneRing", &DrawOneRing, 128, false},
    {"DrawOneRing2", &DrawOneRing2, 128, false},
    {"DrawOneRing3", &DrawOneRing3, 128, false},
    {"DrawOneRing4", &DrawOneRing4, 128, false},
    {"DrawOneRing5", &DrawOneRing5, 128, false},
    {"DrawTumbler", &DrawTumbler, 128, false},
    {"DrawOneRing6", &DrawOneRing6, 128, false},
    {"DrawPixelStarBurst", &DrawPixelStarBurst, 128, false},
    {"DrawSpiralShell", &DrawSpiralShell, 128, false},
    {"DrawRainbowWave", &DrawRainbowWave, 128, false},
    {"DrawPixelChristmasTree", &DrawPixelChristmasTree, 128, false},
    {"DrawCometSpider", &DrawCometSpider, 128, false},
    {"DrawRocketing", &DrawRocketing, 128, false},
    {"DrawGrace", &DrawGrace, 128, false},
    {"DrawPixelSpace", &DrawPixelSpace, 128, false},
    {"DrawPixelCommet", &DrawPixelCommet, 128, false},
    {"DrawCircus", &DrawCircus, 128, true},
    {"DrawBOMB1", &DrawBOMB1, 128, true},
    {"DrawBomb2", &DrawBomb2, 128, true},
    {"DrawBomb3", &DrawBomb3, 128, true},
    {"DrawNeuron", &DrawNeuron, 128, true},
    {"DrawQCode", &DrawQCode, 128, true},
    {"DrawSpiderWeb", &DrawSpiderWeb, 128, true},
    {"DrawStellar", &DrawStellar, 128, true},
    {"AAA9", &AAA9, 128, true},
    {"DrawBubbleSpiral", &DrawBubbleSpiral, 32, true},
    {"DrawGalaxy", &DrawGalaxy, 32, true},
    {"DrawGalaxy2", &DrawGalaxy2, 32, true},
    {"DrawBottle", &DrawBottle, 32, true},
    {"DrawSpiderSprial", &DrawSpiderSprial, 4, true},
    {"DrawHero", &DrawHero, 32, true},
    {"DrawTornadoTop", &DrawTornadoTop, 32, true},
    {"DrawWaterSpout", &DrawWaterSpout, 32, true},
    {"DrawSwirl", &DrawSwirl, 4, true},
    {"DrawWaterMain", &DrawWaterMain, 32, true},
    {"DrawFireSpout", &DrawFireSpout, 32, true},
    {"DrawMistFountain", &DrawMistFountain, 32, true},
    {"DrawBroadcast", &DrawBroadcast, 32, true},
    {"DrawCandles", &DrawCandles, 128, false},
    {"DrawWaterDam", &DrawWaterDam, 128, false},
    {"DrawParty", &DrawParty, 128, false},
    {"DrawStitches", &DrawStitches, 128, false},
    {"DrawShower", &DrawShower, 128, true},
    {"DrawCrosshairs", &DrawCrosshairs, 128, true},
    {"DrawCrosshairs2", &DrawCrosshairs2, 128, true},
    {"DrawCrosshairs3", &DrawCrosshairs3, 128, true},
    {"DrawXWingsX", &DrawXWingsX, 128, true},
    {"DrawBlender1", &DrawBlender1, 128, true},
    {"DrawGodsRatio3", &DrawGodsRatio3, 128, false},
    {"DrawGodsRatio4", &DrawGodsRatio4, 128, false},
    {"DrawSwirlingBlades", &DrawSwirlingBlades, 128, true},
    {"DrawPathways", &DrawPathways, 128, true},
    {"DrawDonut", noX<&DrawDonut>, 128, false},
    {"DrawCubeish", noX<&DrawCubeish>, 128, false},
    {"DrawCubeish2", noX<&DrawCubeish2>, 128, false},
    {"DrawTransMorpher", noX<&DrawTransMorpher>, 128, false},
    {"DrawFerris3", noX<&DrawFerris3>, 128, false},
    {"DrawTransMorpher2", noX<&DrawTransMorpher2>, 128, false},
    {"DrawTransMorpher3", noX<&DrawTransMorpher3>, 128, false},
    {"DrawPlanetGumball", noX<&DrawPlanetGumball>, 128, false},
    {"DrawPlanetIceNFire", noX<&DrawPlanetIceNFire>, 128, false},
    {"DrawPlanetMango", noX<&DrawPlanetMango>, 128, false},
    {"DrawWhiteDwarf", noX<&DrawWhiteDwarf>, 128, false},
    {"DrawSunFlower", noX<&DrawSunFlower>, 128, false},
    {"DrawEventHorion", noX<&DrawEventHorion>, 128, false},
    {"DrawDPad", noX<&DrawDPad>, 128, false},
    {"Drawinfinity", noX<&Drawinfinity>, 128, false},
    {"DrawGate", &DrawGate, 128, false},
};

}  // namespace

TEST(PixelCurveFrames, CallsPerFrameThroughTheRealPasses) {
  for (const Routine& r : kRoutines) {
    for (double x : {6.3, -6.3}) {
      EffectFixture f;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, *w.gfx, x); });
      EXPECT_EQ(calls, r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

// The counting members move angle1 by one per call (Loppy by one per
// shape pair, Gate wrapping at 2500); the others leave it alone or sweep it.
TEST(PixelCurveFrames, CountingMembersAdvanceAngle1PerCall) {
  const std::set<std::string> counting = {
      "DrawCake", "DrawLoopy", "DrawConvergence", "DrawTowers", "DrawAirFlow", "DrawParticleSwarm",
      "DrawRingOfDonuts", "DrawOneRing", "DrawOneRing2", "DrawOneRing3", "DrawOneRing4", "DrawOneRing5",
      "DrawTumbler", "DrawOneRing6", "DrawGrace", "DrawStellar", "DrawShower", "DrawXWingsX",
      "DrawSwirlingBlades", "DrawDonut", "DrawPlanetGumball", "DrawPlanetIceNFire", "DrawPlanetMango",
      "DrawWhiteDwarf", "DrawSunFlower", "DrawEventHorion", "DrawDPad", "Drawinfinity", "DrawGate"};
  const std::set<std::string> sweeping = {"DrawClone", "DrawDrill", "DrawBendSpaceTime", "DrawCanister",
                                          "DrawLoopter", "DrawCubeish", "DrawCubeish2", "DrawTransMorpher",
                                          "DrawTransMorpher2", "DrawTransMorpher3", "DrawFerris3", "DrawDonut"};
  for (const Routine& r : kRoutines) {
    EffectFixture f;
    f.w.angle1 = 1;
    RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, *w.gfx, 5 * w.freqValue); });
    const std::string name = r.name;
    if (name == "DrawDonut" || sweeping.count(name)) {
      EXPECT_EQ(f.w.angle1, 129) << name;  // rising from 1, a step per call
      EXPECT_FALSE(f.w.reverse) << name;
    } else if (counting.count(name)) {
      EXPECT_EQ(f.w.angle1, 1 + r.callsPerFrame) << name;
    } else {
      EXPECT_EQ(f.w.angle1, 1) << name;
    }
  }
}

// Extreme frame values and counters: no crash, no write outside the picture
// (the sanitizer build checks memory), pass counters within their bounds and
// the drop shadow removed. Loops that grow with x run at |x| = 200 instead of
// the huge values: the frame values the renderer hands out stay below. How
// long the calls take is the benchmark's business.
TEST(PixelCurveFrames, RobustOverExtremeFrameValuesAndCounters) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  const int64_t counters[] = {0, 29999, -7000, kMaxWhole, kMinWhole};
  for (const Routine& r : kRoutines) {
    for (size_t k = 0; k < std::size(values); ++k) {
      double x = values[k];
      if (r.growsWithX && !(std::fabs(x) < 1e6)) x = std::isnan(x) ? x : std::copysign(200.0, x);
      EffectFixture f;
      f.w.angle1 = counters[k % std::size(counters)];
      f.w.reverse = k % 2 == 1;
      for (int call = 0; call < 2; ++call) {
        f.w.band = 0;
        f.w.channel = 0;
        r.fn(f.w, *f.w.gfx, x);
      }
      EXPECT_LE(f.w.band, 3) << r.name;
      EXPECT_LE(f.w.channel, 32) << r.name;
      EXPECT_FALSE(f.w.gfx->ShadowBrush.has_value()) << r.name;
    }
  }
}

// A drawing argument of no size or one pixel: the loops over the width and
// height shrink to nothing without failing, each call still leaves the pass
// counters as its frame needs (32 calls: band 3; 4 calls: channel 32; 128:
// neither touched), the drop shadow is removed again, and every pixel set
// lies inside the picture's memory (the sanitizer build checks the writes).
TEST(PixelCurveFrames, TinyAndEmptyDrawingArguments) {
  for (const Routine& r : kRoutines) {
    for (double side : {0.0, 1.0}) {
      for (double x : {40.0, -40.0}) {
        EffectFixture f;
        RecordingGraphics g(side, side);
        f.w.band = 0;
        f.w.channel = 0;
        r.fn(f.w, g, x);
        const int64_t band = r.callsPerFrame == 32 ? 3 : 0;
        const int64_t channel = r.callsPerFrame == 4 ? 32 : 0;
        EXPECT_EQ(f.w.band, band) << r.name << " side=" << side << " x=" << x;
        EXPECT_EQ(f.w.channel, channel) << r.name << " side=" << side << " x=" << x;
        EXPECT_FALSE(g.ShadowBrush.has_value()) << r.name;
      }
    }
  }
}

