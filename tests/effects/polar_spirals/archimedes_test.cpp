// The Archimedes 1.0009 spirals: pixel spirals, line bursts, arctangent and
// four-fold spirals, Blender and Hurricane, at the frame values worked by
// hand, with the colours compared against a twin of the generator.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"

using namespace polarkit;

namespace {


Color twinCMY(Random twin, int64_t lo = 0, int64_t hi = 1) {
  const int64_t c = twin.InRange(lo, hi), m = twin.InRange(lo, hi), y = twin.InRange(lo, hi);
  return Color::CMY(double(c), double(m), double(y), 0);
}

struct Run {
  std::set<Pt> pts;
  Color drawn;  // the colour the call should draw in when x > 0
};

template <class Call>
Run run(EffectFixture& f, Call call) {
  fillSentinel(f);
  f.w.LastColor = kOld;
  f.w.LastPeek = 0;
  const Color fresh = twinCMY(f.w.Randy);
  call(f.w, f.rec);
  return {plotted(f), fresh};
}

TEST(ArchimedesPixelSpirals, WorkedPoints) {
  EffectFixture f;
  // x = 0: one pixel at (645, 360) in the kept colour, no draw.
  Random before = f.w.Randy;
  auto r = run(f, [](EffectState& w, Graphics& g) { DrawArchimedes(w, g, 0); });
  EXPECT_EQ(r.pts, (std::set<Pt>{{645, 360}}));
  EXPECT_EQ(at(f, 645, 360), kOld);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 0);
  // x = 1: (643.24, 365.05) and (637, 366), in a new colour.
  r = run(f, [](EffectState& w, Graphics& g) { DrawArchimedes(w, g, 1); });
  EXPECT_EQ(r.pts, (std::set<Pt>{{643, 365}, {637, 366}}));
  EXPECT_EQ(at(f, 643, 365), r.drawn);
  EXPECT_EQ(f.w.LastColor, r.drawn);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 2);
  // x < 0: nothing, 2x stored, colour kept.
  r = run(f, [](EffectState& w, Graphics& g) { DrawArchimedes(w, g, -7); });
  EXPECT_TRUE(r.pts.empty());
  EXPECT_DOUBLE_EQ(f.w.LastPeek, -14);
  EXPECT_EQ(f.w.LastColor, kOld);

  // Pineapple: x = 0 plots (642, 360) and sets band to 3; x < 0 only sets band.
  f.w.band = 1;
  r = run(f, [](EffectState& w, Graphics& g) { DrawPineapple(w, g, 0, 99); });
  EXPECT_EQ(r.pts, (std::set<Pt>{{642, 360}}));
  EXPECT_EQ(f.w.band, 3);
  f.w.band = 0;
  r = run(f, [](EffectState& w, Graphics& g) { DrawPineapple(w, g, -3, 0); });
  EXPECT_TRUE(r.pts.empty());
  EXPECT_EQ(f.w.band, 3);
  (void)before;
}

TEST(ArchimedesPixelSpirals, ZeroTestLeavesEverything) {
  using Call = void (*)(EffectState&, Graphics&);
  const Call calls[] = {
      [](EffectState& w, Graphics& g) { DrawDazzel(w, g, 0, 2); },
      [](EffectState& w, Graphics& g) { DrawSprialStar(w, g, 0, 2); },
      [](EffectState& w, Graphics& g) { DrawWarpSpeed(w, g, 0); },
      [](EffectState& w, Graphics& g) { DrawArchimedesSpiral(w, g, 0, 2); },
      [](EffectState& w, Graphics& g) { DrawTimeMachine(w, g, 0); },
      [](EffectState& w, Graphics& g) { DrawXWings(w, g, 0); },
      [](EffectState& w, Graphics& g) { DrawNeonDisk(w, g, 0); },
      [](EffectState& w, Graphics& g) { DrawBuzzSaw(w, g, 0); },
      [](EffectState& w, Graphics& g) { DrawBlender(w, g, 0); },
  };
  for (Call call : calls) {
    EffectFixture f;
    fillSentinel(f);
    f.w.LastPeek = 7;
    f.w.LastColor = kOld;
    const Random before = f.w.Randy;
    call(f.w, f.rec);
    EXPECT_TRUE(plotted(f).empty());
    EXPECT_TRUE(f.rec.ops.empty());
    EXPECT_DOUBLE_EQ(f.w.LastPeek, 7);
    EXPECT_EQ(f.w.LastColor, kOld);
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));
  }
}

// Rings of Rock: no point below x = 1.48728 (arm factor 0); at x = 3 the four
// points lie 7.00 to 8.51 from the centre, at x = 100 the 101 points 100.28
// to 100.47 (before truncation, so within a pixel of that after it).
TEST(ArchimedesPixelSpirals, RingsOfRockRings) {
  EffectFixture f;
  auto r = run(f, [](EffectState& w, Graphics& g) { DrawRingsOfRock(w, g, 1.48, 0); });
  EXPECT_TRUE(r.pts.empty());
  EXPECT_EQ(f.w.LastColor, r.drawn);  // a new colour even when nothing is plotted
  for (const auto& [x, lo, hi, most] : {std::tuple{3.0, 5.5, 9.8, 4u}, std::tuple{100.0, 98.8, 101.9, 101u}}) {
    r = run(f, [x = x](EffectState& w, Graphics& g) { DrawRingsOfRock(w, g, x, 0); });
    EXPECT_GE(r.pts.size(), 2u);
    EXPECT_LE(r.pts.size(), most);
    for (const Pt& p : r.pts) {
      const double d = std::hypot(double(p.first) - 640, double(p.second) - 360);
      EXPECT_GT(d, lo) << x;
      EXPECT_LT(d, hi) << x;
      EXPECT_EQ(at(f, p.first, p.second), r.drawn);
    }
  }
}

// Warp Speed throws its far points beyond the picture; SpiralStar's arm
// factor grows with x / 100. Both spirals stay centred: the points' mean is
// near the centre only if the scaling by n / 2 is applied to both axes.
TEST(ArchimedesPixelSpirals, ScaledSpiralsReachAsFarAsTheArmFactorSays) {
  EffectFixture f;
  // SpiralStar at x = 200: n = 4, the last radius about n * x / 2 = 400.
  auto r = run(f, [](EffectState& w, Graphics& g) { DrawSprialStar(w, g, 200, 0); });
  double far = 0;
  for (const Pt& p : r.pts) far = std::max(far, std::hypot(double(p.first) - 640, double(p.second) - 360));
  EXPECT_GT(far, 300);
  // Dazzel at x = 200: n = 2, scale 1, radius at most about 1.5x = 300.
  r = run(f, [](EffectState& w, Graphics& g) { DrawDazzel(w, g, 200, 0); });
  far = 0;
  for (const Pt& p : r.pts) far = std::max(far, std::hypot(double(p.first) - 640, double(p.second) - 360));
  EXPECT_GT(far, 290);
  EXPECT_LT(far, 302);
}

TEST(ArchimedesLineBursts, WorkedLines) {
  EffectFixture f;
  fillSentinel(f);
  f.w.LastColor = kOld;
  DrawArchimedesStar(f.w, f.rec, 0);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  EXPECT_EQ(f.rec.ops[0].kind, DrawOp::DrawLine);
  EXPECT_DOUBLE_EQ(f.rec.ops[0].a[0], 645);
  EXPECT_DOUBLE_EQ(f.rec.ops[0].a[1], 360);
  EXPECT_DOUBLE_EQ(f.rec.ops[0].a[2], 640);
  EXPECT_DOUBLE_EQ(f.rec.ops[0].a[3], 360);
  EXPECT_EQ(f.rec.ops[0].color, kOld);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 20);

  for (const auto& [x, lines] : {std::pair{100.0, 21u}, std::pair{4.9, 1u}, std::pair{-3.0, 0u}}) {
    f.rec.clear();
    f.w.LastPeek = 0;
    DrawArchimedesStar(f.w, f.rec, x);
    EXPECT_EQ(f.rec.count(DrawOp::DrawLine), lines) << x;
    EXPECT_DOUBLE_EQ(f.w.LastPeek, x + 20);
  }

  // Archimedes Spiral at x = 1: one line from (643.2423, 365.0496), unrounded.
  f.rec.clear();
  f.w.LastPeek = 0;
  const Color fresh = twinCMY(f.w.Randy);
  DrawArchimedesSpiral(f.w, f.rec, 1, 0);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  EXPECT_NEAR(f.rec.ops[0].a[0], 643.2423001, 1e-6);
  EXPECT_NEAR(f.rec.ops[0].a[1], 365.0495835, 1e-6);
  EXPECT_EQ(f.rec.ops[0].color, fresh);
}

TEST(ArchimedesLineBursts, PhotonLines) {
  EffectFixture f;
  // x = 50: n = 2, t = 100.09, ends (780.81, 300.90) and (690.38, 343.58)
  // from the shifted centre (645, 365).
  DrawPhoton(f.w, f.rec, 50, 0);
  ASSERT_EQ(f.rec.ops.size(), 2u);
  const double expect[2][4] = {{780.81, 300.90, 645, 365}, {690.38, 343.58, 645, 365}};
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(f.rec.ops[i].a[k], expect[i][k], 0.01) << i << "," << k;
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 100);
  // x = 0: two lines of length 0 at the centre, in the kept colour.
  f.rec.clear();
  f.w.LastPeek = 0;
  f.w.LastColor = kOld;
  DrawPhoton(f.w, f.rec, 0, 0);
  ASSERT_EQ(f.rec.ops.size(), 2u);
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_DOUBLE_EQ(op.a[0], 640);
    EXPECT_DOUBLE_EQ(op.a[1], 360);
    EXPECT_DOUBLE_EQ(op.a[2], 640);
    EXPECT_DOUBLE_EQ(op.a[3], 360);
    EXPECT_EQ(op.color, kOld);
  }
  // 100 <= x < 200: every draw from 1..1, opaque black.
  f.w.LastPeek = 0;
  DrawPhoton(f.w, f.rec, 150, 0);
  EXPECT_EQ(f.w.LastColor, Color::RGB(0, 0, 0, 0));
}

TEST(ArctangentSpirals, WorkedPoints) {
  EffectFixture f;
  auto r = run(f, [](EffectState& w, Graphics& g) { DrawTimeMachine(w, g, 1); });
  EXPECT_EQ(r.pts, (std::set<Pt>{{636, 360}, {644, 360}}));
  EXPECT_EQ(at(f, 636, 360), r.drawn);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 2);
  r = run(f, [](EffectState& w, Graphics& g) { DrawBuzzSaw(w, g, 1); });
  EXPECT_EQ(r.pts, (std::set<Pt>{{643, 355}, {636, 364}, {639, 366}, {640, 353}}));
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 1);
  r = run(f, [](EffectState& w, Graphics& g) { DrawXWings(w, g, 1); });
  // Step 0 worked by hand; step 1 adds its own four.
  for (Pt p : {Pt{644, 356}, Pt{636, 364}, Pt{635, 363}, Pt{643, 355}}) EXPECT_TRUE(r.pts.count(p)) << p.first;
  EXPECT_LE(r.pts.size(), 8u);
  EXPECT_EQ(at(f, 644, 356), r.drawn);
}

TEST(ArctangentSpirals, NegativeFrameValueStoresThePeakOnly) {
  using Call = void (*)(EffectState&, Graphics&, double);
  const struct {
    Call fn;
    double peak;
  } rows[] = {{DrawTimeMachine, -10}, {DrawXWings, -10}, {DrawBuzzSaw, -5}, {DrawNeonDisk, -5},
              {DrawWhirlWind, -10},   {DrawSuperNova, -10}, {DrawBlender, -10}};
  for (const auto& row : rows) {
    EffectFixture f;
    auto r = run(f, [&](EffectState& w, Graphics& g) { row.fn(w, g, -5); });
    EXPECT_TRUE(r.pts.empty());
    EXPECT_DOUBLE_EQ(f.w.LastPeek, row.peak);
    EXPECT_EQ(f.w.LastColor, kOld);
  }
}

// Blender at x = 0.5 worked by hand: e = 2, h = 1.5, r = 6.50135, u = 1.5 pi;
// A = r Sin(Sin u) / 2 = -2.7353, B = r Sin(Cos u) / 2 (a few 1e-16): the
// four points (637.26, 360), (640, 357.26), (642.74, 360), (640, 362.74).
// At x = 600 the arm factor is 3 and the spiral is a third smaller than its
// radius, about 4x / 3 at the start.
TEST(ArchimedesRecipe, BlenderWorkedPoints) {
  EffectFixture f;
  auto r = run(f, [](EffectState& w, Graphics& g) { DrawBlender(w, g, 0.5); });
  EXPECT_EQ(r.pts, (std::set<Pt>{{637, 360}, {640, 357}, {642, 360}, {640, 362}}));
  EXPECT_EQ(at(f, 637, 360), r.drawn);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 1);
  r = run(f, [](EffectState& w, Graphics& g) { DrawBlender(w, g, 100); });
  EXPECT_LE(r.pts.size(), 404u);
  EXPECT_GT(r.pts.size(), 100u);
}

TEST(ArchimedesRecipe, HurricaneDiscs) {
  EffectFixture f;
  DrawHurricane(f.w, f.rec, 0);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& op = f.rec.ops[0];
  EXPECT_EQ(op.kind, DrawOp::FillOval);
  EXPECT_DOUBLE_EQ(op.a[0], 645);
  EXPECT_DOUBLE_EQ(op.a[1], 360);
  EXPECT_DOUBLE_EQ(op.a[2], 20);
  EXPECT_DOUBLE_EQ(op.a[3], 20);
  EXPECT_EQ(op.color, Color::RGB(255, 255, 255, 155));
  // x = 2.5: three discs; the first has h = 2.5, r = 7.50225, its box at
  // (633.9896, 364.4899) and red Int(255 Cos h + 255) = 50, green -104
  // (clamped to 0), blue 407 (255).
  f.rec.clear();
  DrawHurricane(f.w, f.rec, 2.5);
  EXPECT_EQ(f.rec.count(DrawOp::FillOval), 3u);
  const DrawOp& first = f.rec.ops[0];
  EXPECT_NEAR(first.a[0], 633.9896203, 1e-6);
  EXPECT_NEAR(first.a[1], 364.4898876, 1e-6);
  EXPECT_EQ(first.color, Color::RGB(50, 0, 255, 155));
  f.rec.clear();
  DrawHurricane(f.w, f.rec, 100);
  EXPECT_EQ(f.rec.count(DrawOp::FillOval), 101u);
  f.rec.clear();
  DrawHurricane(f.w, f.rec, -2);
  EXPECT_TRUE(f.rec.ops.empty());
}

}  // namespace

namespace {

// The Doubles are tested before truncation, so a point between 0 and 1 sets
// column or row 0. A small drawing argument puts Blender's four points of
// x = 0.5 (offsets 2.7353 and about 0) there: with W = 6.47 and H = 6 the
// centre is (3.235, 3), the points (0.4997, 3 - 6e-16), (3.235, 0.2647),
// (5.97, 3 + 6e-16) and (3.235, 5.735); near 3 the tiny offset survives the
// sum, so the first point truncates to row 2. Snow Flake's centre point (0.5, 0.5) on a 1 by 1
// argument lands in pixel (0, 0); on a 0 by 0 one it is skipped.
TEST(NearEdgeGuards, PointsBetweenZeroAndOneLandInColumnOrRowZero) {
  EffectFixture f;
  fillSentinel(f);
  RecordingGraphics small(6.47, 6);
  DrawBlender(f.w, small, 0.5);
  EXPECT_EQ(plotted(f), (std::set<Pt>{{0, 2}, {3, 0}, {5, 3}, {3, 5}}));

  fillSentinel(f);
  RecordingGraphics one(1, 1);
  DrawSnowFlake(f.w, one, 0.5);
  EXPECT_EQ(plotted(f), (std::set<Pt>{{0, 0}}));
  fillSentinel(f);
  RecordingGraphics none(0, 0);
  DrawSnowFlake(f.w, none, 0.5);
  DrawStarLight(f.w, none, 0.5);
  EXPECT_TRUE(plotted(f).empty());
}

}  // namespace
