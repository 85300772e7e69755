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

// Candles at x = 10: base (640, 35), angles whole turns: a flame one or two
// columns wide (Tan's residue of either sign) from row 47 (7 Log 2pi below
// the base) to row 93.
TEST(PixelLines, CandleFlame) {
  LineFixture f;
  DrawCandles(f.w, f.rec, 10);
  const auto lit = f.lit();
  EXPECT_EQ(lit.size(), 66u);
  std::set<int64_t> columns;
  int64_t top = 1000, bottom = -1;
  for (Point p : lit) {
    columns.insert(p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  EXPECT_EQ(columns, (std::set<int64_t>{639, 640}));
  EXPECT_EQ(top, 47);
  EXPECT_EQ(bottom, 93);
}

// Party at x = 10: angle step 10 degrees; the first steps hang above the
// base row 35 (Log of angles below 1 is negative).
TEST(PixelLines, PartyFirstPixels) {
  LineFixture f;
  DrawParty(f.w, f.rec, 10);
  const auto lit = f.lit();
  EXPECT_TRUE(lit.count({641, 22}));
  EXPECT_TRUE(lit.count({642, 27}));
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
  EXPECT_EQ(corners(f.rec, DrawOp::FillOval), (std::vector<Point>{{x0, y0}, {x1, y1}}));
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
