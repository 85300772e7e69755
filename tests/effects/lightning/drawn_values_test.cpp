// What the lightning, tile and lattice effects draw, compared with values a
// twin generator and hand-worked numbers give: positions on both axes and in
// mirrored copies, colours where no channel is clamped, how often a colour is
// drawn (per call, per column, per cell), and the branches that only some
// frame values enter.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "effects/lightning/Lattices.h"
#include "effects/lightning/Lightning.h"
#include "tests/effects/lightning/BoltTestKit.h"
#include "tests/support/TestSupport.h"

using namespace boltkit;

namespace {

Color cmy(const std::vector<int64_t>& v, size_t k, double transparency) {
  return Color::CMY(double(v[k]), double(v[k + 1]), double(v[k + 2]), transparency);
}

// Lit pixels of the picture in column 0 or row 0.
int64_t litOnTheTopAndLeftEdges(const EffectState& w) {
  int64_t n = 0;
  auto lit = [&](int64_t x, int64_t y) {
    const Color c = w.surf->Pixel(x, y);
    return c.Red() || c.Green() || c.Blue();
  };
  for (int64_t x = 0; x < 1280; ++x) n += lit(x, 0);
  for (int64_t y = 1; y < 720; ++y) n += lit(0, y);
  return n;
}

}  // namespace

// x = 1: Sin 0.8415. Each cell gives a point above the centre row, twice, and
// its copy below, twice; the copy is mirrored in y only.
TEST(DrawnValues, VirtualShardsBothCopiesFirstRowAndDisplacement) {
  EffectFixture f;
  DrawVirtualShards(f.w, f.rec, 1);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 264u);
  struct Want {
    size_t shard;
    double x, y;
  } want[] = {
      {0, 639, 359},  {1, 639, 359},  {2, 639, 360},  {3, 639, 360},   // column 1, row 1
      {4, 639, 253},  {5, 639, 253},  {6, 639, 466},  {7, 639, 466},   // column 1, row 126
      {24, 533, 359}, {25, 533, 359}, {26, 533, 360}, {27, 533, 360},  // column 126, row 1
  };
  for (const Want& p : want) {
    EXPECT_EQ(s[p.shard].x1, p.x) << p.shard;
    EXPECT_EQ(s[p.shard].y1, p.y) << p.shard;
  }

  // The displacement is Int(x): 20 splits every shard once, 17 leaves dots.
  EffectFixture g;
  DrawVirtualShards(g.w, g.rec, 20.5);
  EXPECT_EQ(lines(g.rec).size(), 2u * 264);
  EffectFixture h;
  DrawVirtualShards(h.w, h.rec, 17.9);
  EXPECT_EQ(lines(h.rec).size(), 264u);
}

// a = 4 (Sin -0.7568, Cos -0.6536): every channel inside 0..255.
TEST(DrawnValues, CounterColoursAwayFromTheClamps) {
  EffectFixture f;
  f.w.angle1 = 3;
  DrawVirtualShards(f.w, f.rec, 0);
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(52, 88, 88, 200));
  EffectFixture g;
  g.w.angle1 = 3;
  DrawVirtualShards2(g.w, g.rec, 0);
  EXPECT_EQ(g.rec.ops[0].color, Color::RGB(88, 62, 88, 200));
  // Boxy Scroll at a = 6 (Cos 0.9602, Sin -0.2794).
  EffectFixture b;
  b.w.angle1 = 5;
  DrawBoxyScroll(b.w, b.rec, 0);
  EXPECT_EQ(b.rec.ops[0].color, Color::RGB(52, 41, 183, 235));
}

// One random CMY colour per cell, the same for both of the cell's shapes.
TEST(DrawnValues, ColourPerCellAndShapeSizes) {
  {
    EffectFixture f;
    const Random before = f.w.Randy;
    DrawChainmail(f.w, f.rec, 37);
    ASSERT_EQ(f.rec.ops.size(), 2u * 198);
    const auto v = twinDraws(before, {{3 * 198, 0, 1}});
    for (size_t k = 0; k < 198; ++k) {
      ASSERT_EQ(f.rec.ops[2 * k].color, cmy(v, 3 * k, 240)) << k;
      ASSERT_EQ(f.rec.ops[2 * k + 1].color, cmy(v, 3 * k, 240)) << k;
      for (size_t m : {2 * k, 2 * k + 1}) {
        ASSERT_EQ(f.rec.ops[m].kind, DrawOp::DrawOval);
        ASSERT_EQ(f.rec.ops[m].a[2], 80);
        ASSERT_EQ(f.rec.ops[m].a[3], 80);
      }
    }
    // The first column's first two cells.
    const double at[4][2] = {{-80, -80}, {-40, -40}, {-80, 0}, {-40, 40}};
    for (size_t m = 0; m < 4; ++m) {
      EXPECT_EQ(f.rec.ops[m].a[0], at[m][0]);
      EXPECT_EQ(f.rec.ops[m].a[1], at[m][1]);
    }
  }
  {
    // Pizzaz at x = 150.8: 15 columns from -150 by 9 rows, one square a cell
    // at (i + 75.4, j + 75.4), 150.8 on each side.
    EffectFixture f;
    const Random before = f.w.Randy;
    DrawPizzaz(f.w, f.rec, 150.8);
    ASSERT_EQ(f.rec.ops.size(), 135u);
    const auto v = twinDraws(before, {{3 * 135, 0, 1}});
    for (size_t k = 0; k < 135; ++k) ASSERT_EQ(f.rec.ops[k].color, cmy(v, 3 * k, 240)) << k;
    EXPECT_DOUBLE_EQ(f.rec.ops[0].a[0], -74.6);
    EXPECT_DOUBLE_EQ(f.rec.ops[0].a[1], -74.6);
    EXPECT_DOUBLE_EQ(f.rec.ops[0].a[2], 150.8);
    EXPECT_DOUBLE_EQ(f.rec.ops[1].a[1], 25.4);  // the next row
  }
  {
    // Carnival: 64 columns by 36 rows, a colour for every cell.
    EffectFixture f;
    const Random before = f.w.Randy;
    DrawCarnival(f.w, f.rec);
    ASSERT_EQ(f.rec.ops.size(), 2304u);
    const auto v = twinDraws(before, {{3 * 2304, 0, 1}});
    for (size_t k = 0; k < 2304; ++k) ASSERT_EQ(f.rec.ops[k].color, cmy(v, 3 * k, 50)) << k;
  }
}

// x = 40: the bolt splits twice (40, then 20) into four segments from
// (40, 680) to (1240, 680); the pixel, drawn first, keeps its own colour.
TEST(DrawnValues, SoundWaveSplitBoltAndItsPixel) {
  uint64_t seed = 1;
  for (;; ++seed) {
    Random r(seed);
    const int64_t px = r.InRange(0, 1280), py = r.InRange(0, 720);
    if (px >= 1 && px < 1280 && py >= 1 && py < 600) break;
  }
  EffectFixture f;
  f.clearFrame();
  f.w.Randy.Seed(seed);
  const auto v = twinDraws(f.w.Randy, {{1, 0, 1280}, {1, 0, 720}, {3, 0, 256}});
  DrawWave(f.w, f.rec, 40, 0);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].x1, 40);
  EXPECT_EQ(s[0].y1, 680);
  for (const Seg& seg : s) {
    EXPECT_GE(seg.y1, 650);  // two halvings move a point at most 20 + 10
    EXPECT_LE(seg.y1, 710);
  }
  for (const DrawOp& op : f.rec.ops) EXPECT_EQ(op.color, f.w.MasterColor);
  EXPECT_EQ(f.w.surf->Pixel(v[0], v[1]), Color::RGB(v[2], v[3], v[4]));
}

// Shards: a frame value of 0 or below takes no colour draws, only the six
// leaf picks of its dots.
TEST(DrawnValues, ShardsDrawNoColourAtOrBelowZero) {
  for (double x : {0.0, -0.5, -250.0}) {
    EffectFixture f;
    const Random before = f.w.Randy;
    DrawShards(f.w, f.rec, x);
    EXPECT_TRUE(tookInRange(before, f.w.Randy, 6, 0, 2)) << x;
  }
}

// A tangent between -1 and 0 (x = 2.7, Tan -0.4727) puts the first lattice
// points on column 0 and row 0 by truncation: they are skipped without draws.
// 162 points pass, each with three jitter draws after the peak colour's three.
TEST(DrawnValues, LazerWebSkipsTheEdgesWithoutDraws) {
  EffectFixture f;
  f.w.MasterColor = Color::RGB(128, 128, 128);
  f.clearFrame();
  const Random before = f.w.Randy;
  DrawLazerWeb(f.w, f.rec, 2.7);
  EXPECT_EQ(litOnTheTopAndLeftEdges(f.w), 0);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, [](Random& r) {
    draws(3, 0, 1)(r);
    draws(3 * 162, -255, 255)(r);
  }));
  // Plot order: (1, 719), (1, 719) again, then (1, 1) with draws 10 to 12.
  const auto v = twinDraws(before, {{3, 0, 1}, {9, -255, 255}});
  EXPECT_EQ(f.w.surf->Pixel(1, 1), Color::RGB(128 + v[9], 128 + v[10], 128 + v[11]));
  EXPECT_EQ(f.w.surf->Pixel(640, 363), Color::RGB(255, 255, 255));  // the centre point

  // Geomagnetic at x = 0.6755 (Sin 0.6253): the 1024 column truncates to 0
  // (640 - 640.29) and is skipped, so 90 points take draws.
  EffectFixture g;
  g.clearFrame();
  const Random gBefore = g.w.Randy;
  DrawFlow(g.w, g.rec, 0.6755);
  EXPECT_EQ(litOnTheTopAndLeftEdges(g.w), 0);
  EXPECT_TRUE(tookInRange(gBefore, g.w.Randy, 3 * 90, -255, 255));
}

// Matrixing: the top is drawn once a call, then per column the pick, the
// letter and its height; the word shows where the pick equals Round(x).
TEST(DrawnValues, MatrixingDrawOrderAndTheWord) {
  EffectFixture probe;
  Random twin = probe.w.Randy;
  const int64_t top = twin.InRange(720, 0);
  const int64_t firstPick = twin.InRange(1, 1279);

  for (double x : {0.3, double(firstPick) + 0.4, double(firstPick) + 0.6}) {
    SCOPED_TRACE(x);
    EffectFixture f;
    Random r = f.w.Randy;
    DrawMatrixBG(f.w, f.rec, x);
    ASSERT_EQ(r.InRange(720, 0), top);
    size_t op = 0;
    int64_t words = 0;
    for (int64_t c = 1; c <= 1279; c += 18) {
      const int64_t pick = r.InRange(1, 1279);
      const bool word = double(pick) == Round(x);
      const Color colour = word ? Color::RGB(255, 255, 255) : Color::RGB(0, 255, 0);
      if (word) {
        ++words;
        const char* letters[] = {"Q", "U", "O", "R", "V", "A", "X"};
        for (int k = 0; k < 7; ++k, ++op) {
          ASSERT_LT(op, f.rec.ops.size());
          EXPECT_EQ(f.rec.ops[op].text, letters[k]);
          EXPECT_EQ(f.rec.ops[op].a[0], c);
          EXPECT_EQ(f.rec.ops[op].a[1], top + 4 * k);
          EXPECT_EQ(f.rec.ops[op].color, colour);
        }
      }
      const int64_t code = r.InRange(65, 90);
      const int64_t ly = r.InRange(0, 720);
      ASSERT_LT(op, f.rec.ops.size());
      EXPECT_EQ(f.rec.ops[op].text, std::string(1, char(code))) << c;
      EXPECT_EQ(f.rec.ops[op].a[0], c);
      EXPECT_EQ(f.rec.ops[op].a[1], ly);
      EXPECT_EQ(f.rec.ops[op].color, colour);
      EXPECT_EQ(f.rec.ops[op].fontSize, 3);
      ++op;
    }
    EXPECT_EQ(op, f.rec.ops.size());
    EXPECT_EQ(words > 0, x == double(firstPick) + 0.4);
  }
}

// Attack at x = 101: the corner (589.5, 309.5) truncates to (589, 309); the
// colour is the peak colour drawn in this call.
TEST(DrawnValues, AttackCornerTruncatedAndItsColour) {
  EffectFixture f;
  const Random before = f.w.Randy;
  DrawAttack(f.w, f.rec, 101);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& op = f.rec.ops[0];
  EXPECT_EQ(op.a[0], 589);
  EXPECT_EQ(op.a[1], 309);
  EXPECT_NEAR(op.a[2], 0.5067526002248183, 1e-12);
  EXPECT_NEAR(op.a[3], 0.5067526002248183, 1e-12);
  const auto v = twinDraws(before, {{3, 0, 1}});
  EXPECT_EQ(op.color, cmy(v, 0, 0));
}

// Carbonation at x = 100: column c's height is drawn from 720 to
// Int(720 - (Sin(c) * 100) * 2.5): 509, 492, 684, 909 for c = 1 to 4.
TEST(DrawnValues, CarbonationHeightsFromTheTwoAndAHalfFactor) {
  EffectFixture f;
  Random r = f.w.Randy;
  DrawCarbonation(f.w, f.rec, 100);
  ASSERT_EQ(f.rec.ops.size(), 1280u);
  const int64_t second[4] = {509, 492, 684, 909};
  for (int c = 0; c < 4; ++c) {
    const DrawOp& op = f.rec.ops[c];
    EXPECT_EQ(op.a[0], c + 1);
    EXPECT_EQ(op.a[1], r.InRange(720, second[c])) << c + 1;
    EXPECT_EQ(op.a[2], 10);
    EXPECT_EQ(op.color, Color::RGB(255, 255, 255, 240));
  }
}

// The Gathering's pairs past the first, worked in single precision.
TEST(DrawnValues, TheGatheringLaterPairs) {
  EffectFixture f;
  DrawTheGathering(f.w, f.rec);
  const auto s = lines(f.rec);
  // Displacement 100: every shard has eight segments; its first leaves the point.
  ASSERT_EQ(s.size(), 90u * 8);
  struct Pair {
    size_t index;
    double x1, y1, x2, y2;
  } pairs[] = {
      {0, 602, 349, 1204, 349},
      {1, 589, 346, 52, 227},
      {2, 622, 359, 1031, 571},
      {22, 552, 518, 551, 524},
      {44, 43, 235, 592, 347},
  };
  for (const Pair& p : pairs) {
    EXPECT_EQ(s[(2 * p.index) * 8].x1, p.x1) << p.index;
    EXPECT_EQ(s[(2 * p.index) * 8].y1, p.y1) << p.index;
    EXPECT_EQ(s[(2 * p.index + 1) * 8].x1, p.x2) << p.index;
    EXPECT_EQ(s[(2 * p.index + 1) * 8].y1, p.y2) << p.index;
  }
}
