// Every routine of the subsystem in the real frame passes: calls per frame
// for a positive and a negative frame value, and a sweep over extreme frame
// values and empty drawing arguments (what each call must leave behind).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "effects/ripples/Ripples.h"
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

// What the frame passes need after one call of a routine that runs n times
// a frame: `band` 3 ends the inner loop, `channel` 32 the outer one.
std::pair<int64_t, int64_t> countersFor(int64_t callsPerFrame) {
  switch (callsPerFrame) {
    case 1: return {3, 32};
    case 4: return {0, 32};
    case 32: return {3, 0};
    default: return {0, 0};
  }
}

bool sameOps(const std::vector<DrawOp>& a, const std::vector<DrawOp>& b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k)
    if (a[k].kind != b[k].kind || std::memcmp(a[k].a, b[k].a, sizeof a[k].a) != 0 || !(a[k].color == b[k].color))
      return false;
  return true;
}

uint64_t pictureHash(const Picture& pic) {
  const uint32_t* px = pic.pixels();
  const size_t n = size_t(pic.stride() / 4) * size_t(pic.Height());
  uint64_t h = 1469598103934665603ull;
  for (size_t k = 0; k < n; ++k) h = (h ^ px[k]) * 1099511628211ull;
  return h;
}

struct Outcome {
  std::vector<DrawOp> ops;
  uint64_t picture;
  int64_t band, channel, angle1;
  bool shadow;
};

// One run of a routine from counters at the renderer's limits (or at a
// sweep's top turning value), recorded but not painted; the pixel plots go
// to the fixture's picture.
Outcome runOnce(const Routine& r, double x, double width = 1280, double height = 720) {
  EffectFixture f;
  f.w.angle1 = r.sweepTop ? r.sweepTop : 29999;
  f.w.angle2 = 299999;
  RecordingGraphics g(width, height);
  f.w.band = 0;
  f.w.channel = 0;
  r.fn(f.w, g, x);
  return {g.ops, pictureHash(*f.w.myPicture), f.w.band, f.w.channel, f.w.angle1, g.ShadowBrush.has_value()};
}

}  // namespace

// Extreme frame values and drawing arguments of no size: the call returns
// (the sanitizer build checks that no pixel is written outside the
// picture's memory), leaves the pass counters as the frame needs, keeps a
// sweep counter within its turning values, leaves no shadow set, and, in
// the routines that ignore x, draws exactly what it draws for x = 0. The
// spoke counts taken from x draw nothing below 1 (NaN included) and stop at
// 1000 spokes for huge or infinite values.
TEST(RippleFrames, RobustOverExtremeFrameValues) {
  const double values[] = {1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    const auto [band, channel] = countersFor(r.callsPerFrame);
    const std::string name = r.name;
    const bool usesX = r.spokesFromX || name.find("Fire") != std::string::npos || name.find("Fuse") != std::string::npos;
    const Outcome plain = runOnce(r, 0);
    for (double x : values) {
      const Outcome o = runOnce(r, x);
      EXPECT_EQ(o.band, band) << r.name << " x=" << x;
      EXPECT_EQ(o.channel, channel) << r.name << " x=" << x;
      EXPECT_FALSE(o.shadow) << r.name << " x=" << x;
      if (r.sweepTop) {
        EXPECT_GE(o.angle1, 0) << r.name << " x=" << x;
        EXPECT_LE(o.angle1, r.sweepTop) << r.name << " x=" << x;
      }
      if (!usesX) {
        EXPECT_TRUE(sameOps(o.ops, plain.ops)) << r.name << " x=" << x;
        EXPECT_EQ(o.picture, plain.picture) << r.name << " x=" << x;
      } else if (r.spokesFromX) {
        EXPECT_EQ(o.ops.size(), x >= 1 ? 1000u * 56 : 0u) << r.name << " x=" << x;
      }
    }
    for (double side : {0.0, 1.0}) {
      const Outcome o = runOnce(r, 40, side, side);
      EXPECT_EQ(o.band, band) << r.name << " side=" << side;
      EXPECT_EQ(o.channel, channel) << r.name << " side=" << side;
      EXPECT_FALSE(o.shadow) << r.name << " side=" << side;
    }
  }
}
