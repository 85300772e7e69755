// Pixel trails: where the running-sum, log and spiral-pair trails put their
// pixels, in which colours, and how many draws they take for them.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/common/ColourRules.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {

struct TrailFixture : PixelFixture {
  TrailFixture() { w.MasterColor = Color::RGB(200, 150, 100); }
};

}  // namespace

// x = 100: the first ray's 24 steps walk out from the centre by
// (-Sin 100, Cos 100) times the sum, which grows by 1 per step.
TEST(PixelTrails, StarburstFirstRay) {
  TrailFixture f;
  DrawPixelStarBurst(f.w, f.rec, 100);
  const auto lit = f.lit();
  for (Point p : std::vector<Point>{{640, 360}, {641, 361}, {641, 362}, {642, 363}, {643, 365}, {645, 368},
                                    {647, 372}, {650, 377}, {651, 379}, {652, 380}})
    EXPECT_TRUE(lit.count(p)) << p;
}

// x = 0: the sum stays 0 and every point falls on the origin. A colour is
// drawn for every plotted point: 43 x 24 of them for the burst, 1280 for the
// tree, whose star then lies 10 rows higher in its own pale yellow.
TEST(PixelTrails, RunningSumsAtZeroStayOnTheirOrigins) {
  {
    TrailFixture f;
    const Random before = f.w.Randy;
    DrawPixelStarBurst(f.w, f.rec, 0);
    EXPECT_EQ(f.lit(), (std::set<Point>{{640, 360}}));
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * 43 * 24, -200, 200)));
  }
  {
    TrailFixture f;
    Random twin = f.w.Randy;
    DrawPixelChristmasTree(f.w, f.rec, 0);
    EffectState shadow;
    shadow.MasterColor = f.w.MasterColor;
    shadow.Randy = twin;
    Color last;
    for (int k = 0; k < 1280; ++k) last = masterColourJitter(shadow, -255, 255);
    const auto written = f.written();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written.at({640, 285}), rawOf(last));
    EXPECT_EQ(written.at({640, 275}), rawOf(Color::RGB(255, 255, 225)));
    EXPECT_EQ(shadow.Randy.nextBits(), f.w.Randy.nextBits());
  }
  {
    TrailFixture f;
    DrawCometSpider(f.w, f.rec, 0);
    EXPECT_EQ(f.lit(), (std::set<Point>{{640, 360}}));
  }
}

// The tree takes Sign(c x) times the sum, which is |sum| for x and -x: the
// same pixels either way (from row 285 down). Its star takes Cos and is
// mirrored top to bottom instead.
TEST(PixelTrails, TreeIsTheSameForXAndMinusXItsStarIsMirrored) {
  TrailFixture a, b;
  DrawPixelChristmasTree(a.w, a.rec, 8);
  DrawPixelChristmasTree(b.w, b.rec, -8);
  std::set<Point> treeA, treeB, starA, starB;
  for (Point p : a.lit()) (p.y >= 285 ? treeA : starA).insert(p);
  for (Point p : b.lit()) (p.y >= 285 ? treeB : starB).insert(p);
  EXPECT_EQ(treeA, treeB);
  EXPECT_GT(treeA.size(), 100u);
  // The star's own points at x = 8 and -8, worked by hand.
  EXPECT_TRUE(starA.count({647, 268}) && starA.count({637, 279}) && starA.count({634, 270}));
  EXPECT_TRUE(starB.count({647, 281}) && starB.count({637, 270}) && starB.count({634, 279}));
}

// Comet Spider picks its side first (0: below, 1: above), then its colour;
// a negative x makes every Sqrt NaN and nothing is drawn.
TEST(PixelTrails, CometSpiderSideColourAndNegativeX) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    TrailFixture f;
    f.w.Randy.Seed(seed);
    EffectState twin;
    twin.Randy = f.w.Randy;
    const int64_t side = twin.Randy.InRange(0, 1);
    const uint32_t colour = rawOf(randomCMY(twin));
    DrawCometSpider(f.w, f.rec, 4);
    const auto written = f.written();
    const std::vector<Point> first =
        side == 0 ? std::vector<Point>{{643, 363}, {643, 364}} : std::vector<Point>{{643, 355}, {643, 356}};
    for (Point p : first) {
      ASSERT_TRUE(written.count(p)) << seed << " " << p;
      EXPECT_EQ(written.at(p), colour);
    }
  }
  TrailFixture f;
  const Random before = f.w.Randy;
  DrawCometSpider(f.w, f.rec, -4);
  EXPECT_TRUE(f.written().empty());
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(4, 0, 1)));
}

// Grace at x = 50 after an effect change: colour Cos(2) gives red -106
// (clamped), green 79, blue 148; the four pixels of t = 1 (sum 0.5).
TEST(PixelTrails, GraceFirstStep) {
  TrailFixture f;
  f.w.angle1 = 1;
  DrawGrace(f.w, f.rec, 50);
  EXPECT_EQ(f.w.angle1, 2);
  const uint32_t colour = rawOf(Color::RGB(0, 79, 148, 230));
  const auto written = f.written();
  for (Point p : std::vector<Point>{{674, 383}, {605, 383}, {683, 325}, {596, 394}}) {
    ASSERT_TRUE(written.count(p)) << p;
    EXPECT_EQ(written.at(p), colour) << p;
  }
}

// x <= 0: only the random star is drawn; Rocketing still draws a jitter
// colour for each of its 1280 (invisible) pixels.
TEST(PixelTrails, LogTrailsWithoutPositiveSumDrawOnlyTheStar) {
  TrailFixture f;
  Random twin = f.w.Randy;
  const int64_t sx = twin.InRange(0, 1280), sy = twin.InRange(0, 720);
  const int64_t r = twin.InRange(0, 256), g = twin.InRange(0, 256), b = twin.InRange(0, 256);
  const Random afterStar = twin;
  DrawRocketing(f.w, f.rec, -5);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& star = f.rec.ops[0];
  EXPECT_EQ(star.kind, DrawOp::FillOval);
  EXPECT_EQ((std::vector<double>{star.a[0], star.a[1], star.a[2], star.a[3]}),
            (std::vector<double>{double(sx), double(sy), 4, 4}));
  EXPECT_EQ(star.color, Color::RGB(r, g, b, 220));
  EXPECT_TRUE(tookExactly(afterStar, f.w.Randy, draws(3 * 1280, -255, 255)));
  // Nothing but the star's own pixels.
  for (const auto& [p, v] : f.written()) {
    EXPECT_GE(p.x, sx - 1);
    EXPECT_LE(p.x, sx + 5);
  }
}

// Spiral pairs: every pixel lies on the line through the centre in the
// direction of x * 2pi / 100, between |x| and 2|x| from the centre, on both
// sides; Wave's line has slope Cos(a) against Sign(a).
TEST(PixelTrails, SpiralPairsLieOnTheirLine) {
  struct Case {
    void (*fn)(EffectState&, Graphics&, double);
    double x, dx, dy;
  } cases[] = {{DrawSpiralShell, 10, std::cos(0.6283185307179586), std::sin(0.6283185307179586)},
               {DrawSpiralShell, -10, std::cos(-0.6283185307179586), std::sin(-0.6283185307179586)},
               {DrawRainbowWave, 10, 1, std::cos(0.6283185307179586)}};
  for (const Case& c : cases) {
    TrailFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto lit = f.lit();
    ASSERT_GT(lit.size(), 20u);
    int left = 0, right = 0;
    const double len = std::hypot(c.dx, c.dy);
    for (Point p : lit) {
      const double ox = double(p.x) - 640, oy = double(p.y) - 360;
      EXPECT_LT(std::fabs(ox * c.dy - oy * c.dx) / len, 2.0) << p;
      const double along = std::fabs(ox * c.dx + oy * c.dy) / len;
      EXPECT_GT(along, std::fabs(c.x) * len - 2) << p;
      EXPECT_LT(along, 2 * std::fabs(c.x) * len + 2) << p;
      (ox < 0 ? left : right)++;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
  }
  TrailFixture f;
  DrawSpiralShell(f.w, f.rec, 0);
  EXPECT_EQ(f.lit(), (std::set<Point>{{640, 360}}));
}

// Column 0 and row 0: on a drawing argument one pixel wide the origins
// truncate to column 0. The star accepts it (and row 0 when H = 170); the
// burst's test starts at 1 and sets nothing.
TEST(PixelTrails, ColumnZeroAcceptedByTheStarOnly) {
  TrailFixture f;
  RecordingGraphics narrow(1, 170);
  DrawPixelStar(f.w, narrow, 0);
  EXPECT_EQ(f.lit(), (std::set<Point>{{0, 0}}));
  TrailFixture g;
  RecordingGraphics tiny(1, 2);
  DrawPixelStarBurst(g.w, tiny, 0);
  EXPECT_TRUE(g.lit().empty());
}

// The spiral pairs test the Double point before truncating it: on a
// drawing argument 2 wide, x = 0.5 puts every first point at 0 < X < 1,
// which passes and lands in column 0.
TEST(PixelTrails, SpiralPairPointBetweenZeroAndOneLandsInColumnZero) {
  TrailFixture f;
  RecordingGraphics narrow(2, 720);
  DrawSpiralShell(f.w, narrow, 0.5);
  EXPECT_EQ(f.lit(), (std::set<Point>{{0, 359}, {1, 360}}));
}
