// The point clouds in the real frame passes: calls per frame for both signs
// of the frame value, the state they carry, Spider's reseeded generator, and
// a sweep over extreme frame values.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"
#include "tests/effects/point_clouds/PointCloudTestKit.h"

namespace {

struct Routine {
  const char* name;
  CloudFn fn;
  int64_t callsPerFrame;  // unreached routines: as their writes would give
  bool growsWithX;        // loops that lengthen with |x|
};

const Routine kRoutines[] = {
    {"DrawPetals", &DrawPetals, 32, false},
    {"DrawPetals2", &DrawPetals2, 128, false},
    {"DrawGodsRatio2", &DrawGodsRatio2, 128, false},
    {"DrawClover", &DrawClover, 32, false},
    {"DrawGeomagnetic", &DrawGeomagnetic, 128, false},
    {"DrawGeomagnetic2", &DrawGeomagnetic2, 128, false},
    {"DrawSpiralZone", &DrawSpiralZone, 128, true},
    {"DrawComet", &DrawComet, 128, true},
    {"DrawPowerStation", &DrawPowerStation, 128, true},
    {"DrawFireFly", &DrawFireFly, 64, true},
    {"DrawDome", &DrawDome, 128, true},
    {"DrawBlades", &DrawBlades, 128, true},
    {"DrawSuperNova2", &DrawSuperNova2, 128, true},
    {"DrawDome2", &DrawDome2, 64, true},
    {"DrawVision", &DrawVision, 32, true},
    {"DrawDigitalFlower", &DrawDigitalFlower, 32, true},
    {"DrawBigBang", &DrawBigBang, 32, true},
    {"DrawElectrifying", &DrawElectrifying, 32, true},
    {"DrawScrubby", &DrawScrubby, 32, true},
    {"DrawDigitalFlower2", &DrawDigitalFlower2, 64, true},
    {"DrawDigitalFlower3", &DrawDigitalFlower3, 64, true},
    {"DrawDigitalFlower4", &DrawDigitalFlower4, 64, true},
    {"DrawDigitalFlower5", &DrawDigitalFlower5, 64, false},
    {"DrawAngelic", &DrawAngelic, 128, true},
    {"DrawCross", &DrawCross, 64, true},
    {"DrawCross2", &DrawCross2, 32, true},
    {"DrawButterFly", &DrawButterFly, 32, true},
    {"DrawTheEye", &DrawTheEye, 32, true},
    {"DrawDigitalFlower6", &DrawDigitalFlower6, 32, false},
    {"DrawButterFly2", &DrawButterFly2, 32, true},
    {"DrawDome3", &DrawDome3, 32, true},
    {"DrawDome4", &DrawDome4, 32, true},
    {"DrawGeyser", &DrawGeyser, 32, true},
    {"DrawSuperNova3", &DrawSuperNova3, 32, true},
    {"DrawPinWheel", &DrawPinWheel, 32, false},
    {"DrawPhoneix", &DrawPhoneix, 128, false},
    {"DrawTurbine", &DrawTurbine, 32, false},
    {"DrawStargate", &DrawStargate, 32, false},
    {"DrawButterFly3", &DrawButterFly3, 32, true},
    {"DrawTornado", &DrawTornado, 32, true},
    {"DrawTornado2", &DrawTornado2, 128, false},
    {"DrawHologram4", &DrawHologram4, 128, true},
    {"DrawStreams", &DrawStreams, 1, false},
    {"DrawTheEye2", &DrawTheEye2, 128, false},
    {"DrawButterFly4", &DrawButterFly4, 4, true},
    {"DrawButterFly5", &DrawButterFly5, 4, true},
    {"DrawWaterRays", &DrawWaterRays, 128, true},
    {"DrawCelestialExplosion", &DrawCelestialExplosion, 32, true},
    {"DrawCosmicPulse", &DrawCosmicPulse, 32, true},
    {"DrawWings", &DrawWings, 32, false},
    {"DrawWings2", &DrawWings2, 32, false},
    {"DrawMothership", &DrawMothership, 128, false},
    {"DrawShootingFountain", &DrawShootingFountain, 32, false},
    {"DrawVortex", &DrawVortex, 32, false},
    {"DrawOnion", &DrawOnion, 128, false},
    {"DrawParticleBeam", &DrawParticleBeam, 32, true},
    {"DrawPowerStation2", &DrawPowerStation2, 128, true},
    // Reached by no effect number.
    {"DrawGeomagnetic3", &DrawGeomagnetic3, 128, true},
    {"DrawGeomagnetic4", &DrawGeomagnetic4, 128, true},
    {"DrawSpider", &DrawSpider, 128, false},
    {"DrawSplash", &DrawSplash, 32, true},
    {"DrawWhirlPool2", &DrawWhirlPool2, 64, false},
    {"DrawGeoMagnetism", &DrawGeoMagnetism, 32, true},
};

}  // namespace

// Calls per frame do not depend on the sign of the frame value.
TEST(PointCloudFrames, CallsPerFrameThroughTheRealPasses) {
  for (const Routine& r : kRoutines) {
    for (double x : {30.0, -30.0}) {
      EffectFixture f;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, *w.gfx, x); });
      EXPECT_EQ(calls, r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

// The counter colours advance `angle1` once per call: 32 or 128 per frame.
TEST(PointCloudFrames, CounterAdvancesPerCall) {
  struct Case {
    CloudFn fn;
    int64_t perFrame;
  };
  for (const Case& c : {Case{&DrawCelestialExplosion, 32}, Case{&DrawWings, 32}, Case{&DrawWings2, 32},
                        Case{&DrawMothership, 128}, Case{&DrawShootingFountain, 32}, Case{&DrawVortex, 32}}) {
    EffectFixture f;
    f.w.angle1 = 1;
    RunFramePasses(f.w, [&](EffectState& w) { c.fn(w, *w.gfx, 10 * w.freqValue); });
    EXPECT_EQ(f.w.angle1, 1 + c.perFrame);
  }
}

// The peak colour rule of Petals, Petals 2, Whirl Pool 2 and Spider: over a
// frame `LastColor` changes only in calls with a positive frame value, and
// `LastPeek` ends equal to the call's x.
TEST(PointCloudFrames, PeakColourOverAFrame) {
  for (CloudFn fn : {&DrawPetals, &DrawPetals2, &DrawWhirlPool2, &DrawSpider}) {
    EffectFixture f;
    int positives = 0;
    bool keptOnNonPositive = true, peekIsX = true;
    Color previous = f.w.LastColor;
    RunFramePasses(f.w, [&](EffectState& w) {
      const double x = 100 * w.freqValue;
      fn(w, *w.gfx, x);
      if (x > 0) ++positives;
      else keptOnNonPositive = keptOnNonPositive && w.LastColor == previous;
      peekIsX = peekIsX && w.LastPeek == x;
      previous = w.LastColor;
    });
    EXPECT_GT(positives, 0);
    EXPECT_TRUE(keptOnNonPositive);
    EXPECT_TRUE(peekIsX);
  }
}

// Spider reseeds `Randy` at every call: every call leaves the generator in
// the same state, so every frame value after the first call of a frame is
// the same, in every frame.
TEST(PointCloudFrames, SpiderRepeatsTheLaterFrameValues) {
  std::set<double> laterValues;
  for (uint64_t seed : {1u, 2u}) {
    EffectFixture f(seed);
    int call = 0;
    RunFramePasses(f.w, [&](EffectState& w) {
      if (call++ > 0) laterValues.insert(w.freqValue);
      DrawSpider(w, *w.gfx, 100 * w.freqValue);
    });
  }
  EXPECT_EQ(laterValues.size(), 1u);
}

// Spider with x = 0: every point of every step falls on the centre, which
// ends in the colour of the last step, the same in every such call; with
// x != 0 the figure for -x mirrors the one for x left to right.
TEST(PointCloudFrames, SpiderAtZeroAndMirrored) {
  Color centre[2];
  for (int i = 0; i < 2; ++i) {
    EffectFixture f(40 + i);
    PixelLog log;
    DrawSpider(f.w, f.rec, 0);
    ASSERT_EQ(log.writes.size(), 321u * 2);
    for (const PixelWrite& p : log.writes) {
      ASSERT_EQ(p.X, 640);
      ASSERT_EQ(p.Y, 360);
    }
    centre[i] = log.writes.back().c;
    for (size_t j = 0; j + 1 < log.writes.size(); j += 2) ASSERT_EQ(log.writes[j].c, log.writes[j + 1].c);
  }
  EXPECT_EQ(centre[0], centre[1]);
  // A positive x: point 1 on the upper row, point 2 on the lower.
  EffectFixture f;
  PixelLog log;
  DrawSpider(f.w, f.rec, 50);
  ASSERT_GE(log.writes.size(), 4u);
  EXPECT_EQ(log.writes[2].X, log.writes[3].X);
  EXPECT_LT(log.writes[2].Y, 360);
  EXPECT_GT(log.writes[3].Y, 360);
  // The last step (s = 1) lands on rows 0 and 720, which the guard skips.
  EXPECT_EQ(log.writes.size(), 320u * 2);
  for (const PixelWrite& p : log.writes) ASSERT_TRUE(p.Y >= 1 && p.Y <= 719);
  // A negative x swaps the rows: point 1 below, point 2 above.
  EffectFixture n;
  PixelLog negative;
  DrawSpider(n.w, n.rec, -50);
  ASSERT_GE(negative.writes.size(), 4u);
  EXPECT_GT(negative.writes[2].Y, 360);
  EXPECT_LT(negative.writes[3].Y, 360);
}

// A call with x < 0 runs no step but still does what follows the sweep:
// closing marks, pass-counter writes, Butterfly 4's colour draws and the
// removal of its shadow.
TEST(PointCloudFrames, NegativeXStillClosesTheCall) {
  for (CloudFn fn : {&DrawCross, &DrawCross2, &DrawDome3, &DrawDome4, &DrawSuperNova3, &DrawButterFly3}) {
    EffectFixture f;
    PixelLog log;
    fn(f.w, f.rec, -5);
    ASSERT_EQ(log.writes.size(), 1u);
    EXPECT_EQ(log.writes[0], (PixelWrite{0, 0, Color::RGB(0, 0, 0, 0)}));
  }
  EffectFixture f;
  const Random before = f.w.Randy;
  DrawButterFly4(f.w, f.rec, -5);
  EXPECT_TRUE(f.rec.ops.empty());
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 0, 1)));
  EXPECT_FALSE(f.rec.ShadowBrush.has_value());
  EXPECT_EQ(f.w.channel, 32);
}

// Clover writes its band before the first point; x and -x set the same pixels.
TEST(PointCloudFrames, CloverSymmetricInX) {
  std::set<std::pair<int64_t, int64_t>> sets[2];
  for (int i = 0; i < 2; ++i) {
    EffectFixture f;
    f.w.band = 1;
    bool bandSetFirst = false;
    cloud::PixelSpy spy = [&](int64_t X, int64_t Y, Color) {
      if (sets[i].empty()) bandSetFirst = f.w.band == 3;
      sets[i].insert({X, Y});
    };
    cloud::pixelSpy() = &spy;
    DrawClover(f.w, f.rec, i == 0 ? 70 : -70);
    cloud::pixelSpy() = nullptr;
    EXPECT_TRUE(bandSetFirst);
  }
  EXPECT_FALSE(sets[0].empty());
  EXPECT_EQ(sets[0], sets[1]);
}

// Geomagnetic with x = 0: every point on the centre column; x and -x mirror
// each other about it to within the truncation (column X for x lies at
// 1279 - X for -x, or at 640 where the offset is whole).
TEST(PointCloudFrames, TurningFormMirrorsWithX) {
  {
    EffectFixture f;
    PixelLog log;
    DrawGeomagnetic(f.w, f.rec, 0);
    ASSERT_FALSE(log.writes.empty());
    for (const PixelWrite& p : log.writes) ASSERT_EQ(p.X, 640);
  }
  std::vector<PixelWrite> a, b;
  for (int i = 0; i < 2; ++i) {
    EffectFixture f;
    PixelLog log;
    DrawGeomagnetic2(f.w, f.rec, i == 0 ? 10 : -10);
    (i == 0 ? a : b) = log.writes;
  }
  ASSERT_EQ(a.size(), b.size());
  size_t mirrored = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].Y, b[i].Y);
    if (a[i].X + b[i].X == 1279 || (a[i].X == 640 && b[i].X == 640)) ++mirrored;
  }
  EXPECT_GT(mirrored, a.size() * 9 / 10);
}

// Density-form clouds plot nothing inside the picture for x <= 0, and the
// band write still happens.
TEST(PointCloudFrames, GrowingCloudsIdleBelowZero) {
  for (const Routine& r : kRoutines) {
    if (!r.growsWithX || r.fn == &DrawHologram4 || r.fn == &DrawParticleBeam) continue;
    EffectFixture f;
    r.fn(f.w, f.rec, -5);
    // Only closing marks at (0, 0) and Angelic's white pixel may be set.
    const int64_t lit = f.litPixels();
    EXPECT_LE(lit, 1) << r.name;
  }
}

// The calls per frame that a call's writes of the pass counters give, from
// band = 0 and channel = 0 (the frame renderer compares both again after
// every call).
int64_t callsPerFrameFrom(const EffectState& w) {
  if (w.channel >= 32) return w.band >= 3 ? 1 : 4;
  if (w.band >= 3) return 32;
  if (w.band >= 1) return 64;
  return 128;
}

// Extreme frame values and tiny or empty drawing arguments: no crash (the
// sanitizer build checks the memory of every pixel write, far outside the
// picture included), and the pass counters left as the member's calls per
// frame need, whatever x and the size. Loops that grow with x have no other
// bound, so they are kept to |x| <= 2e3 (Power Station 2 draws 10,000 ovals
// there). Their time is the benchmark's business.
TEST(PointCloudFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0,   1e-9, -1e-9, 2e3,    -2e3,    1e4,      -1e4,
                           1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    for (double x : values) {
      if (r.growsWithX && std::isfinite(x) && std::fabs(x) > 2e3) continue;
      if (r.growsWithX && std::isinf(x) && (r.fn == &DrawHologram4)) continue;
      EffectFixture f;
      r.fn(f.w, *f.w.gfx, x);
      EXPECT_EQ(callsPerFrameFrom(f.w), r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

TEST(PointCloudFrames, TinyAndEmptyDrawingArguments) {
  for (const Routine& r : kRoutines) {
    for (double side : {0.0, 1.0, 3.0}) {
      for (double x : {40.0, -40.0}) {
        EffectFixture f;
        RecordingGraphics g(side, side);
        PixelLog log;
        r.fn(f.w, g, x);
        EXPECT_EQ(callsPerFrameFrom(f.w), r.callsPerFrame) << r.name << " side " << side << " x=" << x;
        // On a drawing argument of one pixel or none, the members that size
        // their sweep by it plot nothing inside the picture but the centre
        // row and column; the fixed design sizes (Pinwheel, Petals 2,
        // Stargate, Streams) keep their figures.
        for (const PixelWrite& p : log.writes) {
          if (side == 0 && p.X >= 0 && p.Y >= 0 && p.X < 1280 && p.Y < 720) {
            EXPECT_TRUE(p.X <= 2 || p.Y <= 2 || r.fn == &DrawPinWheel || r.fn == &DrawPetals2 ||
                        r.fn == &DrawStargate || r.fn == &DrawPetals)
                << r.name << " (" << p.X << ", " << p.Y << ")";
          }
        }
      }
    }
  }
}
