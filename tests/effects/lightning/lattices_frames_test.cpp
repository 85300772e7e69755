// The lattice, web and shape routines in the real frame passes: calls per
// frame, counters they carry across frames and a sweep over extreme frame
// values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "catalogue/Catalogue.h"
#include "effects/lightning/Lattices.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"


namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

void squareWithBand(EffectState& w, Graphics& g, double x) { DrawSquare(w, g, x, w.band); }

struct Routine {
  const char* name;
  Fn fn;
  int64_t callsPerFrame;  // when dispatched; unreached routines as they would run
  bool growsWithX;        // loops that lengthen with a positive frame value
};

const Routine kRoutines[] = {
    {"DrawFlowerOfLife_01", &DrawFlowerOfLife_01, 32, false},
    {"DrawFlowerOfLife_02", &DrawFlowerOfLife_02, 4, false},
    {"DrawFlowerOfLife_03", &DrawFlowerOfLife_03, 4, false},
    {"DrawFlowerOfLife_04", &DrawFlowerOfLife_04, 4, false},
    {"DrawFlowerOfLife_05", &DrawFlowerOfLife_05, 4, false},
    {"DrawThe80s_2", &DrawThe80s_2, 1, true},
    {"DrawBoxyScroll", &DrawBoxyScroll, 1, false},
    {"X_DrawStarfish_18", &X_DrawStarfish_18, 1, false},
    {"DrawFlow", &DrawFlow, 128, false},
    {"DrawCircle", &DrawCircle, 128, false},
    {"DrawLazerWeb", &DrawLazerWeb, 64, false},
    {"DrawGodsRatio", &DrawGodsRatio, 128, false},
    {"DrawPowerCore", &DrawPowerCore, 128, false},
    {"DrawSpaceBridge", &DrawSpaceBridge, 128, false},
    {"DrawWeb", &DrawWeb, 128, false},
    {"DrawNuclearAtom", &DrawNuclearAtom, 128, false},
    {"DrawNeuroGrid", &DrawNeuroGrid, 64, false},
    {"DrawSquare", &squareWithBand, 128, false},
    {"DrawAttack", &DrawAttack, 128, false},
    {"DrawSnow", &DrawSnow, 128, false},
    {"DrawMatrixBG", &DrawMatrixBG, 64, false},
    {"DrawDX", &DrawDX, 128, false},
    {"DrawConfetti", &DrawConfetti, 128, false},
    {"DrawTransporter", &DrawTransporter, 128, false},
    {"_DrawORB", &_DrawORB, 128, false},
    {"DrawSpeedMeter", &DrawSpeedMeter, 128, false},
};

}  // namespace

TEST(LatticeFrames, CallsPerFrameThroughTheRealPasses) {
  for (const Routine& r : kRoutines) {
    for (double x : {63.0, -63.0}) {
      EffectFixture f;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) { r.fn(w, *w.gfx, x); });
      EXPECT_EQ(calls, r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

// Boxy Scroll shows four pictures in a fixed cycle: the frames after the
// effect is chosen start with angle1 at 1, 9217, 18433, 27649, then 1 again.
TEST(LatticeFrames, BoxyScrollCyclesThroughFourFrames) {
  EffectFixture f;
  std::vector<int64_t> starts;
  f.w.CurrentViz = 319;
  f.w.lastViz = 1;
  for (int frame = 0; frame < 6; ++frame) {
    FrameOutcome out;
    RecordingGraphics canvas;
    PrepareFrame(f.w, canvas, KeyState{}, out);
    starts.push_back(f.w.angle1);
    RunFramePasses(f.w, [](EffectState& w) { DrawBoxyScroll(w, *w.gfx, 0); });
  }
  EXPECT_EQ(starts, (std::vector<int64_t>{1, 9217, 18433, 27649, 1, 9217}));
}

// Nuclear Atom moves angle1 by one per call: 128 per frame.
TEST(LatticeFrames, NuclearAtomAdvancesAngle1PerCall) {
  EffectFixture f;
  f.w.angle1 = 1;
  RunFramePasses(f.w, [](EffectState& w) { DrawNuclearAtom(w, *w.gfx, 26 * w.freqValue); });
  EXPECT_EQ(f.w.angle1, 129);
}

// The peak colour rule over a frame: LastColor changes only in calls with a
// positive frame value, and survives into the next frame.
TEST(LatticeFrames, PeakColourPersistsAcrossCalls) {
  EffectFixture f;
  int positives = 0;
  Color previous = f.w.LastColor;
  bool keptOnNonPositive = true;
  RunFramePasses(f.w, [&](EffectState& w) {
    const double x = 100 * w.freqValue;
    DrawAttack(w, *w.gfx, x);
    if (x > 0) ++positives;
    else keptOnNonPositive = keptOnNonPositive && w.LastColor == previous;
    previous = w.LastColor;
  });
  EXPECT_GT(positives, 0);
  EXPECT_TRUE(keptOnNonPositive);
}

// Extreme frame values, four calls each, drawn for real on the picture:
// every call returns (no crash, no sanitizer report in the checked build)
// and leaves the pass counters as the same call at an ordinary frame value
// does, so the frame still ends after its usual number of calls.
TEST(LatticeFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : kRoutines) {
    for (double x : values) {
      if (r.growsWithX && x == 1e6) x = 2000;  // the 80's 2 grid grows with x squared
      SCOPED_TRACE(testing::Message() << r.name << " x=" << x);
      EffectFixture ordinary, f;
      ordinary.w.angle1 = 29999;
      ordinary.w.band = 0;
      ordinary.w.channel = 0;
      r.fn(ordinary.w, *ordinary.w.gfx, 40);
      f.w.angle1 = 29999;
      for (int k = 0; k < 4; ++k) {
        f.w.band = 0;
        f.w.channel = 0;
        f.w.LastPeek = 0;
        r.fn(f.w, *f.w.gfx, x);
        EXPECT_EQ(f.w.band, ordinary.w.band) << "call " << k;
        EXPECT_EQ(f.w.channel, ordinary.w.channel) << "call " << k;
      }
    }
  }
}

// Lit pixels of the off-screen picture outside the square [0, side) of a
// small drawing argument.
int64_t litOutside(const Picture& pic, int64_t side) {
  const uint32_t* px = const_cast<Picture&>(pic).pixels();
  const int rowWords = pic.stride() / 4;
  int64_t lit = 0;
  for (int64_t y = 0; y < pic.Height(); ++y)
    for (int64_t x = 0; x < pic.Width(); ++x)
      if (x >= side || y >= side) lit += (px[y * rowWords + x] & 0x00FFFFFF) != 0;
  return lit;
}

// Drawing arguments of 0, 1 and 3 pixels a side, drawn for real onto a
// picture of that size so that the checked build's sanitizer watches every
// write. Each call returns and
// - leaves band, channel and angle2 as a call on the full-size argument
//   does; the box lattices count angle1 per box (one box from side 1 on,
//   none at side 0), the others move it as the full-size call does;
// - records no more operations than the full-size call;
// - lights no pixel of the off-screen picture outside the argument's square:
//   the pixel webs test their plots against the argument's size. Only
//   DrawCircle plots without that test, one pixel at most at these sizes.
TEST(LatticeFrames, TinyAndEmptyDrawingArguments) {
  for (const Routine& r : kRoutines) {
    const bool boxes = r.fn == &DrawBoxyScroll || r.fn == &X_DrawStarfish_18;
    for (double side : {0.0, 1.0, 3.0}) {
      for (double x : {40.0, -40.0}) {
        SCOPED_TRACE(testing::Message() << r.name << " side " << side << " x=" << x);
        EffectFixture f;
        Picture pic(static_cast<int64_t>(side), static_cast<int64_t>(side));
        RecordingGraphics g(side, side);
        g.drawOnto(&pic.Graphics());
        const int64_t angle1 = f.w.angle1;
        r.fn(f.w, g, x);

        EffectFixture full;
        RecordingGraphics whole;
        r.fn(full.w, whole, x);

        EXPECT_EQ(f.w.band, full.w.band);
        EXPECT_EQ(f.w.channel, full.w.channel);
        EXPECT_EQ(f.w.angle2, full.w.angle2);
        EXPECT_EQ(f.w.angle1, boxes ? angle1 + (side >= 1 ? 1 : 0) : full.w.angle1);
        EXPECT_LE(g.ops.size(), whole.ops.size());
        if (r.fn == &DrawCircle) {
          EXPECT_LE(f.litPixels(), 1);
        } else {
          EXPECT_EQ(litOutside(*f.w.myPicture, static_cast<int64_t>(side)), 0);
        }
      }
    }
  }
}
