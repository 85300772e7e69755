// Archimedes text spirals and scattered text stamps: stamp counts and the
// worked end points, colours against twin generators, the drop shadow's life,
// and the random placements drawn in their stated order.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/common/ColourRules.h"
#include "effects/common/RandomCMY.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Random.h"
#include "tests/effects/text_stamps/TextTestKit.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

TEST(ArchimedesText, StampCountsAndEndPoints) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamps;
    double firstX, firstY, lastX, lastY;
  };
  const Case cases[] = {
      {"Q8 100", &DrawQuorvax8, 100, 101, 730.6210902887127, 306.7860347757755, 755.7120974932166,
       190.45202257925078},
      {"LMR 100", &DrawLMR, 100, 21, 551.8219730093556, 302.82882145663615, 638.3270047137206,
       565.2632632511688},
      {"LMR9 100", &DrawLmr9, 100, 21, 670.9333782216206, 460.4342282879605, 700.4215153978087,
       556.1760602896768},
      {"Q8 0", &DrawQuorvax8, 0, 1, 645, 360, 645, 360},
      {"LMR 0", &DrawLMR, 0, 1, 645, 360, 645, 360},
      {"LMR 4.9", &DrawLMR, 4.9, 1, NAN, NAN, NAN, NAN},
      {"LMR 5", &DrawLMR, 5, 2, NAN, NAN, NAN, NAN},
      {"LMR9 4.9", &DrawLmr9, 4.9, 1, NAN, NAN, NAN, NAN},
      {"LMR9 5", &DrawLmr9, 5, 2, NAN, NAN, NAN, NAN},
      {"Q8 0.5", &DrawQuorvax8, 0.5, 1, NAN, NAN, NAN, NAN},
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.stamps) << c.name;
    if (!std::isnan(c.firstX)) {
      EXPECT_NEAR(s.front().X, c.firstX, 1e-9) << c.name;
      EXPECT_NEAR(s.front().Y, c.firstY, 1e-9) << c.name;
      EXPECT_NEAR(s.back().X, c.lastX, 1e-9) << c.name;
      EXPECT_NEAR(s.back().Y, c.lastY, 1e-9) << c.name;
    }
    EXPECT_EQ(s[0].scale, 10);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
  }
}

// Stamps inside the sweep at x = 100, both coordinates (unrounded), and
// the colours of later stamps where every channel lies inside 0..255: Q8's
// from t = 1.0009 k + 100 at stamp k, L.M.R 9's from angle1 stepped once
// before the loop and once per stamp.
TEST(ArchimedesText, LaterStampsPositionsAndColours) {
  struct Case {
    const char* name;
    Fn fn;
    int64_t angle1;
    size_t stamp;
    double X, Y;
    bool coloured;
    Color colour;
  };
  const Case cases[] = {
      {"Q8 k=5", &DrawQuorvax8, 0, 5, 613.9517630051373, 253.0267321137595, true, Color::RGB(194, 39, 7, 155)},
      {"Q8 k=49", &DrawQuorvax8, 0, 49, 612.1622949244642, 208.35570643761577, true, Color::RGB(208, 53, 4, 155)},
      {"Q8 k=50", &DrawQuorvax8, 0, 50, 753.3902911177126, 254.05904073578526, false, {}},
      {"Q8 k=93", &DrawQuorvax8, 0, 93, 615.4301969571355, 163.2708681901422, true, Color::RGB(223, 68, 1, 155)},
      {"LMR k=50", &DrawLMR, 0, 10, 787.4440625439511, 311.61515330067624, false, {}},
      {"LMR2 k=50", &DrawLMR2, 0, 50, 803.3409282237931, 384.9940374522805, false, {}},
      {"LMR9 k=50", &DrawLmr9, 0, 10, 685.6774468097146, 508.30514428881867, false, {}},
      {"LMR9 a=17", &DrawLmr9, 0, 15, 693.0494811037617, 532.2406022892478, true, Color::RGB(184, 29, 9, 155)},
      {"LMR9 a=61", &DrawLmr9, 43, 16, NAN, NAN, true, Color::RGB(189, 34, 8, 155)},
  };
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec, 100);
    const auto s = stampsOf(f.rec);
    ASSERT_GT(s.size(), c.stamp) << c.name;
    if (!std::isnan(c.X)) {
      EXPECT_NEAR(s[c.stamp].X, c.X, 1e-9) << c.name;
      EXPECT_NEAR(s[c.stamp].Y, c.Y, 1e-9) << c.name;
    }
    if (c.coloured) {
      EXPECT_EQ(s[c.stamp].op->color, c.colour) << c.name;
    }
  }
}

// Successive stamps of L.M.R 2 jump to nearly opposite sides; from x of
// 566.54 on the divisor is 3 and the start 4x.
TEST(ArchimedesText, Lmr2RingAndItsDivisor) {
  TextFixture f;
  DrawLMR2(f.w, f.rec, 100);
  auto s = stampsOf(f.rec);
  ASSERT_EQ(s.size(), 101u);
  EXPECT_NEAR(s[0].X, 781.5377055996761, 1e-6);
  EXPECT_NEAR(s[0].Y, 360, 1e-6);
  EXPECT_NEAR(s[1].X, 497.9983015407428, 1e-6);
  EXPECT_NEAR(s[1].Y, 359.5670193076201, 1e-6);
  EXPECT_EQ(s[0].fontSize, 8);
  TextFixture g;
  DrawLMR2(g.w, g.rec, 600);
  s = stampsOf(g.rec);
  ASSERT_EQ(s.size(), 601u);
  EXPECT_NEAR(s[0].X, 1414.505064521421, 1e-3);
}

// Colours: Q8 from t at every stamp, L.M.R and L.M.R 2 one random CMY colour
// per call (drawn also when x < 0), L.M.R 9 from angle1 stepped per stamp.
TEST(ArchimedesText, ColoursAndCounters) {
  {
    TextFixture f;
    f.w.angle1 = 5;
    DrawQuorvax8(f.w, f.rec, 17);  // t = 17 at the first stamp
    const auto s = stampsOf(f.rec);
    EXPECT_EQ(s[0].op->color, Color::RGB(184, 29, 9, 155));
    EXPECT_EQ(f.w.angle1, 6);
  }
  for (Fn fn : {&DrawLMR, &DrawLMR2}) {
    for (double x : {100.0, -100.0}) {
      TextFixture f;
      EffectState twin;
      twin.Randy = f.w.Randy;
      const Random before = f.w.Randy;
      fn(f.w, f.rec, x);
      const Color c = randomCMY(twin, 0);
      for (const Stamp& s : stampsOf(f.rec)) EXPECT_EQ(s.op->color, c);
      EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 0, 1))) << x;
      EXPECT_EQ(stampsOf(f.rec).empty(), x < 0);
    }
  }
  {
    TextFixture f;
    f.w.angle1 = 15;  // +1 before the loop, +1 before the first stamp: a = 17
    DrawLmr9(f.w, f.rec, 100);
    const auto s = stampsOf(f.rec);
    EXPECT_EQ(s[0].op->color, Color::RGB(184, 29, 9, 155));
    EXPECT_EQ(f.w.angle1, 15 + 22);
  }
}

TEST(ArchimedesText, Lmr9ShadowLivesForOneCall) {
  for (double x : {100.0, -100.0, double(NAN)}) {
    TextFixture f;
    f.w.angle1 = 0;
    DrawLmr9(f.w, f.rec, x);
    for (const Stamp& s : stampsOf(f.rec)) EXPECT_TRUE(isDropShadow(*s.op)) << x;
    EXPECT_FALSE(f.rec.ShadowBrush.has_value()) << x;
    if (!(x >= 0)) {
      EXPECT_EQ(f.w.angle1, 1) << x;
    }
  }
}

// 100 pairs on one line through the centre, at distances from x to 2x set by
// the global uniform; a twin sequence from the same seed gives them.
TEST(ScatteredText, Quorvax9PairsAlongOneLine) {
  struct Case {
    double x;
    bool vertical;
  };
  for (Case c : {Case{100, false}, Case{25, true}, Case{-100, false}}) {
    TextFixture f;
    seedAllRandomSources(99);
    std::vector<double> u;
    for (int k = 0; k < 100; ++k) u.push_back(Rnd());
    seedAllRandomSources(99);
    f.w.angle1 = 16;
    DrawQuorvax9(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 200u);
    const double d = c.x * 0.06283185307179587;
    for (int k = 0; k < 100; ++k) {
      const double r = c.x + u[k] * c.x;
      const Stamp& a = s[2 * k];
      const Stamp& b = s[2 * k + 1];
      if (c.vertical) {
        EXPECT_NEAR(a.X, 640, 1e-9);
        EXPECT_NEAR(a.Y, 360 - r, 1e-9) << k;
        EXPECT_NEAR(b.Y, 360 + r, 1e-9) << k;
      } else {
        EXPECT_NEAR(a.X, 640 - r, 1e-9) << k;
        EXPECT_NEAR(b.X, 640 + r, 1e-9) << k;
        EXPECT_NEAR(a.Y, 360, 1e-9);
      }
      EXPECT_DOUBLE_EQ(a.rotation, pi * d / 2);
      EXPECT_EQ(a.scale, 10);
    }
    EXPECT_EQ(s[0].op->color, Color::RGB(9, 184, 184, 250));
    EXPECT_EQ(f.w.angle1, 17);
  }
  // x = 0: all 200 stamps at the centre, unturned.
  TextFixture f;
  DrawQuorvax9(f.w, f.rec, 0);
  for (const Stamp& s : stampsOf(f.rec)) {
    EXPECT_EQ(s.X, 640);
    EXPECT_EQ(s.Y, 360);
    EXPECT_EQ(s.rotation, 0);
  }
}

// At x = 37 the line of QUORVAX 9 is oblique (d = 2.3248 radians), so
// both coordinates of every pair move with r; x = -37 gives the line's
// mirror image in the horizontal centre line, the rotation negated.
TEST(ScatteredText, Quorvax9ObliqueLine) {
  struct Case {
    double x;
    double cosD, sinD, rotation;
  };
  const Case cases[] = {{37, -0.6845471059286887, 0.7289686274214114, 3.6517536284030627},
                        {-37, -0.6845471059286887, -0.7289686274214114, -3.6517536284030627}};
  for (const Case& c : cases) {
    TextFixture f;
    seedAllRandomSources(7);
    std::vector<double> u;
    for (int k = 0; k < 100; ++k) u.push_back(Rnd());
    seedAllRandomSources(7);
    DrawQuorvax9(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 200u);
    for (int k = 0; k < 100; ++k) {
      const double r = c.x + u[k] * c.x;
      EXPECT_NEAR(s[2 * k].X, 640 - c.cosD * r, 1e-9) << k;
      EXPECT_NEAR(s[2 * k].Y, 360 - c.sinD * r, 1e-9) << k;
      EXPECT_NEAR(s[2 * k + 1].X, 640 + c.cosD * r, 1e-9) << k;
      EXPECT_NEAR(s[2 * k + 1].Y, 360 + c.sinD * r, 1e-9) << k;
      EXPECT_NEAR(s[2 * k].rotation, c.rotation, 1e-12) << k;
    }
  }
}

// The disc at x = 100: 501 stamps, the radius Pow(i, p) / 250 at the
// golden angle step; stamps 250 and 500 (radius about 93.1) pinned.
TEST(ScatteredText, Lmr4DiscAtAFullFrameValue) {
  struct Point {
    size_t stamp;
    double X, Y;
  };
  const Point points[] = {{0, 640, 360},
                          {250, 609.7037293828732, 358.38096157376646},
                          {500, 732.5986431768769, 369.92532324767535}};
  TextFixture f;
  DrawLMR4(f.w, f.rec, 100);
  const auto s = stampsOf(f.rec);
  ASSERT_EQ(s.size(), 501u);
  for (const Point& p : points) {
    EXPECT_NEAR(s[p.stamp].X, p.X, 1e-9) << p.stamp;
    EXPECT_NEAR(s[p.stamp].Y, p.Y, 1e-9) << p.stamp;
  }
}

TEST(ScatteredText, Lmr4GoldenDisc) {
  struct Case {
    double x;
    size_t stamps;
  };
  for (Case c : {Case{0.999, 0}, Case{-5, 0}, Case{1, 6}, Case{1.19, 6}, Case{100, 501}}) {
    TextFixture f;
    EffectState twin;
    twin.Randy = f.w.Randy;
    const Random before = f.w.Randy;
    DrawLMR4(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.stamps) << c.x;
    if (c.stamps == 0) {
      EXPECT_EQ(f.w.channel, 0) << c.x;
      EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 1)));
      continue;
    }
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_EQ(f.w.band, 0);
    EXPECT_EQ(s[0].X, 640);
    EXPECT_EQ(s[0].Y, 360);
    EXPECT_EQ(s[0].fontSize, 42);
    EXPECT_EQ(s[0].scale, 1);
    EXPECT_EQ(s[0].op->text, "Lumorith");
    EXPECT_EQ(s[0].op->color, randomCMY(twin, 245));
  }
  TextFixture f;
  DrawLMR4(f.w, f.rec, 1);
  const auto s = stampsOf(f.rec);
  EXPECT_NEAR(s[5].X, 644.5628240988268, 1e-9);
  EXPECT_NEAR(s[5].Y, 362.9024951998485, 1e-9);
  EXPECT_NEAR(std::hypot(s[5].X - 640, s[5].Y - 360), 5.41, 0.01);
}

// One word per column, its height drawn between the bottom edge and the
// swinging bound (first bound the greater where x Sin(a) > 0), then its
// colour; a twin generator making the same draws gives every stamp.
TEST(ScatteredText, Lmr5ColumnsDrawnInOrder) {
  for (double x : {0.0, 100.0, -100.0}) {
    TextFixture f;
    EffectState twin;
    twin.Randy = f.w.Randy;
    DrawLMR5(f.w, f.rec, x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 1280u) << x;
    for (size_t i = 0; i < s.size(); ++i) {
      const int64_t a = int64_t(i) + 1;
      const int64_t hi = Int(720 - std::sin(double(a)) * x * 2.5);
      const int64_t y = twin.Randy.InRange(int64_t(720), hi);
      const Color c = randomRGB(twin, 1, 255, 0);
      ASSERT_EQ(s[i].X, double(a)) << x;
      ASSERT_EQ(s[i].Y, double(y)) << x << " column " << a;
      ASSERT_EQ(s[i].op->color, c) << x << " column " << a;
      if (x == 0) {
        ASSERT_EQ(s[i].Y, 720);
      }
    }
    EXPECT_DOUBLE_EQ(s[0].rotation, pi * x / 2);
    EXPECT_EQ(s[0].fontSize, 42);
    EXPECT_EQ(s[0].op->text, "L.M.R");
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_EQ(f.w.band, 3);
  }
  // Column 1 at x = 100 draws between 720 and 509.
  TextFixture f;
  DrawLMR5(f.w, f.rec, 100);
  const auto s = stampsOf(f.rec);
  EXPECT_GE(s[0].Y, 509);
  EXPECT_LE(s[0].Y, 720);
}

}  // namespace
