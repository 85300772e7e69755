// Lattice webs: the worked points of the pixel webs, the line lattices and
// the dot lattices, their colour rules and the draws they take.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "effects/lightning/Lattices.h"
#include "tests/effects/lightning/LatticeTestKit.h"
#include "tests/support/TestSupport.h"

using namespace latticekit;

namespace {

// A fixture whose master colour is white, so that a jittered pixel is never
// black and every plotted point shows.
struct WebFixture : EffectFixture {
  WebFixture() {
    w.MasterColor = Color::RGB(255, 255, 255, 0);
    clearFrame();
  }
  std::set<Point> lit() const { return litPoints(*w.myPicture); }
};

std::set<Point> onColumn(int64_t x, std::initializer_list<int64_t> ys) {
  std::set<Point> s;
  for (int64_t y : ys) s.insert({x, y});
  return s;
}

}  // namespace

TEST(PixelWebs, FlowAtZeroPlotsOneColumnWithThreeDrawsPerPoint) {
  WebFixture f;
  const Random before = f.w.Randy;
  DrawFlow(f.w, f.rec, 0);
  EXPECT_EQ(f.lit(), onColumn(640, {359, 358, 356, 352, 344, 328, 296, 232, 104}));
  // Nine points, each once for every one of the 11 column scales; the tenth
  // row (640, -152) is skipped without draws.
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(297, -255, 255)));
  EXPECT_TRUE(f.rec.ops.empty());
  // The last column scale (c = 1024) writes last: its nine points take draws
  // 270 to 296 in row order, red, green, blue each.
  WebFixture g;
  g.w.MasterColor = Color::RGB(128, 128, 128);
  const Random gBefore = g.w.Randy;
  DrawFlow(g.w, g.rec, 0);
  const auto v = twinDraws(gBefore, {{297, -255, 255}});
  const int64_t rows[9] = {359, 358, 356, 352, 344, 328, 296, 232, 104};
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(g.w.surf->Pixel(640, rows[k]),
              Color::RGB(128 + v[270 + 3 * k], 128 + v[271 + 3 * k], 128 + v[272 + 3 * k]))
        << rows[k];
}

TEST(PixelWebs, CircleAtZero) {
  WebFixture f;
  const Random before = f.w.Randy;
  DrawCircle(f.w, f.rec, 0);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  const DrawOp& oval = f.rec.ops[0];
  EXPECT_EQ(oval.kind, DrawOp::DrawOval);
  EXPECT_EQ(oval.a[0], 640);
  EXPECT_EQ(oval.a[1], 360);
  EXPECT_EQ(oval.a[2], 0);
  EXPECT_EQ(oval.a[3], 0);
  for (int64_t y : {359, 355, 335, 235}) EXPECT_TRUE(isWhite(f.w.surf->Pixel(640, y))) << y;
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 0, 1)));
  const auto v = twinDraws(before, {{3, 0, 1}});
  EXPECT_EQ(oval.color, Color::CMY(double(v[0]), double(v[1]), double(v[2])));
}

TEST(PixelWebs, CircleWithNegativeValueKeepsNegativeSize) {
  WebFixture f;
  DrawCircle(f.w, f.rec, -30);
  ASSERT_EQ(f.rec.ops.size(), 1u);
  EXPECT_EQ(f.rec.ops[0].a[0], 790);
  EXPECT_EQ(f.rec.ops[0].a[1], 510);
  EXPECT_EQ(f.rec.ops[0].a[2], -300);
  EXPECT_EQ(f.rec.ops[0].a[3], -300);
}

TEST(PixelWebs, LazerWebPeakColourAndCentrePoint) {
  {
    WebFixture f;
    const Color kept = Color::RGB(10, 20, 30, 0);
    f.w.LastColor = kept;
    f.w.band = 0;
    const Random before = f.w.Randy;
    DrawLazerWeb(f.w, f.rec, 0);
    EXPECT_EQ(f.w.LastColor, kept);
    EXPECT_EQ(f.w.LastPeek, 0);
    EXPECT_EQ(f.lit(), (std::set<Point>{{642, 362}}));  // Tan(0) puts every lattice point on an edge
    EXPECT_TRUE(isWhite(f.w.surf->Pixel(642, 362)));
    EXPECT_EQ(f.w.band, 2);
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));
  }
  {
    WebFixture f;
    const Random before = f.w.Randy;
    DrawLazerWeb(f.w, f.rec, 100);
    EXPECT_EQ(f.w.LastColor, Color::RGB(0, 0, 0, 0));  // three draws from 1 to 1
    EXPECT_EQ(f.w.LastPeek, 100);
    EXPECT_TRUE(isWhite(f.w.surf->Pixel(656, 354)));
    Random replay = before;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(replay.InRange(1, 1), 1);
  }
}

// The sign of the tangent picks the corners: left ones for x = -1, right
// ones for x = 1, the two lattices mirrored about the horizontal centre line.
TEST(PixelWebs, LazerWebCornersFollowTheTangent) {
  for (double x : {-1.0, 1.0}) {
    SCOPED_TRACE(x);
    WebFixture f;
    const Color kept = Color::RGB(10, 20, 30, 0);
    f.w.LastColor = kept;
    DrawLazerWeb(f.w, f.rec, x);
    if (x < 0) {
      EXPECT_EQ(f.w.LastColor, kept);
    }
    const auto lit = f.lit();
    ASSERT_FALSE(lit.empty());
    if (x < 0) {
      EXPECT_TRUE(lit.count({1, 1}));
      EXPECT_TRUE(lit.count({1, 718}));
      for (const Point& p : lit) EXPECT_LT(p.first, 800);
    } else {
      EXPECT_TRUE(lit.count({1278, 718}));
      EXPECT_TRUE(lit.count({1278, 1}));
    }
    for (const Point& p : lit) {
      if (x > 0 && p == Point{643, 363}) continue;  // the white centre point of x = 1
      const bool mirrored = lit.count({p.first, 720 - p.second}) || lit.count({p.first, 719 - p.second}) ||
                            lit.count({p.first, 721 - p.second});
      EXPECT_TRUE(mirrored) << p.first << "," << p.second;
    }
  }
}

TEST(PixelWebs, GodsRatioAtZeroPlotsOneRow) {
  WebFixture f;
  DrawGodsRatio(f.w, f.rec, 0);
  std::set<Point> want;
  for (int64_t x : {642, 645, 650, 660, 681, 723, 807, 975}) want.insert({x, 360});
  EXPECT_EQ(f.lit(), want);
  // One colour per call, its level v from 0 to 30: red = green from 180 to 255.
  const Color c = f.w.surf->Pixel(642, 360);
  EXPECT_EQ(c.Red(), c.Green());
  EXPECT_GE(c.Red(), 180);
  EXPECT_GE(c.Blue(), 254);
  for (const Point& p : want) EXPECT_EQ(f.w.surf->Pixel(p.first, p.second), c);
}

TEST(PixelWebs, GodsRatioLevelStaysWithinWhiteAndDeepBlue) {
  struct Row {
    double x;
    Color colour;
  } rows[] = {{-1e6, Color::RGB(255, 255, 255, 0)}, {1e6, Color::RGB(5, 5, 254, 0)}};
  for (const Row& r : rows) {
    WebFixture f;
    DrawGodsRatio(f.w, f.rec, r.x);
    const auto lit = f.lit();
    ASSERT_FALSE(lit.empty()) << r.x;
    for (const Point& p : lit) EXPECT_EQ(f.w.surf->Pixel(p.first, p.second), r.colour) << r.x;
  }
}

TEST(LineWebs, LatticesAtZero) {
  struct Row {
    void (*fn)(EffectState&, Graphics&, double);
    size_t lines;
    double minX, maxX, minY, maxY;
  } rows[] = {
      {&DrawPowerCore, 42, 640, 640, 117, 360},     // one column at x = 640
      {&DrawSpaceBridge, 25, 640, 640, 360, 360},   // every line on the centre
      {&DrawWeb, 240, -596, 640, 360, 360},         // one row at y = 360
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.lines);
    WebFixture f;
    r.fn(f.w, f.rec, 0);
    ASSERT_EQ(f.rec.count(DrawOp::DrawLine), r.lines);
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const DrawOp& op : f.rec.ops) {
      for (int k : {0, 2}) minX = std::min(minX, op.a[k]), maxX = std::max(maxX, op.a[k]);
      for (int k : {1, 3}) minY = std::min(minY, op.a[k]), maxY = std::max(maxY, op.a[k]);
      EXPECT_EQ(op.color, f.rec.ops[0].color);
    }
    EXPECT_EQ(minX, r.minX);
    EXPECT_EQ(maxX, r.maxX);
    EXPECT_EQ(minY, r.minY);
    EXPECT_EQ(maxY, r.maxY);
  }
}

// The first line of every column reaches back to the last row of the
// column before; the very first starts at the centre.
TEST(LineWebs, LinesTrailThePreviousColumnAndRow) {
  WebFixture f;
  DrawWeb(f.w, f.rec, 0.5);
  const auto& ops = f.rec.ops;
  ASSERT_EQ(ops.size(), 240u);
  EXPECT_EQ(ops[0].a[2], 640);
  EXPECT_EQ(ops[0].a[3], 360);
  for (size_t k = 1; k < ops.size(); ++k) EXPECT_EQ(ops[k].a[3], ops[k - 1].a[1]);
  for (size_t col = 1; col < 20; ++col) EXPECT_EQ(ops[col * 12].a[2], ops[col * 12 - 1].a[0]);
}

// Power Core plots its random pixel only strictly inside (0 < px < W), Space
// Bridge also on row and column 0; a pixel that fails takes no colour draws.
TEST(LineWebs, RandomPixelTestsAndDrawCounts) {
  struct Row {
    void (*fn)(EffectState&, Graphics&, double);
    bool (*passes)(int64_t, int64_t);
  } rows[] = {
      {&DrawPowerCore, [](int64_t px, int64_t py) { return px == 1 && py == 1; }},
      {&DrawSpaceBridge, [](int64_t px, int64_t py) { return px <= 1 && py <= 1; }},
  };
  for (const Row& r : rows) {
    int plotted = 0, skipped = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      WebFixture f;
      f.w.Randy.Seed(seed);
      RecordingGraphics tiny(2, 2);  // px and py from 0 to 2
      const Random before = f.w.Randy;
      Random probe = before;
      const int64_t px = probe.InRange(0, 2), py = probe.InRange(0, 2);
      r.fn(f.w, tiny, 0.3);
      const bool pass = r.passes(px, py);
      (pass ? plotted : skipped)++;
      EXPECT_TRUE(tookExactly(before, f.w.Randy, [&](Random& rr) {
        rr.InRange(0, 2);
        rr.InRange(0, 2);
        draws(pass ? 6 : 3, -255, 255)(rr);
      })) << seed;
      EXPECT_EQ(f.lit().size(), pass ? 1u : 0u) << seed;
    }
    EXPECT_GT(plotted, 0);
    EXPECT_GT(skipped, 0);
  }
}

// angle1 1 -> 2 on the first call after an effect change.
TEST(DotWebs, NuclearAtomFirstCallAfterAnEffectChange) {
  WebFixture f;
  f.w.angle1 = 1;
  DrawNuclearAtom(f.w, f.rec, 12);
  EXPECT_EQ(f.w.angle1, 2);
  const int64_t cols[] = {641, 633, 730, 927, 36, 1137};
  const int64_t rows[] = {359, 404, 262, 469, 620};
  ASSERT_EQ(f.rec.ops.size(), 30u);
  for (size_t k = 0; k < 30; ++k) {
    const DrawOp& op = f.rec.ops[k];
    EXPECT_EQ(op.kind, DrawOp::DrawLine);
    EXPECT_EQ(op.a[0], cols[k / 5]) << k;
    EXPECT_EQ(op.a[1], rows[k % 5]) << k;
    EXPECT_EQ(op.a[2], op.a[0]);
    EXPECT_EQ(op.a[3], op.a[1]);
    EXPECT_EQ(op.color, f.rec.ops[0].color);
  }
}

TEST(DotWebs, NuclearAtomBlackFromOneHundred) {
  WebFixture f;
  DrawNuclearAtom(f.w, f.rec, 150);
  for (const DrawOp& op : f.rec.ops) EXPECT_EQ(op.color, Color::RGB(0, 0, 0, 0));
}

TEST(DotWebs, WebKeepsItsColourUnlessAbovePeak) {
  WebFixture f;
  const Color kept = Color::RGB(10, 20, 30, 0);
  f.w.LastColor = kept;
  f.w.LastPeek = 10;
  const Random before = f.w.Randy;
  DrawWeb(f.w, f.rec, 5);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));
  EXPECT_EQ(f.w.LastPeek, 10);
  EXPECT_EQ(f.rec.ops[0].color, kept);

  f.w.LastPeek = 0;
  const Random again = f.w.Randy;
  DrawWeb(f.w, f.rec, 5);
  EXPECT_TRUE(tookExactly(again, f.w.Randy, draws(3, 0, 1)));
  const auto v = twinDraws(again, {{3, 0, 1}});
  EXPECT_EQ(f.w.LastColor, Color::CMY(double(v[0]), double(v[1]), double(v[2])));
  EXPECT_EQ(f.rec.ops.back().color, f.w.LastColor);
}

TEST(DotWebs, NeuroGridNegativeAndZero) {
  WebFixture f;
  f.w.band = 0;
  f.w.LastPeek = 3;
  DrawNeuroGrid(f.w, f.rec, -2);
  EXPECT_TRUE(f.lit().empty());
  EXPECT_EQ(f.w.band, 1);
  EXPECT_EQ(f.w.LastPeek, 1);

  f.w.LastPeek = 0;
  const Random before = f.w.Randy;
  DrawNeuroGrid(f.w, f.rec, 0);
  EXPECT_EQ(f.lit(), (std::set<Point>{{0, 0}}));
  EXPECT_EQ(f.w.band, 2);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));
}
