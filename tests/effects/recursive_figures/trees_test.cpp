// Fractal trees: single leaves and single forks with hand-worked points, the
// order of the two subtrees, the strict leaf test, and the worked tree of
// Fracking 1 with its random draws.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/common/ColourRules.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "tests/effects/recursive_figures/FigureTestKit.h"

namespace {

using TreeFn = void (*)(EffectState&, Graphics&, double, double, double, double, double);

// A leaf marks its point and a second point one leaf length further on.
TEST(FractalTrees, LeafMarksItsTwoPoints) {
  FigureFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  DrawFracking1(f.w, f.rec, 100, 100.7, 200.9, 1.9, pi / 2);  // second point (98.8, 200.9)
  const Color k = randomRGB(twin, 1, 255, 0);
  EXPECT_EQ(litSet(f), (PixelSet{{100, 200}, {98, 200}}));
  EXPECT_EQ(pixelAt(f, 98, 200), plotted(k));
  EXPECT_EQ(f.w.channel, 0);  // a leaf writes no pass counter

  // Fracking 2 steps angle1 first and colours from the new value:
  // a1 = 2 gives (486, 148, 148), red held to 255.
  FigureFixture g;
  g.w.angle1 = 1;
  DrawFracking2(g.w, g.rec, 100, 100, 100, 1.5, 0);
  EXPECT_EQ(g.w.angle1, 2);
  EXPECT_EQ(litSet(g), (PixelSet{{100, 100}, {100, 98}}));
  EXPECT_EQ(pixelAt(g, 100, 98), plotted(Color::RGB(486, 148, 148, 240)));

  // Celebration: two 5 by 5 ovals, the second one leaf length on, not x.
  FigureFixture c;
  EffectState cTwin;
  cTwin.Randy = c.w.Randy;
  DrawCelebration(c.w, c.rec, 50, 300, 400, 1.5, 0);
  ASSERT_EQ(c.rec.ops.size(), 2u);
  const Color ck = randomRGB(cTwin, 1, 255, 240);
  const double want[2][4] = {{300, 400, 5, 5}, {300, 398.5, 5, 5}};
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(c.rec.ops[k].kind, DrawOp::FillOval);
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(c.rec.ops[k].a[j], want[k][j]);
    EXPECT_EQ(c.rec.ops[k].color, ck);
  }
}

// One fork from (640, 360) with length 2.5: the branch point (640, 357.5),
// two leaves of length 1.6717... turned by +d, then by -d.
TEST(FractalTrees, OneForkTurnsByTheBranchOffsetBothWays) {
  struct Case {
    const char* name;
    TreeFn fn;
    double x;
    PixelSet lit;
    int64_t band;  // 3 where the member also writes band
  };
  const Case cases[] = {
      // d = Log(100) = 4.60517: second points (641.66, 357.69), (638.34, 357.69)
      {"Fracking1", &DrawFracking1, 100, {{640, 357}, {641, 357}, {638, 357}}, 3},
      // d = Log(2.5) + 0 = 0.91629: (638.67, 356.48), (641.33, 356.48)
      {"Fracking3", &DrawFracking3, 0, {{640, 357}, {638, 356}, {641, 356}}, 0},
      // d = 2.5 + Log(1) = 2.5: (639.0, 358.84), (641.0, 358.84)
      {"Fracking2", &DrawFracking2, 1, {{640, 357}, {638, 358}, {641, 358}}, 0},
      // d = 2.5 + Log(100) = 7.10517 (2 pi + 0.82199): (638.78, 356.36),
      // (641.22, 356.36)
      {"Fracking2", &DrawFracking2, 100, {{640, 357}, {638, 356}, {641, 356}}, 0},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    EffectState twin;
    twin.Randy = f.w.Randy;
    c.fn(f.w, f.rec, c.x, 640, 360, 2.5, 0);
    EXPECT_EQ(litSet(f), c.lit) << c.name;
    EXPECT_EQ(f.w.channel, 32) << c.name;
    EXPECT_EQ(f.w.band, c.band) << c.name;
  }
  // The +d subtree comes first: its colour is the first drawn, and the
  // shared branch point keeps the second leaf's colour.
  FigureFixture f;
  EffectState twin;
  twin.Randy = f.w.Randy;
  DrawFracking1(f.w, f.rec, 100, 640, 360, 2.5, 0);
  const Color first = randomRGB(twin, 1, 255, 0);
  const Color second = randomRGB(twin, 1, 255, 0);
  EXPECT_EQ(pixelAt(f, 641, 357), plotted(first));
  EXPECT_EQ(pixelAt(f, 638, 357), plotted(second));
  EXPECT_EQ(pixelAt(f, 640, 357), plotted(second));
}

TEST(FractalTrees, LengthOfExactlyTwoStillForks) {
  FigureFixture f;
  const Random before = f.w.Randy;
  DrawFracking3(f.w, f.rec, 0, 640, 360, 2, 0);
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(6, 1, 255)));
}

// Celebration's step and turn are both x: one fork from (640, 360) with
// x = 10 reaches (640, 350), and the leaves' second ovals lie 1.6717... on
// at angle +10 and then -10.
TEST(FractalTrees, CelebrationStepsByTheFrameValue) {
  FigureFixture f;
  DrawCelebration(f.w, f.rec, 10, 640, 360, 2.5, 0);
  ASSERT_EQ(f.rec.ops.size(), 4u);
  const double want[4][2] = {{640, 350}, {640.90946, 351.40272}, {640, 350}, {639.09054, 351.40272}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(f.rec.ops[k].a[0], want[k][0], 1e-4) << k;
    EXPECT_NEAR(f.rec.ops[k].a[1], want[k][1], 1e-4) << k;
  }
}

// The whole tree of Fracking 1 at x = 100: 8192 leaves, three draws each,
// the trunk's end at the centre and the first leaf's two pixels.
TEST(FractalTrees, WorkedTreeOfFracking1) {
  FigureFixture f;
  const Random before = f.w.Randy;
  DrawFracking1(f.w, f.rec, 100, 640, 720, 360, 0);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * 8192, 1, 255)));
  const PixelSet lit = litSet(f);
  EXPECT_TRUE(lit.count({791, 476}));
  EXPECT_TRUE(lit.count({791, 477}));
  EXPECT_EQ(f.w.channel, 32);
  EXPECT_EQ(f.w.band, 3);
}

// x <= 0 makes every angle below the root NaN: the recursion still runs in
// full, draws nothing visible, and Fracking 2 still counts its leaves.
TEST(FractalTrees, NonPositiveFrameValueDrawsNothingButRunsInFull) {
  for (double x : {0.0, -50.0}) {
    FigureFixture f;
    f.w.angle1 = 1;
    DrawFracking2(f.w, f.rec, x, 640, 720, 360, 0);
    EXPECT_EQ(f.w.angle1, 8193) << x;
    EXPECT_EQ(f.litPixels(), 0) << x;
    FigureFixture g;
    const Random before = g.w.Randy;
    DrawFracking1(g.w, g.rec, x, 640, 720, 360, 0);
    EXPECT_TRUE(tookExactly(before, g.w.Randy, draws(3 * 8192, 1, 255))) << x;
    EXPECT_EQ(g.litPixels(), 0) << x;
  }
  // x = 0 in Celebration: every branch point is the root.
  FigureFixture c;
  DrawCelebration(c.w, c.rec, 0, 640, 720, 360, 0);
  ASSERT_EQ(c.rec.ops.size(), 2u * 8192);
  EXPECT_EQ(c.rec.ops[0].a[0], 640);
  EXPECT_EQ(c.rec.ops[0].a[1], 720);
  EXPECT_EQ(c.rec.ops[1].a[0], 640);
  EXPECT_DOUBLE_EQ(c.rec.ops[1].a[1], 720 - 1.9243870906466505);
}

// Fracking 3 turns by Log(length) + x, a different offset on every level:
// the whole tree from the dispatch's root for a positive and a negative
// frame value. Leaf 4095 (the last of the + subtree) and leaf 8191 (the last
// of all) are worked by hand along their paths of + and - turns; each leaf
// marks its two pixels in its own colour, the leaf's three draws.
TEST(FractalTrees, Fracking3WholeTreeAtNonZeroFrameValues) {
  struct Pix { int64_t x, y; };
  struct Row { double x; Pix leaf4095[2], leaf8191[2]; };
  const Row rows[] = {
      {100, {{727, 129}, {728, 131}}, {{394, 340}, {395, 338}}},
      {-37.5, {{529, 16}, {527, 17}}, {{405, 86}, {404, 87}}},
  };
  for (const Row& r : rows) {
    FigureFixture f;
    const Random before = f.w.Randy;
    DrawFracking3(f.w, f.rec, r.x, 640, 720, 360, 0);
    const auto v = twinDraws(before, {{3 * 8192, 1, 255}});
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3 * 8192, 1, 255))) << r.x;
    auto colourOf = [&](size_t leaf) { return plotted(Color::RGB(v[3 * leaf], v[3 * leaf + 1], v[3 * leaf + 2], 0)); };
    for (const Pix& p : r.leaf4095) EXPECT_EQ(pixelAt(f, p.x, p.y), colourOf(4095)) << r.x << " (" << p.x << ", " << p.y << ")";
    for (const Pix& p : r.leaf8191) EXPECT_EQ(pixelAt(f, p.x, p.y), colourOf(8191)) << r.x << " (" << p.x << ", " << p.y << ")";
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_EQ(f.w.band, 0);
  }
}

// Fracking 2's leaf colour where every channel lies inside 0..255: the leaf
// steps angle1 first and colours from the new value a1, (255 sin a1 + 255,
// 255 cos a1 + 255, 255 cos a1 + 255) at 240: a1 = 4 gives (62.02, 88.33,
// 88.33), a1 = 10 gives (116.28, 41.04, 41.04).
TEST(FractalTrees, Fracking2LeafColourInsideTheChannelRange) {
  struct Row { int64_t before; Color k; };
  for (const Row r : {Row{3, Color::RGB(62, 88, 88, 240)}, Row{9, Color::RGB(116, 41, 41, 240)}}) {
    FigureFixture f;
    f.w.angle1 = r.before;
    DrawFracking2(f.w, f.rec, 100, 300, 300, 1.5, 0);
    EXPECT_EQ(f.w.angle1, r.before + 1);
    EXPECT_EQ(pixelAt(f, 300, 300), plotted(r.k)) << r.before;
    EXPECT_EQ(pixelAt(f, 300, 298), plotted(r.k)) << r.before;
  }
}

}  // namespace
