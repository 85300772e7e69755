// Pentagon rings, the Whirl Pool sweep and the ninja stars: ring corners
// worked by hand, the star path, the sweep's edge test and the rays.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"

using namespace polarkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);


bool subset(const std::set<Pt>& a, const std::set<Pt>& b) {
  for (const Pt& p : a)
    if (!b.count(p)) return false;
  return true;
}

// Bright Light at x = pi/2: the first ring round (640, 361), the swapped
// ring round (641, 360); the 0-degree vertex may fall on either of two rows.
TEST(PentagonRings, BrightLightRings) {
  EffectFixture f;
  f.w.band = 0;
  const std::set<Pt> pts = draw(f, DrawLightLife, pi / 2);
  const std::set<Pt> must = {{634, 365}, {642, 354}, {642, 367}, {634, 356},   // first ring
                             {645, 354}, {634, 362}, {647, 362}, {636, 354}};  // swapped ring
  const std::set<Pt> may = {{647, 361}, {647, 360}, {641, 367}, {640, 367}};
  EXPECT_TRUE(subset(must, pts));
  std::set<Pt> all = must;
  all.insert(may.begin(), may.end());
  EXPECT_TRUE(subset(pts, all));
  EXPECT_EQ(f.w.band, 2);
  // x = 0: nothing, no draws, band unchanged.
  const Random before = f.w.Randy;
  EXPECT_TRUE(draw(f, DrawLightLife, 0).empty());
  EXPECT_EQ(f.w.band, 2);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));
}

// Light Rain at x = 0: base (640, 240), three dotted streaks at columns 634,
// 642 and 647 between rows 251 and 319, in the kept colour.
TEST(PentagonRings, LightRainStreaks) {
  EffectFixture f;
  const std::set<Pt> pts = draw(f, DrawLightRainBG, 0);
  std::set<int64_t> cols;
  for (const Pt& p : pts) {
    cols.insert(p.first);
    EXPECT_GE(p.second, 251);
    EXPECT_LE(p.second, 319);
  }
  EXPECT_EQ(cols, (std::set<int64_t>{634, 642, 647}));
  EXPECT_TRUE(pts.count({647, 251}) || pts.count({642, 251}) || pts.count({634, 251}));
  EXPECT_EQ(at(f, pts.begin()->first, pts.begin()->second), kOld);
}

TEST(PentagonRings, HelixPowerBlastAndConfetti) {
  EffectFixture f;
  f.w.band = 0;
  EXPECT_EQ(draw(f, DrawHelix, 0), (std::set<Pt>{{640, 360}}));
  EXPECT_TRUE(draw(f, DrawHelix, -5).empty());
  EXPECT_EQ(f.w.band, 2);
  // x = 3.7: base (Int(640 + Tan(3.7 pi) 3.7), Int(360 + Sin(3.7 pi) 3.7)) =
  // (Int(634.907), Int(357.007)) = (634, 357), where a cosine would give row
  // 362; the first two ring indexes (t = 0.129154, 0.258309) land at
  // (636.52, 357.90) and (637.56, 358.79).
  const std::set<Pt> helix = draw(f, DrawHelix, 3.7);
  EXPECT_TRUE(helix.count({636, 357}));
  EXPECT_TRUE(helix.count({637, 358}));
  // Power Blast at x = 0: 641 pixels from column 651 to 920, rows 353..366.
  std::set<Pt> pts = draw(f, DrawPowerBlast, 0);
  EXPECT_EQ(pts.size(), 641u);
  for (const Pt& p : pts) {
    EXPECT_GE(p.first, 651);
    EXPECT_LE(p.first, 920);
    EXPECT_GE(p.second, 353);
    EXPECT_LE(p.second, 366);
  }
  // Pixel Confetti: nothing for x <= 0 or x = 100 (base far left); at x = 1
  // the base is (618, 719) and only corners above row 720 are set.
  for (double x : {0.0, -2.0, 100.0}) EXPECT_TRUE(draw(f, DrawPixelConfetti, x).empty()) << x;
  Random twin = f.w.Randy;
  const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
  pts = draw(f, DrawPixelConfetti, 1);
  EXPECT_EQ(pts, (std::set<Pt>{{612, 714}, {620, 712}, {625, 718}, {625, 719}}));
  EXPECT_EQ(at(f, 625, 719), Color::CMY(double(c), double(m), double(y), 0));
}

// Star Kid at x = 100 with pen size 1: the path through (559, 264),
// (670, 455), (670, 301), (559, 359), (740, 418), filled.
TEST(PentagonRings, StarKidPath) {
  EffectFixture f;
  f.rec.PenSize = 1;
  Random twin = f.w.Randy;
  const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
  DrawPolyStar(f.w, f.rec, 100);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& op = f.rec.ops[0];
  EXPECT_EQ(op.kind, DrawOp::FillPath);
  EXPECT_EQ(op.color, Color::CMY(double(c), double(m), double(y), 245));
  const double expect[5][2] = {{559, 264}, {670, 455}, {670, 301}, {559, 359}, {740, 418}};
  const auto& steps = op.path.steps();
  ASSERT_EQ(steps.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(steps[i].op, i == 0 ? GraphicsPath::Op::Move : GraphicsPath::Op::Line);
    EXPECT_DOUBLE_EQ(steps[i].a[0], expect[i][0]) << i;
    EXPECT_DOUBLE_EQ(steps[i].a[1], expect[i][1]) << i;
  }
  // A pen size of 4 moves every corner by 2.
  f.rec.clear();
  f.rec.PenSize = 4;
  DrawPolyStar(f.w, f.rec, 100);
  EXPECT_DOUBLE_EQ(f.rec.ops[0].path.steps()[0].a[0], 561);
  // -1 < x < 1: all corners on one point.
  f.rec.clear();
  f.rec.PenSize = 1;
  DrawPolyStar(f.w, f.rec, 0.7);
  for (const auto& s : f.rec.ops[0].path.steps()) {
    EXPECT_DOUBLE_EQ(s.a[0], 640);
    EXPECT_DOUBLE_EQ(s.a[1], 360);
  }
}

TEST(WhirlPool, EdgesAndSteps) {
  EffectFixture f;
  f.w.band = 0;
  // x = pi: the first step's two points fall on column 0, rows 359 and 360.
  std::set<Pt> pts = draw(f, DrawWhirlPool, pi);
  EXPECT_TRUE(pts.count({0, 359}));
  EXPECT_TRUE(pts.count({0, 360}));
  EXPECT_LE(pts.size(), 494u);
  EXPECT_EQ(f.w.band, 2);
  EXPECT_DOUBLE_EQ(f.w.LastPeek, pi);
  // x = 0: both first points at (1280, 360), skipped; the last step within a
  // pixel of the centre; kept colour.
  pts = draw(f, DrawWhirlPool, 0);
  EXPECT_FALSE(pts.count({1279, 360}));
  bool nearCentre = false;
  for (const Pt& p : pts)
    if (std::abs(p.first - 640) <= 1 && std::abs(p.second - 360) <= 1) {
      nearCentre = true;
      EXPECT_EQ(at(f, p.first, p.second), kOld);
    }
  EXPECT_TRUE(nearCentre);
  // The two twins coincide at x = 0: one spiral, about 247 pixels.
  EXPECT_LE(pts.size(), 247u);
  EXPECT_GT(pts.size(), 200u);
}

// The twin angles are rounded to single precision before their cosine and
// sine: at x = 0 and k = 39000, f = 19.5 pi = 61.261056745000971 rounds to
// 61.261054992675781, so Cos is -1.75e-6 instead of nearly 0 and
// X = Int(640 (1 + 0.5125 Cos a)) = Int(639.99942) = 639, Y = Int(175.5) = 175.
// Without the rounding the same step lands on column 640; two more steps
// move by a pixel the same way.
TEST(WhirlPool, AnglesRoundedToSinglePrecision) {
  EffectFixture f;
  f.w.band = 0;
  const std::set<Pt> pts = draw(f, DrawWhirlPool, 0);
  const Pt rounded[] = {{639, 175}, {623, 360}, {640, 427}};
  const Pt unrounded[] = {{640, 175}, {623, 359}, {639, 427}};
  for (const Pt& p : rounded) EXPECT_TRUE(pts.count(p)) << p.first << ", " << p.second;
  for (const Pt& p : unrounded) EXPECT_FALSE(pts.count(p)) << p.first << ", " << p.second;
  EXPECT_EQ(pts.size(), 246u);
}

TEST(NinjaStars, HorizontalLineAtZeroAndTheCentre) {
  EffectFixture f;
  f.w.band = 0;
  std::set<Pt> expected;
  for (int64_t c = 1; c <= 1279; ++c) expected.insert({c, 360});
  EXPECT_EQ(draw(f, DrawNinjaStar, 0), expected);
  EXPECT_EQ(at(f, 1279, 360), kOld);
  EXPECT_EQ(f.w.band, 8);
  // x > 0: a new colour, and the centre set at c = 0 (the two most negative
  // whole numbers add up to 0).
  const std::set<Pt> pts = draw(f, DrawNinjaStar, 50);
  EXPECT_TRUE(pts.count({640, 360}));
  EXPECT_DOUBLE_EQ(f.w.LastPeek, 50);
  EXPECT_NE(f.w.LastColor, kOld);
  // Ninja Star 2 draws no reflection: at x = 0 only the right half.
  std::set<Pt> right;
  for (int64_t c = 640; c <= 1279; ++c) right.insert({c, 360});
  EXPECT_EQ(draw(f, DrawNinjaStar2, 0), right);
}

}  // namespace
