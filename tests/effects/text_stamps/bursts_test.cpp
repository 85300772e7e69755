// Burst text spirals: the worked mirror positions, truncated toward zero,
// the once-per-call colours and turns, and the frames that draw nothing.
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
using Points = std::vector<std::pair<double, double>>;

Points positions(const std::vector<Stamp>& s, size_t from, size_t count) {
  Points p;
  for (size_t i = from; i < from + count && i < s.size(); ++i) p.push_back({s[i].X, s[i].Y});
  return p;
}

TEST(BurstText, WorkedMirrorPositions) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamps;
    Points first, last;
  };
  const Case cases[] = {
      {"Q5", &DrawQuorvax5, 100, 512, {{638, 366}, {641, 366}, {641, 353}, {638, 353}},
       {{639, 360}, {640, 360}, {640, 359}, {639, 359}}},
      {"Giltz", &DrawQuorvaxGiltz, 100, 512, {{638, 361}, {641, 361}, {641, 358}, {638, 358}}, {}},
      {"Diamond", &DrawQuorvaxDiamond, 100, 512, {{617, 382}, {662, 382}, {662, 337}, {617, 337}}, {}},
      {"LMR3", &DrawLMR3, 1, 6, {{639, 360}, {640, 360}, {527, 419}, {752, 419}, {164, 324}, {1115, 324}}, {}},
      {"Signal", &DrawQuorvaxSignal, 10, 128, {{639, 409}}, {{-76, -306}}},  // -76.45 toward zero
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.stamps) << c.name;
    EXPECT_EQ(positions(s, 0, c.first.size()), c.first) << c.name;
    if (!c.last.empty()) {
      EXPECT_EQ(positions(s, s.size() - c.last.size(), c.last.size()), c.last) << c.name;
    }
    EXPECT_EQ(s[0].scale, 10);
    EXPECT_EQ(s[0].op->fillOpacity, 50);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
  }
}

// At x = 10 the ratio e runs from 128 down to 1 and the figures fill the
// picture: passes a quarter, a half and three quarters of the way, where the
// sine, cosine, tangent and square root of e all differ from each other.
TEST(BurstText, MidPassesAtASmallFrameValue) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t stamp;
    Points points;
  };
  const Case cases[] = {
      {"Q5 pass 32", &DrawQuorvax5, 10, 128, {{592, 351}, {687, 351}, {687, 368}, {592, 368}}},
      {"Q5 pass 64", &DrawQuorvax5, 10, 256, {{610, 372}, {669, 372}, {669, 347}, {610, 347}}},
      {"Q5 pass 96", &DrawQuorvax5, 10, 384, {{631, 373}, {648, 373}, {648, 346}, {631, 346}}},
      {"Giltz pass 32", &DrawQuorvaxGiltz, 10, 128, {{901, 98}, {378, 98}, {378, 621}, {901, 621}}},
      {"Giltz pass 64", &DrawQuorvaxGiltz, 10, 256, {{564, 435}, {715, 435}, {715, 284}, {564, 284}}},
      {"Giltz pass 96", &DrawQuorvaxGiltz, 10, 384, {{629, 370}, {650, 370}, {650, 349}, {629, 349}}},
      {"Diamond pass 32", &DrawQuorvaxDiamond, 10, 128, {{169, 830}, {1110, 830}, {1110, -110}, {169, -110}}},
      {"Diamond pass 64", &DrawQuorvaxDiamond, 10, 256, {{384, 616}, {896, 616}, {896, 104}, {384, 104}}},
      {"Diamond pass 96", &DrawQuorvaxDiamond, 10, 384, {{549, 450}, {730, 450}, {730, 269}, {549, 269}}},
      {"Signal 10 pass 64", &DrawQuorvaxSignal, 10, 64, {{383, 153}}},
      {"Signal 37 pass 64", &DrawQuorvaxSignal, 37, 64, {{603, 373}}},
      {"Signal 37 pass 127", &DrawQuorvaxSignal, 37, 127, {{539, 309}}},
  };
  for (const Case& c : cases) {
    TextFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), c.fn == &DrawQuorvaxSignal ? 128u : 512u) << c.name;
    EXPECT_EQ(positions(s, c.stamp, c.points.size()), c.points) << c.name;
  }
}

// Q6's first, middle and last passes (c = 1280, 650, 10): the radius is the
// running sum of e / 100, 82.56 at the last pass for x = 10. A negative x
// mirrors each pass across the horizontal centre line; x = 1 throws the
// stamps past the picture's edges.
TEST(BurstText, Quorvax6FirstMiddleAndLastPasses) {
  struct Case {
    double x;
    size_t pass;
    Points points;
  };
  const Case cases[] = {
      {10, 0, {{639, 359}, {640, 359}, {640, 360}, {639, 360}}},
      {10, 63, {{588, 325}, {691, 325}, {691, 394}, {588, 394}}},
      {10, 127, {{570, 404}, {709, 404}, {709, 315}, {570, 315}}},
      {-10, 0, {{639, 360}, {640, 360}, {640, 359}, {639, 359}}},
      {-10, 63, {{588, 394}, {691, 394}, {691, 325}, {588, 325}}},
      {-10, 127, {{570, 315}, {709, 315}, {709, 404}, {570, 404}}},
      {1, 0, {{652, 357}, {627, 357}, {627, 362}, {652, 362}}},
      {1, 63, {{451, -228}, {828, -228}, {828, 948}, {451, 948}}},
      {1, 127, {{1089, -332}, {190, -332}, {190, 1052}, {1089, 1052}}},
      {100, 127, {{639, 368}, {640, 368}, {640, 351}, {639, 351}}},
  };
  for (const Case& c : cases) {
    TextFixture f;
    DrawQuorvax6(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 512u) << c.x;
    EXPECT_EQ(positions(s, 4 * c.pass, 4), c.points) << "x=" << c.x << " pass " << c.pass;
  }
}

TEST(BurstText, NegativeFrameValueOfTheMirrorBurstGivesTheSamePositions) {
  for (Fn fn : {&DrawQuorvax5, &DrawQuorvaxGiltz}) {
    Points both[2];
    for (int i = 0; i < 2; ++i) {
      TextFixture f;
      fn(f.w, f.rec, i == 0 ? 100 : -100);
      both[i] = positions(stampsOf(f.rec), 0, 512);
      std::sort(both[i].begin(), both[i].end());
    }
    EXPECT_EQ(both[0], both[1]);
  }
}

// Square roots of a negative ratio and a zero frame value put every stamp
// at the most negative whole number: nothing visible, one call per frame.
TEST(BurstText, FramesThatDrawNothingVisible) {
  struct Case {
    Fn fn;
    double x;
  };
  const Case cases[] = {{&DrawQuorvaxDiamond, -100}, {&DrawQuorvaxSignal, -10}, {&DrawLMR3, -1},
                        {&DrawQuorvax12, -100},      {&DrawQuorvax5, 0},        {&DrawQuorvaxGiltz, 0}};
  for (const Case& c : cases) {
    EffectFixture f;  // drawn for real: nothing may show
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_FALSE(s.empty());
    for (const Stamp& st : s) EXPECT_EQ(st.X, double(kMinWhole)) << c.x;
    EXPECT_EQ(f.litPixels(), 0);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
  }
}

TEST(BurstText, ColoursOncePerCall) {
  // Q5 and Signal: counter colour of the stepped angle1; angle1 0 gives a = 1.
  struct Case {
    Fn fn;
    int64_t angle1;
    Color colour;
  };
  const Case cases[] = {{&DrawQuorvax5, 0, Color::RGB(469, 392, 392, 250)},
                        {&DrawQuorvaxSignal, 16, Color::RGB(9, 184, 184, 250)},
                        {&DrawQuorvaxDiamond, 16, Color::RGB(9, 184, 184, 250)},
                        {&DrawLMR3, 16, Color::RGB(9, 29, 184, 220)}};
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec, 50);
    EXPECT_EQ(f.w.angle1, c.angle1 + 1);
    for (const Stamp& s : stampsOf(f.rec)) ASSERT_EQ(s.op->color, c.colour);
  }
  // Q12: CMY from three draws 0..x/10, angle1 left alone; third stamp at
  // 640 - Sqrt(0.17) x 100 = 598.77, all on the row cy - x.
  TextFixture f;
  f.w.angle1 = 9;
  Random twin = f.w.Randy;
  DrawQuorvax12(f.w, f.rec, 100);
  const int64_t cy = twin.InRange(0, 10), mg = twin.InRange(0, 10), ye = twin.InRange(0, 10);
  const auto s = stampsOf(f.rec);
  ASSERT_EQ(s.size(), 160u);
  EXPECT_EQ(s[2].X, 598);
  EXPECT_EQ(s.back().X, 283);
  for (const Stamp& st : s) EXPECT_EQ(st.Y, 260);
  EXPECT_EQ(s[0].op->color, Color::CMY(double(cy), double(mg), double(ye), 0));
  EXPECT_EQ(f.w.angle1, 9);
}

// Q6: turned by pi x / 2, coloured by the jitter level with k = 5 from one
// global uniform value, radius a running sum (8.256 at x = 100).
TEST(BurstText, Quorvax6TurnsAndJitters) {
  struct Case {
    double x;
    double rotation;
  };
  for (Case c : {Case{1, pi / 2}, Case{100, 50 * pi}, Case{2, pi}, Case{-3, -1.5 * pi}}) {
    TextFixture f;
    seedAllRandomSources(5);
    const double j = Round(Rnd() * 30 - 15);
    seedAllRandomSources(5);
    f.w.angle1 = 4;
    DrawQuorvax6(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 512u);
    const double v = std::max(0.0, std::min(5 * c.x + j, 100.0));
    for (const Stamp& st : s) {
      ASSERT_DOUBLE_EQ(st.rotation, c.rotation);
      ASSERT_EQ(st.op->color, HSV(v / 110.75, v / 8.25, v / 3.75, 0));
      if (c.x == 100) {
        ASSERT_LE(std::hypot(st.X - 640, st.Y - 360), 8.256 + 1.5);
      }
    }
    if (c.x == -3) {
      EXPECT_EQ(s[0].op->color, Color::RGB(0, 0, 0, 0));
    }
    EXPECT_EQ(f.w.angle1, 4);
  }
}

}  // namespace
