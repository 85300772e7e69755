// Text sweeps and text curves: stamp counts, worked end points in single
// precision, the stop threshold with its angle1 count, the shadow's life and
// the angle colours that do not depend on the frame value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"
#include "platform/Random.h"
#include "tests/effects/text_stamps/TextTestKit.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

TEST(TextSweeps, StampsStopsAndEndPoints) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamps;
    double lastX, lastY;
    int64_t angle1Steps;
  };
  const Case cases[] = {
      {"Q7 100", &DrawQuorvax7, 100, 193, 1016, 68, 0},
      {"Q7 -100", &DrawQuorvax7, -100, 193, 263, 68, 0},
      {"Q11 100", &DrawQuorvax11, 100, 385, 1108, 114, 385},
      {"Q11 -100", &DrawQuorvax11, -100, 363, 301, NAN, 364},
      {"Worm 100", &DrawQuorvaxWorm, 100, 205, 300, NAN, 206},
      {"Worm 3", &DrawQuorvaxWorm, 3, 205, 300, NAN, 206},
      {"Worm 0", &DrawQuorvaxWorm, 0, 385, 640, 720, 385},
      {"Worm -100", &DrawQuorvaxWorm, -100, 385, 1280, NAN, 385},
      {"Snake 0", &DrawQuorvaxSnake, 0, 145, 400, 360, 146},
      {"Snake 100", &DrawQuorvaxSnake, 100, 231, 412, 575, 232},
      {"Snake -100", &DrawQuorvaxSnake, -100, 231, 412, 144, 232},
  };
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = 7;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.stamps) << c.name;
    EXPECT_EQ(s.front().X, 640) << c.name;  // t = 0: the first step is never stopped
    EXPECT_EQ(s.front().Y, 360) << c.name;
    EXPECT_EQ(s.back().X, c.lastX) << c.name;
    if (!std::isnan(c.lastY)) {
      EXPECT_EQ(s.back().Y, c.lastY) << c.name;
    }
    EXPECT_EQ(s[0].scale, 10);
    EXPECT_EQ(f.w.angle1, 7 + c.angle1Steps) << c.name;
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
    EXPECT_FALSE(f.rec.ShadowBrush.has_value()) << c.name;
    const bool shadowed = c.fn != &DrawQuorvax7;
    for (const Stamp& st : s) ASSERT_EQ(isDropShadow(*st.op), shadowed) << c.name;
  }
  // The worm with x = 0 walks straight down the centre column.
  TextFixture f;
  DrawQuorvaxWorm(f.w, f.rec, 0);
  for (const Stamp& st : stampsOf(f.rec)) ASSERT_EQ(st.X, 640);
}

TEST(TextSweeps, Colours) {
  // Q7: one colour from the jitter level with k = 5 and one global uniform value.
  for (double x : {2.0, 23.0, -3.0}) {
    TextFixture f;
    seedAllRandomSources(11);
    const double j = Round(Rnd() * 30 - 15);
    seedAllRandomSources(11);
    DrawQuorvax7(f.w, f.rec, x);
    const double v = std::max(0.0, std::min(5 * x + j, 100.0));
    const Color c = Color::RGB(Int(v * 6.5), Int(v * 3), 0, 0);
    for (const Stamp& s : stampsOf(f.rec)) ASSERT_EQ(s.op->color, c) << x;
    if (x == 23) {
      EXPECT_EQ(c, Color::RGB(650, 300, 0, 0));
    }
    if (x == -3) {
      EXPECT_EQ(c, Color::RGB(0, 0, 0, 0));
    }
  }
  // The shadowed sweeps step angle1 before each stamp's colour.
  struct Case {
    Fn fn;
    int64_t angle1;  // the first stamp sees angle1 + 1
    Color first;
  };
  const Case cases[] = {{&DrawQuorvax11, 16, Color::RGB(9, 184, 184, 100)},
                        {&DrawQuorvaxWorm, 0, Color::RGB(29, 215, 469, 200)},
                        {&DrawQuorvaxSnake, 16, Color::RGB(184, 9, 184, 100)}};
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec, 50);
    EXPECT_EQ(stampsOf(f.rec)[0].op->color, c.first);
  }
}

// Points a quarter, a half and three quarters along each sweep, both
// coordinates, with the number of stamps: the sine and cosine of the angle
// both matter here, unlike at the centre where every sweep starts. The
// angle and the radius fraction are single precision, the position whole:
// Q7's stamps 80 and 160 (angle pi / 2 and pi, just above in single
// precision) and the Snake's stamps 80 and 112 (t just below 5 / 24 and
// 7 / 24) fall on the other side of a whole number in double precision.
TEST(TextSweeps, MidSweepPointsAndStampCounts) {
  struct Point {
    size_t stamp;
    double X, Y;
  };
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamps;
    std::vector<Point> points;
  };
  const Case cases[] = {
      {"Q7 100", &DrawQuorvax7, 100, 193,
       {{48, 510, 412}, {96, 335, 304}, {144, 491, 103}, {80, 373, 359}, {160, 640, 60}}},
      {"Q7 -100", &DrawQuorvax7, -100, 193,
       {{48, 769, 412}, {96, 944, 304}, {144, 788, 103}, {160, 639, 60}}},
      {"Q7 37", &DrawQuorvax7, 37, 193, {{48, 585, 444}, {96, 434, 497}, {144, 224, 495}}},
      {"Q11 100", &DrawQuorvax11, 100, 385, {{96, 506, 409}, {192, 346, 288}, {288, 559, 93}}},
      {"Q11 -100", &DrawQuorvax11, -100, 363, {{90, 760, 410}, {181, 928, 310}, {272, 788, 119}}},
      {"Q11 37", &DrawQuorvax11, 37, 250, {{62, 615, 416}, {125, 544, 464}, {187, 435, 492}}},
      {"Worm 100", &DrawQuorvaxWorm, 100, 205, {{51, 555, 352}, {102, 470, 268}, {153, 385, 421}}},
      {"Worm -100", &DrawQuorvaxWorm, -100, 385, {{96, 800, 270}, {192, 960, 536}, {288, 1120, 100}}},
      {"Worm 37", &DrawQuorvaxWorm, 37, 205, {{51, 555, 398}, {102, 470, 388}, {153, 385, 312}}},
      {"Snake 100", &DrawQuorvaxSnake, 100, 231,
       {{57, 731, 413}, {115, 468, 467}, {173, 864, 522}, {80, 722, 434}, {112, 488, 464}}},
      {"Snake -100", &DrawQuorvaxSnake, -100, 231, {{57, 731, 306}, {115, 468, 252}, {173, 864, 197}}},
      {"Snake 37", &DrawQuorvaxSnake, 37, 281, {{70, 609, 425}, {140, 842, 491}, {210, 887, 556}}},
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.stamps) << c.name;
    for (const Point& p : c.points) {
      EXPECT_EQ(s[p.stamp].X, p.X) << c.name << " stamp " << p.stamp;
      EXPECT_EQ(s[p.stamp].Y, p.Y) << c.name << " stamp " << p.stamp;
    }
  }
}

// Later stamps of the shadowed sweeps, at counters where every channel lies
// inside 0..255: stamp i is coloured from angle1 + 1 + i.
TEST(TextSweeps, LaterStampColoursFromTheSteppedCounter) {
  struct Case {
    Fn fn;
    size_t stamp;  // angle1 is 7 before the call: a = 8 + stamp
    Color colour;
  };
  const Case cases[] = {{&DrawQuorvax11, 90, Color::RGB(108, 46, 46, 100)},   // a = 98
                        {&DrawQuorvax11, 97, Color::RGB(7, 193, 193, 100)},   // a = 105
                        {&DrawQuorvaxWorm, 105, Color::RGB(54, 69, 230, 200)},  // a = 113
                        {&DrawQuorvaxWorm, 111, Color::RGB(51, 27, 160, 200)},  // a = 119
                        {&DrawQuorvaxSnake, 90, Color::RGB(46, 108, 46, 100)},  // a = 98
                        {&DrawQuorvaxSnake, 97, Color::RGB(193, 7, 193, 100)}};  // a = 105
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = 7;
    c.fn(f.w, f.rec, 100);
    const auto s = stampsOf(f.rec);
    ASSERT_GT(s.size(), c.stamp);
    EXPECT_EQ(s[c.stamp].op->color, c.colour) << c.stamp;
  }
}

TEST(TextCurves, WorkedEndPoints) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamps;
    size_t tail;  // stamps of the last step
    std::vector<std::pair<double, double>> first, last;
  };
  const Case cases[] = {
      {"LMR6 100", &DrawLMR6, 100, 1044, 2, {{659, 357}, {1069, 357}}, {{821, 339}, {902, 330}}},
      {"LMR6 -100", &DrawLMR6, -100, 1044, 2, {}, {{497, 375}, {1226, 294}}},
      {"LMR6 10", &DrawLMR6, 10, 1044, 2, {}, {{2279, 176}, {-554, 492}}},
      {"LMR8 100", &DrawLMR8, 100, 522, 1, {{409, 357}}, {{2272, 291}}},
      {"LMR8 -100", &DrawLMR8, -100, 522, 1, {}, {{-1452, 422}}},
      {"LMR10 100", &DrawLmr10, 100, 522, 1, {{659, 207}}, {{521, 1604}}},
      {"LMR10 -100", &DrawLmr10, -100, 522, 1, {}, {{798, -1189}}},
      {"LMR7 100", &DrawLMR7, 100, 534, 2, {{640, 360}, {1279, 360}}, {{671, 358}, {1246, 333}}},
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.stamps) << c.name;
    for (size_t i = 0; i < c.first.size(); ++i) {
      EXPECT_EQ(s[i].X, c.first[i].first) << c.name;
      EXPECT_EQ(s[i].Y, c.first[i].second) << c.name;
    }
    for (size_t i = 0; i < c.last.size(); ++i) {
      EXPECT_EQ(s[s.size() - c.tail + i].X, c.last[i].first) << c.name;
      EXPECT_EQ(s[s.size() - c.tail + i].Y, c.last[i].second) << c.name;
    }
    EXPECT_EQ(s[0].fontSize, 18);
    EXPECT_EQ(s[0].scale, 1);
    EXPECT_EQ(s[0].op->text, "Lumorith");
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
    const bool shadowed = c.fn == &DrawLMR8 || c.fn == &DrawLmr10;
    for (const Stamp& st : s) ASSERT_EQ(isDropShadow(*st.op), shadowed) << c.name;
    EXPECT_FALSE(f.rec.ShadowBrush.has_value());
  }
}

// A step half way along each curve (k = 71776 on the reference frame, step
// 261; k = 9976 on the picture for L.M.R 7, step 133), both coordinates of
// each of its stamps, for a positive, a negative and a small frame value.
TEST(TextCurves, MidCurveSteps) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamp;  // the step's first stamp
    std::vector<std::pair<double, double>> points;
  };
  const Case cases[] = {
      {"LMR6 100", &DrawLMR6, 100, 522, {{740, 367}, {982, 398}}},
      {"LMR6 -100", &DrawLMR6, -100, 522, {{578, 346}, {1144, 418}}},
      {"LMR6 10", &DrawLMR6, 10, 522, {{1468, 460}, {254, 305}}},
      {"LMR8 100", &DrawLMR8, 100, 261, {{1069, 413}}},
      {"LMR8 -100", &DrawLMR8, -100, 261, {{-250, 300}}},
      {"LMR8 10", &DrawLMR8, 10, 261, {{7013, 922}}},
      {"LMR10 100", &DrawLmr10, 100, 261, {{627, 702}}},
      {"LMR10 -100", &DrawLmr10, -100, 261, {{691, -288}}},
      {"LMR10 10", &DrawLmr10, 10, 261, {{336, 5159}}},
      {"LMR7 100", &DrawLMR7, 100, 266, {{624, 360}, {16, 373}}},
      {"LMR7 -100", &DrawLMR7, -100, 266, {{655, 359}, {-15, 373}}},
      {"LMR7 10", &DrawLMR7, 10, 266, {{480, 363}, {159, 370}}},
      // The angle is single precision: in double these fall one pixel over.
      {"LMR6 -100 single", &DrawLMR6, -100, 883, {{948, 7}}},
      {"LMR10 10 single", &DrawLmr10, 10, 290, {{-224, 6007}}},
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_GE(s.size(), c.stamp + c.points.size()) << c.name;
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_EQ(s[c.stamp + i].X, c.points[i].first) << c.name << " stamp " << c.stamp + i;
      EXPECT_EQ(s[c.stamp + i].Y, c.points[i].second) << c.name << " stamp " << c.stamp + i;
    }
  }
}

// The colour of a step depends on its angle only. Step 9 (k = 2476) of
// L.M.R 6, step 18 (k = 4951) of the two phi curves and step 37 (k = 2776)
// of L.M.R 7 keep every channel inside 0..255; k = 1 is worked in the examples.
TEST(TextCurves, AngleColoursIndependentOfTheFrameValue) {
  struct Case {
    Fn fn;
    size_t stamp;
    Color colour;
  };
  const Case cases[] = {
      {&DrawLMR6, 0, Color::RGB(509, 354, 255, 155)},  {&DrawLMR6, 18, Color::RGB(162, 7, 17, 155)},
      {&DrawLMR6, 19, Color::RGB(162, 7, 17, 155)},    {&DrawLMR8, 18, Color::RGB(193, 38, 7, 155)},
      {&DrawLmr10, 18, Color::RGB(193, 38, 7, 155)},    {&DrawLMR7, 0, Color::RGB(255, 354, 509, 155)},
      {&DrawLMR7, 74, Color::RGB(15, 12, 167, 155)},   {&DrawLMR7, 75, Color::RGB(15, 12, 167, 155)},
      // Step 101 (k = 27776): t = 15.5 pi, stored a little above in single
      // precision, so its cosine is just positive: red 255 and green 100
      // (in double they would be 254 and 99).
      {&DrawLMR6, 202, Color::RGB(255, 100, 0, 155)},  {&DrawLMR6, 203, Color::RGB(255, 100, 0, 155)},
  };
  for (const Case& c : cases) {
    for (double x : {100.0, -37.0, 0.0}) {
      TextFixture f;
      c.fn(f.w, f.rec, x);
      EXPECT_EQ(stampsOf(f.rec)[c.stamp].op->color, c.colour) << c.stamp << " x=" << x;
    }
  }
}

TEST(TextCurves, LMR7TurnsEveryStampAlikeAndZeroPutsAllFarAway) {
  TextFixture f;
  DrawLMR7(f.w, f.rec, 1);
  for (const Stamp& s : stampsOf(f.rec)) ASSERT_DOUBLE_EQ(s.rotation, pi / 2);
  for (Fn fn : {&DrawLMR6, &DrawLMR7, &DrawLMR8, &DrawLmr10}) {
    EffectFixture z;  // drawn for real: nothing may show
    fn(z.w, z.rec, 0);
    for (const Stamp& s : stampsOf(z.rec)) ASSERT_EQ(s.X, double(kMinWhole));
    EXPECT_EQ(z.litPixels(), 0);
  }
}

}  // namespace
