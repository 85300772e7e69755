// Every routine of the subsystem in the real frame passes: calls per frame
// for a positive and a negative frame value, and a sweep over extreme frame
// values (no crash, nothing outside the picture, bounded time).
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "effects/ripples/Ripples.h"
#include "tests/support/NullGraphics.h"
#include "tests/support/TestSupport.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

template <void (*F)(EffectState&, Graphics&)>
void noX(EffectState& w, Graphics& g, double) { F(w, g); }

struct Routine {
  const char* name;
  Fn fn;
  int64_t callsPerFrame;
  bool spokesFromX;  // the spoke count is the frame value (the only other users of x are the fireworks)
  int64_t sweepTop = 0;  // a ping-pong sweep on angle1 that never leaves 0..top
};

const Routine kRoutines[] = {
    {"DrawBouncer", &DrawBouncer, 128, false},
    {"DrawBouncer2", &DrawBouncer2, 128, false},
    {"DrawGhostOrbs", &DrawGhostOrbs, 128, false},
    {"DrawGhostOrbs1", &DrawGhostOrbs1, 128, false},
    {"DrawTheBlackHole", &DrawTheBlackHole, 128, false},
    {"DrawHologram", &noX<DrawHologram>, 128, false},
    {"DrawHologram2", &DrawHologram2, 128, false},
    {"DrawHologram3", &noX<DrawHologram3>, 128, false},
    {"DrawWaves", &DrawWaves, 128, false},
    {"DrawPixizzlers", &noX<DrawPixizzlers>, 128, false},
    {"DrawWaves2", &DrawWaves2, 128, false},
    {"DrawWaterPetal", &DrawWaterPetal, 1, false},
    {"DrawThunderstruck", &DrawThunderstruck, 1, false},
    {"DrawDownTheDrain", &DrawDownTheDrain, 1, false},
    {"DrawSwiringTree", &DrawSwiringTree, 1, false},
    {"DrawRipples", &DrawRipples, 1, false},
    {"DrawRipples2", &DrawRipples2, 1, false},
    {"DrawRadiate", &DrawRadiate, 1, false},
    {"DrawRadiate2", &DrawRadiate2, 1, false},
    {"DrawWaterHole", &DrawWaterHole, 1, false},
    {"DrawFloret", &DrawFloret, 1, false},
    {"DrawFloret2", &DrawFloret2, 1, false},
    {"DrawFloret3", &DrawFloret3, 1, false},
    {"DrawFloret4", &DrawFloret4, 1, true},
    {"DrawFloret5", &DrawFloret5, 1, true},
    {"DrawFloret6", &DrawFloret6, 1, true},
    {"DrawFloret7", &DrawFloret7, 1, true},
    {"DrawFloret8", &DrawFloret8, 1, false},
    {"DrawFloret9", &DrawFloret9, 1, false},
    {"DrawRipples3", &DrawRipples3, 1, false},
    {"DrawRadiate3", &DrawRadiate3, 1, false},
    {"DrawOverFlow", &DrawOverFlow, 1, false},
    {"DrawOverFlow2", &DrawOverFlow2, 1, false},
    {"DrawFabricOfTIme", &DrawFabricOfTIme, 1, false},
    {"DrawDataDisk", &DrawDataDisk, 1, false},
    {"DrawRippler", &DrawRippler, 1, false},
    {"DrawRippler2", &DrawRippler2, 1, false},
    {"DrawFrame", &DrawFrame, 128, false},
    {"DrawEWheel", &DrawEWheel, 128, false},
    {"DrawEWheel2", &DrawEWheel2, 128, false},
    {"DrawConcave", &DrawConcave, 128, false},
    {"DrawWarpage", &DrawWarpage, 128, false},
    {"DrawWarpage2", &DrawWarpage2, 128, false},
    {"DrawUFO2", &DrawUFO2, 128, false},
    {"DrawUFO3", &DrawUFO3, 128, false},
    {"DrawCelestialEye", &DrawCelestialEye, 128, false},
    {"DrawLightTheFuse", &DrawLightTheFuse, 128, false},
    {"DrawFireworksShow", &DrawFireworksShow, 128, false},
    {"DrawSpidrons", &DrawSpidrons, 1, false, 1000},
    {"DrawSpidrons2", &DrawSpidrons2, 1, false, 600},
    {"DrawSpidrons3", &DrawSpidrons3, 1, false, 600},
    {"DrawSpidrons4", &DrawSpidrons4, 1, false, 600},
    {"DrawDNAHelix", &DrawDNAHelix, 128, false},
    {"DrawRadial", &noX<DrawRadial>, 4, false},
    {"DrawRadial2", &noX<DrawRadial2>, 4, false},
    {"DrawHeart", &DrawHeart, 1, false, 18},
    {"DrawHeart2", &DrawHeart2, 1, false, 18},
    {"DrawStringTheory", &DrawStringTheory, 1, false, 700},
    {"DrawStringTheory2", &DrawStringTheory2, 1, false, 700},
    {"DrawStringTheory3", &DrawStringTheory3, 1, false, 700},
    {"DrawWindMill", &DrawWindMill, 1, false},
    {"DrawWindMill2", &DrawWindMill2, 4, false},
    {"DrawCuttingDisc", &DrawCuttingDisc, 128, false},
    {"DrawGravitationalLens", &DrawGravitationalLens, 128, false},
    {"DrawGravitationalLens2", &DrawGravitationalLens2, 128, false},
};


}  // namespace

TEST(RippleFrames, CallsPerFrameThroughTheRealPasses) {
  for (const Routine& r : kRoutines) {
    for (double x : {63.0, -63.0}) {
      EffectFixture f;
      f.w.angle1 = 1;
      f.w.angle2 = 1;
      RecordingGraphics g;  // the counts need no painting
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) {
        r.fn(w, g, x);
        g.clear();
      });
      EXPECT_EQ(calls, r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

// Extreme frame values and counters near the renderer's limits: no crash,
// nothing outside the picture (the sanitizer build checks memory), and a
// bounded time per call. Spoke counts taken from x are capped, so even an
// infinite frame value ends its call.
TEST(RippleFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    for (double x : values) {
      EffectFixture f;
      // Counters at the renderer's limits, or at a sweep's top turning value.
      f.w.angle1 = r.sweepTop ? r.sweepTop : 29999;
      f.w.angle2 = 299999;
      // The capped spoke counts (1000 spokes) only need to end: run them
      // without painting, their shapes all lie about the centre anyway.
      NullGraphics plain;
      const bool capped = r.spokesFromX && !(std::fabs(x) <= 1000);
      // A routine that ignores x draws the same for every value: it paints
      // once, for NaN, and only runs through the rest, to keep the sweep short.
      const bool usesX = r.spokesFromX || std::string(r.name).find("Fire") != std::string::npos ||
                         std::string(r.name).find("Fuse") != std::string::npos;
      const bool paint = !capped && (usesX || std::isnan(x));
      Graphics& g = paint ? *f.w.gfx : static_cast<Graphics&>(plain);
      const auto t0 = std::chrono::steady_clock::now();
      for (int k = 0; k < (capped || r.callsPerFrame == 1 ? 1 : 2); ++k) {
        f.w.band = 0;
        f.w.channel = 0;
        r.fn(f.w, g, x);
      }
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      EXPECT_LT(ms, kRunawayCallMs) << r.name << " x=" << x;
    }
  }
}
