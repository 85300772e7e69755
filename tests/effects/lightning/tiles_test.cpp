// Line, wave, shape and scale tile grids: cell counts and places on the
// 1280 x 720 picture, colours, the pen size they inherit and the state they
// leave.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/lightning/Lightning.h"
#include "platform/Numeric.h"
#include "tests/effects/lightning/BoltTestKit.h"
#include "tests/support/TestSupport.h"

using namespace boltkit;

namespace {

// The grids pick their colours at random, so the tests can check just the form: red, green and
// blue are each fully on or off, and the transparency is exact. Black and white pass too.
bool isCMYWith(Color c, uint8_t transparency) {
  auto unit = [](uint8_t v) { return v == 0 || v == 255; };
  return unit(c.Red()) && unit(c.Green()) && unit(c.Blue()) && c.Alpha() == transparency;
}

}  // namespace

// Cells are 20.5 wide and high, starting at 0. The last column is 62 * 20.5 = 1271 and the last
// row 35 * 20.5 = 717.5, as one more step would leave the picture. That makes 63 by 36 cells.
TEST(LineGrids, MazeCellsAndCounters) {
  EffectFixture f;
  DrawMaze(f.w, f.rec, 123);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 63u * 36u);
  // Sets can count the columns and rows by exact value because multiples of 20.5 have no rounding
  // error in a double.
  std::set<double> columns, rows;
  for (size_t i = 0; i < s.size(); ++i) {
    // A cell's diagonal may run either way, so the smaller ends give the cell's corner whichever
    // direction was picked.
    const double a = std::min(s[i].x1, s[i].x2), c = std::min(s[i].y1, s[i].y2);
    columns.insert(a);
    rows.insert(c);
    EXPECT_EQ(std::max(s[i].x1, s[i].x2) - a, 20.5);
    EXPECT_EQ(std::max(s[i].y1, s[i].y2) - c, 20.5);
    EXPECT_TRUE(isCMYWith(f.rec.ops[i].color, 1));
  }
  EXPECT_EQ(columns.size(), 63u);
  EXPECT_EQ(*columns.rbegin(), 1271);
  EXPECT_EQ(rows.size(), 36u);
  EXPECT_EQ(*rows.rbegin(), 717.5);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 3);
}

TEST(LineGrids, CarnivalDiagonalOnTopDashesBelow) {
  EffectFixture f;
  // The start values lie outside anything the grid reaches, so the final checks prove that both
  // were written.
  f.w.lastx = -999;
  f.w.lasty = -999;
  DrawCarnival(f.w, f.rec);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 64u * 36u);
  for (size_t col = 0; col < 64; ++col) {
    const double a = -20 + 20.5 * col;
    // Lines are recorded column by column, 36 to a column, so index col * 36 is the top cell. Its
    // diagonal starts at 10 and not at 0. The cells below hold a vertical dash on their right
    // side, 10.5 long with a gap of 10 above it.
    const Seg& top = s[col * 36];
    EXPECT_EQ(std::min(top.x1, top.x2), a);
    EXPECT_EQ(std::max(top.x1, top.x2), a + 20.5);
    EXPECT_EQ(std::min(top.y1, top.y2), 10);
    EXPECT_EQ(std::max(top.y1, top.y2), 20.5);
    for (size_t row = 1; row < 36; ++row) {
      const Seg& d = s[col * 36 + row];
      const double c = 20.5 * row;
      EXPECT_EQ(d.x1, a + 20.5);
      EXPECT_EQ(d.x2, a + 20.5);
      EXPECT_EQ(std::min(d.y1, d.y2), c + 10);
      EXPECT_EQ(std::max(d.y1, d.y2), c + 20.5);
    }
  }
  for (const auto& op : f.rec.ops) EXPECT_TRUE(isCMYWith(op.color, 50));
  // Both hold the first position past the grid, where the loops stop: -20 + 64 * 20.5 = 1292 and
  // 36 * 20.5 = 738.
  EXPECT_EQ(f.w.lastx, 1292);
  EXPECT_EQ(f.w.lasty, 738);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 3);
}

TEST(LineGrids, Rain2ColourFollowsTheJitterLevel) {
  struct Row {
    double x;
    Color colour;
  };
  // At -15 or below the level is 0: white; at 115 or above it is 100:
  // (-65, -65, 254) passed on, which the layer clamps.
  for (const Row& r : {Row{-15, Color::RGB(255, 255, 255, 240)}, Row{-1000, Color::RGB(255, 255, 255, 240)},
                       Row{115, Color::RGB(0, 0, 254, 240)}, Row{1e9, Color::RGB(0, 0, 254, 240)}}) {
    EffectFixture f;
    f.w.band = 1;
    DrawRain2(f.w, f.rec, r.x);
    // The colour is read from the context and not from a drop, because which cells get a drop is
    // random.
    EXPECT_EQ(f.rec.DrawingColor, r.colour) << r.x;
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_EQ(f.w.band, 1);
  }
}

TEST(LineGrids, Rain2DropsOnlyInTheGridCells) {
  EffectFixture f;
  DrawRain2(f.w, f.rec, 30);
  const auto s = lines(f.rec);
  // The mean is 2304 / 2 = 1152 with a standard deviation of 24, so both limits lie some ten
  // deviations away and chance will not break the test.
  EXPECT_GT(s.size(), 900u);  // about half of 64 x 36 cells
  EXPECT_LT(s.size(), 1400u);
  for (const auto& d : s) {
    // Drops start at 1 plus a multiple of 20. The last column is 1 + 63 * 20 = 1261 and the last
    // row 1 + 35 * 20 = 701.
    EXPECT_EQ(std::fmod(d.x1 - 1, 20), 0);
    EXPECT_EQ(std::fmod(d.y1 - 1, 20), 0);
    EXPECT_GE(d.x1, 1);
    EXPECT_LE(d.x1, 1261);
    EXPECT_LE(d.y1, 701);
    EXPECT_EQ(d.x2, d.x1 + 20);
    EXPECT_EQ(d.y2, d.y1 + 20);
  }
}

TEST(LineGrids, TechOneColourSixtyFiveByThirtySeven) {
  EffectFixture f;
  f.w.band = 2;
  DrawTech(f.w, f.rec, 5);
  const auto s = lines(f.rec);
  // This grid steps by 20 from 0 and includes the far edges: 64 * 20 = 1280 gives the 65th column
  // and 36 * 20 = 720 the 37th row.
  ASSERT_EQ(s.size(), 65u * 37u);
  EXPECT_TRUE(isCMYWith(f.rec.ops[0].color, 200));
  for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, f.rec.ops[0].color);
  const Seg& last = s.back();
  EXPECT_EQ(std::min(last.x1, last.x2), 1280);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 2);
}

TEST(WaveGrids, SquaresMirroredAboutTheMiddle) {
  EffectFixture f;
  f.w.angle1 = 1;
  DrawDigitalWave(f.w, f.rec, 77);
  auto sq = opsOf(f.rec, DrawOp::FillRectangle);
  ASSERT_EQ(sq.size(), 4608u);
  double minLeft = 1e9, maxLeft = -1e9, minMirror = 1e9, maxMirror = -1e9;
  // The squares come in pairs, one and then its mirror image on the same row. The offsets from the
  // middle run from -19 to -19 + 63 * 20 = 1241, and the mirror subtracts what the first square
  // adds.
  for (size_t i = 0; i < sq.size(); i += 2) {
    minLeft = std::min(minLeft, sq[i]->a[0]);
    maxLeft = std::max(maxLeft, sq[i]->a[0]);
    minMirror = std::min(minMirror, sq[i + 1]->a[0]);
    maxMirror = std::max(maxMirror, sq[i + 1]->a[0]);
    EXPECT_EQ(sq[i]->a[1], sq[i + 1]->a[1]);
    EXPECT_EQ(sq[i]->a[2], 20);
  }
  EXPECT_EQ(minLeft, 640 - 19);
  EXPECT_EQ(maxLeft, 640 + 1241);
  EXPECT_EQ(maxMirror, 640 + 19);
  EXPECT_EQ(minMirror, 640 - 1241);
  // The counter moves once per cell, 64 * 36 = 2304, and not once per square.
  EXPECT_EQ(f.w.angle1, 1 + 2304);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);

  EffectFixture g;
  g.w.angle1 = 0;
  DrawDigitalWave2(g.w, g.rec, -5);
  sq = opsOf(g.rec, DrawOp::FillRectangle);
  // Digital Wave 2 draws four squares per cell, yet its counter also moves by 2304. The vertical
  // mirror is not even: tops reach 681 below the middle but 721 above it.
  ASSERT_EQ(sq.size(), 9216u);
  double minTop = 1e9, maxTop = -1e9;
  for (const auto* op : sq) {
    minTop = std::min(minTop, op->a[1]);
    maxTop = std::max(maxTop, op->a[1]);
  }
  EXPECT_EQ(maxTop, 360 + 681);
  EXPECT_EQ(minTop, 360 - 721);
  EXPECT_EQ(g.w.angle1, 2304);
}

TEST(WaveGrids, CounterColourOfTheFirstCell) {
  // angle1 1 -> 2: red 255 sin 2 + 245 = 476.87, green and blue 255 cos 2 + 255 = 148.88.
  EffectFixture f;
  f.w.angle1 = 1;
  DrawDigitalWave(f.w, f.rec, 0);
  // 476.87 is clamped to 255, and 148.88 loses its fraction.
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(255, 148, 148, 200));
  // Digital Wave 2 at angle 2: 55 cos 2 = -22.9, 155 sin 2 + 85 = 225.9, 255 sin 2 + 255 = 486.9.
  EffectFixture g;
  g.w.angle1 = 1;
  DrawDigitalWave2(g.w, g.rec, 0);
  EXPECT_EQ(g.rec.ops[0].color, Color::RGB(0, 225, 255, 220));
}

TEST(ShapeGrids, MagicalWorkedGrid) {
  EffectFixture f;
  DrawMagical(f.w, f.rec, 100);
  const auto ov = opsOf(f.rec, DrawOp::FillOval);
  // The grid starts at minus the frame value and steps by 100: -100 to 1200 gives 14 columns and
  // -100 to 700 gives 9 rows, with two ovals in each cell.
  ASSERT_EQ(ov.size(), 2u * 14u * 9u);
  // Cell (-100, -100): ovals at (0, 0) and (-50, -50), 100 by 100.
  EXPECT_EQ(ov[0]->a[0], 0);
  EXPECT_EQ(ov[0]->a[1], 0);
  EXPECT_EQ(ov[1]->a[0], -50);
  EXPECT_EQ(ov[1]->a[3], 100);
  // Last cell (1200, 700).
  EXPECT_EQ(ov.back()->a[0], 1250);
  EXPECT_EQ(ov.back()->a[1], 750);
  for (const auto* op : ov) EXPECT_TRUE(isCMYWith(op->color, 240));
  EXPECT_EQ(f.w.band, 3);
}

TEST(ShapeGrids, OffsetsAndSizesFromTheFrameValue) {
  struct Row {
    const char* name;
    void (*routine)(EffectState&, Graphics&, double);
    double x;
    DrawOp::Kind kind;
    size_t perCell;
    double first[4];   // the first shape of the first cell
    double second[4];  // the second shape (ovals) or the first of the next row
    uint8_t transparency;
  };
  // The grid starts at minus the truncated value. For 150.8 that is -150, so the first oval lies
  // at -150 + 150.8 = 0.8 and the second at -150 + 75 = -75. Pizzaz adds half the value, as in
  // -100 + 50 = -50, and keeps the fraction in its sizes.
  const Row rows[] = {
      // Untruncated offset for the first oval, half the truncated size for the second.
      {"magical 150.8", DrawMagical, 150.8, DrawOp::FillOval, 2, {0.8, 0.8, 150, 150}, {-75, -75, 150, 150}, 240},
      {"80s 150.8", DrawThe80s, 150.8, DrawOp::FillOval, 2, {0.8, 0.8, 150, 150}, {-75, -75, 150, 150}, 0},
      // Between -1 and 1 the grid starts at 0 and the ovals have size 0.
      {"magical 0.5", DrawMagical, 0.5, DrawOp::FillOval, 2, {0.5, 0.5, 0, 0}, {0, 0, 0, 0}, 240},
      {"pizzaz 0.5", DrawPizzaz, 0.5, DrawOp::FillRectangle, 1, {0.25, 0.25, 0.5, 0.5}, {0.25, 100.25, 0.5, 0.5}, 240},
      {"pizzaz -0.5", DrawPizzaz, -0.5, DrawOp::FillRectangle, 1, {-0.25, -0.25, -0.5, -0.5}, {-0.25, 99.75, -0.5, -0.5}, 240},
      // From -1 down the grid starts right of and below the origin; sizes negative.
      {"80s -50", DrawThe80s, -50, DrawOp::FillOval, 2, {0, 0, -50, -50}, {25, 25, -50, -50}, 0},
      {"pizzaz 100", DrawPizzaz, 100, DrawOp::FillRectangle, 1, {-50, -50, 100, 100}, {-50, 50, 100, 100}, 240},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectFixture f;
    r.routine(f.w, f.rec, r.x);
    const auto shapes = opsOf(f.rec, r.kind);
    ASSERT_GE(shapes.size(), 2u);
    EXPECT_EQ(shapes.size(), f.rec.ops.size());
    for (int k = 0; k < 4; ++k) {
      // A small tolerance is needed because 150.8 - 150 is not exactly 0.8 in a double.
      EXPECT_NEAR(shapes[0]->a[k], r.first[k], 1e-9) << k;
      EXPECT_NEAR(shapes[1]->a[k], r.second[k], 1e-9) << k;
    }
    EXPECT_TRUE(isCMYWith(shapes[0]->color, r.transparency));
  }
}

TEST(ShapeGrids, EightyPixelGridsHave198Cells) {
  struct Row {
    const char* name;
    void (*routine)(EffectState&, Graphics&, double);
    DrawOp::Kind kind;
    size_t count;
    int64_t channelAfter;
  };
  // A grid of 80 from -80 to 1280 and 720 has 18 * 11 = 198 cells. Dragon Scale draws two straight
  // lines and two bolts of four segments in each. Dragon Scale 3 steps by 60, which gives 23 * 14
  // = 322 cells with two bolts of two segments.
  const Row rows[] = {
      {"chainmail", DrawChainmail, DrawOp::DrawOval, 396, 5},
      {"bubbles", DrawBubbles, DrawOp::FillOval, 396, 5},
      {"dragon scale", DrawDragonScale, DrawOp::DrawLine, 198 * (2 + 2 * 4), 6},
      {"dragon scale 2", DrawDragonScale2, DrawOp::DrawLine, 198 * 4, 5},
      {"dragon scale 3", DrawDragonScale3, DrawOp::DrawLine, 322 * 2 * 2, 5},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectFixture f;
    // Starting from 5 shows that Dragon Scale alone of the five moves the channel on, by one.
    f.w.channel = 5;
    r.routine(f.w, f.rec, 42);
    EXPECT_EQ(f.rec.count(r.kind), r.count);
    EXPECT_EQ(f.rec.ops.size(), r.count);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, r.channelAfter);
  }
  // The ovals of the last cell stand at (1280, 720) and (1320, 760).
  EffectFixture f;
  DrawChainmail(f.w, f.rec, 0);
  EXPECT_EQ(f.rec.ops[0].a[0], -80);
  EXPECT_EQ(f.rec.ops[1].a[0], -40);
  EXPECT_EQ(f.rec.ops.back().a[0], 1320);
  EXPECT_EQ(f.rec.ops.back().a[1], 760);
  EXPECT_TRUE(isCMYWith(f.rec.ops[0].color, 240));
  EXPECT_EQ(f.rec.ops[0].color, f.rec.ops[1].color);
}

TEST(ShapeGrids, DragonScaleStraightLinesInheritThePenSizeOnce) {
  EffectFixture f;
  // The inherited size reaches just the two straight lines of the first cell. The pen is 1 after
  // that, also for the straight lines of later cells.
  f.rec.PenSize = 6;
  DrawDragonScale(f.w, f.rec, 0);
  const auto& ops = f.rec.ops;
  // First cell: two straight diagonals from the right-hand corners, barely visible.
  EXPECT_EQ(ops[0].penSize, 6);
  EXPECT_EQ(ops[1].penSize, 6);
  EXPECT_TRUE(isCMYWith(ops[0].color, 250));
  EXPECT_EQ(ops[0].a[0], 0);  // (i + 80, j) with i = j = -80
  EXPECT_EQ(ops[0].a[1], -80);
  EXPECT_EQ(ops[1].a[0], 0);
  EXPECT_EQ(ops[1].a[1], 0);
  for (size_t i = 2; i < ops.size(); ++i) EXPECT_EQ(ops[i].penSize, 1) << i;
  // Then the bolts in the second colour: the first from (i, j), the second from (i + 80, j).
  EXPECT_TRUE(isCMYWith(ops[2].color, 240));
  EXPECT_EQ(ops[2].a[0], -80);
  EXPECT_EQ(ops[2].a[1], -80);
  // A bolt has four segments, so the second one begins at index 2 + 4 = 6.
  EXPECT_EQ(ops[6].a[0], 0);
  EXPECT_EQ(ops[6].a[1], -80);
}

TEST(ShapeGrids, DragonScale3BoltsFromTheRightHandCorners) {
  EffectFixture f;
  DrawDragonScale3(f.w, f.rec, 0);
  const auto s = lines(f.rec);
  // Cell (-60, -60): bolts from (0, -60) to (-60, 0) and from (0, 0) to (-60, -60).
  EXPECT_EQ(s[0].x1, 0);
  EXPECT_EQ(s[0].y1, -60);
  // A bolt's far end is read from the start of its second segment, not from where that segment
  // stops.
  EXPECT_EQ(s[1].x1, -60);
  EXPECT_EQ(s[1].y1, 0);
  EXPECT_EQ(s[2].x1, 0);
  EXPECT_EQ(s[2].y1, 0);
  EXPECT_EQ(s[3].x1, -60);
  EXPECT_EQ(s[3].y1, -60);
}

TEST(ShapeGrids, CarbonationBubblesFromReversedRanges) {
  EffectFixture f;
  f.w.channel = 4;
  f.rec.PenSize = 2;
  // At 0 both bounds of the random height are 720, so the places are certain: one bubble for each
  // column from 1 to 1280, on the bottom edge.
  DrawCarbonation(f.w, f.rec, 0);
  auto ov = opsOf(f.rec, DrawOp::DrawOval);
  ASSERT_EQ(ov.size(), 1280u);
  for (size_t i = 0; i < ov.size(); ++i) {
    EXPECT_EQ(ov[i]->a[0], static_cast<double>(i + 1));
    EXPECT_EQ(ov[i]->a[1], 720);
    EXPECT_EQ(ov[i]->color, Color::RGB(255, 255, 255, 240));
    EXPECT_EQ(ov[i]->penSize, 2);
  }
  EXPECT_EQ(f.w.channel, 7);

  // With x = 100 a column whose sine is positive draws between its second
  // bound (up to 250 above the bottom) and the bottom edge; the others lie at
  // or below the bottom edge.
  EffectFixture g;
  DrawCarbonation(g.w, g.rec, 100);
  ov = opsOf(g.rec, DrawOp::DrawOval);
  ASSERT_EQ(ov.size(), 1280u);
  int visible = 0;
  for (size_t i = 0; i < ov.size(); ++i) {
    const double c = static_cast<double>(i + 1);
    const double y = ov[i]->a[1];
    // Column 2 gives 720 - 0.909 * 250 = 492.7, cut to 492, so its bubble may rise that far.
    // Column 4 has a negative sine and gives 909, below the picture. The bounds thus come in
    // either order, hence the min and max.
    const double other = std::trunc(720 - std::sin(c) * 100 * 2.5);
    EXPECT_GE(y, std::min(720.0, other));
    EXPECT_LE(y, std::max(720.0, other));
    visible += y < 720;
  }
  // About half of the 1280 columns have a positive sine, and few of their bubbles land exactly on
  // 720, so 500 leaves a wide margin.
  EXPECT_GT(visible, 500);
}
