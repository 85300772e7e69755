// Every path figure in the real frame passes: calls per frame for a positive
// and a negative frame value, a sweep over extreme frame values, and the
// catalogue row of every routine.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "catalogue/Catalogue.h"
#include "effects/common/LoopCaps.h"
#include "tests/effects/path_figures/PathTestKit.h"
#include "tests/support/TestSupport.h"

using namespace path_tests;

namespace {

// Routines that take x and never read it: one value is enough for them.
const std::set<std::string> kIgnoresX = {
    "Drawillusion1", "Drawillusion2", "Drawillusion3", "Drawillusion4", "DrawIllusion6", "DrawBreezy",
    "Drawinfinity1", "Drawinfinity2", "DrawChaser_01", "DrawChaser_02", "DrawChaser_03",
    "DrawPetals3", "DrawPetals4", "DrawSeal", "DrawSeal2", "DrawPetals6", "DrawPetals7",
    "DrawSpiralingCell", "DrawPetals8", "DrawPetals9", "DrawPetals10", "DarwWhatISThis",
    "DrawTheWhisk", "DrawTheBizarre", "DrawTheBizarre2", "DrawTheBizarre3", "DrawTheBizarre4",
    "DrawWebbing", "DrawWebbing2", "DrawWebbing3", "DrawWebbing4", "DrawWebbing5", "DrawWebbing6",
    "DrawWebbing7", "DrawWebbing8", "DrawWebbing9", "DrawWebbing10", "DrawWebbing11"};

// Routines whose point count grows with a positive x.
const std::set<std::string> kGrowsWithX = {
    "DrawSticks_01", "DrawSticks_02", "DrawSticks_03", "DrawSticks_04", "DrawSticks_05",
    "DrawSticks_06", "DrawSticks_07", "DrawSticks_08", "DrawSticks_09", "DrawSticks_10",
    "DrawSticks_11", "DrawFerris", "DrawFerris2", "DrawChaotic", "DrawChaotic2", "DrawEngage",
    "DrawFramework", "DrawInterlock", "DrawKamaHama", "DrawKamaHama_2", "DrawWreath",
    "DrawGalaxy3", "DrawLMR11"};

}  // namespace

// Counted without rasterising: the recording context is not attached.
TEST(PathFrames, CallsPerFrameThroughTheRealPasses) {
  EXPECT_EQ(routines().size(), 71u);
  for (const Routine& r : routines()) {
    for (double x : {63.0, -63.0}) {
      EffectFixture f;
      RecordingGraphics g;
      const int64_t calls = RunFramePasses(f.w, [&](EffectState& w) {
        g.clear();
        r.fn(w, g, x);
      });
      EXPECT_EQ(calls, r.callsPerFrame) << r.name << " x=" << x;
    }
  }
}

// Extreme frame values drawn for real: no exception, no memory fault (the
// sanitizer build checks the memory), and the pass counters left within
// what the frame passes accept. A loop that grows with x gets 200 in place
// of the huge values (two standard deviations of the frame value); the next
// test shows that the huge ones end too. How long a call takes is the
// benchmark's business, not a unit test's.
TEST(PathFrames, RobustOverExtremeFrameValues) {
  const double values[] = {0, 1e-9, -1e-9, 1e6, -1e6, 1e300, -1e300, NAN, INFINITY, -INFINITY};
  for (const Routine& r : routines()) {
    const bool ignoresX = kIgnoresX.count(r.name) > 0;
    for (double x : values) {
      if (ignoresX && !std::isnan(x)) continue;
      if (kGrowsWithX.count(r.name) && std::isfinite(x) && std::fabs(x) >= 1e6) x = x > 0 ? 200 : -200;
      EffectFixture f;
      f.w.angle1 = 29999;
      f.w.angle2 = 299999;
      EXPECT_NO_THROW(r.fn(f.w, *f.w.gfx, x)) << r.name << " x=" << x;
      EXPECT_NO_THROW((void)f.w.myPicture->pixels()) << r.name << " x=" << x;
      EXPECT_LE(f.w.band, 3) << r.name;
      EXPECT_LE(f.w.channel, 32) << r.name;
    }
  }
}

// Loops led by the frame value end for any x: a huge or infinite x stops at
// the point cap instead of running for ever (a Double k - 1 equals k there).
TEST(PathFrames, GrowingLoopsEndForHugeFrameValues) {
  for (const Routine& r : routines()) {
    if (!kGrowsWithX.count(r.name)) continue;
    for (double x : {1e300, double(INFINITY), 1e18}) {
      EffectFixture f;
      RecordingGraphics g;
      r.fn(f.w, g, x);
      size_t steps = 0;
      for (const DrawOp& op : g.ops) steps += op.path.steps().size();
      EXPECT_LE(steps, size_t(5 * 10 * kFrameValueCap)) << r.name << " x=" << x;
    }
  }
}

// The bouncing point far away, or its directions worn to zero, neither fails
// nor hangs the members that move it.
TEST(PathFrames, BouncingPointAnywhere) {
  for (Fn fn : {&Drawillusion1, &Drawillusion2, &Drawillusion4, &DrawIllusion6, &DrawCrazyString}) {
    for (double at : {1e300, -1e300, double(NAN), double(INFINITY)}) {
      EffectFixture f;
      f.w.xpos = at;
      f.w.ypos = -at;
      fn(f.w, *f.w.gfx, 50);
      EXPECT_EQ(std::abs(f.w.xdirection), 1);
    }
  }
}

// The table's effect numbers are the catalogue rows that call its routines.
TEST(PathFrames, EachNumberedRoutineIsItsRowsRoutine) {
  for (const Routine& r : routines()) {
    if (r.number != 0) {
      EXPECT_STREQ(catalogueRow(r.number)->routine, r.name) << r.number;
    }
  }
}

// What one frame of real passes does to the counters each effect keeps:
// +1 per call, per ring or per arm, the sweeps' and The Power's own turns.
TEST(PathFrames, CountersOverOneFrame) {
  struct Case {
    const char* name;
    Fn fn;
    int64_t EffectState::*counter;
    int64_t start, after;
  } cases[] = {
      {"Illusion 1", &Drawillusion1, &EffectState::angle1, 1, 129},
      {"Illusion 5", &DrawIllusion5, &EffectState::angle1, 1, 129},
      {"The Power", &DrawThePower, &EffectState::angle1, 4990, 118},
      {"Illusion 2 sweep", &Drawillusion2, &EffectState::angle1, 4950, 4923},
      {"Galactic sweep", &DrawGalactic, &EffectState::angle1, 1, 129},
      {"Jump", &withoutX<Drawinfinity1>, &EffectState::angle2, 1, 129},
      {"Jump 2", &withoutX<Drawinfinity2>, &EffectState::angle2, 1, 33},
      {"Chaser 3", &withoutX<DrawChaser_03>, &EffectState::angle2, 1, 129},
      {"The Unknown", &DarwWhatISThis, &EffectState::angle1, 1, 129},
      {"The Bizarre", &DrawTheBizarre, &EffectState::angle1, 1, 2},
      {"Official Seal", &DrawSeal, &EffectState::angle1, 1, 5},
      {"Sprial Net", &DrawPetals8, &EffectState::angle1, 1, 33},
      {"Slicers", &DrawSlices, &EffectState::angle1, 1, 2},
      {"Sharp Sprial", &DrawLMR11, &EffectState::angle1, 1, 5},
      {"Spiraling Spiders Web", &DrawGalaxy3, &EffectState::angle1, 1, 2},
      {"Webbing 2", &withoutX<DrawWebbing2>, &EffectState::angle1, 1, 49},
      {"Webbing 3", &withoutX<DrawWebbing3>, &EffectState::angle1, 1, 53},
      {"Webbing", &withoutX<DrawWebbing>, &EffectState::angle1, 1, 13},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.*c.counter = c.start;
    RecordingGraphics g;
    RunFramePasses(f.w, [&](EffectState& w) {
      g.clear();
      c.fn(w, g, 100 * w.freqValue);
    });
    EXPECT_EQ(f.w.*c.counter, c.after) << c.name;
  }
}

// The bouncing point over a frame of Illusion 2: 128 pixels on each axis.
TEST(PathFrames, BouncingPointOverOneFrame) {
  EffectFixture f;
  f.w.xpos = 640;
  f.w.ypos = 360;
  f.w.xdirection = 1;
  f.w.ydirection = 1;
  RecordingGraphics g;
  RunFramePasses(f.w, [&](EffectState& w) { Drawillusion2(w, g, 0); });
  EXPECT_EQ(f.w.xpos, 768);
  EXPECT_EQ(f.w.ypos, 488);
}

// Pen size and drawing colour stay on the context from effect to effect: an
// effect that sets no pen strokes with the one the last effect left.
TEST(PathFrames, PenSizeCarriesAcrossEffects) {
  struct Case {
    const char* name;
    Fn before;
    double x;
    Fn after;
    DrawOp::Kind kind;
    double pen;
  } cases[] = {
      {"Engage then Chaser 1", &DrawEngage, -50, &withoutX<DrawChaser_01>, DrawOp::DrawRoundRectangle, -0.5},
      {"Kama Hama Haa then Webbing 5", &DrawKamaHama, 30, &withoutX<DrawWebbing5>, DrawOp::DrawPath, 0.4},
      {"Sticks 1 then Sticks 6", &DrawSticks_01, 25, &DrawSticks_06, DrawOp::DrawPath, 0.25},
      {"Illusion 2 then Wreath", &Drawillusion2, 0, &DrawWreath, DrawOp::DrawPath, 1},
      {"Breezy then Illusion 5", &DrawBreezy, 0, &DrawIllusion5, DrawOp::DrawOval, 1},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    RecordingGraphics g;
    g.PenSize = 33;
    c.before(f.w, g, c.x);
    g.clear();
    c.after(f.w, g, 5);
    const auto ops = opsOfKind(g, c.kind);
    ASSERT_FALSE(ops.empty()) << c.name;
    EXPECT_EQ(ops[0]->penSize, c.pen) << c.name;
  }
}

// Smaller and empty drawing contexts shrink the figures without failing;
// reversed random ranges (Breezy on a narrow context) are the generator's
// business. What each call must still do whatever the size: throw nothing,
// write the pass counters its calls per frame need, and move its animation
// counters exactly as on the full picture (they follow the calls, not the
// size); what it draws on a 0-by-0 or 1-by-1 context lies in or next to the
// picture's corner whenever a figure is scaled to the picture.
TEST(PathFrames, TinyAndEmptyDrawingContexts) {
  auto countersFor = [](int64_t callsPerFrame) {
    switch (callsPerFrame) {
      case 1: return std::pair<int64_t, int64_t>{3, 32};
      case 4: return std::pair<int64_t, int64_t>{0, 32};
      case 32: return std::pair<int64_t, int64_t>{3, 0};
      default: return std::pair<int64_t, int64_t>{0, 0};
    }
  };
  for (const Routine& r : routines()) {
    EffectFixture full;
    RecordingGraphics big;
    r.fn(full.w, big, 40);
    r.fn(full.w, big, -40);
    for (double side : {0.0, 1.0, 3.0}) {
      EffectFixture f;
      RecordingGraphics g(side, side);
      EXPECT_NO_THROW(r.fn(f.w, g, 40)) << r.name << " side " << side;
      EXPECT_NO_THROW(r.fn(f.w, g, -40)) << r.name << " side " << side;
      const auto [band, channel] = countersFor(r.callsPerFrame);
      EXPECT_EQ(f.w.band, band) << r.name << " side " << side;
      EXPECT_EQ(f.w.channel, channel) << r.name << " side " << side;
      EXPECT_EQ(f.w.angle1, full.w.angle1) << r.name << " side " << side;
      EXPECT_EQ(f.w.angle2, full.w.angle2) << r.name << " side " << side;
      EXPECT_EQ(f.w.reverse, full.w.reverse) << r.name << " side " << side;
    }
  }
}

// The figures that scale with the picture (twin rings, web rings) stay
// inside a tiny context: every end point of their paths lies within the
// 3-by-3 picture, give or take the outer twin spiral's reach of twice the
// half-size.
TEST(PathFrames, ScaledFiguresStayInATinyContext) {
  for (Fn fn : {&DrawSeal, &DrawSeal2, &DrawSpiralingCell, &DrawPetals8, &DrawPetals9, &DrawPetals10,
                &DrawPetals6, &DrawPetals7, &withoutX<DrawWebbing2>, &withoutX<DrawWebbing11>}) {
    EffectFixture f;
    RecordingGraphics g(3, 3);
    fn(f.w, g, 40);
    const auto& steps = lastPath(g);
    ASSERT_FALSE(steps.empty());
    for (const auto& s : steps) {
      const int end = s.op == Op::Cubic ? 4 : s.op == Op::Quad ? 2 : 0;
      EXPECT_GE(s.a[end], -1.5);
      EXPECT_LE(s.a[end], 4.5);
      EXPECT_GE(s.a[end + 1], -1.5);
      EXPECT_LE(s.a[end + 1], 4.5);
    }
  }
}
