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
    if (!c.last.empty()) EXPECT_EQ(positions(s, s.size() - c.last.size(), c.last.size()), c.last) << c.name;
    EXPECT_EQ(s[0].scale, 10);
    EXPECT_EQ(s[0].op->fillOpacity, 50);
    EXPECT_EQ(f.w.band, 3);
    EXPECT_EQ(f.w.channel, 32);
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
      if (c.x == 100) ASSERT_LE(std::hypot(st.X - 640, st.Y - 360), 8.256 + 1.5);
    }
    if (c.x == -3) EXPECT_EQ(s[0].op->color, Color::RGB(0, 0, 0, 0));
    EXPECT_EQ(f.w.angle1, 4);
  }
}

}  // namespace
