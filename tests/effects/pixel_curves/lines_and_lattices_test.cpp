// Pixel lines, God's Ratio lattices and the Archimedes spiral members:
// worked pixels, the colours of the calls, and the calls whose frame value
// leaves nothing on the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/common/ColourRules.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Random.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {
using Fn = void (*)(EffectState&, Graphics&, double);

struct LineFixture : PixelFixture {
  LineFixture() { w.MasterColor = Color::RGB(200, 150, 100); }
};
}  // namespace

// Candles: the angles are whole turns, so the flame is one or two columns
// wide (Tan's residue of either sign) below the base, from 7 Log 2pi =
// 12.865 to 7 Log(641 2pi) = 58.106 rows down. At x = 10 the base is (640,
// 35); at x = 10.3, where Tan(x pi) = Tan(0.3 pi) = 1.376382 no longer
// vanishes, it is (Int(640 + 14.1767), Int(Log(10.3 pi) 10.3 + 1)) = (654,
// 36).
TEST(PixelLines, CandleFlame) {
  struct Case {
    double x;
    size_t lit;  // 0: not pinned
    std::set<int64_t> columns;
    int64_t top, bottom;
  } cases[] = {{10, 66, {639, 640}, 47, 93}, {10.3, 0, {653, 654}, 48, 94}};
  for (const Case& c : cases) {
    LineFixture f;
    DrawCandles(f.w, f.rec, c.x);
    const auto lit = f.lit();
    std::set<int64_t> columns;
    int64_t top = 1000, bottom = -1;
    for (Point p : lit) {
      columns.insert(p.x);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
    if (c.lit) {
      EXPECT_EQ(lit.size(), c.lit) << c.x;
    }
    EXPECT_EQ(columns, c.columns) << c.x;
    EXPECT_EQ(top, c.top) << c.x;
    EXPECT_EQ(bottom, c.bottom) << c.x;
  }
}

// Party at x = 10: angle step 10 degrees; the first steps hang above the
// base row 35 (Log of angles below 1 is negative). At x = 10.3 the base is
// (654, 36) (Tan(0.3 pi) 10.3 = 14.18 to the right) and the step 0.179769:
// k = 1 gives (654 + 7 Tan 0.179769, 36 + 7 Log 0.179769) = (655.27, 23.99),
// k = 2 gives (656.63, 28.84).
TEST(PixelLines, PartyFirstPixels) {
  LineFixture f;
  DrawParty(f.w, f.rec, 10);
  const auto lit = f.lit();
  EXPECT_TRUE(lit.count({641, 22}));
  EXPECT_TRUE(lit.count({642, 27}));
  LineFixture g;
  DrawParty(g.w, g.rec, 10.3);
  EXPECT_TRUE(g.lit().count({655, 23}));
  EXPECT_TRUE(g.lit().count({656, 28}));
}

// Stitches: the column is shifted by Log(x) and truncated toward zero, so
// at x = 0.5 columns c = 0 and 1 both land in column 0; at x = 50 a
// sine-cubed wave about row 360 from column 3.
TEST(PixelLines, StitchesColumns) {
  struct Case {
    double x;
    std::vector<Point> points;
  } cases[] = {{0.5, {{0, 360}, {1, 360}, {2, 360}}}, {50, {{3, 360}, {4, 389}, {5, 397}, {6, 360}}}};
  for (const Case& c : cases) {
    LineFixture f;
    DrawStitches(f.w, f.rec, c.x);
    const auto lit = f.lit();
    for (Point p : c.points) EXPECT_TRUE(lit.count(p)) << c.x << " " << p;
  }
}

// Water Dam: six random pixels on rows 0 to 5 (a column of 1280 falls just
// outside), then the wave from row 10; for x <= 0 only the six remain. The
// colour comes from the process-wide generator's one draw: 2 gives the fixed
// blue, anything else the level colour, (0, 30, 240) at level 75.
TEST(PixelLines, WaterDamTopPixelsAndColour) {
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    LineFixture f;
    seedAllRandomSources(seed);
    Random system = SystemRandom();
    const Color colour =
        system.InRange(0, 10) == 2 ? Color::RGB(30, 144, 255) : Color::RGB(0, 30, 240);
    Random twin = f.w.Randy;
    std::map<Point, uint32_t> want;
    for (int64_t row = 0; row <= 5; ++row) {
      const int64_t col = twin.InRange(1, 1280);
      if (col < 1280) want[{col, row}] = rawOf(colour);
    }
    DrawWaterDam(f.w, f.rec, -1);
    EXPECT_EQ(f.written(), want) << seed;
  }
  LineFixture f;
  DrawWaterDam(f.w, f.rec, 50);
  const auto lit = f.lit();
  EXPECT_TRUE(lit.count({5, 45}));  // c = 12
  EXPECT_TRUE(lit.count({6, 32}));  // c = 13
}

// x <= 0: the base row and every wave column are not finite; nothing of the
// lines shows, but the colour draws are still made.
TEST(PixelLines, NonPositiveFrameValuesDrawNothing) {
  for (Fn fn : {DrawCandles, DrawParty, DrawStitches}) {
    for (double x : {0.0, -3.0}) {
      LineFixture f;
      const Random before = f.w.Randy;
      fn(f.w, f.rec, x);
      EXPECT_TRUE(f.written().empty()) << x;
      if (fn != DrawStitches) {
        EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, -255, 255)));
      }
    }
  }
}

// God's Ratio at x = 100: the innermost pair (i = j = 1) and the outermost
// of Ratio 3 (1024, 512); x = 0 puts every mirrored pixel on the centre and
// Ratio 4's fifth pixel on row 720, outside.
TEST(GodsRatio, WorkedLattices) {
  {
    LineFixture f;
    DrawGodsRatio3(f.w, f.rec, 100);
    const auto lit = f.lit();
    for (Point p : std::vector<Point>{{638, 358}, {641, 361}, {641, 358}, {638, 361}, {901, 620}, {378, 99}})
      EXPECT_TRUE(lit.count(p)) << p;
  }
  for (Fn fn : {DrawGodsRatio3, DrawGodsRatio4}) {
    LineFixture f;
    fn(f.w, f.rec, 0);
    EXPECT_EQ(f.lit(), (std::set<Point>{{640, 360}}));
  }
}

// A negative x sets the same mirrored pixels as |x|; only Ratio 4's fifth
// pixel moves, onto the picture at (1277, 718) for x = -100. At x <= -90
// the lattice is white, opaque.
TEST(GodsRatio, NegativeFrameValues) {
  LineFixture a, b;
  DrawGodsRatio3(a.w, a.rec, 100);
  DrawGodsRatio3(b.w, b.rec, -100);
  EXPECT_EQ(a.lit(), b.lit());
  for (const auto& [p, v] : b.written()) EXPECT_EQ(v, rawOf(Color::RGB(255, 255, 255))) << p;

  LineFixture c, d;
  DrawGodsRatio4(c.w, c.rec, 100);
  DrawGodsRatio4(d.w, d.rec, -100);
  EXPECT_TRUE(d.lit().count({1277, 718}));
  EXPECT_FALSE(c.lit().count({1277, 718}));
  EXPECT_TRUE(c.lit().count({763, 358}));
}

// The bluest colour at x >= 300: (5, 5, 254).
TEST(GodsRatio, LevelColour) {
  LineFixture f;
  DrawGodsRatio4(f.w, f.rec, 400);
  for (const auto& [p, v] : f.written()) EXPECT_EQ(v, rawOf(Color::RGB(5, 5, 254))) << p;
}

// x = 0: one step, h = 0, r = 5. Crosshairs and Crosshairs 3 (m = 1),
// Crosshairs 2 and X Wings 2 (e = 2) as worked; all in one colour.
TEST(ArchimedesMembers, OneStepAtZero) {
  struct Case {
    const char* name;
    Fn fn;
    std::set<Point> points;
  } cases[] = {{"Crosshairs", DrawCrosshairs, {{645, 364}, {644, 365}, {635, 355}}},
               {"Crosshairs 3", DrawCrosshairs3, {{645, 364}, {644, 365}, {635, 355}}},
               {"Crosshairs 2", DrawCrosshairs2, {{645, 365}, {635, 355}}},
               {"X Wings 2", DrawXWingsX, {{642, 362}, {637, 357}}}};
  for (const Case& c : cases) {
    LineFixture f;
    EffectState twin;
    twin.Randy = f.w.Randy;
    const uint32_t cmy = rawOf(randomCMY(twin));
    f.w.angle1 = 3;
    c.fn(f.w, f.rec, 0);
    const auto written = f.written();
    std::set<Point> lit;
    for (const auto& [p, v] : written) {
      lit.insert(p);
      // X Wings 2 at a = 4: (52, -11, 88) before clamping.
      EXPECT_EQ(v, c.fn == DrawXWingsX ? rawOf(Color::RGB(52, 0, 88, 230)) : cmy) << c.name;
    }
    EXPECT_EQ(lit, c.points) << c.name;
  }
}

// x = 100: 101 steps with m = 101, so every Crosshairs point stays within
// about 101 pixels of the centre on each axis.
TEST(ArchimedesMembers, CrosshairsStayNearTheCentre) {
  for (Fn fn : {DrawCrosshairs, DrawCrosshairs2, DrawCrosshairs3}) {
    LineFixture f;
    fn(f.w, f.rec, 100);
    const auto lit = f.lit();
    EXPECT_GT(lit.size(), 50u);
    for (Point p : lit) {
      EXPECT_LE(std::llabs(p.x - 640), 102) << p;
      EXPECT_LE(std::llabs(p.y - 360), 102) << p;
    }
  }
}

// Shower with x < 0: no step, but angle1 moves and both discs are drawn,
// white at transparency 251 then 254, the row drawn from 520 down to 360.
TEST(ArchimedesMembers, ShowerDiscs) {
  LineFixture f;
  Random twin = f.w.Randy;
  const int64_t x0 = twin.InRange(-800, 1280), y0 = twin.InRange(520, 360);
  const int64_t x1 = twin.InRange(-800, 1280), y1 = twin.InRange(520, 360);
  f.w.angle1 = 1;
  DrawShower(f.w, f.rec, -4);
  EXPECT_EQ(f.w.angle1, 2);
  ASSERT_EQ(f.rec.ops.size(), 2u);
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval), (std::vector<Corner>{{double(x0), double(y0)}, {double(x1), double(y1)}}));
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(255, 255, 255, 251));
  EXPECT_EQ(f.rec.ops[1].color, Color::RGB(255, 255, 255, 254));
  EXPECT_EQ(f.rec.ops[0].a[2], 400);
  EXPECT_EQ(f.w.Randy.nextBits(), twin.nextBits());
}

// Blender1: x = 0 returns at once; otherwise the peak colour rule and
// LastPeek = 2x, pixels only inside the picture.
TEST(ArchimedesMembers, Blender1PeakColour) {
  LineFixture f;
  f.w.LastPeek = 0;
  const Color before = f.w.LastColor;
  DrawBlender1(f.w, f.rec, 0);
  EXPECT_EQ(f.w.LastPeek, 0);
  EXPECT_EQ(f.w.LastColor, before);
  EXPECT_TRUE(f.written().empty());
  DrawBlender1(f.w, f.rec, 20);
  EXPECT_EQ(f.w.LastPeek, 40);
  for (const auto& [p, v] : f.written()) EXPECT_EQ(v, rawOf(f.w.LastColor));
  EXPECT_FALSE(f.written().empty());
}

// 0.382 <= x < 1.382 gives the Crosshairs m = 2 and X Wings 2 e = 2, with
// offsets x * m and x * e (no further + x): one step at h = 1, r = 6.0009.
TEST(ArchimedesMembers, DivisorsAtHalf) {
  struct Case {
    const char* name;
    Fn fn;
    std::set<Point> points;
  } cases[] = {{"Crosshairs", DrawCrosshairs, {{637, 359}, {639, 357}, {642, 360}, {640, 362}}},
               {"Crosshairs 3", DrawCrosshairs3, {{641, 359}, {639, 361}, {638, 360}, {640, 358}}},
               {"X Wings 2", DrawXWingsX, {{643, 356}, {636, 363}}}};
  for (const Case& c : cases) {
    LineFixture f;
    c.fn(f.w, f.rec, 0.5);
    EXPECT_EQ(f.lit(), c.points) << c.name;
  }
}

// Shower at x = 0.5 (e = 2, h = 1.5): the three streams' pixels on row 48,
// 300 columns apart, the middle one in the first stream colour and the
// outer two in the second. a = 6 leaves the first colour unclamped
// (52, 41, 183); a = 1 the second (0, 5, 239).
TEST(ArchimedesMembers, ShowerStreams) {
  struct Case {
    int64_t angle1;
    Color first, second;
  } cases[] = {{5, Color::RGB(52, 41, 183, 230), Color::RGB(0, 0, 0, 230)},
               {0, Color::RGB(29, 215, 255, 230), Color::RGB(0, 5, 239, 230)}};
  for (const Case& c : cases) {
    LineFixture f;
    f.w.angle1 = c.angle1;
    DrawShower(f.w, f.rec, 0.5);
    const auto written = f.written();
    ASSERT_TRUE(written.count({637, 48}) && written.count({337, 48}) && written.count({937, 48}));
    EXPECT_EQ(written.at({637, 48}), rawOf(c.first)) << c.angle1;
    EXPECT_EQ(written.at({337, 48}), rawOf(c.second)) << c.angle1;
    EXPECT_EQ(written.at({937, 48}), rawOf(c.second)) << c.angle1;
  }
}

// Candles and Party at x = 10 (base (640, 35)): one jitter colour for the
// whole call, compared with a twin of the generator; the seed is the first
// that leaves every channel of grey 128 inside 0..255. Candles hangs its 66
// pixels in columns 639 and 640; Party's angle step of 10 degrees scatters
// 318 pixels: steps 20, 40, 60, 100, 200, 300 and 640 as worked.
TEST(PixelLines, CandlesAndPartyColourAndPixels) {
  struct Case {
    const char* name;
    Fn fn;
    size_t lit;
    std::vector<Point> points;
  } cases[] = {
      {"Candles", DrawCandles, 66, {{639, 64}, {640, 69}, {639, 71}, {639, 75}, {639, 80}, {639, 82}, {639, 88}}},
      {"Party", DrawParty, 318, {{620, 39}, {644, 44}, {631, 46}, {635, 50}, {620, 55}, {659, 57}, {635, 63}}},
  };
  for (const Case& c : cases) {
    LineFixture f;
    f.w.MasterColor = Color::RGB(128, 128, 128);
    std::vector<int64_t> d;
    for (uint64_t seed = 1;; ++seed) {
      f.w.Randy.Seed(seed);
      d = twinDraws(f.w.Randy, {{3, -255, 255}});
      if (d[0] >= -128 && d[0] <= 127 && d[1] >= -128 && d[1] <= 127 && d[2] >= -128 && d[2] <= 127) break;
    }
    const uint32_t colour = rawOf(Color::RGB(128 + d[0], 128 + d[1], 128 + d[2]));
    c.fn(f.w, f.rec, 10);
    const auto written = f.written();
    EXPECT_EQ(written.size(), c.lit) << c.name;
    for (const auto& [p, v] : written) EXPECT_EQ(v, colour) << c.name << " " << p;
    for (const Point& p : c.points) EXPECT_TRUE(written.count(p)) << c.name << " " << p;
  }
}

// The lattice colour's level x / 3 + Round(Rnd * 30), with Rnd seeded: at
// x = 60, Rnd 0.1604 (seed 4) gives level 25, 0.9476 (seed 15) level 48,
// 0.0412 (seed 16) level 21, 0.7468 (seed 1) level 42; at x = -60 seed 15
// gives level 8 and seed 4 level 0 (white). No -15 here, unlike the usual
// jitter level.
TEST(GodsRatio, LevelColourFromASeededRnd) {
  struct Case {
    uint64_t seed;
    double x;
    Color colour;
  } cases[] = {{4, 60, Color::RGB(192, 192, 254)},  {15, 60, Color::RGB(135, 135, 254)},
               {16, 60, Color::RGB(202, 202, 254)}, {1, 60, Color::RGB(150, 150, 254)},
               {15, -60, Color::RGB(235, 235, 254)}, {4, -60, Color::RGB(255, 255, 255)}};
  for (Fn fn : {DrawGodsRatio3, DrawGodsRatio4})
    for (const Case& c : cases) {
      LineFixture f;
      seedAllRandomSources(c.seed);
      fn(f.w, f.rec, c.x);
      const auto written = f.written();
      ASSERT_FALSE(written.empty());
      for (const auto& [p, v] : written) ASSERT_EQ(v, rawOf(c.colour)) << c.seed << " x=" << c.x << " " << p;
    }
}

// x = 60, away from the centre: Ratio 3's pairs (8, 16), (32, 32) and
// (64, 4), all four mirrored pixels in order; Ratio 4's pairs (51, 101),
// (101, 51) and (251, 1) with the fifth pixel from the lower right corner
// ((251, 1) puts it on row 720, outside). 400 and 278 distinct pixels of the
// 440 and 1950 plots land inside the picture.
TEST(GodsRatio, WorkedPairsAwayFromTheCentre) {
  struct Case {
    const char* name;
    Fn fn;
    size_t lit;
    std::vector<Point> points;
  } cases[] = {
      {"Ratio 3", DrawGodsRatio3, 400,
       {{659, 336}, {620, 383}, {620, 336}, {659, 383}, {719, 439}, {560, 280}, {560, 439}, {719, 280},
        {775, 366}, {504, 353}, {504, 366}, {775, 353}}},
      {"Ratio 4", DrawGodsRatio4, 278,
       {{763, 508}, {1228, 571}, {516, 211}, {516, 508}, {763, 211}, {788, 483}, {1060, 596}, {491, 236},
        {491, 483}, {788, 236}, {795, 359}, {484, 360}, {484, 359}, {795, 360}}},
  };
  for (const Case& c : cases) {
    LineFixture f;
    c.fn(f.w, f.rec, 60);
    const auto lit = f.lit();
    EXPECT_EQ(lit.size(), c.lit) << c.name;
    for (const Point& p : c.points) EXPECT_TRUE(lit.count(p)) << c.name << " " << p;
  }
}

// X Wings 2 at x = 50 (e = 2, offset 100, 51 steps): steps 17, 25 and 38 of
// the four-fold set, 142 distinct pixels of 204 plots in the picture. The
// counter colours of a = 23 and a = 42 keep every channel inside 0..255.
TEST(ArchimedesMembers, XWings2MidSweepAndUnclampedColour) {
  struct Case {
    int64_t angle1;
    Color colour;
  } cases[] = {{22, Color::RGB(29, 19, 119, 230)}, {41, Color::RGB(11, 53, 153, 230)}};
  const std::vector<Point> points = {{700, 298}, {578, 420}, {579, 421}, {701, 299}, {704, 294},
                                     {574, 424}, {575, 425}, {705, 295}, {711, 431}, {568, 288}};
  for (const Case& c : cases) {
    LineFixture f;
    f.w.angle1 = c.angle1;
    DrawXWingsX(f.w, f.rec, 50);
    EXPECT_EQ(f.w.angle1, c.angle1 + 1);
    const auto written = f.written();
    EXPECT_EQ(written.size(), 142u);
    for (const auto& [p, v] : written) EXPECT_EQ(v, rawOf(c.colour)) << c.angle1 << " " << p;
    for (const Point& p : points) EXPECT_TRUE(written.count(p)) << p;
  }
}

// Stitches at x = 50 across the width: columns 100, 333, 500 and 777 shifted
// by Int(Log 50 + c), rows 360 + 50 Sin(c)^3; 1277 distinct pixels, all in
// HSV(0.5, 0.5, 0.5).
TEST(PixelLines, StitchesAcrossTheWidth) {
  LineFixture f;
  DrawStitches(f.w, f.rec, 50);
  const auto written = f.written();
  EXPECT_EQ(written.size(), 1277u);
  for (Point p : std::vector<Point>{{103, 353}, {336, 359}, {503, 354}, {780, 328}}) {
    ASSERT_TRUE(written.count(p)) << p;
    EXPECT_EQ(written.at(p), rawOf(HSV(0.5, 0.5, 0.5, 0))) << p;
  }
}

// The Crosshairs at x = 20 (m = 21, offset 420, 21 steps): steps 7 and 13,
// four points each, and the distinct pixels of the 84 plots.
TEST(ArchimedesMembers, CrosshairsMidSweep) {
  struct Case {
    const char* name;
    Fn fn;
    size_t lit;
    std::vector<Point> points;
  } cases[] = {
      {"Crosshairs", DrawCrosshairs, 68,
       {{659, 377}, {657, 379}, {620, 342}, {622, 340}, {660, 342}, {622, 380}, {619, 377}, {657, 339}}},
      {"Crosshairs 2", DrawCrosshairs2, 56, {{660, 380}, {619, 339}, {660, 339}, {619, 380}}},
      {"Crosshairs 3", DrawCrosshairs3, 62,
       {{651, 377}, {657, 371}, {628, 342}, {622, 348}, {651, 342}, {622, 371}, {628, 377}, {657, 348}}},
  };
  for (const Case& c : cases) {
    LineFixture f;
    c.fn(f.w, f.rec, 20);
    const auto lit = f.lit();
    EXPECT_EQ(lit.size(), c.lit) << c.name;
    for (Point p : c.points) EXPECT_TRUE(lit.count(p)) << c.name << " " << p;
  }
}

// Shower at x = 20 (e = 2, offset 60, 21 steps): steps 5, 9 and 14 put the
// three streams' pixels 300 columns apart on rows 26, 28 and 32; 63
// distinct pixels (the discs go to the drawing argument alone).
TEST(ArchimedesMembers, ShowerMidSweep) {
  LineFixture f;
  RecordingGraphics g;
  f.w.angle1 = 5;  // a = 6: the first colour (52, 41, 183), the second (0, 0, 0)
  DrawShower(f.w, g, 20);
  const auto written = f.written();
  EXPECT_EQ(written.size(), 63u);
  for (Point p : std::vector<Point>{{668, 26}, {608, 28}, {637, 32}}) {
    ASSERT_TRUE(written.count(p)) << p;
    EXPECT_EQ(written.at(p), rawOf(Color::RGB(52, 41, 183, 230))) << p;
  }
  for (Point p : std::vector<Point>{{368, 26}, {968, 26}, {308, 28}, {908, 28}, {337, 32}, {937, 32}}) {
    ASSERT_TRUE(written.count(p)) << p;
    EXPECT_EQ(written.at(p), rawOf(Color::RGB(0, 0, 0, 230))) << p;
  }
  EXPECT_EQ(g.ops.size(), 2u);
}
