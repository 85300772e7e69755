// Parametric sprays: worked points of the sweeps (with the single-precision
// step values), Broadcast's first step at the centre and its 0 / 0 step,
// Spider Spiral's discs, and the pass counters written after every sweep.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/common/ColourRules.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {
using Fn = void (*)(EffectState&, Graphics&, double);
}

// Swirl at x = 1: N = 1600, C = 1. Steps 1, 9, 17 land as worked; at step
// 1065 the single-precision s puts the pixel in column 617, where a Double
// s would give 618.
TEST(ParametricSprays, SwirlPointsWithSinglePrecisionSteps) {
  PixelFixture f;
  DrawSwirl(f.w, f.rec, 1);
  const auto lit = f.lit();
  for (Point p : std::vector<Point>{{881, 148}, {235, 256}, {518, 598}, {617, 360}}) EXPECT_TRUE(lit.count(p)) << p;
  EXPECT_FALSE(lit.count({618, 360}));
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_LE(lit.size(), 200u);  // 200 steps of 8
}

// Mist Fountain uses half sizes (N = 800 at x = 1) and h without x; its
// first step lands at (881, 356).
TEST(ParametricSprays, MistFountainFirstPoint) {
  PixelFixture f;
  DrawMistFountain(f.w, f.rec, 1);
  EXPECT_TRUE(f.lit().count({881, 356}));
  EXPECT_EQ(f.w.band, 3);
}

// Broadcast: step k = 0 puts all four pixels at the centre, in the colour
// drawn for that step; the step k = 150 sets four mirrored pixels in the
// next colour. With N = 0 the one step is 0 / 0: nothing shows, and the
// step's colour is still drawn.
TEST(ParametricSprays, BroadcastSteps) {
  PixelFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  const uint32_t first = rawOf(randomRGB(twin, 1, 255, 235));
  const uint32_t second = rawOf(randomRGB(twin, 1, 255, 235));
  DrawBroadcast(f.w, f.rec, 1);  // N = 800: steps 0, 150, ... 750
  const auto written = f.written();
  EXPECT_EQ(written.at({640, 360}), first);
  for (Point p : std::vector<Point>{{520, 378}, {672, 292}, {607, 427}, {760, 341}}) {
    ASSERT_TRUE(written.count(p)) << p;
    EXPECT_EQ(written.at(p), second) << p;
  }
  EXPECT_EQ(f.w.band, 3);

  PixelFixture g;
  const Random before = g.w.Randy;
  DrawBroadcast(g.w, g.rec, 0.001);
  EXPECT_TRUE(g.written().empty());
  EXPECT_TRUE(tookExactly(before, g.w.Randy, draws(3, 1, 255)));
}

// Spider Spiral at x = 1: N = 515, 65 discs of 10 by 10 in one colour set on
// the context; the first two at (646, 354) and (561, 339).
TEST(ParametricSprays, SpiderSpiralDiscs) {
  PixelFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  const Color colour = randomRGB(twin, 1, 255, 230);
  DrawSpiderSprial(f.w, f.rec, 1);
  ASSERT_EQ(f.rec.ops.size(), 65u);
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval)[0], (Corner{646, 354}));
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval)[1], (Corner{561, 339}));
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_EQ(op.a[2], 10);
    EXPECT_EQ(op.color, colour);
  }
  EXPECT_EQ(f.w.channel, 32);
}

// No step for x <= 0 (Broadcast's N = 0 aside), and the pass counter is
// written all the same; the sweeps' colours follow their rules.
TEST(ParametricSprays, NonPositiveFrameValuesPlotNothing) {
  for (Fn fn : {DrawHero, DrawTornadoTop, DrawWaterSpout, DrawFireSpout, DrawSwirl, DrawMistFountain, DrawBroadcast,
                DrawSpiderSprial}) {
    for (double x : {0.0, -7.0}) {
      PixelFixture f;
      fn(f.w, f.rec, x);
      EXPECT_TRUE(f.written().empty()) << x;
      EXPECT_TRUE(f.rec.ops.empty()) << x;
      EXPECT_TRUE(f.w.band == 3 || f.w.channel == 32);
    }
  }
}

// The level colours at a level of 100: Fire Spout's (550, 300, 0) clamps to
// yellow, Tornado Top's grey 255 - 300 to black at transparency 200.
TEST(ParametricSprays, LevelColoursAtTheTop) {
  PixelFixture f;
  DrawFireSpout(f.w, f.rec, 500);  // level 100
  const auto written = f.written();
  ASSERT_FALSE(written.empty());
  for (const auto& [p, v] : written) EXPECT_EQ(v, rawOf(Color::RGB(255, 255, 0))) << p;

  PixelFixture g;
  DrawTornadoTop(g.w, g.rec, 500);
  for (const auto& [p, v] : g.written()) EXPECT_EQ(v, rawOf(Color::RGB(0, 0, 0, 200))) << p;
}

// The spouts at x = 1 (N = 1600, C = 1) rise from the bottom row: Fire
// Spout's Sqrt(h) keeps its steps near the middle column, Water Spout's
// Log(h) throws them wide (step 41 lands at column 1111).
TEST(ParametricSprays, SpoutsRiseFromTheBottomRow) {
  PixelFixture f;
  DrawFireSpout(f.w, f.rec, 1);
  const auto fire = f.lit();
  for (Point p : std::vector<Point>{{641, 719}, {631, 719}, {637, 719}}) EXPECT_TRUE(fire.count(p)) << p;
  PixelFixture g;
  DrawWaterSpout(g.w, g.rec, 1);
  EXPECT_TRUE(g.lit().count({1111, 719}));
  EXPECT_EQ(g.w.band, 3);
}

// Hero and Tornado Top at x = 50 (N = 80000): Hero's rows stay on 359 while
// Sin(h) is tiny (step 25 at column 1009); Tornado Top's step 33 lands at
// (689, 108), step 193 at (1238, 605).
TEST(ParametricSprays, HeroAndTornadoTopPoints) {
  PixelFixture f;
  DrawHero(f.w, f.rec, 50);
  EXPECT_TRUE(f.lit().count({1009, 359}));
  PixelFixture g;
  DrawTornadoTop(g.w, g.rec, 50);
  const auto lit = g.lit();
  EXPECT_TRUE(lit.count({689, 108}));
  EXPECT_TRUE(lit.count({1238, 605}));
}

// Fire Spout and Tornado Top at x = 20 (N = 32000, 4000 steps, C = 2.5),
// with Rnd seeded so that the jitter level x + Round(Rnd * 30 - 15) is 10
// (seed 4), 33 (seed 15) or 27 (seed 1): colours with no channel clamped.
// Mid-sweep steps 12001 to 31993 as worked (single-precision h and s), and
// the distinct pixels the call leaves in the picture: their number and the
// sums of their columns and of their rows, which a pixel moved anywhere in
// the sweep changes.
TEST(ParametricSprays, SpoutAndTornadoAtUnclampedLevels) {
  struct Case {
    const char* name;
    Fn fn;
    uint64_t seed;
    Color colour;
  } cases[] = {{"Fire Spout", DrawFireSpout, 4, Color::RGB(55, 30, 0)},
               {"Fire Spout", DrawFireSpout, 15, Color::RGB(181, 99, 0)},
               {"Fire Spout", DrawFireSpout, 1, Color::RGB(148, 81, 0)},
               {"Tornado Top", DrawTornadoTop, 4, Color::RGB(225, 225, 225, 200)},
               {"Tornado Top", DrawTornadoTop, 15, Color::RGB(156, 156, 156, 200)},
               {"Tornado Top", DrawTornadoTop, 1, Color::RGB(174, 174, 174, 200)}};
  for (const Case& c : cases) {
    PixelFixture f;
    seedAllRandomSources(c.seed);
    c.fn(f.w, f.rec, 20);
    EXPECT_EQ(f.w.band, 3);
    const auto written = f.written();
    const bool fire = c.fn == DrawFireSpout;
    EXPECT_EQ(written.size(), fire ? 1648u : 3235u) << c.name;
    int64_t columns = 0, rows = 0;
    for (const auto& [p, v] : written) {
      columns += p.x;
      rows += p.y;
    }
    EXPECT_EQ(columns, fire ? 1054343 : 2065058) << c.name;
    EXPECT_EQ(rows, fire ? 947625 : 1163449) << c.name;
    for (const auto& [p, v] : written) ASSERT_EQ(v, rawOf(c.colour)) << c.name << " " << c.seed << " " << p;
    const std::vector<Point> points =
        fire ? std::vector<Point>{{660, 701}, {542, 576}, {667, 685}, {637, 718}, {865, 427}}
             : std::vector<Point>{{409, 563}, {152, 346}, {811, 414}, {644, 333}, {678, 347}, {470, 360},
                                  {787, 273}};
    for (const Point& p : points) EXPECT_TRUE(written.count(p)) << c.name << " " << p;
  }
}

// The other sprays at x = 20 (N = 32000, or 16000 on the half sizes), Rnd
// seeded for a level of 10 (seed 4): the blue-white colour (223, 223, 254);
// Hero's random colour from a twin of the generator. Mid-sweep points as
// worked with single-precision h and s, and the distinct pixels in the
// picture (Water Main's random top columns make its count vary).
TEST(ParametricSprays, OtherSpraysMidSweepAndColours) {
  struct Case {
    const char* name;
    Fn fn;
    size_t lit;  // 0: not pinned
    std::vector<Point> points;
  } cases[] = {
      {"Hero", DrawHero, 3277, {{560, 264}, {617, 291}, {654, 377}, {786, 423}}},
      {"Water Spout", DrawWaterSpout, 1544, {{639, 576}, {649, 685}, {750, 427}}},
      {"Water Main", DrawWaterMain, 0, {{694, 87}, {604, 174}, {632, 263}, {670, 351}, {638, 529}, {639, 709}}},
      {"Swirl", DrawSwirl, 3923, {{408, 263}, {557, 414}, {616, 347}, {533, 270}, {846, 346}, {637, 333}}},
      {"Mist Fountain", DrawMistFountain, 1768, {{537, 354}, {608, 357}, {766, 337}}},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    const std::vector<int64_t> rgb = twinDraws(f.w.Randy, {{3, 1, 255}});
    seedAllRandomSources(4);
    c.fn(f.w, f.rec, 20);
    const auto written = f.written();
    if (c.lit) {
      EXPECT_EQ(written.size(), c.lit) << c.name;
    }
    const Color colour =
        c.fn == DrawHero ? Color::RGB(rgb[0], rgb[1], rgb[2], 245) : Color::RGB(223, 223, 254);
    for (const Point& p : c.points) {
      ASSERT_TRUE(written.count(p)) << c.name << " " << p;
      EXPECT_EQ(written.at(p), rawOf(colour)) << c.name << " " << p;
    }
    EXPECT_TRUE(c.fn == DrawSwirl ? f.w.channel == 32 : f.w.band == 3) << c.name;
  }
}

// Water Main's top columns alone, at x = -30 (N < 0, so no sweep): for k =
// 1, 3, ..., 1279 a row from InRange(-30, Int(1 + Log(k)^2 Tan(k) x 5)),
// then r from InRange(1, 10), and the pixel (r + W - k, row); the bounds
// run 1 (k = 1, Log 1 = 0), 26 (k = 3: 1 + 1.206949 * -0.142547 * -150 =
// 26.81), 1314 (k = 5: 1 + 2.590290 * -3.380515 * -150). The rows come
// from a twin of the generator making the same draws.
TEST(ParametricSprays, WaterMainTopColumnsAgainstATwin) {
  PixelFixture f;
  const double x = -30;
  Random twin = f.w.Randy;
  std::set<Point> want;
  for (int64_t k = 1; k <= 1280; k += 2) {
    const double kd = double(k);
    const int64_t row = twin.InRange(-30, Int(1 + std::pow(std::log(kd), 2) * std::tan(kd) * x * 5));
    const int64_t column = twin.InRange(1, 10) + 1280 - k;
    if (column < 1280 && row >= 0 && row < 720) want.insert({column, row});
  }
  DrawWaterMain(f.w, f.rec, x);
  EXPECT_GT(want.size(), 50u);
  EXPECT_EQ(f.lit(), want);
  EXPECT_EQ(f.w.Randy.nextBits(), twin.nextBits());
}

// Broadcast at x = 20: N = 16000, steps k = 0, 150, ... 15900 (107), each in
// its own colour; steps 1500, 4500, 7500 and 15900 (the 11th, 31st, 51st and
// 107th) as worked, 425 distinct pixels.
TEST(ParametricSprays, BroadcastMidSweep) {
  PixelFixture f;
  const std::vector<int64_t> d = twinDraws(f.w.Randy, {{3 * 107, 1, 255}});
  DrawBroadcast(f.w, f.rec, 20);
  const auto written = f.written();
  EXPECT_EQ(written.size(), 425u);
  struct Step {
    size_t n;
    std::vector<Point> points;
  } steps[] = {{10, {{580, 353}, {628, 326}, {651, 393}, {700, 366}}},
               {30, {{460, 413}, {734, 258}, {545, 461}, {820, 306}}},
               {50, {{340, 240}, {427, 191}, {852, 528}, {940, 479}}},
               {106, {{4, 387}, {688, 2}, {591, 717}, {1275, 332}}}};
  for (const Step& s : steps)
    for (const Point& p : s.points) {
      ASSERT_TRUE(written.count(p)) << s.n << " " << p;
      EXPECT_EQ(written.at(p), rawOf(Color::RGB(d[3 * s.n], d[3 * s.n + 1], d[3 * s.n + 2], 235))) << s.n << " " << p;
    }
}

// Spider Spiral at x = 20: N = 10300, 1288 discs of 10 by 10; discs of steps
// 801, 4001, 7201 and the last (10297) as worked.
TEST(ParametricSprays, SpiderSpiralLaterDiscs) {
  PixelFixture f;
  DrawSpiderSprial(f.w, f.rec, 20);
  const auto discs = corners(f.rec, DrawOp::FillOval);
  ASSERT_EQ(discs.size(), 1288u);
  EXPECT_EQ(discs[100], (Corner{479, 350}));
  EXPECT_EQ(discs[500], (Corner{713, 584}));
  EXPECT_EQ(discs[900], (Corner{1057, 240}));
  EXPECT_EQ(discs.back(), (Corner{823, 585}));
  EXPECT_EQ(f.rec.ops.back().a[3], 10);
}
