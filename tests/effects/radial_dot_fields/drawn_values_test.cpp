// Values the dot fields draw where a wrong sign, offset or phase would show:
// dots in the middle of later spokes, where the wobble is neither zero nor
// the same on every spoke; colours at counter values where no channel is
// clamped, so a wrong offset cannot hide at 0 or 255; and a whole pixel call
// compared with a table worked out by hand.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "effects/radial_dot_fields/RayFields.h"
#include "effects/radial_dot_fields/Spinners.h"
#include "effects/radial_dot_fields/Wheels.h"
#include "tests/effects/radial_dot_fields/DotReadback.h"
#include "tests/support/TestSupport.h"

using namespace dot_readback;

namespace {

using Routine = void (*)(EffectState&, Graphics&, double);

struct SpokeDot {
  int64_t spoke, step;
  Dot at;
};

}  // namespace

// Spinner 6 (Sin wobble) and Spinner 9 (Sqrt wobble) share spokes 1 to 32 of
// 32 steps from radius 0; their dots part where the wobble differs.
TEST(DrawnValues, SpinnerSixAndNineMidSpokeDots) {
  struct Row {
    const char* name;
    Routine fn;
    SpokeDot dots[3];
  } rows[] = {
      {"Spinner 6", &DrawSpinner6, {{3, 16, {778, 417}}, {7, 20, {690, 558}}, {20, 12, {577, 298}}}},
      {"Spinner 9", &DrawSpinner9, {{3, 16, {727, 494}}, {7, 20, {581, 580}}, {20, 12, {599, 275}}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectFixture f;
    r.fn(f.w, f.rec, 0);
    const auto d = dots(f.rec);
    ASSERT_EQ(d.size(), 1024u);
    for (const SpokeDot& s : r.dots) EXPECT_EQ(d[dotIndex(s.spoke, s.step, 1, 1)], s.at) << s.spoke << "/" << s.step;
  }
}

// Counter values where every channel a test reads lies inside 0..255.
TEST(DrawnValues, CounterColoursAwayFromTheClamps) {
  struct Row {
    const char* name;
    Routine fn;
    int64_t angle1;  // on entry
    size_t dot;      // in fill order
    Color colour;
  } rows[] = {
      // a = 17: Cos -0.2752, Sin -0.9614.
      {"Spinner 2, first dot", &DrawSpinner2, 16, 0, Color::RGB(184, 29, 9, 0)},
      {"Spinner 6, spoke 1", &DrawSpinner6, 16, 0, Color::RGB(0, 29, 184, 200)},
      // Spinner 9's red and blue can't both be inside: a = 2 shows green and
      // blue, a = 5 (spoke 4) red and green.
      {"Spinner 9, spoke 1", &DrawSpinner9, 1, 0, Color::RGB(0, 79, 148, 200)},
      {"Spinner 9, spoke 4", &DrawSpinner9, 1, 96, Color::RGB(72, 114, 255, 200)},
      // Wormhole 2 takes a colour per dot: spoke 0 step 0 at a = 3 (red and
      // blue 135), step 2 at a = 5 (green 172).
      {"Wormhole 2, step 0", &DrawWormhole2, 1, 0, Color::RGB(135, 0, 135, 240)},
      {"Wormhole 2, step 2", &DrawWormhole2, 1, 2, Color::RGB(0, 172, 0, 240)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EffectFixture f;
    f.w.angle1 = r.angle1;
    r.fn(f.w, f.rec, 0);
    std::vector<const DrawOp*> fills;
    for (const DrawOp& op : f.rec.ops)
      if (op.kind == DrawOp::FillOval) fills.push_back(&op);
    ASSERT_GT(fills.size(), r.dot);
    EXPECT_EQ(fills[r.dot]->color, r.colour);
  }
}

// Spinner Spiral and Sparkling Sprial wind the same spokes; Sparkling Sprial's
// radius is the spoke index further out at every step, and the spoke phase
// (2 per spoke) turns the wobble from spoke to spoke.
TEST(DrawnValues, SparklingSprialStandsTheSpokeIndexFurtherOut) {
  struct Row {
    Routine fn;
    int64_t spoke, step;
    Dot first, second;
  } rows[] = {
      {&DrawSpinnerSprial, 5, 10, {614, 347}, {666, 373}},    // r 29, w -3
      {&DrawSparklingSpiral, 5, 10, {610, 345}, {671, 375}},  // r 34, w -4
      {&DrawSpinnerSprial, 40, 20, {687, 471}, {589, 250}},   // r 120, w 2
      {&DrawSparklingSpiral, 40, 20, {710, 498}, {583, 215}},  // r 160, w -9
  };
  for (const Row& r : rows) {
    EffectFixture f;
    f.w.angle1 = 1;
    r.fn(f.w, f.rec, 0);
    const auto d = dots(f.rec);
    ASSERT_EQ(d.size(), 5120u);
    const size_t k = static_cast<size_t>(((r.spoke - 1) * 32 + (r.step - 1)) * 2);
    EXPECT_EQ(d[k], r.first) << r.spoke << "/" << r.step;
    EXPECT_EQ(d[k + 1], r.second) << r.spoke << "/" << r.step;
  }
}

// Bouquet Sprial's whole call at one frame value: the pixels it sets inside
// the picture, counted and summed, from a table worked out step by step for
// x = 1000 and x = 100 with angle1 = 1 on entry. A wrong phase term (the
// spoke phase, the radius share, the log) moves hundreds of them.
TEST(DrawnValues, BouquetSprialWholeCallPixels) {
  struct Row {
    double x;
    int64_t distinct, sumX, sumY, sumXY;
  } rows[] = {
      {1000, 1245, 796243, 447782, 286391489},
      {100, 4067, 2601377, 1462503, 936378332},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.x);
    EffectFixture f;
    f.clearFrame();
    f.w.angle1 = 1;
    DrawBouquetSprial(f.w, f.rec, r.x);
    int64_t n = 0, sx = 0, sy = 0, sxy = 0;
    for (int64_t y = 0; y < 720; ++y)
      for (int64_t x = 0; x < 1280; ++x) {
        const Color c = f.w.surf->Pixel(x, y);
        if (c.Red() || c.Green() || c.Blue()) {
          ++n;
          sx += x;
          sy += y;
          sxy += x * y;
        }
      }
    EXPECT_EQ(n, r.distinct);
    EXPECT_EQ(sx, r.sumX);
    EXPECT_EQ(sy, r.sumY);
    EXPECT_EQ(sxy, r.sumXY);
  }
}
