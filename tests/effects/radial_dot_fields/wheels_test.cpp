// Dot wheels on the 3.4 step and on the pi step: worked dots and colours,
// the colour per spoke, the frame value's part, Candy Wheel 3's coinciding
// arms with their one exception, and where the dots fall.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "tests/effects/radial_dot_fields/wheels_support.h"
#include "tests/support/TestSupport.h"

using namespace wheels_test;
using wheels::CounterColourRule;
namespace colours = wheels::colours;

namespace {

// GoogleTest builds a new fixture for each TEST_F, so tests share no state. Loops inside one test
// do reuse w and rec, which is why the recording and angle1 have to be reset before a figure is
// compared.
class DotWheels : public ::testing::Test, public EffectFixture {
 protected:
  DotWheels() { rec.drawOnto(nullptr); }  // read from the recording alone
  // Returns positions in fill order and drops the colours, which stay in rec.ops until the next
  // clear. Only the recording and angle1 are reset, so band and channel still hold what the
  // previous call wrote.
  std::vector<XY> run(Routine fn, double x, int64_t angle1 = 1) {
    rec.clear();
    w.angle1 = angle1;
    fn(w, rec, x);
    return dots(rec);
  }
};

// One step of one spoke with both of its dots. Spoke and step count from 1, as pairIndex is called
// with 1, 1.
struct WorkedDots {
  const char* what;
  Routine fn;
  double x;
  int64_t spoke, step;
  // Fill order, not left and right: at spoke 1, step 1 Hypernova fills (643, 363) first, while UFO
  // starts with (637, 357).
  XY first, second;
};

TEST_F(DotWheels, WorkedDots) {
  const WorkedDots cases[] = {
      // 3.4 step, step 1: r = 3, w = 0.
      {"Hypernova 1/1", DrawHypernova, 100, 1, 1, {643, 363}, {637, 357}},
      {"UFO 1/1", DrawUFO, 100, 1, 1, {637, 357}, {642, 363}},
      {"Candy Wheel 1/1", DrawCandyWheel, 100, 1, 1, {642, 360}, {637, 359}},
      {"Candy Wheel 2 1/1", DrawCandyWheel2, 100, 1, 1, {642, 360}, {637, 359}},
      {"Candy Wheel 3 1/1", DrawCandyWheel3, 100, 1, 1, {642, 360}, {637, 359}},
      {"Compass 1/1", DrawCompass, 10, 1, 1, {642, 360}, {637, 359}},
      {"Compass 2 1/1", DrawCompass2, 10, 1, 1, {642, 360}, {637, 359}},
      // 3.4 step, step 18 (r = 177; w = -29, -145, -89), u = 14*pi/80.
      {"Hypernova 7/18", DrawHypernova, 100, 7, 18, {832, 512}, {487, 167}},
      {"UFO 14/18", DrawUFO, 100, 14, 18, {513, 167}, {815, 521}},
      {"Candy Wheel 7/18", DrawCandyWheel, 100, 7, 18, {806, 427}, {513, 252}},
      {"Candy Wheel 2 7/18", DrawCandyWheel2, 100, 7, 18, {779, 479}, {462, 278}},
      {"Candy Wheel 3 7/18", DrawCandyWheel3, 100, 7, 18, {764, 463}, {462, 278}},
      {"Compass 7/18", DrawCompass, 10, 7, 18, {866, 328}, {612, 191}},
      {"Compass 2 7/18", DrawCompass2, 10, 7, 18, {837, 376}, {564, 221}},
      // pi step.
      {"Wormhole 5 1/1", DrawWormHole5, 100, 1, 1, {642, 360}, {637, 359}},
      {"Wormhole 5 1/16", DrawWormHole5, 100, 1, 16, {528, 357}, {802, 357}},
      {"Wormhole 6 1/16", DrawWormHole6, 100, 1, 16, {528, 494}, {802, 220}},
      {"Wormhole 7 1/16", DrawWormHole7, 10, 1, 16, {751, 499}, {477, 225}},
      {"Wormhole 8 1/16", DrawWormHole8, 10, 1, 16, {643, 507}, {369, 233}},
      {"Spinning Wormholes x=10", DrawSpinningWormholes, 10, 1, 16, {694, 238}, {571, 482}},
      {"Spinning Wormholes x=-10", DrawSpinningWormholes, -10, 1, 16, {685, 483}, {562, 238}},
      {"Candycopia x=10", DrawCandycopia, 10, 1, 16, {631, 243}, {508, 487}},
      {"Candy Canes x=10 spoke 1", DrawCandyCanes, 10, 1, 16, {352, 265}, {229, 509}},
      {"Candy Canes x=10 spoke 2", DrawCandyCanes, 10, 2, 16, {528, 264}, {405, 509}},
  };
  for (const WorkedDots& c : cases) {
    SCOPED_TRACE(c.what);
    const auto d = run(c.fn, c.x);
    // Each spoke fills 32 steps of two dots, so spoke 7, step 18 gives (6 * 32 + 17) * 2 = 418 for
    // the first dot and 419 for the second.
    const size_t k = pairIndex(c.spoke, c.step, 1, 1);
    // Checks the second index, the larger of the two, so both reads below stay in range. The
    // assertion is fatal, so a short recording ends the test before the reads.
    ASSERT_LT(k + 1, d.size());
    EXPECT_EQ(d[k], c.first);
    EXPECT_EQ(d[k + 1], c.second);
  }
}

// Here a is the counter value after the spoke's advance. With angle1 starting at 1, spoke 7 has a
// = 8 and UFO's spoke 14 has a = 15.
struct WorkedColour {
  const char* what;
  CounterColourRule rule;
  int64_t a;
  // Channels before clamping to 0..255. A recorded Color would show 486 and 510 both as 255, and
  // -6 as 0, hiding a wrong rule.
  Channels expected;
};

TEST_F(DotWheels, WorkedColoursPassOutOfRangeChannelsOn) {
  // UFO's red for spoke 1 can be checked by hand: 255*Sin(2) + 255 is 486.87, truncated to 486.
  // For spoke 14, 255*Sin(15) + 255 is 420.8, truncated to 420.
  const WorkedColour cases[] = {
      {"Hypernova spoke 1", colours::kHypernova, 2, {510, 148, 486, 155}},
      {"Hypernova spoke 7", colours::kHypernova, 8, {510, 217, 507, 155}},
      {"Candy Wheel spoke 1", colours::kCandyWheel, 2, {510, 148, 486, 175}},
      {"Candy Wheel spoke 7", colours::kCandyWheel, 8, {510, 217, 507, 175}},
      {"UFO spoke 1", colours::kUFO, 2, {486, 148, 510, 200}},
      {"UFO spoke 14", colours::kUFO, 15, {420, 61, 510, 200}},
      {"Candy Wheel 2 spoke 1", colours::kCandyWheel2, 2, {0, -6, 148, 200}},
      {"Candy Wheel 2 spoke 7", colours::kCandyWheel2, 8, {0, 62, 217, 200}},
      {"Compass 2 spoke 1", colours::kCompass2, 2, {0, -6, 148, 100}},
      {"Compass 2 spoke 7", colours::kCompass2, 8, {0, 62, 217, 100}},
      {"Candy Wheel 3 spoke 1", colours::kCandyWheel3, 2, {476, 148, 148, 175}},
      {"Candy Wheel 3 spoke 7", colours::kCandyWheel3, 8, {497, 217, 217, 175}},
      {"Compass spoke 1", colours::kCompass, 2, {476, 148, 148, 230}},
      {"Compass spoke 7", colours::kCompass, 8, {497, 217, 217, 230}},
      {"Wormholes spoke 1", colours::kWormhole, 2, {-22, 225, 486, 175}},
      {"Candycopia spoke 1", colours::kCandycopia, 2, {476, 148, 148, 230}},
      {"Candycopia spoke 2", colours::kCandycopia, 3, {280, 2, 2, 230}},
  };
  for (const WorkedColour& c : cases) {
    SCOPED_TRACE(c.what);
    // Evaluates the rule directly, without drawing. The next test ties the same rules to the
    // colours the routines really record.
    EXPECT_EQ(truncated(wheels::counterColour(c.rule, c.a)), c.expected);
  }
}

struct SpokeColourCase {
  Routine fn;
  CounterColourRule rule;
  // Spokes per call, which is also the amount angle1 advances, since these routines step the
  // counter once per spoke.
  int64_t spokes;
};

// One colour per spoke, taken after the spoke's advance of angle1: spoke k of
// a call that finds angle1 = A0 has a = A0 + k, and all 64 of its dots share it.
TEST_F(DotWheels, EachSpokeTakesTheNextCounterColour) {
  const SpokeColourCase cases[] = {
      {DrawHypernova, colours::kHypernova, 80},     {DrawUFO, colours::kUFO, 160},
      {DrawCandyWheel, colours::kCandyWheel, 80},   {DrawCandyWheel2, colours::kCandyWheel2, 80},
      {DrawCandyWheel3, colours::kCandyWheel3, 80}, {DrawCompass, colours::kCompass, 80},
      {DrawCompass2, colours::kCompass2, 80},       {DrawWormHole5, colours::kWormhole, 80},
      {DrawWormHole6, colours::kWormhole, 80},      {DrawWormHole7, colours::kWormhole, 80},
      {DrawWormHole8, colours::kWormhole, 80},      {DrawSpinningWormholes, colours::kWormhole, 80},
      {DrawCandycopia, colours::kCandycopia, 80},   {DrawCandyCanes, colours::kCandycopia, 80},
  };
  for (const SpokeColourCase& c : cases) {
    // The second start value carries the counter past 30000 within the call: 80 spokes end at
    // 30070 and UFO's 160 at 30150. The reset belongs to the frame renderer, so a routine called
    // directly must count straight on.
    for (int64_t a0 : {int64_t{1}, int64_t{29990}}) {
      rec.clear();
      w.angle1 = a0;
      // Cleared so that the 3 and 32 checked below must come from this call and not from the
      // previous routine in the loop.
      w.band = w.channel = 0;
      c.fn(w, rec, 10);
      // Counts all recorded operations, so anything drawn besides the 64 dots per spoke fails
      // here. It also keeps the indexing below in range.
      ASSERT_EQ(rec.ops.size(), static_cast<size_t>(c.spokes * 64));
      for (int64_t k = 1; k <= c.spokes; ++k) {
        const Color expected = wheels::counterColour(c.rule, a0 + k).color();
        // Spoke k owns operations (k - 1) * 64 to k * 64 - 1. With a0 = 1, spoke 2 covers 64 to
        // 127 and takes its colour from a = 3.
        for (int64_t d = 0; d < 64; ++d)
          ASSERT_EQ(rec.ops[static_cast<size_t>((k - 1) * 64 + d)].color, expected) << "spoke " << k;
      }
      EXPECT_EQ(w.angle1, a0 + c.spokes);
      EXPECT_EQ(w.band, 3);
      EXPECT_EQ(w.channel, 32);
    }
  }
}

// Calls the routines directly instead of through run, which would set angle1 back. The counter is
// shared between routines: two calls of 80 spokes and UFO's 160 take it from 1 to 81, 161 and 321.
TEST_F(DotWheels, SecondCallContinuesTheCounter) {
  w.angle1 = 1;
  DrawCandycopia(w, rec, 10);
  EXPECT_EQ(w.angle1, 81);
  DrawCandycopia(w, rec, -10);
  EXPECT_EQ(w.angle1, 161);
  DrawUFO(w, rec, 0);
  EXPECT_EQ(w.angle1, 321);
}

// The 3.4-step wheels and the Wormholes never read the frame value.
TEST_F(DotWheels, FixedFiguresIgnoreTheFrameValue) {
  for (Routine fn : {DrawHypernova, DrawUFO, DrawCandyWheel, DrawCandyWheel2, DrawCandyWheel3, DrawCompass,
                     DrawCompass2, DrawWormHole5, DrawWormHole6, DrawWormHole7, DrawWormHole8}) {
    // The reference is taken at an ordinary frame value. Since run restarts angle1 each time, the
    // frame value is the only input that differs.
    const auto reference = run(fn, 10);
    for (double x : {0.0, -37.5, 1e300, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()})
      EXPECT_EQ(run(fn, x), reference) << "x = " << x;
  }
}

// Candy Wheel 3's arms share the wobble term: the second dot of spoke i is the
// first dot of spoke i +- 40, but for one dot, where Sin(2*pi) = -2.4e-16
// pulls spoke 80's y sum just below 360.
TEST_F(DotWheels, CandyWheelThreeArmsCoincideButForOneDot) {
  const auto d = run(DrawCandyWheel3, 100);
  ASSERT_EQ(d.size(), 5120u);
  int64_t same = 0;
  std::vector<std::pair<int64_t, int64_t>> different;
  for (int64_t i = 1; i <= 80; ++i) {
    // Eighty spokes make a full turn, so the opposite arm is 40 spokes away. The wrap keeps the
    // partner in 1..80: spoke 7 pairs with 47, and 47 with 7.
    const int64_t partner = i <= 40 ? i + 40 : i - 40;
    for (int64_t j = 1; j <= 32; ++j) {
      // Compares the second dot of spoke i with the first dot of its partner. Running i over all
      // 80 spokes checks both directions of a pair, 80 * 32 = 2560 comparisons in all.
      if (d[pairIndex(i, j, 1, 1) + 1] == d[pairIndex(partner, j, 1, 1)])
        ++same;
      else
        different.push_back({i, j});
    }
  }
  EXPECT_EQ(same, 2559);
  ASSERT_EQ(different.size(), 1u);
  // The entry names the spoke whose second dot is compared, so the odd first dot on spoke 80 is
  // listed under its partner, 40.
  EXPECT_EQ(different[0], (std::pair<int64_t, int64_t>{40, 16}));
  EXPECT_EQ(d[pairIndex(40, 16, 1, 1) + 1], (XY{758, 360}));
  EXPECT_EQ(d[pairIndex(80, 16, 1, 1)], (XY{758, 359}));
}

// The position is the top left corner of a 10 by 10 dot. Both limits are inclusive, so x may run
// from 0 to 1270 and y from 0 to 710.
bool wholeDotInside(const XY& p) { return p.x >= 0 && p.x + 10 <= 1280 && p.y >= 0 && p.y + 10 <= 720; }

TEST_F(DotWheels, OnlyCompassReachesPastThePicture) {
  const auto compass = run(DrawCompass, 10);
  int64_t minX = compass[0].x, maxX = minX, minY = compass[0].y, maxY = minY, outside = 0;
  for (const XY& p : compass) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    // Counts dots whose top edge lies above or below the picture's rows. A dot at y = 715 is cut
    // off but not counted, a looser measure than wholeDotInside.
    outside += p.y < 0 || p.y > 719;
  }
  EXPECT_EQ(minX, 109);
  EXPECT_EQ(maxX, 1171);
  EXPECT_EQ(minY, -15);
  EXPECT_EQ(maxY, 735);
  EXPECT_EQ(outside, 40);
  // The other 3.4-step wheels must fit completely, dot size included. The Wormholes are not part
  // of this check.
  for (Routine fn : {DrawHypernova, DrawUFO, DrawCandyWheel, DrawCandyWheel2, DrawCandyWheel3, DrawCompass2}) {
    for (const XY& p : run(fn, 100)) ASSERT_TRUE(wholeDotInside(p)) << p;
  }
}

TEST_F(DotWheels, SpinningWormholesStayNearTheCentreForEveryNonZeroFrameValue) {
  // Zero is left out because it sends every dot to kMinWhole, as the last test shows. The bound of
  // 315 allows x from 325 to 955 and y from 45 to 675.
  for (double x : {10.0, -10.0, 0.25, -0.25, 1e-6, 1e6, -1e300}) {
    for (const XY& p : run(DrawSpinningWormholes, x)) {
      ASSERT_LE(std::abs(p.x - 640), 315) << "x = " << x << " " << p;
      ASSERT_LE(std::abs(p.y - 360), 315) << "x = " << x << " " << p;
    }
  }
}

// A negative wobble phase under Sqrt gives NaN: between x = -32.895 and 0 every
// step of Candycopia and Candy Canes goes far outside the picture; x = 0 makes
// the step angle infinite in all three frame-value members.
TEST_F(DotWheels, FrameValuesThatPutNoDotIntoThePicture) {
  // A coordinate that is not a number becomes the most negative 64-bit whole number, about
  // -9.2e18, well past this threshold. The checks convert to double before std::abs because that
  // number has no positive counterpart in 64 bits.
  const double far = 1e18;
  for (Routine fn : {DrawCandycopia, DrawCandyCanes}) {
    // The value -32.8 sits just inside the -32.895 limit, and -1e-9 tests the end next to zero.
    // One far coordinate is enough for a dot to count as outside.
    for (double x : {-10.0, -1.0, -32.8, -1e-9}) {
      for (const XY& p : run(fn, x))
        ASSERT_TRUE(std::abs(static_cast<double>(p.x)) > far || std::abs(static_cast<double>(p.y)) > far)
            << "x = " << x << " " << p;
    }
    // Below -106.8 no step is affected.
    for (const XY& p : run(fn, -110)) ASSERT_LT(std::abs(static_cast<double>(p.x)), far) << p;
  }
  for (Routine fn : {DrawSpinningWormholes, DrawCandycopia, DrawCandyCanes}) {
    for (const XY& p : run(fn, 0.0)) {
      // An infinite step angle has no sine or cosine, so both coordinates are lost and the exact
      // value can be compared, unlike the either-or check above.
      ASSERT_EQ(p.x, kMinWhole);
      ASSERT_EQ(p.y, kMinWhole);
    }
  }
}

}  // namespace
