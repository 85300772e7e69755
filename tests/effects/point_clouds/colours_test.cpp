// The colour a call draws with: jitter-level ramps at worked levels, the
// random colours drawn against a twin generator, counter colours from
// `angle1`, and colours per step or per point.
#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

#include <algorithm>
#include "tests/effects/point_clouds/PointCloudTestKit.h"

namespace {

// The colour of the first write of a call whose jitter level is v = 33:
// x = 33 - jitter with a seed whose jitter is known.
Color colourAtLevel33(CloudFn fn) {
  EffectFixture f;
  seedForJitter(0);
  PixelLog log;
  fn(f.w, f.rec, 33);
  for (const PixelWrite& p : log.writes)
    if (p.X >= 0 && p.Y >= 0) return p.c;
  return Color{0, 0, 0, 255};
}

}  // namespace

TEST(Colours, RampsAtLevel33) {
  struct Case {
    const char* name;
    CloudFn fn;
    Color expected;
  };
  const Case cases[] = {
      {"DrawDome3", &DrawDome3, Color::RGB(106, 205, 241, 0)},
      {"DrawWaterRays", &DrawWaterRays, Color::RGB(0, 156, 189, 0)},
      {"DrawCross", &DrawCross, Color::RGB(172, 172, 254, 0)},
      {"DrawCross2", &DrawCross2, Color::RGB(192, 235, 252, 0)},
      {"DrawElectrifying", &DrawElectrifying, Color::RGB(192, 159, 215, 0)},
      {"DrawTornado", &DrawTornado, Color::RGB(156, 156, 156, 200)},
      {"DrawTheEye", &DrawTheEye, HSV(0.26294820717131473, 0.40993788819875776, 0.48175182481751827, 0)},
      {"DrawButterFly2", &DrawButterFly2, HSV(0.33, 0.43882978723404253, 0.5038167938931297, 0)},
      // 255 - 1.8 * 33 = 195.6, 255 - 2.5 * 33 = 172.5: truncated, not rounded.
      {"DrawButterFly3", &DrawButterFly3, Color::RGB(195, 172, 0, 0)},
      // 255 - 3.5 * 33 = 139.5, 255 - 2 * 33, 255 - 1.07 * 33 = 219.69.
      {"DrawStargate", &DrawStargate, Color::RGB(139, 189, 219, 0)},
      // 255 - 4.5 * 33 = 106.5, 255 - 1.5 * 33 = 205.5, 255 - 0.4 * 33 = 241.8.
      {"DrawDome2", &DrawDome2, Color::RGB(106, 205, 241, 0)},
      // 255 - 2.5 * 33 = 172.5, 255 - 1.2 * 33 = 215.4.
      {"DrawComet", &DrawComet, Color::RGB(172, 172, 215, 0)},
      // 5.5 * 33 = 181.5, 3 * 33.
      {"DrawFireFly", &DrawFireFly, Color::RGB(181, 99, 0, 0)},
      // 6.5 * 33 = 214.5.
      {"DrawSuperNova2", &DrawSuperNova2, Color::RGB(214, 99, 0, 0)},
      // 255 - 33 * 2.5 = 172.5, 255 - 33 * 1.2 = 215.4.
      {"DrawScrubby", &DrawScrubby, Color::RGB(172, 172, 215, 0)},
      {"DrawSplash", &DrawSplash, Color::RGB(172, 172, 215, 0)},
      {"DrawDigitalFlower", &DrawDigitalFlower, HSV(33 / 125.5, 33 / 80.5, 33 / 68.5, 0)},
      {"DrawDigitalFlower4", &DrawDigitalFlower4, HSV(0.33, 33 / 75.2, 33 / 65.5, 0)},
      {"DrawGeomagnetic", &DrawGeomagnetic, HSV(0.33, 0.44, 33 / 50.5, 0)},
      {"DrawSpiralZone", &DrawSpiralZone, HSV(33 / 120.05, 33 / 115.09, 33 / 45.5, 0)},
      {"DrawDome", &DrawDome, HSV(0.33, 33 / 75.2, 33 / 65.5, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(colourAtLevel33(c.fn), c.expected) << c.name;
}

// The steep ramps at low levels, where no channel has reached 0 yet:
// Butterfly 3's blue falls by 10 per level and is gone above 25.5.
TEST(Colours, SteepRampsAtLowLevels) {
  struct Case {
    const char* name;
    CloudFn fn;
    double v;
    Color expected;
  };
  const Case cases[] = {
      // 255 - 1.8 * 20 = 219, 255 - 2.5 * 20 = 205, 255 - 10 * 20 = 55.
      {"DrawButterFly3", &DrawButterFly3, 20, Color::RGB(219, 205, 55, 0)},
      // 255 - 1.8 * 7 = 242.4, 255 - 17.5 = 237.5, 255 - 70 = 185.
      {"DrawButterFly3", &DrawButterFly3, 7, Color::RGB(242, 237, 185, 0)},
      // 255 - 4.5 * 13 = 196.5, 255 - 19.5 = 235.5, 255 - 5.2 = 249.8.
      {"DrawDome2", &DrawDome2, 13, Color::RGB(196, 235, 249, 0)},
      // 255 - 3.5 * 21 = 181.5, 255 - 42 = 213, 255 - 22.47 = 232.53.
      {"DrawStargate", &DrawStargate, 21, Color::RGB(181, 213, 232, 0)},
      // 5.5 * 21 = 115.5, 3 * 21 = 63.
      {"DrawFireFly", &DrawFireFly, 21, Color::RGB(115, 63, 0, 0)},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    seedForJitter(0);
    PixelLog log;
    c.fn(f.w, f.rec, c.v);
    ASSERT_FALSE(log.writes.empty()) << c.name;
    EXPECT_EQ(log.writes.front().c, c.expected) << c.name << " v=" << c.v;
  }
}

// At the top of the jitter level (x >= 115) the white-minus ramps give their
// lowest channels.
TEST(Colours, RampsAtLevel100) {
  struct Case {
    const char* name;
    CloudFn fn;
    Color expected;
  };
  const Case cases[] = {
      {"DrawComet", &DrawComet, Color::RGB(5, 5, 135, 0)},
      {"DrawSuperNova3", &DrawSuperNova3, Color::RGB(5, 55, 148, 0)},
      {"DrawCross2", &DrawCross2, Color::RGB(65, 195, 248, 0)},
      {"DrawCross", &DrawCross, Color::RGB(5, 5, 254, 0)},
      {"DrawDome2", &DrawDome2, Color::RGB(0, 105, 215, 0)},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, 120);
    ASSERT_FALSE(log.writes.empty()) << c.name;
    EXPECT_EQ(log.writes.front().c, c.expected) << c.name;
  }
}

// The remaining ramps, each at a level where every channel or component lies
// inside its range (jitter 0, so v = x; Phoneix's level is 5x). `skip` passes
// over writes that are not in the ramp colour (Angelic's white pixel first),
// `closing` leaves out the black closing mark at the end (Dome 4's).
TEST(Colours, RampsOfTheRemainingMembers) {
  struct Case {
    const char* name;
    CloudFn fn;
    double x;
    Color expected;
    size_t skip = 0;
    size_t closing = 0;
  };
  const Case cases[] = {
      // HSV(v/110.75, v/8.25, v/3.75) at v = 3: (0.0271, 0.3636, 0.8).
      {"DrawParticleBeam", &DrawParticleBeam, 3, HSV(3 / 110.75, 3 / 8.25, 0.8, 0)},
      {"DrawDigitalFlower5", &DrawDigitalFlower5, 3, HSV(3 / 110.75, 3 / 8.25, 0.8, 0)},
      {"DrawDigitalFlower6", &DrawDigitalFlower6, 3, HSV(3 / 110.75, 3 / 8.25, 0.8, 0)},
      {"DrawTheEye2", &DrawTheEye2, 3, HSV(3 / 110.75, 3 / 8.25, 0.8, 0)},
      {"DrawDome4", &DrawDome4, 3, HSV(3 / 110.75, 3 / 8.25, 0.8, 0), 0, 1},
      // HSV(v/100, v/75.2, v/65.5) at v = 33.
      {"DrawGeomagnetic3", &DrawGeomagnetic3, 33, HSV(0.33, 33 / 75.2, 33 / 65.5, 0)},
      {"DrawPowerStation", &DrawPowerStation, 33, HSV(0.33, 33 / 75.2, 33 / 65.5, 0)},
      // HSV(v/100, v/75, v/50.5).
      {"DrawOnion", &DrawOnion, 33, HSV(0.33, 0.44, 33 / 50.5, 0)},
      // (5.5v, 3v, 0): 181.5, 99.
      {"DrawGeomagnetic4", &DrawGeomagnetic4, 33, Color::RGB(181, 99, 0, 0)},
      // (0, 5.5v, 1.9v): 181.5, 62.7.
      {"DrawClover", &DrawClover, 33, Color::RGB(0, 181, 62, 0)},
      // v = 5*5 = 25: (6.5*25, 3*25, 0) = (162.5, 75, 0).
      {"DrawPhoneix", &DrawPhoneix, 5, Color::RGB(162, 75, 0, 0)},
      // (0, 255 - 3v, 255 - 2v): 156, 189.
      {"DrawGeyser", &DrawGeyser, 33, Color::RGB(0, 156, 189, 0)},
      // (255 - 2.5v, 255 - 2v, 255 - 1.07v): 172.5, 189, 219.69.
      {"DrawAngelic", &DrawAngelic, 33, Color::RGB(172, 189, 219, 0), 1},
      // The frame value itself on all three components, no jitter.
      {"DrawGeoMagnetism", &DrawGeoMagnetism, 40, HSV(0.4, 0.4, 0.4, 0)},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    seedForJitter(0);
    PixelLog log;
    c.fn(f.w, f.rec, c.x);
    ASSERT_GT(log.writes.size(), c.skip + c.closing) << c.name;
    for (size_t i = c.skip; i + c.closing < log.writes.size(); ++i)
      ASSERT_EQ(log.writes[i].c, c.expected) << c.name << " write " << i;
    if (c.closing > 0) {
      EXPECT_EQ(log.writes.back().c, Color::RGB(0, 0, 0, 0)) << c.name;
    }
  }
  // Power Station 2 draws its ovals in HSV(v/100, v/75.2, v/65.5) with
  // transparency 200.
  EffectFixture f;
  seedForJitter(0);
  DrawPowerStation2(f.w, f.rec, 33);
  ASSERT_FALSE(f.rec.ops.empty());
  for (const DrawOp& op : f.rec.ops) ASSERT_EQ(op.color, HSV(0.33, 33 / 75.2, 33 / 65.5, 200));
}

// Butterfly 4's colour: three draws from Randy, cyan first, transparency 240;
// Spider's step colours: three Gaussians per step after its fixed seed, hue
// first, both points of a step alike.
TEST(Colours, ButterFly4AndSpiderAgainstATwinGenerator) {
  {
    EffectFixture f;
    f.w.Randy.Seed(17);
    Random twin(17);
    const auto cmy = twinDraws(twin, {{3, 0, 1}});
    const Color expected = Color::CMY(static_cast<double>(cmy[0]), static_cast<double>(cmy[1]),
                                      static_cast<double>(cmy[2]), 240);
    DrawButterFly4(f.w, f.rec, 100);
    ASSERT_FALSE(f.rec.ops.empty());
    for (const DrawOp& op : f.rec.ops) ASSERT_EQ(op.color, expected);
  }
  EffectFixture f;
  PixelLog log;
  DrawSpider(f.w, f.rec, 0);  // x = 0: both points of every step on the centre
  ASSERT_EQ(log.writes.size(), 321u * 2);
  Random twin(0);
  twin.Seed(std::bit_cast<uint64_t>(0.17327));  // the routine's seed, 0.17327 as its bits
  for (size_t step = 0; step < 321; ++step) {
    const double hue = twin.Gaussian(), saturation = twin.Gaussian(), value = twin.Gaussian();
    const Color expected = HSV(hue, saturation, value, 0);
    ASSERT_EQ(log.writes[2 * step].c, expected) << step;
    ASSERT_EQ(log.writes[2 * step + 1].c, expected) << step;
  }
}

// Random colours are drawn from `Randy` once per call, before the sweep:
// compare with a twin generator seeded alike.
TEST(Colours, RandomCMYOncePerCallFromRandy) {
  const CloudFn fns[] = {&DrawBlades, &DrawVision, &DrawBigBang, &DrawButterFly, &DrawCosmicPulse, &DrawButterFly5};
  for (CloudFn fn : fns) {
    for (uint64_t seed : {3u, 4u, 5u}) {
      EffectFixture f;
      f.w.Randy.Seed(seed);
      Random twin(seed);
      const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
      const Color expected = Color::CMY(static_cast<double>(c), static_cast<double>(m), static_cast<double>(y), 0);
      PixelLog log;
      fn(f.w, f.rec, 60);
      ASSERT_FALSE(log.writes.empty());
      for (const PixelWrite& p : log.writes) ASSERT_EQ(p.c, expected);
      EXPECT_EQ(f.w.Randy.nextBits(), twin.nextBits()) << "three draws, no more";
    }
  }
}

// Digital Flower 2 and 3: the master colour plus three draws from -255 to
// 255, red first; the sums pass on as computed (the colour then clamps).
TEST(Colours, MasterColourJitter) {
  for (CloudFn fn : {&DrawDigitalFlower2, &DrawDigitalFlower3}) {
    EffectFixture f;
    f.w.MasterColor = Color::RGB(200, 150, 140);
    f.w.Randy.Seed(9);
    Random twin(9);
    const int64_t dr = twin.InRange(-255, 255), dg = twin.InRange(-255, 255), db = twin.InRange(-255, 255);
    PixelLog log;
    fn(f.w, f.rec, 30);
    ASSERT_FALSE(log.writes.empty());
    EXPECT_EQ(log.writes[0].c, Color::RGB(200.0 + dr, 150.0 + dg, 140.0 + db, 0));
  }
}

// Counter colours: `angle1` moves by one per call before the colour is made.
// With angle1 = 3 the angle is 4: Sin(4) = -0.7568, Cos(4) = -0.6536.
TEST(Colours, CounterColoursFromTheAdvancedCounter) {
  struct Case {
    const char* name;
    CloudFn fn;
    int64_t startAngle;
    Color expected;
  };
  const Case cases[] = {
      // 255 * -0.7568 + 245 = 52.0; 255 * -0.6536 + 255 = 88.3.
      {"DrawWings", &DrawWings, 3, Color::RGB(52, 88, 88, 230)},
      {"DrawCelestialExplosion", &DrawCelestialExplosion, 3, Color::RGB(52, 88, 88, 230)},
      // 55 * -0.6536 = -35.9; 155 * -0.7568 + 85 = -32.3; 255 * -0.7568 + 255 = 62.0.
      {"DrawWings2", &DrawWings2, 3, Color::RGB(0, 0, 62, 210)},
      // 255 * -0.6536 + 100 = -66.7; 255 * -0.6536 + 255 = 88.3.
      {"DrawShootingFountain", &DrawShootingFountain, 3, Color::RGB(0, 0, 88, 200)},
      // With angle1 = 0 the angle is 1: the worked colours of the family.
      {"DrawWings", &DrawWings, 0, Color::RGB(459, 392, 392, 230)},
      {"DrawWings2", &DrawWings2, 0, Color::RGB(29, 215, 469, 210)},
      {"DrawShootingFountain", &DrawShootingFountain, 0, Color::RGB(0, 237, 392, 200)},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    f.w.angle1 = c.startAngle;
    c.fn(f.w, f.rec, 5);
    EXPECT_EQ(f.w.angle1, c.startAngle + 1) << c.name;
    ASSERT_FALSE(f.rec.ops.empty()) << c.name;
    EXPECT_EQ(f.rec.ops[0].color, c.expected) << c.name;
  }
  // The two pixel members write their counter colour through the surface.
  struct PixelCase {
    CloudFn fn;
    double x;
    Color expected;
  };
  // Mothership at angle 4: 255 * -0.6536 + 255 = 88.3, 255 * -0.7568 + 255 = 62.0.
  // Vortex at angle 4: green -66.7, blue 88.3, transparency 175.
  for (const PixelCase& c : {PixelCase{&DrawMothership, 5, Color::RGB(88, 62, 88, 230)},
                             PixelCase{&DrawVortex, 5, Color::RGB(0, 0, 88, 175)}}) {
    EffectFixture f;
    f.w.angle1 = 3;
    PixelLog log;
    c.fn(f.w, f.rec, c.x);
    ASSERT_FALSE(log.writes.empty());
    EXPECT_EQ(log.writes[0].c, c.expected);
  }
}

// Petals: three fresh draws for every plotted point (2,205 per call, the
// inward point of k = 0 falls off at X = 1280), after the peak colour rule.
TEST(Colours, PetalsColoursEveryPlottedPixel) {
  for (double x : {2.0, -2.0}) {
    EffectFixture f;
    f.w.Randy.Seed(21);
    Random twin(21);
    Color peak = f.w.LastColor;
    if (x > 0) {
      const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
      peak = Color::CMY(static_cast<double>(c), static_cast<double>(m), static_cast<double>(y), 0);
    }
    PixelLog log;
    DrawPetals(f.w, f.rec, x);
    ASSERT_EQ(log.writes.size(), 2205u);
    EXPECT_EQ(log.writes[0].X, 640);
    EXPECT_EQ(log.writes[0].Y, 349);
    int64_t maxY = 0;
    for (const PixelWrite& p : log.writes) {
      const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
      ASSERT_EQ(p.c, Color::CMY(static_cast<double>(c), static_cast<double>(m), static_cast<double>(y), 0));
      maxY = std::max(maxY, p.Y);
    }
    EXPECT_LE(maxY, 697);  // rows 698 to 719 are never set
    EXPECT_EQ(f.w.LastColor, peak);
    EXPECT_EQ(f.w.LastPeek, x);
    EXPECT_EQ(f.w.band, 3);
  }
}

// Petals 2: six draws per step, every point coloured, also off the picture.
TEST(Colours, Petals2ColoursEveryPoint) {
  EffectFixture f;
  f.w.Randy.Seed(22);
  Random twin(22);
  PixelLog log;
  DrawPetals2(f.w, f.rec, -1);  // no peak colour draws for x <= 0
  ASSERT_EQ(log.writes.size(), 450u);
  EXPECT_EQ(log.writes[0].X, 602);
  EXPECT_EQ(log.writes[0].Y, 349);
  EXPECT_EQ(log.writes[1].X, 1204);
  EXPECT_EQ(log.writes[1].Y, 349);
  for (const PixelWrite& p : log.writes) {
    const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
    ASSERT_EQ(p.c, Color::CMY(static_cast<double>(c), static_cast<double>(m), static_cast<double>(y), 0));
  }
  EXPECT_EQ(f.w.band, 0);
}

// Whirl Pool 2 keeps the peak colour for x <= 0 and draws a new one for x > 0.
TEST(Colours, WhirlPool2PeakColour) {
  {
    EffectFixture f;
    f.w.LastColor = Color::RGB(10, 20, 30);
    f.w.LastPeek = 0;
    const Random before = f.w.Randy;
    PixelLog log;
    DrawWhirlPool2(f.w, f.rec, 0);
    EXPECT_EQ(f.w.LastColor, Color::RGB(10, 20, 30));
    EXPECT_EQ(f.w.LastPeek, 0);
    EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 1)));
    ASSERT_FALSE(log.writes.empty());
    EXPECT_EQ(log.writes[0].c, Color::RGB(10, 20, 30));
    EXPECT_EQ(f.w.band, 2);
  }
  {
    EffectFixture f;
    f.w.Randy.Seed(31);
    Random twin(31);
    const int64_t c = twin.InRange(0, 1), m = twin.InRange(0, 1), y = twin.InRange(0, 1);
    const Color expected = Color::CMY(static_cast<double>(c), static_cast<double>(m), static_cast<double>(y), 0);
    PixelLog log;
    DrawWhirlPool2(f.w, f.rec, 0.1);
    EXPECT_EQ(f.w.LastColor, expected);
    EXPECT_EQ(f.w.LastPeek, 0.1);
    EXPECT_EQ(log.writes[0].c, expected);
  }
}

// A sweep in black erases what earlier sweeps of the frame set: two calls of
// Geomagnetic 2 at the same x, the second with jitter level 0.
TEST(Colours, BlackSweepErasesEarlierPoints) {
  EffectFixture f;
  seedForJitter(12);  // x = -10 + 12: v = 2, a dim but not black colour
  PixelLog first;
  DrawGeomagnetic2(f.w, f.rec, -10);
  ASSERT_FALSE(first.writes.empty());
  ASSERT_NE(first.writes[0].c, Color::RGB(0, 0, 0, 0));
  int64_t lit = f.litPixels();
  EXPECT_GT(lit, 0);
  seedForJitter(0);  // x = -10: v = 0, black
  DrawGeomagnetic2(f.w, f.rec, -10);
  EXPECT_EQ(f.litPixels(), 0);
}

// Pixel writes replace: Tornado 2's nearly transparent grey (66, 66, 66)
// shows at full strength, opaque, not blended with the black beneath.
TEST(Colours, TranslucentPixelsReplace) {
  EffectFixture f;
  PixelLog log;
  DrawTornado2(f.w, f.rec, 50);
  for (const PixelWrite& p : log.writes) {
    if (p.X < 1 || p.X >= 1280 || p.Y < 1 || p.Y >= 720) continue;
    EXPECT_EQ(p.c, Color::RGB(66, 66, 66, 240));
    EXPECT_EQ(f.w.surf->Pixel(p.X, p.Y), Color::RGB(66, 66, 66));
    return;
  }
  FAIL() << "no Tornado 2 point inside the picture";
}
