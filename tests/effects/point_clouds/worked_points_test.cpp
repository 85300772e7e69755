// The worked points of the point clouds: positions a call sets at given
// steps, the number of writes, the order of the mirrored points, and the
// colours at known jitter levels. Every pixel write is logged, so points off
// the picture (unguarded members) are seen too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/effects/point_clouds/PointCloudTestKit.h"

namespace {

struct At {
  size_t index;  // position in the call's writes
  int64_t X, Y;
};

// Unguarded members: every step writes, so a write's index is its step.
struct IndexedCase {
  const char* name;
  CloudFn fn;
  double x;
  size_t writes;
  std::vector<At> points;
};

}  // namespace

TEST(WorkedPoints, UnguardedMembersSetEveryStepAtItsPlace) {
  const IndexedCase cases[] = {
      // 161 steps of 150 up to N = 24000; Tan(k) sends the last one below the picture.
      {"DrawPowerStation", &DrawPowerStation, 30, 161,
       {{0, 640, 360}, {1, 640, 357}, {2, 640, 563}, {80, 806, 140}, {160, 1269, 2162}}},
      // Double precision throughout: 534 steps of four points.
      {"DrawElectrifying", &DrawElectrifying, 100, 534 * 4,
       {{267 * 4 + 0, 589, 375}, {267 * 4 + 1, 690, 375}, {267 * 4 + 2, 611, 388}, {267 * 4 + 3, 668, 331},
        {533 * 4 + 0, 432, 257}, {533 * 4 + 1, 847, 257}, {533 * 4 + 2, 822, 476}, {533 * 4 + 3, 457, 243}}},
      // k = 20250 is step 135; from k = 20400 on ASin(h) is NaN.
      {"DrawCosmicPulse", &DrawCosmicPulse, 100, 1067 * 2,
       {{270, 640, 316}, {271, 639, 316}, {272, 0, kMinWhole}, {273, 0, kMinWhole}}},
      // x = 0: both points of every step on the centre column, rows 360 to 720.
      {"DrawPhoneix", &DrawPhoneix, 0, 193 * 2, {{0, 640, 360}, {1, 640, 360}, {385, 640, 720}, {384, 640, 720}}},
      // The first point of Tornado 2 lies on the row below the picture.
      {"DrawTornado2", &DrawTornado2, 50, 1091, {{0, 640, 720}}},
      // Mothership's first step puts both pixels on the centre.
      {"DrawMothership", &DrawMothership, 7, 267 * 2, {{0, 640, 360}, {1, 640, 360}}},
  };
  for (const IndexedCase& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, c.x);
    ASSERT_EQ(log.writes.size(), c.writes) << c.name;
    for (const At& p : c.points) {
      // Cosmic Pulse's NaN rows: only Y is pinned there (X is off the picture too).
      if (p.X == 0 && p.Y == kMinWhole) {
        EXPECT_EQ(log.writes[p.index].Y, kMinWhole) << c.name << " write " << p.index;
        continue;
      }
      EXPECT_EQ(log.writes[p.index].X, p.X) << c.name << " write " << p.index;
      EXPECT_EQ(log.writes[p.index].Y, p.Y) << c.name << " write " << p.index;
    }
  }
}

namespace {

// Guarded members: a skipped point leaves no write, so the points are looked
// up by position, and the total count pins the skips.
struct GuardedCase {
  const char* name;
  CloudFn fn;
  double x;
  std::vector<std::pair<int64_t, int64_t>> present;
  std::vector<std::pair<int64_t, int64_t>> absent;
};

}  // namespace

TEST(WorkedPoints, GuardedMembersSetTheirWorkedPoints) {
  const GuardedCase cases[] = {
      {"DrawDome3", &DrawDome3, 40, {{640, 360}, {639, 365}, {688, 505}, {945, 471}}, {}},
      {"DrawWaterRays", &DrawWaterRays, 100, {{640, 360}, {641, 360}, {342, 540}, {1091, 719}}, {}},
      {"DrawSuperNova3", &DrawSuperNova3, 60, {{639, 360}, {562, 411}, {1242, 154}}, {}},
      {"DrawCross", &DrawCross, 60, {{640, 363}, {639, 356}, {540, 364}, {739, 355}, {1071, 130}, {208, 589}}, {}},
      {"DrawButterFly", &DrawButterFly, 30, {{640, 360}, {421, 359}, {858, 359}}, {{640, 0}, {639, 0}}},
      {"DrawTheEye", &DrawTheEye, 30, {{612, 197}, {666, 197}, {850, 590}, {446, 590}}, {}},
      {"DrawButterFly3", &DrawButterFly3, 100,
       {{354, 329}, {925, 329}, {694, 520}, {585, 199}, {263, 566}, {1016, 566}, {273, 571}, {1006, 148}}, {}},
      {"DrawButterFly5", &DrawButterFly5, 100,
       {{319, 527}, {937, 179}, {342, 540}, {960, 192}, {640, 719}, {1279, 360}}, {{0, 359}, {639, 0}}},
      {"DrawGeyser", &DrawGeyser, 50, {{640, 719}, {640, 153}, {577, 637}, {640, 192}}, {}},
      {"DrawTornado", &DrawTornado, 100, {{660, 603}}, {}},
  };
  for (const GuardedCase& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, c.x);
    for (auto [X, Y] : c.present) EXPECT_TRUE(log.has(X, Y)) << c.name << " (" << X << ", " << Y << ")";
    for (auto [X, Y] : c.absent) EXPECT_FALSE(log.has(X, Y)) << c.name << " (" << X << ", " << Y << ")";
  }
}

TEST(WorkedPoints, CallsThatBeginAndEndAtKnownPoints) {
  {  // Splash Down: k = 0 plots nothing (NaN row); the call ends with black at (0, 0).
    EffectFixture f;
    PixelLog log;
    DrawCross(f.w, f.rec, 60);
    EXPECT_EQ(log.writes[0].X, 640);
    EXPECT_EQ(log.writes[0].Y, 363);
    EXPECT_EQ(log.writes.back(), (PixelWrite{0, 0, Color::RGB(0, 0, 0, 0)}));
    EXPECT_EQ(f.w.band, 2);
  }
  {  // Butterfly: k = 0 sets the centre twice.
    EffectFixture f;
    PixelLog log;
    DrawButterFly(f.w, f.rec, 30);
    ASSERT_GE(log.writes.size(), 2u);
    EXPECT_TRUE(log.writes[0].X == 640 && log.writes[0].Y == 360 && log.writes[1].X == 640 && log.writes[1].Y == 360);
  }
  {  // Dome 4 at x = 40: the last step lands on (640, 719) only in single
     // precision, is plotted, and the closing mark then blackens it.
    EffectFixture f;
    PixelLog log;
    DrawDome4(f.w, f.rec, 40);
    ASSERT_GE(log.writes.size(), 2u);
    const PixelWrite& last = log.writes.back();
    const PixelWrite& before = log.writes[log.writes.size() - 2];
    EXPECT_EQ(before.X, 640);
    EXPECT_EQ(before.Y, 719);
    EXPECT_NE(before.c, Color::RGB(0, 0, 0, 0));
    EXPECT_EQ(last, (PixelWrite{640, 719, Color::RGB(0, 0, 0, 0)}));
    EXPECT_TRUE(log.has(640, 539));
    EXPECT_EQ(f.w.band, 3);
  }
  {  // Geyser at x = 50: 3000 steps pass, each with its centre-line twin.
    EffectFixture f;
    PixelLog log;
    DrawGeyser(f.w, f.rec, 50);
    EXPECT_EQ(log.writes.size(), 6000u);
    EXPECT_EQ(log.writes[0].X, 640);
    EXPECT_EQ(log.writes[0].Y, 719);
    EXPECT_EQ(log.writes[1].X, 640);
    EXPECT_EQ(log.writes[1].Y, 153);
  }
  {  // The Eye 2 at x = 100: one pixel per step, 2667, the first on the centre.
    EffectFixture f;
    PixelLog log;
    DrawTheEye2(f.w, f.rec, 100);
    EXPECT_EQ(log.writes.size(), 2667u);
    EXPECT_EQ(log.writes[0].X, 640);
    EXPECT_EQ(log.writes[0].Y, 360);
  }
}

// Digital Flower 5: one pixel per step after k = 0 for x = 40, all inside;
// none for x <= 0, and the band write happens either way.
TEST(WorkedPoints, DigitalFlower5DrawsOnlyForPositiveX) {
  for (double x : {40.0, 0.0, -3.0}) {
    EffectFixture f;
    PixelLog log;
    DrawDigitalFlower5(f.w, f.rec, x);
    EXPECT_EQ(f.w.band, 1) << x;
    if (x <= 0) {
      EXPECT_TRUE(log.writes.empty()) << x;
      continue;
    }
    EXPECT_EQ(log.writes.size(), 533u);
    for (const PixelWrite& p : log.writes) {
      EXPECT_TRUE(p.X >= 1 && p.X <= 1279 && p.Y >= 1 && p.Y <= 719);
    }
  }
}

// Angelic: the white pixel near the centre comes first; x = 0 then passes
// two NaN points on; x = 60 runs 448 steps of two.
TEST(WorkedPoints, AngelicWhitePixelAndSteps) {
  struct Case {
    double x;
    int64_t X0, Y0;
    size_t writes;
  };
  for (const Case& c : {Case{0, 640, 337, 3}, Case{60, 628, 333, 1 + 2 * 448}}) {
    EffectFixture f;
    PixelLog log;
    DrawAngelic(f.w, f.rec, c.x);
    ASSERT_EQ(log.writes.size(), c.writes) << c.x;
    EXPECT_EQ(log.writes[0], (PixelWrite{c.X0, c.Y0, Color::RGB(255, 255, 255, 0)})) << c.x;
    if (c.x == 0) {
      EXPECT_EQ(log.writes[1].X, kMinWhole);
      EXPECT_EQ(log.writes[2].X, kMinWhole);
    }
  }
}

// Particle Beam: |x| < 1 runs one step at 0 / 0, passed on unguarded; x <= -1
// runs none; the band is set to 3 in both.
TEST(WorkedPoints, ParticleBeamBelowOne) {
  {
    EffectFixture f;
    PixelLog log;
    DrawParticleBeam(f.w, f.rec, 0.5);
    ASSERT_EQ(log.writes.size(), 1u);
    EXPECT_EQ(log.writes[0].X, kMinWhole);
    EXPECT_EQ(log.writes[0].Y, kMinWhole);
    EXPECT_EQ(f.w.band, 3);
  }
  {
    EffectFixture f;
    PixelLog log;
    DrawParticleBeam(f.w, f.rec, -2);
    EXPECT_TRUE(log.writes.empty());
    EXPECT_EQ(f.w.band, 3);
  }
}

// Celestial Explosion fills 4 by 4 squares, unguarded: the last step's pair
// lies off both sides of the picture.
TEST(WorkedPoints, CelestialExplosionSquares) {
  EffectFixture f;
  DrawCelestialExplosion(f.w, f.rec, 100);
  const auto& ops = f.rec.ops;
  ASSERT_EQ(ops.size(), 1067u * 2);
  auto square = [&](size_t i, double X, double Y) {
    EXPECT_EQ(ops[i].kind, DrawOp::FillRectangle);
    EXPECT_EQ(ops[i].a[0], X) << i;
    EXPECT_EQ(ops[i].a[1], Y) << i;
    EXPECT_EQ(ops[i].a[2], 4);
    EXPECT_EQ(ops[i].a[3], 4);
  };
  square(0, static_cast<double>(kMinWhole), 360);  // k = 0: Log(0) times 0
  square(2, 642, 359);
  square(3, 637, 359);
  square(ops.size() - 2, -677, 106);
  square(ops.size() - 1, 1957, 106);
}

// Butterfly 4 stamps 5 by 5 ovals under the drop shadow at the guarded
// corners, and leaves the drawing argument without a shadow.
TEST(WorkedPoints, ButterFly4OvalsUnderTheShadow) {
  EffectFixture f;
  DrawButterFly4(f.w, f.rec, 100);
  const auto& ops = f.rec.ops;
  ASSERT_GE(ops.size(), 4u);
  for (int i = 0; i < 4; ++i) {  // k = 0: the centre four times
    EXPECT_EQ(ops[i].a[0], 640);
    EXPECT_EQ(ops[i].a[1], 360);
  }
  bool found = false;
  for (size_t i = 0; i + 3 < ops.size(); ++i)
    if (ops[i].a[0] == 319 && ops[i].a[1] == 527) {
      found = ops[i + 1].a[0] == 937 && ops[i + 1].a[1] == 179 && ops[i + 2].a[0] == 342 &&
              ops[i + 2].a[1] == 540 && ops[i + 3].a[0] == 960 && ops[i + 3].a[1] == 192;
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(ops.back().a[0], 1279);  // the last step keeps P3 and P4 only
  EXPECT_EQ(ops.back().a[1], 360);
  EXPECT_EQ(ops[ops.size() - 2].a[0], 640);
  EXPECT_EQ(ops[ops.size() - 2].a[1], 719);
  for (const DrawOp& op : ops) {
    EXPECT_EQ(op.kind, DrawOp::FillOval);
    EXPECT_EQ(op.a[2], 5);
    EXPECT_TRUE(op.shadowed);
    EXPECT_EQ(op.color.Alpha(), 240);
  }
  EXPECT_FALSE(f.rec.ShadowBrush.has_value());
  EXPECT_EQ(f.w.channel, 32);
}

// Wings with x = 0: a column of 534 ovals on X = 640 from the row below the
// picture to row 0; Shooting Fountain puts all of them at (640, 720).
TEST(WorkedPoints, WingsAndFountainAtZero) {
  {
    EffectFixture f;
    DrawWings(f.w, f.rec, 0);
    const auto& ops = f.rec.ops;
    ASSERT_EQ(ops.size(), 534u);
    EXPECT_EQ(ops.front().a[0], 640);
    EXPECT_EQ(ops.front().a[1], 720);
    EXPECT_EQ(ops.back().a[1], 0);
    for (const DrawOp& op : ops) EXPECT_EQ(op.a[0], 640);
  }
  {
    EffectFixture f;
    DrawShootingFountain(f.w, f.rec, 0);
    ASSERT_EQ(f.rec.ops.size(), 534u);
    for (const DrawOp& op : f.rec.ops) {
      EXPECT_EQ(op.a[0], 640);
      EXPECT_EQ(op.a[1], 720);
    }
  }
}

// Power Station 2 at x = 32: 171 ovals of 10 by 10, in the HSV ramp with
// transparency 200, at the untruncated Doubles (L = 25600, h = 32k*pi/800000
// times x / 1000, s = k/L).
TEST(WorkedPoints, PowerStation2Ovals) {
  EffectFixture f;
  DrawPowerStation2(f.w, f.rec, 32);
  ASSERT_EQ(f.rec.ops.size(), 171u);
  EXPECT_EQ(f.rec.ops[0].a[2], 10);
  EXPECT_EQ(f.rec.ops[0].color.Alpha(), 200);
  struct Oval {
    size_t index;
    double X, Y;
  };
  for (const Oval& o : {Oval{85, 321.2749311737866, 1516.6906505955765}, Oval{86, 379.06158875510727, 489.66217538079167},
                        Oval{170, 114.09340315350818, 246.09292888709473}}) {
    EXPECT_NEAR(f.rec.ops[o.index].a[0], o.X, 1e-9) << o.index;
    EXPECT_NEAR(f.rec.ops[o.index].a[1], o.Y, 1e-9) << o.index;
  }
}

// The pairs of the mirrored members, step by step: about the vertical centre
// line (X sums to 1279, or 1280 where the offset is whole; same row) or
// through the centre (rows sum to 719 or 720 as well). x = 2 keeps every
// offset under the full anchor, so the guard skips both points of a pair or
// neither.
TEST(WorkedPoints, MirroredPairsStepByStep) {
  enum Mirror { Vertical, ThroughCentre };
  struct Case {
    const char* name;
    CloudFn fn;
    Mirror mirror;
    size_t closingMarks;
    size_t pointsPerStep;  // the pair is the first two of them
  };
  const Case cases[] = {
      {"DrawVision", &DrawVision, Vertical, 0, 2},
      {"DrawBigBang", &DrawBigBang, Vertical, 0, 2},
      {"DrawSplash", &DrawSplash, Vertical, 0, 2},
      {"DrawScrubby", &DrawScrubby, Vertical, 0, 2},
      {"DrawDigitalFlower2", &DrawDigitalFlower2, Vertical, 0, 2},
      {"DrawDigitalFlower3", &DrawDigitalFlower3, Vertical, 0, 2},
      {"DrawDigitalFlower4", &DrawDigitalFlower4, Vertical, 0, 2},
      {"DrawButterFly", &DrawButterFly, Vertical, 0, 2},
      {"DrawButterFly2", &DrawButterFly2, Vertical, 0, 2},
      {"DrawCosmicPulse", &DrawCosmicPulse, Vertical, 0, 2},
      {"DrawMothership", &DrawMothership, Vertical, 0, 2},
      {"DrawPhoneix", &DrawPhoneix, Vertical, 0, 2},
      {"DrawElectrifying", &DrawElectrifying, Vertical, 0, 4},
      {"DrawCross", &DrawCross, ThroughCentre, 1, 2},
      {"DrawCross2", &DrawCross2, ThroughCentre, 1, 2},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, 2);
    std::vector<PixelWrite> w = log.writes;
    w.resize(w.size() - c.closingMarks);
    ASSERT_GT(w.size(), 4u) << c.name;
    ASSERT_EQ(w.size() % c.pointsPerStep, 0u) << c.name;
    for (size_t i = 0; i < w.size(); i += c.pointsPerStep) {
      const PixelWrite &a = w[i], &b = w[i + 1];
      if (a.X == kMinWhole || a.Y == kMinWhole) continue;  // a NaN step (Log of 0)
      const int64_t sumX = a.X + b.X;
      EXPECT_TRUE(sumX == 1279 || sumX == 1280) << c.name << " write " << i;
      if (c.mirror == Vertical) {
        EXPECT_EQ(a.Y, b.Y) << c.name << " write " << i;
      } else {
        const int64_t sumY = a.Y + b.Y;
        EXPECT_TRUE(sumY == 719 || sumY == 720) << c.name << " write " << i;
      }
    }
  }
}

// The turning clouds for x and -x: Phoneix swaps its two points exactly, and
// Onion mirrors its figure about the centre row.
TEST(WorkedPoints, NegativeXTurnsTheOtherWay) {
  std::vector<PixelWrite> pos, neg;
  pos = writesOf(&DrawPhoneix, 70);
  neg = writesOf(&DrawPhoneix, -70);
  ASSERT_EQ(pos.size(), neg.size());
  for (size_t i = 0; i < pos.size(); i += 2) {
    ASSERT_EQ(pos[i].X, neg[i + 1].X);
    ASSERT_EQ(pos[i].Y, neg[i + 1].Y);
    ASSERT_EQ(pos[i + 1].X, neg[i].X);
  }
  pos = writesOf(&DrawOnion, 70);
  neg = writesOf(&DrawOnion, -70);
  ASSERT_EQ(pos.size(), 534u);
  ASSERT_EQ(neg.size(), 534u);
  for (size_t i = 0; i < pos.size(); ++i) {
    ASSERT_EQ(pos[i].X, neg[i].X) << i;
    const int64_t sumY = pos[i].Y + neg[i].Y;
    ASSERT_TRUE(sumY == 719 || sumY == 720) << i;
  }
}

// The Eye 2 keeps Sin and Cos of its counter per sweep length: a drawing
// argument of another size gets its own values, and the picture's own size
// afterwards draws as before.
TEST(WorkedPoints, TheEye2OnOtherSizes) {
  const std::vector<PixelWrite> before = writesOf(&DrawTheEye2, 100);
  {
    EffectFixture f;
    RecordingGraphics small(640, 360);
    PixelLog log;
    DrawTheEye2(f.w, small, 100);
    EXPECT_EQ(log.writes.size(), 1334u);  // 200 * 1000 / 150 + 1 steps
    EXPECT_EQ(log.writes[0].X, 320);
    EXPECT_EQ(log.writes[0].Y, 180);
    RecordingGraphics huge(400000, 400000);  // over a million steps: computed, not kept
    DrawTheEye2(f.w, huge, 0);
  }
  EXPECT_EQ(writesOf(&DrawTheEye2, 100), before);
}

// One mid-sweep step per member at a frame value of its usual size, both
// coordinates, with the number of writes of the call: the index of a point
// in the writes counts every point the guard let through before it, so a
// slipped guard, angle or axis moves both the count and the point. Worked
// from each member's terms in single precision (s and h rounded once).
TEST(WorkedPoints, MidSweepPointsAndWriteCounts) {
  const IndexedCase cases[] = {
      // N = 96000, 641 steps, all inside; k = 48000: s = 0.5, h = 0.3*pi.
      {"DrawDome2", &DrawDome2, 60, 641, {{320, 540, 465}, {321, 398, 465}, {640, 1071, 248}}},
      // N = 80000, two points per step; k = 40050: point 1 Sin(h*Sin(k)),
      // point 2 Sin(h)*Sin(k), on one row.
      {"DrawDigitalFlower", &DrawDigitalFlower, 50, 1068,
       {{534, 598, 459}, {535, 681, 459}, {1066, 563, 43}, {1067, 715, 43}}},
      // N = 320000 in steps of 155; k = 118730 and the last passing point.
      {"DrawScrubby", &DrawScrubby, 200, 3064, {{1532, 520, 243}, {1533, 759, 243}, {3063, 1278, 346}}},
      {"DrawVision", &DrawVision, 70, 1494, {{747, 360, 279}, {748, 796, 315}, {1493, 836, 280}}},
      {"DrawBigBang", &DrawBigBang, 100, 1531, {{765, 658, 375}, {766, 620, 475}, {1530, 1273, 151}}},
      {"DrawSplash", &DrawSplash, 100, 2134, {{1067, 743, 201}, {1068, 535, 295}, {2133, 1104, 566}}},
      {"DrawDigitalFlower2", &DrawDigitalFlower2, 20, 426, {{213, 496, 201}, {214, 984, 296}, {425, 639, 650}}},
      {"DrawDigitalFlower3", &DrawDigitalFlower3, 35, 746, {{373, 456, 390}, {374, 806, 308}, {745, 581, 353}}},
      {"DrawDigitalFlower4", &DrawDigitalFlower4, 40, 854, {{427, 640, 539}, {428, 868, 486}, {853, 643, 719}}},
      // Reflected through the centre: k = 70800 sets (133, 385) and (1146, 334);
      // the closing mark follows the 1692 points.
      {"DrawCross2", &DrawCross2, 100, 1693, {{846, 133, 385}, {847, 1146, 334}, {1691, 638, 68}, {1692, 0, 0}}},
      // B = 15, S = 25, D = 30: N = 16000.
      {"DrawButterFly2", &DrawButterFly2, 60, 1282, {{641, 738, 189}, {642, 545, 191}, {1281, 590, 398}}},
      // Fixed form, S = 250: k = 40000 (s = 0.5) puts its two points on the
      // rows 180 and 540 of one column.
      {"DrawSpider", &DrawSpider, 30, 640, {{320, 898, 180}, {321, 898, 540}, {639, 1247, 718}}},
      // Unguarded, 641 steps of 125; s = Single(x*k/N), Y from Sqrt(h*Cos(k)),
      // NaN where Cos(k) < 0 (the last step).
      {"DrawVortex", &DrawVortex, 0.8, 641,
       {{200, 527, 660}, {320, 874, 637}, {321, 775, 587}, {322, 618, 574}, {640, 913, kMinWhole}}},
      // Unguarded; N = 2*100*2000 = 400000, D = 100: 2667 steps; k = 60000 has
      // s = 0.15 and h = Single(600*phi/4000); Log(k) drives the rows far down.
      {"DrawParticleBeam", &DrawParticleBeam, 100, 2667,
       {{1, 640, 360}, {400, 633, 502}, {600, 688, 689}, {1333, 867, 1949}, {2666, 1231, 4997}}},
      {"DrawParticleBeam", &DrawParticleBeam, 3.5, 81, {{40, 640, 361}, {80, 640, 365}}},
      // Stargate about (250, 50) on 409.6 by 307.2; x = 500 keeps every point
      // inside, x = 20 sends 127 of them off.
      {"DrawStargate", &DrawStargate, 500, 1044, {{520, 675, 353}, {522, 675, 359}, {523, 1047, 406}, {1043, 1032, 315}}},
      {"DrawStargate", &DrawStargate, 20, 917, {{520, 1048, 262}, {522, 1063, 408}, {523, 659, 357}, {916, 254, 402}}},
      // The single-point clouds: fixed form (N = 80000, 534 steps) ...
      {"DrawGeomagnetic", &DrawGeomagnetic, 30, 534, {{267, 414, 419}, {268, 585, 463}, {533, 218, 462}}},
      {"DrawGeomagnetic2", &DrawGeomagnetic2, 100, 534, {{267, 638, 259}, {268, 639, 182}, {533, 639, 27}}},
      // ... and density form, N = Int(1600*x).
      {"DrawSpiralZone", &DrawSpiralZone, 35, 374, {{187, 606, 308}, {188, 608, 447}, {373, 776, 292}}},
      {"DrawComet", &DrawComet, 30, 286, {{143, 511, 462}, {144, 509, 357}, {285, 4, 510}}},
      {"DrawFireFly", &DrawFireFly, 50, 534, {{267, 445, 523}, {268, 594, 489}, {533, 279, 402}}},
      {"DrawDome", &DrawDome, 40, 426, {{213, 774, 276}, {214, 830, 277}, {425, 636, 441}}},
      {"DrawBlades", &DrawBlades, 60, 641, {{320, 540, 400}, {321, 398, 458}, {640, 1071, 438}}},
      {"DrawSuperNova2", &DrawSuperNova2, 30, 320, {{160, 508, 224}, {161, 692, 201}, {319, 654, 164}}},
      {"DrawGeomagnetic3", &DrawGeomagnetic3, 40, 427, {{213, 638, 415}, {214, 891, 398}, {426, 631, 70}}},
      {"DrawGeomagnetic4", &DrawGeomagnetic4, 40, 427, {{213, 639, 505}, {214, 774, 462}, {426, 636, 471}}},
      // Half sizes (640, 360), N = 40000: the pair of k = 19950, then k = 39900,
      // whose Cos(k) < 0 makes X NaN.
      {"DrawMothership", &DrawMothership, 7, 534, {{266, 758, 224}, {267, 521, 224}, {268, 790, 344}, {533, kMinWhole, 41}}},
      // The turning clouds.
      {"DrawDigitalFlower5", &DrawDigitalFlower5, 40, 533, {{266, 700, 383}, {267, 653, 401}, {532, 864, 53}}},
      {"DrawDigitalFlower6", &DrawDigitalFlower6, 100, 1512, {{756, 660, 483}, {757, 601, 482}, {1511, 40, 4}}},
      {"DrawPhoneix", &DrawPhoneix, 30, 386, {{193, 811, 511}, {194, 465, 512}, {385, 1219, 513}}},
      {"DrawTornado2", &DrawTornado2, 50, 1091, {{545, 934, 360}, {546, 936, 359}, {1090, 1087, 0}}},
      // Its angle constant 3.302775638 decides the column of k = 65250 and
      // 86850 and the row of k = 324600.
      {"DrawTheEye2", &DrawTheEye2, 100, 2667,
       {{435, 632, 397}, {579, 629, 299}, {1333, 656, 530}, {1334, 592, 503}, {2164, 434, 269}, {2666, 763, 646}}},
      {"DrawOnion", &DrawOnion, 100, 534, {{267, 922, 289}, {268, 913, 342}, {533, 254, 469}}},
      // Eight points a step, each behind the guard: k = 47880.
      {"DrawClover", &DrawClover, 100, 2694, {{1347, 320, 213}, {1348, 380, 539}, {2693, 431, 719}}},
      // Points 1 and 3 unguarded, 2 and 4 guarded: k = 39875.
      {"DrawWhirlPool2", &DrawWhirlPool2, 100, 444, {{222, 321, 358}, {223, 321, 361}, {443, 2, 352}}},
      // The twin rings: outward point, then inward, on one ray. Pinwheel
      // (unguarded) at k = 68751 and its last step; Turbine on the picture's
      // own size, guarded; Petals 2 at k = 40000 (x is not read); Petals'
      // 2205 guarded points at k = 178750 and 179075.
      {"DrawPinWheel", &DrawPinWheel, 100, 1044, {{500, 690, 429}, {501, 852, 635}, {1043, 1019, 333}}},
      {"DrawTurbine", &DrawTurbine, 100, 534, {{267, 16, 373}, {268, 623, 359}, {533, 1246, 333}}},
      {"DrawTurbine", &DrawTurbine, 3, 448, {{224, 1002, 508}, {225, 795, 423}, {447, 217, 378}}},
      {"DrawPetals2", &DrawPetals2, 1, 450, {{200, 745, 481}, {201, 779, 512}, {311, 546, 451}}},
      {"DrawPetals", &DrawPetals, 2, 2205, {{1100, 637, 174}, {1101, 929, 275}, {2204, 640, 348}}},
      // S = 25, D = 50, every step inside: 2561 points.
      {"DrawGeoMagnetism", &DrawGeoMagnetism, 40, 2561, {{700, 471, 356}, {1000, 753, 283}, {1900, 274, 351}, {2560, 640, 671}}},
      // Doubles throughout: the white pixel, then the pairs of k = 32480 and
      // 32625 (L = 64864.86...); the last pair's Log(h*Sin(k)) is NaN.
      {"DrawAngelic", &DrawAngelic, 60, 897,
       {{0, 628, 333}, {449, 730, 349}, {450, 549, 349}, {451, 932, 350}, {452, 347, 350}, {896, kMinWhole, 587}}},
  };
  for (const IndexedCase& c : cases) {
    EffectFixture f;
    PixelLog log;
    c.fn(f.w, f.rec, c.x);
    ASSERT_EQ(log.writes.size(), c.writes) << c.name << " x=" << c.x;
    for (const At& p : c.points) {
      EXPECT_EQ(log.writes[p.index].X, p.X) << c.name << " x=" << c.x << " write " << p.index;
      EXPECT_EQ(log.writes[p.index].Y, p.Y) << c.name << " x=" << c.x << " write " << p.index;
    }
  }
}

// The oval members: every mark's kind and size, and a mid-sweep oval with the
// count. Wings and Wings 2 at x = 5 (N = 80000, s = k/N); Shooting Fountain
// at x = 0.8 (s = Single(x*k/N), A = 100); Streams and Power Station 2 are
// pinned with their own tests.
TEST(WorkedPoints, OvalMembersSizesAndMidSweepOvals) {
  struct Case {
    const char* name;
    CloudFn fn;
    double x;
    size_t ovals;
    std::vector<At> points;
  };
  const Case cases[] = {
      {"DrawWings", &DrawWings, 5, 534, {{267, 745, 360}, {268, 662, 362}, {533, 776, 30}}},
      {"DrawWings2", &DrawWings2, 5, 534, {{267, 148, 360}, {268, 533, 362}, {533, 357, 30}}},
      {"DrawShootingFountain", &DrawShootingFountain, 0.8, 534, {{267, 746, 434}, {268, 663, 439}, {533, 778, 205}}},
  };
  for (const Case& c : cases) {
    EffectFixture f;
    c.fn(f.w, f.rec, c.x);
    const auto& ops = f.rec.ops;
    ASSERT_EQ(ops.size(), c.ovals) << c.name;
    for (const DrawOp& op : ops) {
      ASSERT_EQ(op.kind, DrawOp::FillOval) << c.name;
      ASSERT_EQ(op.a[2], 5) << c.name;
      ASSERT_EQ(op.a[3], 5) << c.name;
      ASSERT_EQ(op.color, ops[0].color) << c.name;  // one colour per call
    }
    for (const At& p : c.points) {
      EXPECT_EQ(ops[p.index].a[0], static_cast<double>(p.X)) << c.name << " oval " << p.index;
      EXPECT_EQ(ops[p.index].a[1], static_cast<double>(p.Y)) << c.name << " oval " << p.index;
    }
    EXPECT_EQ(f.w.band, 3) << c.name;
  }
  // Butterfly 4's ovals are 5 by 5 as well; Power Station 2's 10 by 10.
  for (auto [fn, size] : {std::pair<CloudFn, double>{&DrawButterFly4, 5}, std::pair<CloudFn, double>{&DrawPowerStation2, 10}}) {
    EffectFixture f;
    fn(f.w, f.rec, 32);
    ASSERT_FALSE(f.rec.ops.empty());
    for (const DrawOp& op : f.rec.ops) {
      ASSERT_EQ(op.kind, DrawOp::FillOval);
      ASSERT_EQ(op.a[2], size);
      ASSERT_EQ(op.a[3], size);
    }
  }
}

// Whirl Pool 2 guards only its second and fourth points. On a 100 by 45
// drawing argument N = 5800 is a multiple of 725, so the last step has s = 1
// and, at x = 12.5, h = pi/4: points 1 and 3 land on columns 100 and 0 (rows
// 38 and 6) and are set all the same, points 2 and 4 on the same columns
// (rows 6 and 38) are skipped: 34 writes in all.
TEST(WorkedPoints, WhirlPool2GuardsItsSecondAndFourthPoints) {
  EffectFixture f;
  RecordingGraphics g(100, 45);
  PixelLog log;
  DrawWhirlPool2(f.w, g, 12.5);
  ASSERT_EQ(log.writes.size(), 34u);
  // k = 5075: all four inside; then k = 5800: points 1 and 3 only.
  const At expected[] = {{28, 93, 34}, {29, 93, 10}, {30, 6, 10}, {31, 6, 34}, {32, 100, 38}, {33, 0, 6}};
  for (const At& p : expected) {
    EXPECT_EQ(log.writes[p.index].X, p.X) << p.index;
    EXPECT_EQ(log.writes[p.index].Y, p.Y) << p.index;
  }
}
