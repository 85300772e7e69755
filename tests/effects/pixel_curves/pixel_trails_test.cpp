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

namespace {

// The colour a jitter of `d` from index 3 * n on gives the master colour.
Color jitterAt(const std::vector<int64_t>& d, size_t n, Color master) {
  return Color::RGB(double(master.Red()) + double(d[3 * n]), double(master.Green()) + double(d[3 * n + 1]),
                    double(master.Blue()) + double(d[3 * n + 2]));
}

bool unclamped(const std::vector<int64_t>& d, size_t n, Color master) {
  const int64_t base[3] = {master.Red(), master.Green(), master.Blue()};
  for (int k = 0; k < 3; ++k)
    if (base[k] + d[3 * n + k] < 0 || base[k] + d[3 * n + k] > 255) return false;
  return true;
}

}  // namespace

// Starburst at x = 100, the whole call in order: 24 points of the first ray
// (the sum grows by 1 per step), then the second ray (c = 31) from sum 55 at
// angle 3100 out to (305, 2); every later ray starts off the picture. 39
// points pass, each with its own jitter colour (three draws from -200 to
// 200); (647, 372) is set by plots 13 and 14, so 38 pixels show. Grey 128
// leaves many colours with every channel inside 0..255.
TEST(PixelTrails, StarburstWholeCallAgainstTwinDraws) {
  TrailFixture f;
  f.w.MasterColor = Color::RGB(128, 128, 128);
  const Random before = f.w.Randy;
  const std::vector<int64_t> d = twinDraws(f.w.Randy, {{3 * 39, -200, 200}});
  DrawPixelStarBurst(f.w, f.rec, 100);
  struct Plot {
    size_t index;
    Point p;
  } plots[] = {{0, {640, 360}},  {1, {641, 361}},  {2, {641, 362}},  {3, {642, 363}},  {4, {642, 364}},
               {5, {643, 365}},  {6, {643, 366}},  {7, {644, 366}},  {8, {644, 367}},  {9, {645, 368}},
               {10, {645, 369}}, {11, {646, 370}}, {12, {646, 371}}, {14, {647, 372}}, {15, {648, 373}},
               {16, {648, 374}}, {17, {649, 375}}, {18, {649, 376}}, {19, {650, 377}}, {20, {650, 378}},
               {21, {651, 378}}, {22, {651, 379}}, {23, {652, 380}}, {24, {602, 319}}, {25, {581, 297}},
               {26, {560, 274}}, {27, {538, 251}}, {28, {517, 229}}, {29, {496, 206}}, {30, {475, 183}},
               {31, {454, 161}}, {32, {433, 138}}, {33, {411, 116}}, {34, {390, 93}},  {35, {369, 70}},
               {36, {348, 48}},  {37, {327, 25}},  {38, {305, 2}}};
  const auto written = f.written();
  EXPECT_EQ(written.size(), std::size(plots));
  int inRange = 0;
  for (const Plot& pl : plots) {
    ASSERT_TRUE(written.count(pl.p)) << pl.p;
    EXPECT_EQ(written.at(pl.p), rawOf(jitterAt(d, pl.index, f.w.MasterColor))) << pl.index << " " << pl.p;
    inRange += unclamped(d, pl.index, f.w.MasterColor);
  }
  EXPECT_GE(inRange, 5);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * 39, -200, 200)));
}

// Rocketing at x = 50: the sum after step t is 0.25 t (t + 1); the pixel is
// (640 - 50 Log s, 360 + 50 Sin s), each in a jitter colour of its own drawn
// after the star's five draws (drawn also for pixels off the picture). The
// steps below are the last to set their pixel; 1151 distinct pixels land in
// the picture. The star goes to the drawing argument alone here.
TEST(PixelTrails, RocketingTrailAtPositiveX) {
  TrailFixture f;
  f.w.MasterColor = Color::RGB(128, 128, 128);
  RecordingGraphics g;
  const Random before = f.w.Randy;
  const std::vector<int64_t> star = twinDraws(before, {{1, 0, 1280}, {1, 0, 720}, {3, 0, 256}});
  Random afterStar = before;
  draws(1, 0, 1280)(afterStar);
  draws(1, 0, 720)(afterStar);
  draws(3, 0, 256)(afterStar);
  const std::vector<int64_t> d = twinDraws(afterStar, {{3 * 1280, -255, 255}});
  DrawRocketing(f.w, g, 50);
  ASSERT_EQ(g.ops.size(), 1u);
  EXPECT_EQ(g.ops[0].a[0], star[0]);
  EXPECT_EQ(g.ops[0].a[1], star[1]);
  EXPECT_EQ(g.ops[0].color, Color::RGB(star[2], star[3], star[4], 220));
  struct Step {
    size_t t;
    Point p;
  } steps[] = {{2, {619, 409}},   {5, {539, 406}},   {10, {474, 394}},  {17, {423, 404}},  {25, {385, 322}},
               {37, {346, 342}},  {40, {339, 409}},  {60, {299, 324}},  {74, {278, 315}},  {90, {258, 323}},
               {111, {237, 318}}, {140, {214, 381}}, {148, {209, 383}}, {185, {187, 396}}, {200, {179, 357}},
               {222, {168, 310}}, {259, {153, 395}}, {296, {140, 332}}, {300, {138, 336}}, {333, {128, 393}},
               {370, {117, 312}}, {407, {108, 401}}, {444, {99, 372}},  {481, {91, 312}},  {500, {87, 383}},
               {518, {84, 326}},  {555, {77, 362}},  {592, {70, 382}},  {629, {64, 384}},  {666, {59, 369}},
               {700, {54, 403}},  {703, {53, 336}},  {777, {43, 350}},  {814, {39, 409}},  {851, {34, 331}},
               {888, {30, 359}},  {925, {26, 372}},  {962, {22, 352}},  {999, {18, 343}},  {1000, {18, 352}},
               {1036, {14, 406}}, {1073, {11, 326}}, {1110, {8, 322}},  {1147, {4, 377}},  {1184, {1, 406}}};
  const auto written = f.written();
  EXPECT_EQ(written.size(), 1151u);
  int inRange = 0;
  for (const Step& s : steps) {
    ASSERT_TRUE(written.count(s.p)) << s.t << " " << s.p;
    EXPECT_EQ(written.at(s.p), rawOf(jitterAt(d, s.t - 1, f.w.MasterColor))) << s.t << " " << s.p;
    inRange += unclamped(d, s.t - 1, f.w.MasterColor);
  }
  EXPECT_GE(inRange, 4);
  EXPECT_TRUE(tookExactly(afterStar, f.w.Randy, draws(3 * 1280, -255, 255)));
}

// Christmas Tree at x = 8: 103 points pass the tree's test, each in its own
// jitter colour (three draws each, against a twin); the star adds its own
// pale yellow points above without any draw. 117 distinct pixels in all.
TEST(PixelTrails, ChristmasTreeAtPositiveX) {
  TrailFixture f;
  f.w.MasterColor = Color::RGB(128, 128, 128);
  const Random before = f.w.Randy;
  const std::vector<int64_t> d = twinDraws(f.w.Randy, {{3 * 103, -255, 255}});
  DrawPixelChristmasTree(f.w, f.rec, 8);
  const auto written = f.written();
  EXPECT_EQ(written.size(), 117u);
  struct Plot {
    size_t index;
    Point p;
  } plots[] = {{4, {639, 286}},  {7, {637, 287}},  {12, {642, 292}}, {20, {658, 303}},
               {33, {593, 332}}, {54, {618, 408}}, {88, {348, 605}}};
  for (const Plot& pl : plots) {
    ASSERT_TRUE(written.count(pl.p)) << pl.p;
    EXPECT_EQ(written.at(pl.p), rawOf(jitterAt(d, pl.index, f.w.MasterColor))) << pl.index << " " << pl.p;
  }
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * 103, -255, 255)));
}

// Comet Spider at x = 4, later steps t = 10, 20, 30, 40: the head at
// (644, 364) below or (644, 356) above, the tail bending left with -Sqrt;
// 46 distinct pixels either way, all in the call's CMY colour.
TEST(PixelTrails, CometSpiderLaterSteps) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    TrailFixture f;
    f.w.Randy.Seed(seed);
    EffectState twin;
    twin.Randy = f.w.Randy;
    const int64_t side = twin.Randy.InRange(0, 1);
    const uint32_t colour = rawOf(randomCMY(twin));
    DrawCometSpider(f.w, f.rec, 4);
    const auto written = f.written();
    EXPECT_EQ(written.size(), 46u) << seed;
    const std::vector<Point> points = side == 0
                                          ? std::vector<Point>{{630, 362}, {568, 363}, {440, 379}, {229, 331}}
                                          : std::vector<Point>{{630, 354}, {568, 355}, {440, 371}, {229, 323}};
    for (Point p : points) {
      ASSERT_TRUE(written.count(p)) << seed << " " << p;
      EXPECT_EQ(written.at(p), colour) << seed << " " << p;
    }
  }
}

// Grace at x = 50 deep in the count: the four pixels of steps t = 3, 9 and
// 15 and 1369 distinct pixels (the star goes to the drawing argument alone).
// a = 1006 leaves red and green unclamped (196, 138), a = 1003 green and blue
// (66, 83).
TEST(PixelTrails, GraceLaterSteps) {
  struct Case {
    int64_t angle1;
    Color colour;
  } cases[] = {{1005, Color::RGB(196, 138, 255, 230)}, {1002, Color::RGB(0, 66, 83, 230)}};
  const std::vector<Point> points = {{605, 405}, {674, 405}, {619, 394}, {660, 325}, {513, 356}, {766, 356},
                                     {689, 486}, {590, 233}, {466, 387}, {813, 387}, {681, 533}, {598, 186}};
  for (const Case& c : cases) {
    TrailFixture f;
    RecordingGraphics g;
    f.w.angle1 = c.angle1;
    DrawGrace(f.w, g, 50);
    const auto written = f.written();
    EXPECT_EQ(written.size(), 1369u);
    for (Point p : points) {
      ASSERT_TRUE(written.count(p)) << p;
      EXPECT_EQ(written.at(p), rawOf(c.colour)) << c.angle1 << " " << p;
    }
  }
}

// The spiral pairs with Rnd seeded (seed 4: 0.1604, 0.0022, 0.2459 for the
// first three steps): r = x + Rnd x at x = 10, the pairs P1, P2 along
// (Cos, Sin) or (Sign, Cos) of a = 0.628; one jitter colour for the call,
// compared with a twin (the seed of Randy the first that keeps grey 128
// inside 0..255).
TEST(PixelTrails, SpiralPairsFirstStepsWithASeededRnd) {
  struct Case {
    const char* name;
    void (*fn)(EffectState&, Graphics&, double);
    std::vector<Point> points;
  } cases[] = {
      {"Spiral", DrawSpiralShell, {{630, 353}, {649, 366}, {631, 354}, {648, 365}, {629, 352}, {650, 367}}},
      {"Wave", DrawRainbowWave, {{628, 350}, {651, 369}, {629, 351}, {650, 368}, {627, 349}, {652, 370}}},
  };
  for (const Case& c : cases) {
    TrailFixture f;
    f.w.MasterColor = Color::RGB(128, 128, 128);
    std::vector<int64_t> d;
    for (uint64_t seed = 1;; ++seed) {
      f.w.Randy.Seed(seed);
      d = twinDraws(f.w.Randy, {{3, -255, 255}});
      if (unclamped(d, 0, f.w.MasterColor)) break;
    }
    seedAllRandomSources(4);
    c.fn(f.w, f.rec, 10);
    const auto written = f.written();
    for (Point p : c.points) {
      ASSERT_TRUE(written.count(p)) << c.name << " " << p;
      EXPECT_EQ(written.at(p), rawOf(jitterAt(d, 0, f.w.MasterColor))) << c.name << " " << p;
    }
  }
}
