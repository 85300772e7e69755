// Snap vines and the word vine: with the uniform pinned above both fork
// chances a vine is one curl of 321 steps (183 for the word vine); scripted
// values make chosen steps fork, which shows the fork point, the children's
// routines and the equality rule.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "effects/recursive_figures/RecursiveFigures.h"
#include "tests/effects/recursive_figures/FigureTestKit.h"

namespace {

constexpr double k75 = 1.3089969389957472;

TEST(SnapVines, OvalVineWithoutForkIsOneCurl) {
  FigureFixture f;
  PinnedUniform u({}, 0.5);
  DrawSnapDragon(f.w, f.rec);
  EXPECT_EQ(u.taken(), 321);
  ASSERT_EQ(f.rec.count(DrawOp::FillOval), 642u);
  ASSERT_EQ(f.rec.ops.size(), 642u);
  struct Oval {
    size_t op;
    double x, y, s;
    Color k;
  };
  const Oval ovals[] = {
      {0, 0, 0, 25, Color::RGB(320, 165, 501, 155)},
      {1, 1255, 0, 25, Color::RGB(320, 165, 501, 155)},
      // one half size along 75 degrees, heading now 73.5
      {2, 3.2352380637815092, 12.074072828613353, 24.75, Color::RGB(327, 172, 499, 155)},
      {3, 1252.0147619362185, 12.074072828613353, 24.75, Color::RGB(327, 172, 499, 155)},
      {4, 6.74992795449255, 23.93946704760724, 24.5025, Color::RGB(333, 178, 497, 155)},
  };
  for (const Oval& o : ovals) {
    const DrawOp& op = f.rec.ops[o.op];
    EXPECT_NEAR(op.a[0], o.x, 1e-9) << o.op;
    EXPECT_NEAR(op.a[1], o.y, 1e-9) << o.op;
    EXPECT_DOUBLE_EQ(op.a[2], o.s) << o.op;
    EXPECT_DOUBLE_EQ(op.a[3], o.s) << o.op;
    EXPECT_EQ(op.color, o.k) << o.op;
  }
  EXPECT_NEAR(f.rec.ops[641].a[2], 1.002772187171887, 1e-12);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
}

// A step of size 1 or less draws nothing and takes no value, though it
// still sets its heading colour as the drawing colour.
TEST(SnapVines, StepAtTheThresholdDrawsNothing) {
  FigureFixture f;
  PinnedUniform u({}, 0.5);
  DrawSnapBranch1(f.w, f.rec, 1, k75, 10, 10);
  DrawSnapBranch2(f.w, f.rec, 0.5, k75, 10, 10);
  DrawPixelGarden2(f.w, f.rec, 1, k75, 10, 10);
  DrawQuorvaxDragonRec1(f.w, f.rec, 4, k75, 10, 10);
  DrawQuorvaxDragonRec2(f.w, f.rec, 4, k75, 10, 10);
  EXPECT_EQ(u.taken(), 0);
  EXPECT_TRUE(f.rec.ops.empty());
  EXPECT_EQ(f.litPixels(), 0);
  EXPECT_EQ(f.rec.DrawingColor, Color::RGB(320, 165, 501, 155));
}

// A value equal to the fork chance forks; the fork's children start one
// pixel along the heading with sizes 0.99, 0.6 and 0.5 of the parent.
TEST(SnapVines, EqualToTheForkChanceForks) {
  FigureFixture f;
  PinnedUniform u({0.02}, 0.5);
  DrawSnapDragon(f.w, f.rec);
  // The fork, then three straight curls of 320, 270 and 252 steps.
  EXPECT_EQ(u.taken(), 1 + 320 + 270 + 252);
  const double fx = 0.25881904510252074, fy = 0.9659258262890683;
  const DrawOp& child = f.rec.ops[2];
  EXPECT_DOUBLE_EQ(child.a[0], fx);
  EXPECT_DOUBLE_EQ(child.a[1], fy);
  EXPECT_DOUBLE_EQ(child.a[2], 24.75);
  // The first child is the second routine: its curl turns by +1.5 degrees.
  EXPECT_NEAR(f.rec.ops[4].a[0], 3.147705422819351, 1e-9);
  EXPECT_NEAR(f.rec.ops[4].a[1], 12.999003591210315, 1e-9);
  EXPECT_NEAR(f.rec.ops[6].a[0], 5.694883524950427, 1e-9);
  EXPECT_NEAR(f.rec.ops[6].a[1], 24.98253438470035, 1e-9);
  // The second and third children start at the same fork point.
  const size_t second = 2 + 2 * 320, third = second + 2 * 270;
  EXPECT_DOUBLE_EQ(f.rec.ops[second].a[2], 15);
  EXPECT_DOUBLE_EQ(f.rec.ops[second].a[0], fx);
  EXPECT_DOUBLE_EQ(f.rec.ops[second].a[1], fy);
  EXPECT_DOUBLE_EQ(f.rec.ops[third].a[2], 12.5);
  EXPECT_DOUBLE_EQ(f.rec.ops[third].a[0], fx);
  // Just above the chance goes straight.
  FigureFixture g;
  PinnedUniform v({0.0200001}, 0.5);
  DrawSnapDragon(g.w, g.rec);
  EXPECT_EQ(v.taken(), 321);
}

// Which routine the second routine's fork calls first shows in whether a
// value of 0.03 forks (second routine) or not (first). The garden and crest
// pairs fork into the second routine, the others into the first.
TEST(SnapVines, SecondRoutinesForkOrder) {
  struct Case {
    const char* name;
    void (*second)(EffectState&, Graphics&, double, double, double, double);
    int64_t taken;
  };
  // First child straight: 1 + 320 + 270 + 252. First child forking again:
  // 1 + (1 + 319 + 269 + 251) + 270 + 252.
  const Case cases[] = {
      {"SnapBranch2", &DrawSnapBranch2, 843},    {"PixelBranch2", &DrawPixelBranch2, 843},
      {"PixelDragonRec2", &DrawPixelDragonRec2, 843}, {"PixelGarden2", &DrawPixelGarden2, 1363},
      {"PixelCrestRec2", &DrawPixelCrestRec2, 1363},
      // The word vine draws while the size exceeds 4: first child straight,
      // 1 + 182 + 132 + 114; forking again would take more.
      {"QuorvaxDragonRec2", &DrawQuorvaxDragonRec2, 429},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    PinnedUniform u({0.05, 0.03}, 0.5);
    c.second(f.w, f.rec, 25, k75, 0, 0);
    EXPECT_EQ(u.taken(), c.taken) << c.name;
  }
  // The unreached routine grows the oval vine from the second routine.
  FigureFixture f;
  PinnedUniform u({0.05, 0.03}, 0.5);
  DrawSnapDragon2(f.w, f.rec);
  EXPECT_EQ(u.taken(), 843);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
}

// The pixel vines mirror each step across both centre lines. Step 10 of an
// unforked curl lands on different pixels in every pair, each in its own
// heading colour.
TEST(SnapVines, PixelVinesMirrorIntoFourCorners) {
  struct Case {
    const char* name;
    void (*effect)(EffectState&, Graphics&);
    int64_t px, py;
    Color k;
  };
  const Case cases[] = {
      {"branch", &DrawPixelBranch, 52, 106, Color::RGB(450, 418, 164, 240)},
      {"dragon", &DrawPixelDragon, 43, 110, Color::RGB(0, 227, 382, 240)},
      {"garden", &DrawPixelGarden, 41, 111, Color::RGB(481, 371, 371, 240)},
      {"crest", &DrawPixelCrest, 66, 95, Color::RGB(382, 320, 475, 155)},
  };
  for (const Case& c : cases) {
    FigureFixture f;
    PinnedUniform u({}, 0.5);
    c.effect(f.w, f.rec);
    EXPECT_EQ(u.taken(), 321) << c.name;
    EXPECT_EQ(f.w.channel, 32) << c.name;
    EXPECT_EQ(f.w.band, 0) << c.name;
    const int64_t mx = 1280 - c.px - 1, my = 720 - c.py - 1;  // Int(W - px) for a fractional px
    for (auto [x, y] : {std::pair{c.px, c.py}, {mx, c.py}, {c.px, my}, {mx, my}})
      EXPECT_EQ(pixelAt(f, x, y), plotted(c.k)) << c.name << " (" << x << ", " << y << ")";
    EXPECT_NE(pixelAt(f, 0, 0), Color::RGB(0, 0, 0)) << c.name;  // the first step's only pixel inside
  }
  // Crest's second step, whose colour shows green unclamped.
  FigureFixture f;
  PinnedUniform u({}, 0.5);
  DrawPixelCrest(f.w, f.rec);
  EXPECT_EQ(pixelAt(f, 7, 23), plotted(Color::RGB(487, 203, 358, 155)));
  EXPECT_EQ(pixelAt(f, 1272, 696), plotted(Color::RGB(487, 203, 358, 155)));
}

// -1 < px < 0 plots in column 0; its mirror falls in column W, outside.
TEST(SnapVines, PointJustLeftOfTheEdgePlotsInColumnZero) {
  FigureFixture f;
  PinnedUniform u({}, 0.5);
  DrawPixelBranch1(f.w, f.rec, 1.5, pi, -0.5, 10);
  EXPECT_EQ(litSet(f), (PixelSet{{0, 10}, {0, 710}}));
}

TEST(WordVine, UnforkedVineStampsTheWordTwicePerStep) {
  FigureFixture f;
  PinnedUniform u({}, 0.5);
  DrawQuorvaxDragon(f.w, f.rec);
  EXPECT_EQ(u.taken(), 183);
  ASSERT_EQ(f.rec.count(DrawOp::DrawTextShape), 366u);
  struct Stamp {
    size_t op;
    double x, y, size;
  };
  const Stamp stamps[] = {{0, 0, 0, 25},
                          {1, 1280, 0, 25},
                          {2, 3.2352380637815092, 12.074072828613353, 24.75},
                          {3, 1276.7647619362185, 12.074072828613353, 24.75}};
  for (const Stamp& s : stamps) {
    const DrawOp& op = f.rec.ops[s.op];
    EXPECT_EQ(op.text, "QUORVAX");
    EXPECT_EQ(op.fontName, "Arial");
    EXPECT_TRUE(op.bold);
    EXPECT_EQ(op.a[0], 0);  // no displacement
    EXPECT_EQ(op.a[1], 0);
    EXPECT_NEAR(op.a[2], s.x, 1e-9) << s.op;
    EXPECT_NEAR(op.a[3], s.y, 1e-9) << s.op;
    EXPECT_EQ(op.a[4], 10);  // scale
    EXPECT_EQ(op.a[5], 0);   // no rotation
    EXPECT_DOUBLE_EQ(op.a[6], s.size);
    EXPECT_EQ(op.fillOpacity, 50);
  }
  EXPECT_EQ(f.rec.ops[0].color, Color::RGB(320, 165, 501, 155));
  EXPECT_EQ(f.rec.ops[2].color, Color::RGB(327, 172, 499, 155));
  EXPECT_NEAR(f.rec.ops[365].a[6], 4.0137047777724115, 1e-12);
  EXPECT_EQ(f.w.band, 3);
  EXPECT_EQ(f.w.channel, 32);
}

// The second routine's mirrored word stands one size further left.
TEST(WordVine, MirroredWordOfEachRoutine) {
  struct Case {
    void (*step)(EffectState&, Graphics&, double, double, double, double);
    double mirrorX;
  };
  for (Case c : {Case{&DrawQuorvaxDragonRec1, 1180}, Case{&DrawQuorvaxDragonRec2, 1160}}) {
    FigureFixture f;
    PinnedUniform u({}, 0.5);
    c.step(f.w, f.rec, 20, k75, 100, 50);
    ASSERT_GE(f.rec.ops.size(), 2u);
    EXPECT_EQ(f.rec.ops[0].a[2], 100);
    EXPECT_EQ(f.rec.ops[1].a[2], c.mirrorX);
    EXPECT_EQ(f.rec.ops[1].a[3], 50);
  }
  // Equality forks in both routines.
  for (auto [step, chance] : {std::pair{&DrawQuorvaxDragonRec1, 0.02}, {&DrawQuorvaxDragonRec2, 0.05}}) {
    FigureFixture f;
    PinnedUniform u({chance}, 0.5);
    step(f.w, f.rec, 25, k75, 0, 0);
    EXPECT_GT(u.taken(), 183);
  }
}

}  // namespace

namespace {

// The vines draw from the global uniform, which runs on from call to call:
// two calls grow different vines, and the window's generator is untouched.
TEST(SnapVines, EachCallGrowsANewVineFromTheGlobalUniform) {
  FigureFixture f;
  seedAllRandomSources(2024);
  const Random before = f.w.Randy;
  DrawSnapDragon(f.w, f.rec);
  const size_t first = f.rec.ops.size();
  std::vector<DrawOp> firstOps(f.rec.ops.begin(), f.rec.ops.end());
  f.rec.clear();
  DrawSnapDragon(f.w, f.rec);
  EXPECT_GE(first, 642u);
  bool differs = f.rec.ops.size() != first;
  for (size_t i = 0; !differs && i < first; ++i) differs = f.rec.ops[i].a[0] != firstOps[i].a[0];
  EXPECT_TRUE(differs);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 1)));
}

// The children of a fork, worked from the start step (25, 75 degrees, (0, 0))
// forking at once and going straight after: the three start one pixel along
// the heading, at F = (cos 75, sin 75). A child's second mark lies half its
// size along its own heading (75 + 1.5, 75 + 50 and 75 - 50 degrees), its
// third half of 0.99 its size along that heading turned by its own routine's
// turn (minus 1.5 degrees in the first routine, plus in the second), and its
// colour is the heading colour of the turned heading. Child 2 of the first
// routine, say: (0.2588 + 7.5 cos 125, 0.9659 + 7.5 sin 125) = (-4.043,
// 7.110), coloured by 123.5 degrees: (114.3, -40.7, 467.6).
TEST(SnapVines, ForkChildrenHeadingsAndRoutines) {
  using Step = void (*)(EffectState&, Graphics&, double, double, double, double);
  struct Pt { double x, y; };
  struct Row { const char* name; Step step; size_t first; double size; Pt second; double mirrorX; Pt third; Color k; };
  const Row rows[] = {
      {"DrawSnapBranch1", &DrawSnapBranch1, 2, 24.75, {3.14770542281935, 12.9990035912103}, 1252.34979457718, {5.69488352495043, 24.9825343847004}, Color::RGB(308, 153, 504, 155)},
      {"DrawSnapBranch1", &DrawSnapBranch1, 642, 15, {-4.04300422753033, 7.10956615845651}, 1269.19300422753, {-8.14113634347236, 13.3011683873052}, Color::RGB(114, -40, 467, 155)},
      {"DrawSnapBranch1", &DrawSnapBranch1, 1182, 12.5, {5.92324271408158, 3.60728996216844}, 1261.70175728592, {11.4606490764941, 6.36813893078538}, Color::RGB(483, 328, 368, 155)},
      {"DrawSnapBranch2", &DrawSnapBranch2, 2, 24.75, {3.14770542281935, 12.9990035912103}, 1252.34979457718, {6.31856224913161, 24.8328023705343}, Color::RGB(320, 165, 501, 155)},
      {"DrawSnapBranch2", &DrawSnapBranch2, 642, 15, {-4.04300422753033, 7.10956615845651}, 1269.19300422753, {-8.45956341915904, 13.0782033485393}, Color::RGB(103, -51, 459, 155)},
      {"DrawSnapBranch2", &DrawSnapBranch2, 1182, 12.5, {5.92324271408158, 3.60728996216844}, 1261.70175728592, {11.5975519243395, 6.0745498261434}, Color::RGB(488, 333, 356, 155)},
      // The word vine: the mirrored word of a first-routine child stands at W - px.
      {"DrawQuorvaxDragonRec1", &DrawQuorvaxDragonRec1, 2, 24.75, {3.14770542281935, 12.9990035912103}, 1252.34979457718, {5.69488352495043, 24.9825343847004}, Color::RGB(308, 153, 504, 155)},
      {"DrawQuorvaxDragonRec1", &DrawQuorvaxDragonRec1, 366, 15, {-4.04300422753033, 7.10956615845651}, 1284.04300422753, {-8.14113634347236, 13.3011683873052}, Color::RGB(114, -40, 467, 155)},
      {"DrawQuorvaxDragonRec1", &DrawQuorvaxDragonRec1, 630, 12.5, {5.92324271408158, 3.60728996216844}, 1261.70175728592, {11.4606490764941, 6.36813893078538}, Color::RGB(483, 328, 368, 155)},
      {"DrawQuorvaxDragonRec2", &DrawQuorvaxDragonRec2, 2, 24.75, {3.14770542281935, 12.9990035912103}, 1276.85229457718, {6.31856224913161, 24.8328023705343}, Color::RGB(320, 165, 501, 155)},
      {"DrawQuorvaxDragonRec2", &DrawQuorvaxDragonRec2, 366, 15, {-4.04300422753033, 7.10956615845651}, 1269.19300422753, {-8.45956341915904, 13.0782033485393}, Color::RGB(103, -51, 459, 155)},
      {"DrawQuorvaxDragonRec2", &DrawQuorvaxDragonRec2, 630, 12.5, {5.92324271408158, 3.60728996216844}, 1274.07675728592, {11.5975519243395, 6.0745498261434}, Color::RGB(488, 333, 356, 155)},
  };
  for (const Row& r : rows) {
    FigureFixture f;
    PinnedUniform u({0.0}, 0.5);
    r.step(f.w, f.rec, 25, k75, 0, 0);
    const auto& ops = f.rec.ops;
    ASSERT_GT(ops.size(), r.first + 4) << r.name;
    const bool word = ops[0].kind == DrawOp::DrawTextShape;
    auto pos = [&](size_t k) { return word ? Pt{ops[k].a[2], ops[k].a[3]} : Pt{ops[k].a[0], ops[k].a[1]}; };
    auto size = [&](size_t k) { return word ? ops[k].a[6] : ops[k].a[2]; };
    const std::string what = std::string(r.name) + " child of size " + std::to_string(r.size);
    EXPECT_DOUBLE_EQ(size(r.first), r.size) << what;
    EXPECT_DOUBLE_EQ(pos(r.first).x, 0.25881904510252074) << what;
    EXPECT_DOUBLE_EQ(pos(r.first).y, 0.9659258262890683) << what;
    EXPECT_DOUBLE_EQ(size(r.first + 2), 0.99 * r.size) << what;
    EXPECT_NEAR(pos(r.first + 2).x, r.second.x, 1e-9) << what;
    EXPECT_NEAR(pos(r.first + 2).y, r.second.y, 1e-9) << what;
    EXPECT_NEAR(pos(r.first + 3).x, r.mirrorX, 1e-9) << what;
    EXPECT_NEAR(pos(r.first + 4).x, r.third.x, 1e-9) << what;
    EXPECT_NEAR(pos(r.first + 4).y, r.third.y, 1e-9) << what;
    EXPECT_EQ(ops[r.first + 2].color, r.k) << what;
    EXPECT_EQ(ops[r.first + 3].color, r.k) << what;
  }
}

// The pixel vines' forks, grown from size 200 at (400, 600) with heading
// 10.8 (257.8 degrees mod one turn, where every channel of all four heading
// colours lies inside 0..255): the parent's four pixels, then each child's
// second and third marks, which show its side angle (50 degrees, the size
// 120 or 100 read as degrees, or the heading read as degrees) and its turn.
// Branch at 10.8: (255 sin + 255, 255 cos + 255, 100 cos + 100) = (4.9, 205.4, 80.6).
TEST(SnapVines, PixelVineForkChildrenAndColours) {
  using Step = void (*)(EffectState&, Graphics&, double, double, double, double);
  struct Mark { int64_t x, y; Color k; };
  struct Row { const char* name; Step step; Mark marks[7]; };
  const Row rows[] = {
      {"branch", &DrawPixelBranch1, {{400, 600, Color::RGB(4, 205, 80, 240)}, {384, 501, Color::RGB(1, 227, 89, 240)}, {374, 403, Color::RGB(0, 238, 93, 240)}, {437, 552, Color::RGB(49, 405, 159, 240)}, {472, 504, Color::RGB(43, 396, 155, 240)}, {355, 574, Color::RGB(122, 37, 14, 240)}, {313, 549, Color::RGB(113, 43, 16, 240)}}},
      {"dragon", &DrawPixelDragonRec1, {{400, 600, Color::RGB(0, 50, 205, 240)}, {383, 501, Color::RGB(0, 63, 218, 240)}, {369, 404, Color::RGB(0, 70, 225, 240)}, {390, 658, Color::RGB(0, 67, 222, 240)}, {383, 717, Color::RGB(0, 74, 229, 240)}, {425, 641, Color::RGB(0, 226, 381, 240)}, {450, 684, Color::RGB(0, 220, 375, 240)}}},
      {"garden", &DrawPixelGarden1, {{400, 600, Color::RGB(4, 205, 205, 240)}, {399, 500, Color::RGB(4, 301, 301, 240)}, {417, 403, Color::RGB(18, 349, 349, 240)}, {390, 658, Color::RGB(508, 279, 279, 240)}, {396, 717, Color::RGB(495, 340, 340, 240)}, {425, 641, Color::RGB(488, 358, 358, 240)}, {445, 687, Color::RGB(499, 327, 327, 240)}}},
      {"crest", &DrawPixelCrestRec1, {{400, 600, Color::RGB(4, 50, 205, 155)}, {388, 500, Color::RGB(0, 90, 245, 155)}, {384, 402, Color::RGB(0, 110, 265, 155)}, {399, 539, Color::RGB(0, 78, 233, 155)}, {394, 479, Color::RGB(3, 58, 213, 155)}, {381, 552, Color::RGB(11, 23, 178, 155)}, {366, 505, Color::RGB(6, 42, 197, 155)}}},
  };
  for (const Row& r : rows) {
    FigureFixture f;
    PinnedUniform u({0.0}, 0.5);
    r.step(f.w, f.rec, 200, 10.8, 400, 600);
    EXPECT_EQ(u.taken(), 1464) << r.name;
    for (const Mark& m : r.marks)
      EXPECT_EQ(pixelAt(f, m.x, m.y), plotted(m.k)) << r.name << " (" << m.x << ", " << m.y << ")";
    // The parent's mirrors across the vertical and the horizontal centre line.
    EXPECT_EQ(pixelAt(f, 880, 600), plotted(r.marks[0].k)) << r.name;
    EXPECT_EQ(pixelAt(f, 400, 120), plotted(r.marks[0].k)) << r.name;
  }
}

}  // namespace
