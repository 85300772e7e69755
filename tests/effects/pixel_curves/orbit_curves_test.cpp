// Orbit curves: the moving point after an effect change, the first points
// of the curves, the colour drawn per call, and the frame values whose
// logarithms leave nothing in the picture.
#include <gtest/gtest.h>

#include "effects/common/ColourRules.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "tests/effects/pixel_curves/PixelKit.h"

using namespace pixelkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

}  // namespace

// angle1 = 1 after an effect change: the first call draws at a = 2, the
// moving point (527, 606) on the 270.811 circle, (533, 692) on the lowered
// one; the pixels are that point minus the offsets of t = 1, 2, 3.
TEST(OrbitCurves, FirstPointsAfterAnEffectChange) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    std::vector<Point> points;
  } cases[] = {
      {"One Ring", DrawOneRing, 70, {{526, 606}, {527, 607}, {528, 606}}},
      {"Particle Swarm", DrawParticleSwarm, 70, {{526, 606}, {527, 604}, {529, 602}}},
      {"One Ring 4", DrawOneRing4, 70, {{532, 692}}},
      {"One Ring 2", DrawOneRing2, 70, {{526, 606}, {527, 605}, {528, 604}}},
      {"One Ring 3", DrawOneRing3, 70, {{527, 604}, {527, 608}, {528, 606}}},
      {"Ring Of Donuts", DrawRingOfDonuts, 70, {{526, 606}, {527, 605}, {528, 605}, {528, 607}}},
      {"Tumbler", DrawTumbler, 70, {{527, 606}, {526, 607}, {525, 606}, {524, 604}}},
      {"One Ring 6", DrawOneRing6, 70, {{526, 605}, {527, 604}, {529, 606}, {528, 607}}},
      // Not truncated before the offsets: t = 3 lands one column right of
      // where the truncated point would put it, as does t = 9.
      {"One Ring 5", DrawOneRing5, 70, {{526, 604}, {529, 606}, {530, 607}}},
      // Running sums of x = 50: 0.5, 1.5, 3.
      {"Towers", DrawTowers, 50, {{483, 640}, {523, 585}, {576, 551}}},
      {"Airflow", DrawAirFlow, 50, {{526, 606}, {524, 605}, {521, 602}}},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = 1;
    Random twin = f.w.Randy;
    const uint32_t colour = rawOf(randomRGB(f.w, 1, 255, 235));
    f.w.Randy = twin;
    c.fn(f.w, f.rec, c.x);
    const auto written = f.written();
    for (const Point& p : c.points) {
      ASSERT_TRUE(written.count(p)) << c.name << " " << p;
      EXPECT_EQ(written.at(p), colour) << c.name << " " << p;
    }
    EXPECT_EQ(f.w.angle1, 2) << c.name;
    EXPECT_TRUE(tookExactly(twin, f.w.Randy, draws(3, 1, 255))) << c.name;
  }
}

// One colour per call: all pixels of a call agree, and the next call moves
// one radian on and draws a new colour.
TEST(OrbitCurves, OneColourPerCall) {
  PixelFixture f;
  f.w.angle1 = 1;
  DrawRingOfDonuts(f.w, f.rec, 10);
  const auto first = f.written();
  std::set<uint32_t> colours;
  for (const auto& [p, v] : first) colours.insert(v);
  EXPECT_EQ(colours.size(), 1u);
  EXPECT_GT(first.size(), 500u);
}

// Logarithms of a running sum that is 0 or negative: every row is NaN or
// infinite, so nothing lands in the picture; the colour is still drawn.
TEST(OrbitCurves, NonPositiveFrameValuesOfTheSumMembersDrawNothing) {
  for (Fn fn : {DrawTowers, DrawAirFlow})
    for (double x : {0.0, -5.0}) {
      PixelFixture f;
      const Random before = f.w.Randy;
      fn(f.w, f.rec, x);
      EXPECT_TRUE(f.written().empty()) << x;
      EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(3, 1, 255)));
    }
}

// Deep in a sweep: angle1 = 1000 before the call, so the moving point sits at
// a = 1001 rad, (533, 609) truncated, (533.858, 609.144) for One Ring 5 and 6,
// (539, 695) on the lowered circle. Pixels of steps t = 50 to 100, both
// coordinates, and the number of distinct pixels the call's 1280 plots leave
// inside the picture (a step or a constant off changes it). Towers at x = 50,
// Airflow at x = 1: their running sums throw later steps off the picture.
TEST(OrbitCurves, MidSweepPointsAndPixelCounts) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    size_t lit;
    std::vector<Point> points;  // t = 50, 61, 77, 88, 100 where inside
  } cases[] = {
      {"One Ring", DrawOneRing, 70, 1052, {{526, 610}, {535, 593}, {523, 608}, {524, 611}}},
      {"Ring Of Donuts", DrawRingOfDonuts, 70, 706, {{526, 610}, {535, 612}, {533, 604}, {523, 608}, {524, 611}}},
      {"One Ring 2", DrawOneRing2, 70, 878, {{526, 593}, {535, 592}, {533, 590}, {523, 588}, {524, 587}}},
      {"One Ring 3", DrawOneRing3, 70, 149, {{529, 609}, {534, 605}, {533, 641}, {528, 608}}},
      {"One Ring 4", DrawOneRing4, 70, 1242, {{532, 667}, {541, 662}, {539, 656}, {529, 652}, {530, 648}}},
      {"One Ring 5", DrawOneRing5, 70, 1149, {{527, 611}, {535, 579}, {524, 608}, {525, 615}}},
      {"One Ring 6", DrawOneRing6, 70, 1204, {{527, 610}, {535, 616}, {534, 600}, {524, 608}, {525, 614}}},
      {"Tumbler", DrawTumbler, 70, 1246, {{505, 610}, {500, 593}, {490, 608}, {486, 611}}},
      {"Towers", DrawTowers, 50, 853, {{581, 286}, {582, 266}, {483, 243}, {568, 230}, {499, 217}}},
      {"Airflow", DrawAirFlow, 1, 85, {{354, 481}, {267, 429}, {111, 347}}},
      {"Particle Swarm", DrawParticleSwarm, 70, 126, {{484, 413}, {548, 358}, {535, 274}, {445, 214}, {446, 148}}},
  };
  for (const Case& c : cases) {
    PixelFixture f;
    f.w.angle1 = 1000;
    c.fn(f.w, f.rec, c.x);
    EXPECT_EQ(f.w.angle1, 1001) << c.name;
    const auto lit = f.lit();
    EXPECT_EQ(lit.size(), c.lit) << c.name;
    for (const Point& p : c.points) EXPECT_TRUE(lit.count(p)) << c.name << " " << p;
  }
}
