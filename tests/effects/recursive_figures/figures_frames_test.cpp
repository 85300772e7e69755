// The recursive figures in the real frame passes: calls per frame, the
// counters they carry across frames, the dispatch's tree arguments, and a
// sweep over extreme frame values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "catalogue/Catalogue.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "tests/effects/recursive_figures/FigureTestKit.h"
#include "window/FrameRenderer.h"


namespace {

using Call = std::function<void(EffectState&, Graphics&, double)>;

Call tree(void (*fn)(EffectState&, Graphics&, double, double, double, double, double)) {
  return [fn](EffectState& w, Graphics& g, double x) { fn(w, g, x, 640, 720, 360, 0); };
}
Call noX(void (*fn)(EffectState&, Graphics&)) {
  return [fn](EffectState& w, Graphics& g, double) { fn(w, g); };
}

struct Routine {
  const char* name;
  Call fn;
  int64_t callsPerFrame;
};

const Routine kRoutines[] = {
    {"DragonFractal", &DragonFractal, 32},
    {"DragonFractal2", &DragonFractal2, 32},
    {"DragonFractal3", &DragonFractal3, 32},
    {"DragonFractal4", &DragonFractal4, 32},
    {"DragonFractal5", &DragonFractal5, 32},
    {"DrawStainGlass", &DrawStainGlass, 32},
    {"DrawFracking1", tree(&DrawFracking1), 1},
    {"DrawFracking2", tree(&DrawFracking2), 4},
    {"DrawFracking3", tree(&DrawFracking3), 4},
    {"DrawCelebration", tree(&DrawCelebration), 1},
    {"circleFractal", &circleFractal, 1},
    {"Z_Trifroce", &Z_Trifroce, 128},
    {"DrawSnapDragon", noX(&DrawSnapDragon), 1},
    {"DrawSnapDragon2", noX(&DrawSnapDragon2), 1},
    {"DrawPixelBranch", noX(&DrawPixelBranch), 4},
    {"DrawPixelDragon", noX(&DrawPixelDragon), 4},
    {"DrawPixelGarden", noX(&DrawPixelGarden), 4},
    {"DrawPixelCrest", noX(&DrawPixelCrest), 4},
    {"DrawQuorvaxDragon", noX(&DrawQuorvaxDragon), 1},
};

// The vines grow without forks here: how often they run does not depend on
// their shape, and a forking vine drawn for real is slow in a checked build.
TEST(FigureFrames, CallsPerFrameThroughTheRealPasses) {
  PinnedUniform noFork({}, 0.5);
  for (const Routine& r : kRoutines) {
    for (double x : {63.0, -63.0}) {
      FigureFixture f;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, f.rec, x); });
      EXPECT_EQ(calls, r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

// Fracking 2 counts 8192 leaves per call, 32768 per frame; the renderer
// finds angle1 above 30000 and starts every frame again from 1.
TEST(FigureFrames, Fracking2StartsEveryFrameFromOne) {
  EffectFixture f;
  f.w.CurrentViz = 257;
  f.w.lastViz = 1;
  for (int frame = 0; frame < 3; ++frame) {
    FrameOutcome out;
    RecordingGraphics canvas;
    PrepareFrame(f.w, canvas, KeyState{}, out);
    EXPECT_EQ(f.w.angle1, 1) << frame;
    RunFramePasses(f.w, [](EffectState& w) { DrawFracking2(w, *w.gfx, 100 * w.freqValue, 640, 720, 360, 0); });
    EXPECT_EQ(f.w.angle1, 32769) << frame;
  }
}

// A dragon fold frame takes 32 steps of its sweep, which carry on into the
// next frame.
TEST(FigureFrames, DragonSweepCarriesAcrossFrames) {
  EffectFixture f;
  f.w.angle1 = 1;
  RunFramePasses(f.w, [](EffectState& w) { DragonFractal5(w, *w.gfx, 100 * w.freqValue); });
  EXPECT_EQ(f.w.angle1, 33);
  f.w.angle1 = 370;
  RunFramePasses(f.w, [](EffectState& w) { DragonFractal5(w, *w.gfx, 100 * w.freqValue); });
  // 370 up to 375, held there once, then down: 32 calls end at 375 - 26.
  EXPECT_EQ(f.w.angle1, 349);
  EXPECT_TRUE(f.w.reverse);
}

// The dispatch hands a tree its root (640, 720), length 360 and angle 0:
// Celebration at x = 0 puts every leaf's first oval on the root.
TEST(FigureFrames, DispatchGrowsTreesFromTheBottomCentre) {
  EffectFixture f;
  f.w.freqValue = 0;
  f.w.gfx = &f.rec;
  ASSERT_TRUE(DispatchEffect(f.w, 260));
  ASSERT_EQ(f.rec.ops.size(), 2u * 8192);
  EXPECT_EQ(f.rec.ops[0].a[0], 640);
  EXPECT_EQ(f.rec.ops[0].a[1], 720);
  EXPECT_EQ(f.w.VizualFxName, "Celebration");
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

// Extreme frame values and drawing arguments of no size: the call returns
// (the sanitizer build checks memory and casts, and that no pixel is written
// outside the picture's memory), leaves the pass counters as the frame
// needs, keeps the dragon sweeps within their turning values and leaves no
// shadow set. The dragon folds ignore x: they plot the same picture as for
// x = 0. Shapes are recorded, not painted; pixel plots go to the picture.
TEST(FigureFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  auto hashOf = [](const Picture& pic) {
    const uint32_t* px = pic.pixels();
    uint64_t h = 1469598103934665603ull;
    for (size_t k = 0; k < size_t(pic.stride() / 4) * size_t(pic.Height()); ++k) h = (h ^ px[k]) * 1099511628211ull;
    return h;
  };
  for (const Routine& r : kRoutines) {
    const std::string name = r.name;
    const bool takesX = name.find("Snap") == std::string::npos && name.find("Pixel") == std::string::npos &&
                        name.find("Quorvax") == std::string::npos;
    const bool dragon = name.find("Dragon") == 0;
    const auto [band, channel] = countersFor(r.callsPerFrame);
    uint64_t plain = 0;
    for (double x : values) {
      if (!takesX && x != 0) continue;
      FigureFixture f;
      f.w.angle1 = dragon ? 300 : 29999;
      f.w.band = 0;
      f.w.channel = 0;
      r.fn(f.w, f.rec, x);
      EXPECT_EQ(f.w.band, band) << r.name << " x=" << x;
      EXPECT_EQ(f.w.channel, channel) << r.name << " x=" << x;
      EXPECT_FALSE(f.rec.ShadowBrush.has_value()) << r.name << " x=" << x;
      if (dragon) {
        EXPECT_EQ(f.w.angle1, 301) << r.name << " x=" << x;
        const uint64_t h = hashOf(*f.w.myPicture);
        if (x == 0) plain = h;
        EXPECT_EQ(h, plain) << r.name << " x=" << x;
      }
    }
    for (double side : {0.0, 1.0}) {
      FigureFixture f;
      PinnedUniform noFork({}, 0.5);
      RecordingGraphics g(side, side);
      f.w.band = 0;
      f.w.channel = 0;
      r.fn(f.w, g, 40);
      EXPECT_EQ(f.w.band, band) << r.name << " side=" << side;
      EXPECT_EQ(f.w.channel, channel) << r.name << " side=" << side;
    }
  }
  // The fold subroutines with ends at the limits of whole numbers: the
  // arithmetic wraps instead of failing, and a call from a = 0 still plots
  // its whole figure on the centre.
  EffectFixture f;
  DragonFractalRec(f.w, *f.w.gfx, kMinWhole, kMaxWhole, kMaxWhole, kMinWhole, 20, 0);
  f.clearFrame();
  f.w.angle1 = 0;
  DragonFractal(f.w, *f.w.gfx, 0);
  EXPECT_EQ(litSet(f), (PixelSet{{640, 360}}));
}

}  // namespace
