// Dragon folds, stained glass and circle rows: fold points and start points
// read back from the picture, the ping-pong sweep, the fold colours, and the
// oval and circle sequences with their random colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "effects/common/RandomCMY.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "tests/effects/recursive_figures/FigureTestKit.h"

namespace {

using FoldFn = void (*)(EffectState&, Graphics&, int64_t, int64_t, int64_t, int64_t, int64_t, double);
using EffectFn = void (*)(EffectState&, Graphics&, double);

// One fold above the leaf depth from S = (726, 309) to C = (640, 360): the
// fold point is plotted as the shared end of the two leaves.
TEST(DragonFolds, OneFoldPlotsBothEndsAndTheTruncatedFoldPoint) {
  struct Case {
    const char* name;
    FoldFn fold;
    int64_t leafDepth;
    int64_t x1, y1, x2, y2;
    PixelSet lit;
  };
  const Case cases[] = {
      {"Rec D=2", &DragonFractalRec, 10, 726, 309, 640, 360, {{726, 309}, {640, 360}, {708, 377}}},
      {"Rec2 D=4", &DragonFractalRec2, 10, 726, 309, 640, 360, {{726, 309}, {640, 360}, {695, 356}}},
      {"Rec3 D=8", &DragonFractalRec3, 10, 726, 309, 640, 360, {{726, 309}, {640, 360}, {689, 345}}},
      {"Rec4 D=4", &DragonFractalRec4, 12, 726, 309, 640, 360, {{726, 309}, {640, 360}, {695, 356}}},
      {"Rec5 D=2", &DragonFractalRec5, 10, 726, 309, 640, 360, {{726, 309}, {640, 360}, {708, 377}}},
      // Fold point (-0.5, 19.5) truncates to (0, 19), inside; a floor would
      // put it in column -1.
      {"Rec toward zero", &DragonFractalRec, 10, -1, 20, 0, 20, {{0, 20}, {0, 19}}},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    f.w.angle1 = 17;
    c.fold(f.w, f.rec, c.x1, c.y1, c.x2, c.y2, c.leafDepth + 1, 0);
    EXPECT_EQ(litSet(f), c.lit) << c.name;
  }
}

// The start point from the value of angle1 found by the call, and the
// first leaf of the Heighway fold.
TEST(DragonFolds, StartPointsFromTheSweepValue) {
  struct Case {
    const char* name;
    EffectFn fn;
    int64_t a;
    std::vector<std::pair<int64_t, int64_t>> lit;
  };
  const Case cases[] = {
      {"Dragon a=100", &DragonFractal, 100, {{726, 309}, {640, 360}, {684, 357}, {682, 354}}},
      {"Dragon3 a=100", &DragonFractal3, 100, {{726, 309}, {640, 360}}},
      {"Dragon4 a=100", &DragonFractal4, 100, {{726, 222}, {640, 360}}},
      {"Dragon5 a=100", &DragonFractal5, 100, {{726, 222}, {640, 360}}},
      {"Dragon4 a=1", &DragonFractal4, 1, {{640, 587}, {640, 360}}},
      {"Dragon5 a=1", &DragonFractal5, 1, {{640, 587}, {640, 360}}},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    f.w.angle1 = c.a;
    c.fn(f.w, f.rec, 50);
    const PixelSet lit = litSet(f);
    for (auto p : c.lit) EXPECT_TRUE(lit.count(p)) << c.name << " (" << p.first << ", " << p.second << ")";
  }
  // a = 0 and a = 1 put the start point on the centre: one lit pixel.
  for (EffectFn fn : {&DragonFractal, &DragonFractal2, &DragonFractal3}) {
    for (int64_t a : {0, 1}) {
      FigureFixture f;
      f.w.angle1 = a;
      fn(f.w, f.rec, 50);
      EXPECT_EQ(litSet(f), (PixelSet{{640, 360}})) << a;
    }
  }
}

TEST(DragonFolds, SweepTurnsOnEquality) {
  struct Case {
    const char* name;
    EffectFn fn;
    int64_t start;
    bool reverse;
    std::vector<int64_t> found;  // angle1 as each of five calls finds it
  };
  const Case cases[] = {
      {"top", &DragonFractal, 11998, false, {11998, 11999, 12000, 12000, 11999}},
      {"bottom", &DragonFractal2, 2, true, {2, 1, 0, 1, 2}},
      {"Dragon4 top", &DragonFractal4, 335, false, {335, 336, 337, 337, 336}},
      {"Dragon5 bottom", &DragonFractal5, -373, true, {-373, -374, -375, -374, -373}},
      {"Dragon5 top", &DragonFractal5, 373, false, {373, 374, 375, 375, 374}},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    f.w.angle1 = c.start;
    f.w.reverse = c.reverse;
    std::vector<int64_t> found;
    for (int k = 0; k < 5; ++k) {
      found.push_back(f.w.angle1);
      f.w.band = 0;
      c.fn(f.w, f.rec, 10);
      EXPECT_EQ(f.w.band, 3) << c.name;
    }
    EXPECT_EQ(found, c.found) << c.name;
  }
}

// All plots of a call share the colour of angle1 after the step. a1 = 17
// keeps every Sin and Cos channel inside 0..255, so offsets show.
TEST(DragonFolds, FoldColoursFromTheSteppedCounter) {
  struct Case {
    const char* name;
    EffectFn fn;
    int64_t start;  // angle1 before the call; the call steps it up by one
    Color k;
  };
  const Case cases[] = {
      {"Rec a1=17", &DragonFractal, 16, Color::RGB(9, 29, 184, 230)},
      {"Rec2 a1=17", &DragonFractal2, 16, Color::RGB(184, 9, 510, 175)},
      {"Rec3 a1=17", &DragonFractal3, 16, Color::RGB(9, 184, 72, 75)},
      {"Rec4 a1=17", &DragonFractal4, 16, Color::RGB(9, 29, 184, 230)},
      {"Rec5 a1=17", &DragonFractal5, 16, Color::RGB(510, 184, 9, 175)},
      {"Rec5 a1=-1", &DragonFractal5, -2, Color::RGB(0, 392, 40, 175)},
      {"Rec a1=2", &DragonFractal, 1, Color::RGB(486, -6, 148, 230)},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    f.w.angle1 = c.start;
    c.fn(f.w, f.rec, 10);
    // The centre is an end of every call's figure.
    EXPECT_EQ(pixelAt(f, 640, 360), plotted(c.k)) << c.name;
  }
  // Only DragonFractalRec makes its colour the drawing colour.
  FigureFixture f;
  f.w.angle1 = 16;
  f.rec.DrawingColor = Color::RGB(1, 2, 3);
  DragonFractal(f.w, f.rec, 10);
  EXPECT_EQ(f.rec.DrawingColor, Color::RGB(9, 29, 184, 230));
  f.rec.DrawingColor = Color::RGB(1, 2, 3);
  DragonFractal2(f.w, f.rec, 10);
  EXPECT_EQ(f.rec.DrawingColor, Color::RGB(1, 2, 3));
}

TEST(DragonFolds, FrameValueChangesNothing) {
  std::vector<uint32_t> first;
  for (double x : {50.0, -3.0, 0.0, 1e300, double(NAN)}) {
    FigureFixture f;
    f.w.angle1 = 100;
    DragonFractal(f.w, f.rec, x);
    const Picture& pic = *f.w.myPicture;
    std::vector<uint32_t> px(pic.pixels(), pic.pixels() + pic.stride() / 4 * pic.Height());
    if (first.empty()) first = px;
    else EXPECT_TRUE(px == first) << x;
  }
}

// The whole figure of one call at a = 100 and a = 250, worked by hand along
// the fold (start point, then fold points Int((x1 + x2) / 2 + (y2 - y1) / D)
// and Int((y1 + y2) / 2 - (x2 - x1) / D), second end first): how many
// pixels it lights inside the picture, their bounding box, and the first,
// middle and last leaf of the depth-first order.
TEST(DragonFolds, WholeFigureOfOneCall) {
  using P = std::pair<int64_t, int64_t>;
  struct Row { const char* name; EffectFn fn; int64_t a; size_t lit; int64_t x0, x1, y0, y1; P leaves[6]; };
  const Row rows[] = {
      {"Dragon a=100", &DragonFractal, 100, 851, 618, 769, 288, 398, {{684, 357}, {682, 354}, {726, 354}, {728, 352}, {726, 309}, {727, 312}}},
      {"Dragon a=250", &DragonFractal, 250, 818, 562, 858, 41, 399, {{715, 273}, {707, 271}, {783, 193}, {785, 186}, {700, 117}, {707, 119}}},
      {"Dragon2 a=100", &DragonFractal2, 100, 385, 635, 732, 307, 361, {{672, 349}, {672, 349}, {708, 341}, {707, 341}, {726, 309}, {725, 308}}},
      {"Dragon2 a=250", &DragonFractal2, 250, 846, 621, 753, 109, 362, {{684, 279}, {685, 279}, {732, 200}, {731, 200}, {700, 117}, {698, 117}}},
      {"Dragon3 a=100", &DragonFractal3, 100, 239, 638, 726, 309, 360, {{668, 345}, {668, 345}, {701, 333}, {701, 333}, {726, 309}, {726, 309}}},
      {"Dragon3 a=250", &DragonFractal3, 250, 534, 633, 716, 116, 360, {{671, 280}, {671, 280}, {704, 200}, {704, 200}, {700, 117}, {699, 116}}},
      {"Dragon4 a=100", &DragonFractal4, 100, 246, 630, 747, 219, 361, {{682, 319}, {683, 318}, {728, 279}, {727, 280}, {726, 222}, {725, 220}}},
      {"Dragon4 a=250", &DragonFractal4, 250, 257, 619, 759, 88, 362, {{687, 274}, {689, 272}, {737, 185}, {737, 187}, {700, 97}, {698, 94}}},
      {"Dragon5 a=100", &DragonFractal5, 100, 881, 596, 816, 178, 381, {{704, 322}, {699, 319}, {761, 286}, {764, 282}, {726, 222}, {730, 225}}},
      {"Dragon5 a=250", &DragonFractal5, 250, 844, 556, 871, 15, 401, {{720, 265}, {711, 263}, {792, 178}, {794, 170}, {700, 97}, {708, 99}}},
  };
  for (const Row& r : rows) {
    FigureFixture f;
    f.w.angle1 = r.a;
    r.fn(f.w, f.rec, 10);
    const PixelSet lit = litSet(f);
    EXPECT_EQ(lit.size(), r.lit) << r.name;
    int64_t x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
    for (auto [x, y] : lit) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    EXPECT_EQ(x0, r.x0) << r.name;
    EXPECT_EQ(x1, r.x1) << r.name;
    EXPECT_EQ(y0, r.y0) << r.name;
    EXPECT_EQ(y1, r.y1) << r.name;
    for (const P& p : r.leaves) EXPECT_TRUE(lit.count(p)) << r.name << " (" << p.first << ", " << p.second << ")";
  }
}

// Calls, ovals and sizes per frame value; every call draws its own colour.
TEST(StainedGlass, CallsAndOvalsByFrameValue) {
  struct Case {
    double x;
    int64_t calls, ovals;
  };
  const Case cases[] = {{-5, 1, 1},      {0, 1, 1},          {8, 1, 1},         {16, 5, 5},
                        {40, 85, 85},    {41, 85, 84},       {100, 341, 336},   {300, 5461, 5440},
                        {513, 21845, 21760}, {2048, 87381, 86016}};
  for (const Case& c : cases) {
    FigureFixture f;
    const Random before = f.w.Randy;
    DrawStainGlass(f.w, f.rec, c.x);
    EXPECT_EQ(int64_t(f.rec.count(DrawOp::FillOval)), c.ovals) << c.x;
    EXPECT_EQ(int64_t(f.rec.ops.size()), c.ovals) << c.x;
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * c.calls, 0, 1))) << c.x;
    EXPECT_EQ(f.w.band, 3);
  }
}

TEST(StainedGlass, WorkedOvalsAndTheirColours) {
  FigureFixture f;
  Random twin = f.w.Randy;
  EffectState twinState;
  twinState.Randy = twin;
  DrawStainGlass(f.w, f.rec, 100);
  ASSERT_GE(f.rec.ops.size(), 3u);
  // The first oval is drawn by the third call (the first grandchild).
  const double want[3][4] = {{715, 360, 25, 25}, {727.5, 360, 12.5, 12.5}, {733.75, 360, 6.25, 6.25}};
  std::vector<Color> colours;
  for (int k = 0; k < 5; ++k) colours.push_back(randomCMY(twinState, 240));
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(f.rec.ops[k].a[j], want[k][j]) << k << "," << j;
    EXPECT_EQ(f.rec.ops[k].color, colours[k + 2]) << k;
  }
  // A negative size draws its one oval as computed.
  FigureFixture g;
  EffectState gTwin;
  gTwin.Randy = g.w.Randy;
  DrawStainGlass(g.w, g.rec, -5);
  ASSERT_EQ(g.rec.ops.size(), 1u);
  const double negative[4] = {640, 360, -5, -5};
  for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(g.rec.ops[0].a[j], negative[j]);
  EXPECT_EQ(g.rec.ops[0].color, randomCMY(gTwin, 240));
}

// The recursion is bounded where the frame value could not be: an infinite
// or huge size recurses nine levels and draws nothing.
TEST(StainedGlass, HugeSizesStopAtTheLevelBound) {
  for (double x : {1e300, double(INFINITY), 1e6}) {
    FigureFixture f;
    const Random before = f.w.Randy;
    DrawStainGlass(f.w, f.rec, x);
    EXPECT_EQ(f.rec.ops.size(), 0u) << x;
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * 87381, 0, 1))) << x;
  }
  FigureFixture f;
  const Random before = f.w.Randy;
  DrawStainGlass(f.w, f.rec, NAN);
  // NaN is not above 40: its one oval goes to the layer, which drops it.
  ASSERT_EQ(f.rec.ops.size(), 1u);
  EXPECT_TRUE(std::isnan(f.rec.ops[0].a[2]));
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 0, 1)));
}

TEST(CircleRows, CirclesByDiameterAndTheirEdges) {
  struct Case {
    double x;
    int64_t nodes;
  };
  for (Case c : {Case{-3, 1}, Case{5.9, 1}, Case{6, 3}, Case{12, 7}, Case{100, 63}, Case{300, 127}}) {
    FigureFixture f;
    const Random before = f.w.Randy;
    circleFractal(f.w, f.rec, c.x);
    EXPECT_EQ(int64_t(f.rec.count(DrawOp::DrawOval)), 4 * c.nodes) << c.x;
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * c.nodes, 0, 1))) << c.x;
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_EQ(f.w.band, 3);
  }
  struct Node {
    int64_t cx, r;
    double edges[4], top, size;
  };
  const Node nodes[] = {
      {640, 100, {490, 690, 790, 590}, 310, 100},
      {640, 25, {602, 652, 677, 627}, 347, 25},
      {10, 25, {-27, 22, 47, -2}, 347, 25},  // -27.5 and -2.5 truncate toward zero
      {640, -3, {644, 638, 635, 641}, 361, -3},
  };
  for (const Node& n : nodes) {
    FigureFixture f;
    EffectState twin;
    twin.Randy = f.w.Randy;
    circleRec(f.w, f.rec, n.cx, 360, n.r);
    ASSERT_GE(f.rec.ops.size(), 4u);
    // The node's own circles come last, after its halves; its colour is the
    // last drawn, the deepest left node's the first.
    const size_t base = f.rec.ops.size() - 4;
    for (int k = 0; k < 4; ++k) {
      const DrawOp& op = f.rec.ops[base + k];
      EXPECT_EQ(op.a[0], n.edges[k]) << n.cx << " r=" << n.r << " k=" << k;
      EXPECT_EQ(op.a[1], n.top);
      EXPECT_EQ(op.a[2], n.size);
      EXPECT_EQ(op.a[3], n.size);
    }
    EXPECT_EQ(f.rec.ops[0].color, randomCMY(twin, 200)) << n.r;
  }
}

TEST(CircleRows, EmptyFigureRoutineChangesNothing) {
  FigureFixture f;
  f.w.channel = 5;
  f.w.band = 1;
  f.w.angle1 = 7;
  const Random before = f.w.Randy;
  Z_Trifroce(f.w, f.rec, 100);
  EXPECT_TRUE(f.rec.ops.empty());
  EXPECT_EQ(f.w.channel, 5);
  EXPECT_EQ(f.w.band, 1);
  EXPECT_EQ(f.w.angle1, 7);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 1)));
}

// The whole of a small cluster in order, against a twin of `Randy`: x = 16
// draws its own oval at the centre, then its four children of size 8 to the
// right, left, below and above, each in its own colour; 8 does not recurse.
TEST(StainedGlass, FullOrderOfASmallCluster) {
  FigureFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  DrawStainGlass(f.w, f.rec, 16);
  const double want[5][4] = {{640, 360, 16, 16}, {648, 360, 8, 8}, {632, 360, 8, 8}, {640, 368, 8, 8}, {640, 352, 8, 8}};
  ASSERT_EQ(f.rec.ops.size(), 5u);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(f.rec.ops[k].kind, DrawOp::FillOval);
    for (int j = 0; j < 4; ++j) EXPECT_EQ(f.rec.ops[k].a[j], want[k][j]) << k << "," << j;
    EXPECT_EQ(f.rec.ops[k].color, randomCMY(twin, 240)) << k;
  }
  EXPECT_TRUE(tookExactly(twin.Randy, f.w.Randy, draws(0, 0, 1)));
}

// The whole row for x = 12 in order: the left half's halves (622 and 634,
// diameter 3), the left half (628, 6), the right half's halves (646, 658),
// the right half (652, 6), then the first node (640, 12); each node's four
// circles have the left edges Int(cx - r - h), Int(cx + r - h), Int(cx + r +
// h), Int(cx - r + h) and the top Int(360 - h), h = r / 2, and every node
// draws its colour after its halves.
TEST(CircleRows, FullOrderOfASmallRow) {
  FigureFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  circleFractal(f.w, f.rec, 12);
  struct Node { double edges[4], top, size; };
  const Node nodes[] = {
      {{617, 623, 626, 620}, 358, 3}, {{629, 635, 638, 632}, 358, 3}, {{619, 631, 637, 625}, 357, 6},
      {{641, 647, 650, 644}, 358, 3}, {{653, 659, 662, 656}, 358, 3}, {{643, 655, 661, 649}, 357, 6},
      {{622, 646, 658, 634}, 354, 12},
  };
  ASSERT_EQ(f.rec.ops.size(), 28u);
  for (int n = 0; n < 7; ++n) {
    const Color c = randomCMY(twin, 200);
    for (int k = 0; k < 4; ++k) {
      const DrawOp& op = f.rec.ops[4 * n + k];
      EXPECT_EQ(op.kind, DrawOp::DrawOval);
      EXPECT_EQ(op.a[0], nodes[n].edges[k]) << "node " << n << " circle " << k;
      EXPECT_EQ(op.a[1], nodes[n].top) << "node " << n;
      EXPECT_EQ(op.a[2], nodes[n].size) << "node " << n;
      EXPECT_EQ(op.a[3], nodes[n].size) << "node " << n;
      EXPECT_EQ(op.color, c) << "node " << n;
    }
  }
}

}  // namespace
