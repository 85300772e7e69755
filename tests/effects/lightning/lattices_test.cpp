// Flower rosettes and box grids: placement, colours, random draws, the
// rosette picture of the first member, and the counters the grids advance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects/lightning/Lattices.h"
#include "tests/effects/lightning/LatticeTestKit.h"
#include "tests/support/TestSupport.h"

using namespace latticekit;

namespace {

struct Corner {
  double left, top;
  bool operator<(const Corner& o) const { return left < o.left || (left == o.left && top < o.top); }
  bool operator==(const Corner&) const = default;
};

std::vector<Corner> corners(const std::vector<DrawOp>& ops, size_t from, size_t n) {
  std::vector<Corner> c;
  for (size_t k = from; k < from + n; ++k) c.push_back({ops[k].a[0], ops[k].a[1]});
  return c;
}

}  // namespace

// At x = 100 the outer shapes sit 50 above and below and 45 / 25 on the
// diagonals, in the order centre, top, upper pair, lower pair, bottom.
TEST(FlowerOfLife, RosetteShapesInDrawingOrder) {
  EffectFixture f;
  DrawFlowerOfLife_03(f.w, f.rec, 100);
  ASSERT_EQ(f.rec.ops.size(), 196u);
  const std::vector<Corner> want = {{0, 0}, {0, -50}, {-45, -25}, {45, -25}, {-45, 25}, {45, 25}, {0, 50}};
  EXPECT_EQ(corners(f.rec.ops, 0, 7), want);
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_EQ(op.kind, DrawOp::DrawOval);
    EXPECT_EQ(op.a[2], 100);
    EXPECT_EQ(op.a[3], 100);
  }
  // The next rosette is one step (two cells) further down the first column.
  EXPECT_EQ(f.rec.ops[7].a[0], 0);
  EXPECT_EQ(f.rec.ops[7].a[1], 200);
}

TEST(FlowerOfLife, ZeroStacksAllSevenAndNegativeMirrors) {
  EffectFixture f;
  DrawFlowerOfLife_04(f.w, f.rec, 0);
  for (size_t k = 0; k < 7; ++k) EXPECT_EQ((Corner{f.rec.ops[k].a[0], f.rec.ops[k].a[1]}), (Corner{0, 0}));

  // A negative value gives the same seven places: 2 and 7, 3 and 6, 4 and 5 trade.
  EffectFixture p, n;
  DrawFlowerOfLife_02(p.w, p.rec, 80);
  DrawFlowerOfLife_02(n.w, n.rec, -80);
  auto pc = corners(p.rec.ops, 0, 7), nc = corners(n.rec.ops, 0, 7);
  EXPECT_EQ(pc[1], nc[6]);
  EXPECT_EQ(pc[2], nc[5]);
  EXPECT_EQ(pc[3], nc[4]);
  std::sort(pc.begin(), pc.end());
  std::sort(nc.begin(), nc.end());
  EXPECT_EQ(pc, nc);
}

// Shapes per call, the operation, the colour rule and the draws it takes.
TEST(FlowerOfLife, GridMembers) {
  struct Row {
    void (*fn)(EffectState&, Graphics&, double);
    size_t shapes;
    DrawOp::Kind kind;
    int transparency;
    int colourDraws;  // three per colour
    size_t colours;   // distinct colour settings in a call
  } rows[] = {
      {&DrawFlowerOfLife_02, 728, DrawOp::DrawOval, 0, 3, 1},
      {&DrawFlowerOfLife_03, 196, DrawOp::DrawOval, 0, 3, 1},
      {&DrawFlowerOfLife_04, 196, DrawOp::FillOval, 235, 3, 1},
      {&DrawFlowerOfLife_05, 196, DrawOp::DrawRectangle, 100, 84, 28},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    const Random before = f.w.Randy;
    f.w.channel = 5;
    r.fn(f.w, f.rec, 37.5);
    SCOPED_TRACE(r.shapes);
    ASSERT_EQ(f.rec.ops.size(), r.shapes);
    EXPECT_EQ(f.rec.count(r.kind), r.shapes);
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(r.colourDraws, 1, 255)));
    // Each rosette's colour is red, green and blue from the twin, in order.
    const auto v = twinDraws(before, {{r.colourDraws, 1, 255}});
    for (size_t k = 0; k < f.rec.ops.size(); ++k) {
      const size_t c = r.colours > 1 ? 3 * (k / 7) : 0;
      ASSERT_EQ(f.rec.ops[k].color, Color::RGB(v[c], v[c + 1], v[c + 2], r.transparency)) << k;
    }
    size_t changes = 1;
    for (size_t k = 1; k < f.rec.ops.size(); ++k) changes += !(f.rec.ops[k].color == f.rec.ops[k - 1].color);
    EXPECT_LE(changes, r.colours);
    if (r.colours > 1) {
      EXPECT_GT(changes, r.colours / 2);  // colours change only between rosettes
      for (size_t k = 0; k < f.rec.ops.size(); ++k)
        if (k % 7) {
          EXPECT_EQ(f.rec.ops[k].color, f.rec.ops[k - 1].color);
        }
    }
    for (const DrawOp& op : f.rec.ops) EXPECT_EQ(op.color.Alpha(), r.transparency);
  }
}

// Member 2 reaches past the right and lower edges: its last anchor is (1200, 700).
TEST(FlowerOfLife, GridIgnoresPictureSize) {
  EffectFixture f;
  RecordingGraphics small(300, 200);
  DrawFlowerOfLife_02(f.w, small, 0);
  ASSERT_EQ(small.ops.size(), 728u);
  EXPECT_EQ(small.ops.back().a[0], 1200);
  EXPECT_EQ(small.ops.back().a[1], 700);
}

// The rosette goes through a 1024 by 720 picture placed at (-49, -50): the
// central circle spans 591..691 and 310..410, and what falls below the
// picture's lower edge (y 670 of the drawing argument) is lost.
TEST(FlowerOfLife, SingleRosetteThroughItsPicture) {
  EffectFixture f;
  f.clearFrame();
  const Color before = f.rec.DrawingColor;
  f.w.band = 1;
  DrawFlowerOfLife_01(f.w, f.rec, 0);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& op = f.rec.ops[0];
  EXPECT_EQ(op.kind, DrawOp::DrawPicture);
  EXPECT_EQ(op.a[0], -49);
  EXPECT_EQ(op.a[1], -50);
  EXPECT_EQ(op.a[2], 1024);
  EXPECT_EQ(op.a[3], 720);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.rec.DrawingColor, before);
  auto lit = litPoints(*f.w.myPicture);
  EXPECT_TRUE(lit.count({641, 360}));
  EXPECT_TRUE(lit.count({600, 360}));
  EXPECT_FALSE(lit.count({585, 360}));
  EXPECT_FALSE(lit.count({641, 300}));
  EXPECT_FALSE(lit.count({641, 420}));

  // x = 600 puts the lowest circle at 610..710: only its part above 670 shows.
  f.clearFrame();
  DrawFlowerOfLife_01(f.w, f.rec, 600);
  lit = litPoints(*f.w.myPicture);
  EXPECT_TRUE(lit.count({641, 660}));
  EXPECT_TRUE(lit.count({641, 669}));
  EXPECT_FALSE(lit.count({641, 675}));
  EXPECT_FALSE(lit.count({641, 700}));

  // The next call starts from a transparent picture again: nothing of the
  // lowest circle survives into a call with x = 0.
  f.clearFrame();
  DrawFlowerOfLife_01(f.w, f.rec, 0);
  lit = litPoints(*f.w.myPicture);
  EXPECT_FALSE(lit.count({641, 660}));
  EXPECT_TRUE(lit.count({641, 360}));
}

// One reused picture, cleared after each call, gives exactly what a new
// transparent picture per call gives, whatever the previous call drew.
TEST(FlowerOfLife, ReusedPictureMatchesAFreshOne) {
  EffectFixture f;
  Picture reference(1280, 720);
  for (double x : {300.0, -50.0, 0.0, 520.0, 1000.0, double(NAN), 37.3, -2000.0, 12.0}) {
    SCOPED_TRACE(x);
    Random replay = f.w.Randy;
    f.clearFrame();
    DrawFlowerOfLife_01(f.w, *f.w.gfx, x);

    Graphics& rg = reference.Graphics();
    rg.DrawingColor = Color::RGB(0, 0, 0, 0);
    rg.FillRectangle(0, 0, 1280, 720);
    Picture fresh(1024, 720);
    const int64_t red = replay.InRange(1, 255), green = replay.InRange(1, 255), blue = replay.InRange(1, 255);
    fresh.Graphics().DrawingColor = Color::RGB(red, green, blue, 235);
    const double corners[7][2] = {{640, 360},
                                  {640, 360 - 0.5 * x},
                                  {640 - 0.45 * x, 360 - 0.25 * x},
                                  {640 + 0.45 * x, 360 - 0.25 * x},
                                  {640 - 0.45 * x, 360 + 0.25 * x},
                                  {640 + 0.45 * x, 360 + 0.25 * x},
                                  {640, 360 + 0.5 * x}};
    for (const auto& c : corners) fresh.Graphics().FillOval(c[0], c[1], 100, 100);
    rg.DrawPicture(fresh, -49, -50);

    const uint32_t* a = f.w.myPicture->pixels();
    const uint32_t* b = reference.pixels();
    int64_t differing = 0;
    for (int64_t i = 0; i < 1280 * 720; ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0);
  }
}

// Seven translucent fills on one spot build up: the centre is brighter than
// a spot that one circle covers alone.
TEST(FlowerOfLife, TranslucentFillsBuildUp) {
  EffectFixture f;
  f.clearFrame();
  DrawFlowerOfLife_01(f.w, f.rec, 0);
  const Color stacked = f.w.surf->Pixel(641, 360);
  f.clearFrame();
  DrawFlowerOfLife_01(f.w, f.rec, 300);  // shapes spread by 150, 135 and 75
  const Color single = f.w.surf->Pixel(641, 330);  // covered by the central circle only
  // Colours differ per call, but one fill at transparency 235 (opacity 20/255)
  // stays at 20 or below in every channel, and seven stack to over 40% of
  // the colour.
  EXPECT_GT(std::max({single.Red(), single.Green(), single.Blue()}), 0);
  EXPECT_LE(std::max({single.Red(), single.Green(), single.Blue()}), 21);
  EXPECT_GT(std::max({stacked.Red(), stacked.Green(), stacked.Blue()}), 21);
}

TEST(The80s2, GridOfFrameValueSizedSquares) {
  struct Row {
    double x;
    size_t cols, rows;
    double firstLeft, secondLeft, side, lastColumn;
  } rows[] = {
      {150.3, 15, 9, 0.3 - 0, -75, 150, 1250},  // cells from -150 to 1250 and 650
      {0.7, 13, 8, 0.7, 0, 0, 1200},            // s = 0: the grid starts at 0
      {-0.7, 13, 8, -0.7, 0, 0, 1200},
      {-80.7, 13, 7, 80 - 80.7, 40, -80, 1280},  // starts at 80, inside the picture
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EffectFixture f;
    const Random before = f.w.Randy;
    DrawThe80s_2(f.w, f.rec, r.x);
    const size_t cells = r.cols * r.rows;
    ASSERT_EQ(f.rec.ops.size(), 2 * cells);
    EXPECT_EQ(f.rec.count(DrawOp::FillRectangle), 2 * cells);
    const DrawOp& a = f.rec.ops[0];
    const DrawOp& b = f.rec.ops[1];
    EXPECT_NEAR(a.a[0], r.firstLeft, 1e-9);
    EXPECT_NEAR(a.a[1], r.firstLeft, 1e-9);
    EXPECT_EQ(a.a[2], r.side);
    EXPECT_EQ(b.a[0], r.secondLeft);
    EXPECT_EQ(b.a[3], r.side);
    EXPECT_EQ(a.color.Alpha(), 235);
    EXPECT_EQ(b.color.Alpha(), 235);
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(int(6 * cells), 1, 255)));
    // Each square its own colour: red, green, blue of the first, then of the second.
    const auto v = twinDraws(before, {{int64_t(6 * cells), 1, 255}});
    for (size_t k = 0; k < 2 * cells; ++k)
      ASSERT_EQ(f.rec.ops[k].color, Color::RGB(v[3 * k], v[3 * k + 1], v[3 * k + 2], 235)) << k;
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
    // The last column's second square (its first would carry the frame value).
    const double s = r.side;
    EXPECT_EQ(f.rec.ops[2 * cells - 1].a[0], r.lastColumn + s / 2);
  }
}

TEST(The80s2, NonFiniteFrameValueDrawsNothingAndEndsTheFrame) {
  for (double x : {double(NAN), double(INFINITY), -double(INFINITY), 1e300, -1e300}) {
    EffectFixture f;
    DrawThe80s_2(f.w, f.rec, x);
    EXPECT_TRUE(f.rec.ops.empty()) << x;
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
  }
}

// Boxy Scroll steps `angle1` once per box, column by column; the first box
// after an effect change (angle1 1 -> 2) has RGB(-22, 225, 486), clamped by
// the colour to (0, 225, 255), with transparency 235.
TEST(BoxGrids, CounterColourGrids) {
  struct Row {
    void (*fn)(EffectState&, Graphics&, double);
    DrawOp::Kind kind;
    size_t boxes;
    double secondTop, lastLeft, lastTop;
    int transparency;
  } rows[] = {
      {&DrawBoxyScroll, DrawOp::FillRectangle, 9216, 11, 1271, 711, 235},
      {&X_DrawStarfish_18, DrawOp::FillOval, 2304, 21, 1261, 701, 230},
  };
  for (const Row& r : rows) {
    EffectFixture f;
    f.w.angle1 = 1;
    const Random before = f.w.Randy;
    r.fn(f.w, f.rec, 55);
    ASSERT_EQ(f.rec.ops.size(), r.boxes);
    EXPECT_EQ(f.rec.count(r.kind), r.boxes);
    EXPECT_EQ(f.w.angle1, int64_t(1 + r.boxes));
    const DrawOp& first = f.rec.ops[0];
    EXPECT_EQ(first.a[0], 1);
    EXPECT_EQ(first.a[1], 1);
    EXPECT_EQ(first.a[2], 10);
    EXPECT_EQ(first.a[3], 10);
    EXPECT_EQ(first.color, Color::RGB(0, 225, 255, r.transparency));
    EXPECT_EQ(f.rec.ops[1].a[0], 1);
    EXPECT_EQ(f.rec.ops[1].a[1], r.secondTop);
    EXPECT_EQ(f.rec.ops.back().a[0], r.lastLeft);
    EXPECT_EQ(f.rec.ops.back().a[1], r.lastTop);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_TRUE(tookExactly(before, f.w.Randy, [](Random&) {}));  // no random input
  }
}

// Boxy Scroll leaves row 0 and column 0 black and covers the rest.
TEST(BoxGrids, BoxyScrollCoversAllButTheTopRowAndLeftColumn) {
  EffectFixture f;
  f.clearFrame();
  f.w.angle1 = 1;
  DrawBoxyScroll(f.w, f.rec, 0);
  const auto lit = litPoints(*f.w.myPicture);
  for (int64_t x = 0; x < 1280; x += 97) EXPECT_FALSE(lit.count({x, 0}));
  for (int64_t y = 0; y < 720; y += 53) EXPECT_FALSE(lit.count({0, y}));
  EXPECT_TRUE(lit.count({1279, 719}));
}

// The grids follow the drawing argument's size.
TEST(BoxGrids, FollowTheSizeOfTheDrawingArgument) {
  EffectFixture f;
  RecordingGraphics small(100, 50);
  DrawBoxyScroll(f.w, small, 0);
  EXPECT_EQ(small.ops.size(), 10u * 5u);  // i = 1..91, j = 1..41
  small.clear();
  DrawThe80s_2(f.w, small, 0.2);
  EXPECT_EQ(small.ops.size(), 2u * 2u * 1u);  // i = 0 and 100 (the end is included), j = 0
}
