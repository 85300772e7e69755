// The shared sweep itself: which steps run, and the single-precision radius
// fraction and angle at worked steps of several members.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/effects/point_clouds/PointCloudTestKit.h"

using cloud::Radius;
using cloud::Step;
using cloud::SweepTerms;

namespace {

std::vector<Step> stepsOf(int64_t N, double x, const SweepTerms& terms) {
  std::vector<Step> steps;
  cloud::sweep(N, x, terms, [&](const Step& t) { steps.push_back(t); });
  return steps;
}

}  // namespace

TEST(Sweep, StepsRunFromTheStartWhileKIsAtMostN) {
  EXPECT_TRUE(stepsOf(-1, 1, SweepTerms{}).empty());
  // N = 0: one step whose s and h are 0 / 0.
  const auto zero = stepsOf(0, 1, SweepTerms{});
  ASSERT_EQ(zero.size(), 1u);
  EXPECT_TRUE(std::isnan(zero[0].s));
  EXPECT_TRUE(std::isnan(zero[0].h));
  // Starting at 1 (the sprays), N = 0 runs nothing.
  EXPECT_TRUE(stepsOf(0, 1, SweepTerms{.start = 1, .S = 8}).empty());
  // The last step is the largest multiple of S not above N; s = 1 only when N is one.
  const auto s = stepsOf(64000, 40, SweepTerms{.S = 150});
  ASSERT_EQ(s.size(), 427u);
  EXPECT_EQ(s.back().k, 63900);
  EXPECT_LT(s.back().s, 1);
  EXPECT_EQ(stepsOf(64000, 40, SweepTerms{.S = 25}).back().s, 1);
}

TEST(Sweep, RadiusFractionIsRoundedToSinglePrecision) {
  const auto s = stepsOf(3, 0, SweepTerms{.S = 1});
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[1].s, 0.3333333432674408);
  EXPECT_EQ(s[1].h, 0);
}

// Worked steps: (N, x, terms) and the k whose s and h the members' examples give.
TEST(Sweep, WorkedAnglesAndFractions) {
  struct Case {
    const char* member;
    int64_t N;
    double x;
    SweepTerms terms;
    double k, h, s;  // s NaN: not given
  };
  const Case cases[] = {
      {"Dome 3", 64000, 40, {.S = 25, .D = 10}, 1000, 0.019634954631328583, 0.015625},
      {"Dome 3", 64000, 40, {.S = 25, .D = 10}, 32000, 0.6283185482025146, 0.5},
      {"Dome 3", 64000, 40, {.S = 25, .D = 10}, 64000, 1.2566370964050293, 1},
      // Single precision: in Double the angle would be 12.566370614359172.
      {"Dome 4", 64000, 40, {.S = 25, .D = 100}, 64000, 12.566370964050293, 1},
      {"Water Rays", 160000, 100, {.S = 150, .D = 10}, 80100, 1.5727598667144775, 0.5006250143051147},
      {"Super Nova 2", 96000, 60, {.S = 25, .D = 20}, 48000, 1.884955644607544, 0.5},
      {"Splash Down", 96000, 60, {.S = 150, .D = 10}, 48000, 0.942477822303772, 0.5},
      {"ButterFly", 8000, 30, {.S = 25, .D = 100}, 4000, 4.71238899230957, 0.5},
      {"ButterFly", 8000, 30, {.S = 25, .D = 100}, 8000, 9.42477798461914, 1},
      {"The Eye", 6000, 30, {.S = 10, .A = 1200, .D = 10}, 3000, 0.39269909262657166, 0.5},
      {"Butterfly 3", 160000, 100, {.S = 150, .D = 3}, 80100, 0.4718279540538788, 0.5006250143051147},
      {"Cosmic Pulse", 160000, 100, {.S = 150, .D = 25}, 20250, 0.9940195679664612, NAN},
      {"Cosmic Pulse", 160000, 100, {.S = 150, .D = 25}, 20400, 1.0013827085494995, NAN},
      {"Celestial Explosion", 160000, 100, {.S = 150, .D = 25}, 159900, 7.8490729331970215, NAN},
      {"Geyser", 80000, 50, {.start = 1, .S = 8, .D = 4, .radius = Radius::KOverNMinus07}, 56001,
       0.43983083963394165, 0.00001249999968422344},
      {"Tornado", 160000, 100, {.start = 1, .S = 8, .D = 4, .radius = Radius::KOverNMinus07}, 80001,
       0.6283263564109802, -0.19999374449253082},
  };
  for (const Case& c : cases) {
    bool seen = false;
    cloud::sweep(c.N, c.x, c.terms, [&](const Step& t) {
      if (t.k != c.k) return;
      seen = true;
      EXPECT_EQ(t.h, c.h) << c.member << " k=" << c.k;
      if (!std::isnan(c.s)) {
        EXPECT_EQ(t.s, c.s) << c.member << " k=" << c.k;
      }
    });
    EXPECT_TRUE(seen) << c.member << " k=" << c.k;
  }
  // Geyser's first step: s = Single(1 / 80000 - 0.7).
  EXPECT_EQ(stepsOf(80000, 50, {.start = 1, .S = 8, .D = 4, .radius = Radius::KOverNMinus07})[0].s,
            -0.6999874711036682);
}

// Where each member's points may fall for small positive x: the sign of the
// terms keeps the whole cloud on one side of a centre line.
TEST(Sweep, CloudsStayOnTheirSideForSmallX) {
  struct Case {
    const char* name;
    CloudFn fn;
    double x;
    bool (*allowed)(const PixelWrite&);
  };
  const Case cases[] = {
      // Tan(h) >= 0 below x = 50: nothing right of the centre column.
      {"DrawComet", &DrawComet, 40, [](const PixelWrite& p) { return p.X <= 640; }},
      // Log(h) < 0 below x = 100 / pi: at or above the centre row.
      {"DrawDome", &DrawDome, 25, [](const PixelWrite& p) { return p.Y <= 360; }},
      // Phases below pi / 2 below x = 50: at or below the centre row.
      {"DrawFireFly", &DrawFireFly, 45, [](const PixelWrite& p) { return p.Y >= 360; }},
      {"DrawDome2", &DrawDome2, 45, [](const PixelWrite& p) { return p.Y >= 360; }},
      // Within 640 * x * pi / 500 + 1 columns of the centre: about 4 per unit of x.
      {"DrawSpiralZone", &DrawSpiralZone, 10, [](const PixelWrite& p) { return std::llabs(p.X - 640) <= 41; }},
      // x >= 40 keeps Stargate's spirals inside 250..1069.2 by 50..664.4.
      {"DrawStargate", &DrawStargate, 40,
       [](const PixelWrite& p) { return p.X >= 250 && p.X <= 1069 && p.Y >= 50 && p.Y <= 664; }},
      // Water Rays: a fan below the centre.
      {"DrawWaterRays", &DrawWaterRays, 30, [](const PixelWrite& p) { return p.Y >= 360; }},
      // Mothership at x = 0: both pixels of every step on the line X = 640.
      {"DrawMothership", &DrawMothership, 0, [](const PixelWrite& p) { return p.X == 640; }},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, c.x);
    ASSERT_GT(log.writes.size(), 10u) << c.name;
    for (const PixelWrite& p : log.writes) ASSERT_TRUE(c.allowed(p)) << c.name << " (" << p.X << ", " << p.Y << ")";
  }
}

// The first step with N > 0: both points on the centre, except where a
// Log(0) term makes them NaN (no point then).
TEST(Sweep, FirstStepOnTheCentreUnlessLogOfZero) {
  struct Case {
    const char* name;
    CloudFn fn;
    bool centre;
  };
  const Case cases[] = {
      {"DrawDigitalFlower", &DrawDigitalFlower, true},   {"DrawBigBang", &DrawBigBang, true},
      {"DrawVision", &DrawVision, true},                 {"DrawDigitalFlower4", &DrawDigitalFlower4, true},
      {"DrawGeomagnetic3", &DrawGeomagnetic3, true},     {"DrawGeomagnetic4", &DrawGeomagnetic4, true},
      {"DrawDigitalFlower2", &DrawDigitalFlower2, false}, {"DrawDigitalFlower3", &DrawDigitalFlower3, false},
      {"DrawDome", &DrawDome, false},                    {"DrawSuperNova2", &DrawSuperNova2, false},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, 20);
    ASSERT_FALSE(log.writes.empty()) << c.name;
    const bool atCentre = log.writes[0].X == 640 && log.writes[0].Y == 360;
    EXPECT_EQ(atCentre, c.centre) << c.name;
  }
}

// A zero-length sweep: the guarded members skip the NaN point, Blades (no
// guard) passes it on with the most negative coordinates.
TEST(Sweep, ZeroLengthSweep) {
  {
    EffectFixture f;
    PixelLog log;
    DrawBlades(f.w, f.rec, 0.0001);
    ASSERT_EQ(log.writes.size(), 1u);
    EXPECT_EQ(log.writes[0].X, kMinWhole);
    EXPECT_EQ(log.writes[0].Y, kMinWhole);
  }
  {
    EffectFixture f;
    PixelLog log;
    DrawDome3(f.w, f.rec, 0.0001);
    ASSERT_EQ(log.writes.size(), 1u);  // only the closing mark
    EXPECT_EQ(log.writes[0], (PixelWrite{0, 0, Color::RGB(0, 0, 0, 0)}));
  }
  {  // Power Station at N = 0 passes the NaN point; Dome 4 with no step blackens (0, 0).
    EffectFixture f;
    PixelLog log;
    DrawPowerStation(f.w, f.rec, 0);
    ASSERT_EQ(log.writes.size(), 1u);
    EXPECT_EQ(log.writes[0].X, kMinWhole);
    PixelLog log2;
    DrawDome4(f.w, f.rec, -1);
    ASSERT_EQ(log2.writes.size(), 1u);
    EXPECT_EQ(log2.writes[0], (PixelWrite{0, 0, Color::RGB(0, 0, 0, 0)}));
  }
}
