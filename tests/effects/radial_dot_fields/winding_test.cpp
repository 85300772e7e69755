// Winding dot spirals: the worked dots and colours, where angle1 advances and
// which value colours a spoke, and Bouquet Sprial's pixels for positive,
// negative and zero frame values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/effects/radial_dot_fields/wheels_support.h"
#include "tests/support/TestSupport.h"

using namespace wheels_test;
using wheels::CounterColourRule;
namespace colours = wheels::colours;

namespace {

struct Pixel {
  int64_t x, y;
  Color colour;
};

class Winding : public ::testing::Test, public EffectFixture {
 protected:
  Winding() { rec.drawOnto(nullptr); }  // dots are read from the recording; Bouquet's pixels go to surf
  std::vector<XY> run(Routine fn, double x = 100, int64_t angle1 = 1) {
    rec.clear();
    w.angle1 = angle1;
    fn(w, rec, x);
    return dots(rec);
  }
  std::vector<Pixel> bouquet(double x, int64_t angle1 = 1) {
    std::vector<Pixel> out;
    w.angle1 = angle1;
    drawBouquetSprialInto(w, rec, x, [&out](int64_t X, int64_t Y, Color c) { out.push_back({X, Y, c}); });
    return out;
  }
  // Pixel of spoke i (1..80), step j (1..32), first (0) or second (1).
  static size_t at(int64_t i, int64_t j, int second = 0) { return pairIndex(i, j, 1, 1) + second; }
};

bool inside(int64_t x, int64_t y) { return x >= 0 && x < 1280 && y >= 0 && y < 720; }

struct WorkedCase {
  const char* what;
  Routine fn;
  CounterColourRule rule;
  int64_t spoke, step;
  XY first, second;
  int64_t a;  // the counter value the spoke's colour comes from
  Channels colour;
};

TEST_F(Winding, WorkedDotsAndColours) {
  const WorkedCase cases[] = {
      {"Clover 1/32", DrawCloverSprial, colours::kClover, 1, 32, {853, 467}, {382, 156}, 2, {52, 395, 148, 175}},
      {"Spinner 1/32", DrawSpinnerSprial, colours::kSpinnerSpiral, 1, 32, {864, 480}, {380, 128}, 1,
       {29, 215, 469, 150}},
      {"Sparkling 1/32", DrawSparklingSpiral, colours::kSparkling, 1, 32, {864, 480}, {379, 126}, 1,
       {459, 392, 392, 175}},
      {"Dazzling 1/1", DrawDazzlingSpiral, colours::kDazzling, 1, 1, {652, 387}, {648, 380}, 2,
       {52, 395, 148, 175}},
      // Between steps 1 and 2 the wobble phase passes pi/2: w jumps from 26 to -159.
      {"Dazzling 1/2", DrawDazzlingSpiral, colours::kDazzling, 1, 2, {570, 222}, {577, 208}, 2,
       {52, 395, 148, 175}},
      {"Mixer 1/1", DrawTheMixer, colours::kMixer, 1, 1, {649, 387}, {652, 380}, 2, {-22, 225, 486, 175}},
      {"Mixer 2/32", DrawTheMixer, colours::kMixer, 2, 32, {199, 333}, {452, 297}, 3, {-54, 106, 290, 175}},
      {"Dancing Flower 1/32", DrawDancingFlower, colours::kDancingFlower, 1, 32, {576, 454}, {683, 221}, 2,
       {148, 486, 148, 175}},
  };
  for (const WorkedCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d = run(c.fn);
    ASSERT_EQ(d.size(), 5120u);
    EXPECT_EQ(d[at(c.spoke, c.step)], c.first);
    EXPECT_EQ(d[at(c.spoke, c.step, 1)], c.second);
    EXPECT_EQ(truncated(wheels::counterColour(c.rule, c.a)), c.colour);
    EXPECT_EQ(rec.ops[at(c.spoke, c.step)].color, wheels::counterColour(c.rule, c.a).color());
  }
}

TEST_F(Winding, BouquetWorkedPixelsAtFrameValue100) {
  const auto p = bouquet(100);
  ASSERT_EQ(p.size(), 5120u);
  EXPECT_EQ(rec.count(DrawOp::FillOval), 0u);
  EXPECT_EQ((XY{p[at(1, 32)].x, p[at(1, 32)].y}), (XY{855, 540}));
  EXPECT_EQ((XY{p[at(1, 32, 1)].x, p[at(1, 32, 1)].y}), (XY{472, 332}));
  EXPECT_EQ(truncated(wheels::counterColour(colours::kBouquet, 1)), (Channels{459, 392, 392, 200}));
  EXPECT_EQ(p[at(1, 32)].colour, wheels::counterColour(colours::kBouquet, 1).color());
  for (const Pixel& px : p) ASSERT_TRUE(inside(px.x, px.y)) << px.x << ", " << px.y;
  // Radius and wobble are 0 at steps 1 and 2: both pixels on the centre, on every spoke.
  for (int64_t i = 1; i <= 80; ++i)
    for (int64_t j = 1; j <= 2; ++j)
      for (int second = 0; second < 2; ++second) {
        ASSERT_EQ(p[at(i, j, second)].x, 640);
        ASSERT_EQ(p[at(i, j, second)].y, 360);
      }
}

TEST_F(Winding, BouquetNegativeFrameValueSendsTheEarlySpokesAway) {
  const auto p = bouquet(-100);
  ASSERT_EQ(p.size(), 5120u);
  for (int64_t j = 1; j <= 32; ++j)
    for (int second = 0; second < 2; ++second)
      EXPECT_FALSE(inside(p[at(1, j, second)].x, p[at(1, j, second)].y)) << "spoke 1 step " << j;
  for (int64_t j = 1; j <= 32; ++j)
    for (int second = 0; second < 2; ++second)
      EXPECT_EQ(inside(p[at(2, j, second)].x, p[at(2, j, second)].y), j <= 5) << "spoke 2 step " << j;
  // Spoke 2, step 1: radius 0 and a positive wobble phase put both pixels on the centre.
  EXPECT_EQ((XY{p[at(2, 1)].x, p[at(2, 1)].y}), (XY{640, 360}));
  EXPECT_EQ((XY{p[at(2, 1, 1)].x, p[at(2, 1, 1)].y}), (XY{640, 360}));
}

TEST_F(Winding, BouquetAtFrameValueZeroPutsEveryPixelFarOutside) {
  const auto p = bouquet(0);
  ASSERT_EQ(p.size(), 5120u);
  for (const Pixel& px : p)
    ASSERT_TRUE(std::abs(static_cast<double>(px.x)) > 1e8 || std::abs(static_cast<double>(px.y)) > 1e8)
        << px.x << ", " << px.y;
}

TEST_F(Winding, BouquetSetsPixelsOfThePicture) {
  clearFrame();
  w.angle1 = 1;
  DrawBouquetSprial(w, rec, 100);
  const int64_t lit = litPixels();
  EXPECT_GT(lit, 100);
  EXPECT_LE(lit, 5120);
  clearFrame();
  DrawBouquetSprial(w, rec, 0);
  EXPECT_EQ(litPixels(), 0);
  clearFrame();
  DrawBouquetSprial(w, rec, -10);
  EXPECT_EQ(rec.count(DrawOp::FillOval), 0u);
}

struct CounterCase {
  const char* what;
  Routine fn;
  CounterColourRule rule;
  bool perStep;
};

// Per-spoke members advance angle1 before the colour (spoke k: a = A0 + k);
// per-step members take the colour from the value the previous spoke's last
// step left (spoke k: A0 + 32(k - 1)) and advance at the head of every step.
TEST_F(Winding, WhereTheCounterAdvancesAndWhichValueColoursASpoke) {
  const CounterCase cases[] = {
      {"Clover", DrawCloverSprial, colours::kClover, false},
      {"Spinner", DrawSpinnerSprial, colours::kSpinnerSpiral, true},
      {"Sparkling", DrawSparklingSpiral, colours::kSparkling, true},
      {"Dazzling", DrawDazzlingSpiral, colours::kDazzling, false},
      {"Mixer", DrawTheMixer, colours::kMixer, false},
      {"Dancing Flower", DrawDancingFlower, colours::kDancingFlower, false},
  };
  for (const CounterCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int64_t a0 : {int64_t{1}, int64_t{12345}}) {
      w.band = w.channel = 0;
      run(c.fn, 100, a0);
      ASSERT_EQ(rec.ops.size(), 5120u);
      for (int64_t k = 1; k <= 80; ++k) {
        const int64_t a = c.perStep ? a0 + 32 * (k - 1) : a0 + k;
        const Color expected = wheels::counterColour(c.rule, a).color();
        for (int64_t d = 0; d < 64; ++d)
          ASSERT_EQ(rec.ops[static_cast<size_t>((k - 1) * 64 + d)].color, expected) << "spoke " << k;
      }
      EXPECT_EQ(w.angle1, a0 + (c.perStep ? 2560 : 80));
      EXPECT_EQ(w.band, 3);
      EXPECT_EQ(w.channel, 32);
    }
  }
  // Bouquet: the same per-step rule, shown by its pixels' colours and the drawing colour it leaves.
  const auto p = bouquet(100, 7);
  for (int64_t k = 1; k <= 80; ++k)
    ASSERT_EQ(p[at(k, 1)].colour, wheels::counterColour(colours::kBouquet, 7 + 32 * (k - 1)).color());
  EXPECT_EQ(rec.DrawingColor, wheels::counterColour(colours::kBouquet, 7 + 32 * 79).color());
  EXPECT_EQ(w.angle1, 7 + 2560);
}

TEST_F(Winding, SpinnerSpiralStepOneSitsOnTheCentre) {
  const auto d = run(DrawSpinnerSprial);
  for (int64_t i = 1; i <= 80; ++i) {
    EXPECT_EQ(d[at(i, 1)], (XY{640, 360})) << "spoke " << i;
    EXPECT_EQ(d[at(i, 1, 1)], (XY{640, 360})) << "spoke " << i;
  }
}

// Only Bouquet reads the frame value.
TEST_F(Winding, FrameValueMovesOnlyBouquet) {
  for (Routine fn : {DrawCloverSprial, DrawSpinnerSprial, DrawSparklingSpiral, DrawDazzlingSpiral, DrawTheMixer,
                     DrawDancingFlower}) {
    const auto reference = run(fn, 100);
    for (double x : {0.0, -5.0, 1e300, std::nan("")}) EXPECT_EQ(run(fn, x), reference) << "x = " << x;
  }
}

}  // namespace
