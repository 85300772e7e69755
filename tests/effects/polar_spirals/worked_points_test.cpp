// Worked pixels at realistic frame values, away from the degenerate places
// (x = 0, the first step, the centre): for each routine the number of
// distinct pixels one call sets and three pixels from the middle of its
// sweep, both coordinates, worked from the formulas by hand; the colour they
// get, against a twin generator or a seeded jitter level; the dots of the
// cross spirals in recorded order; and the unclamped colours of the jittered
// members, Firecracker 2's counter colour and Hurricane's discs.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "tests/effects/polar_spirals/PolarTestKit.h"

using namespace polarkit;

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

// How a row's pixels are coloured.
enum class Paint {
  Peak,     // a new random CMY colour, opaque (x > 0)
  Kept,     // the colour kept in LastColor (x <= 0)
  Master,   // the master colour jitter, opaque
  Cmy125,   // a random CMY colour with transparency 125
  Cmy200,   // ... with transparency 200
  Cmy0to12,  // a random CMY colour of components drawn from 0..12
  Master230,  // the master colour jitter drawn from -230..255
  Elsewhere  // a jitter level or counter colour: see the colour tests below
};

struct Worked {
  const char* name;
  Fn fn;
  double x;
  size_t pixels;  // distinct pixels the call sets, closing marks included
  std::vector<Pt> mid;  // pixels from the middle of the sweep
  Paint paint;
};

// The comment of each row names the step each pixel comes from.
const Worked kWorked[] = {
    // Wing curves (and the closing mark at (0, 0)).
    {"RopeWings", DrawRopeWings, 80, 312, {{660, 368}, {525, 315}, {949, 189}}, Paint::Peak},  // e=87 R, 175 L, 261 R
    {"RopeWings2", DrawRopeWings2, 80, 320, {{718, 316}, {864, 424}, {1053, 596}}, Paint::Peak},  // e=79, 159, 239 R
    {"WingCoils", DrawWingCoils, 250, 72, {{806, 384}, {968, 399}, {1125, 403}}, Paint::Peak},  // e=1264, 1246, 1228 R
    {"WaveTunnel", DrawWaveTunnel, 80, 321, {{479, 411}, {413, 372}, {362, 291}}, Paint::Peak},  // e=321, 641, 961 L
    // Burst spirals.
    {"Ocean", DrawOcean, 60, 926, {{632, 189}, {667, 233}, {635, 329}}, Paint::Elsewhere},  // e=313 2nd, 627 2nd, 949 1st
    {"WaterFall", DrawWaterFall, 60, 916, {{630, 351}, {691, 378}, {785, 357}}, Paint::Elsewhere},  // e=309, 617, 939
    {"Waterfall2", DrawWaterfall2, 60, 378, {{633, 5}, {622, 58}, {640, 696}, {647, 704}}, Paint::Elsewhere},
    // first loop e=53, 105; second loop e=155, 311
    {"Waterfall3", DrawWaterfall3, 60, 118, {{624, 8}, {562, 63}, {434, 241}}, Paint::Elsewhere},  // e=17, 33, 49
    {"UltraNova", DrawUltraNova, 5, 384, {{478, 380}, {511, 298}, {681, 481}}, Paint::Elsewhere},  // e=980, 680, 344
    // Hour Glass: plus the two black marks.
    {"HourGlass", DrawHourGlass, 50, 204, {{624, 575}, {730, 451}, {679, 362}}, Paint::Peak},  // e=152 4th, 100 3rd, 48 2nd
    {"FireCracker2", DrawFireCracker2, 40, 376, {{650, 365}, {642, 352}, {636, 359}}, Paint::Elsewhere},  // e=960,640,320
    // Cross spirals that set pixels.
    // Every mark of one step, each set by no other mark of the call:
    // Filament s = 4.6 (r = 46, v = 46 Cos(1.464225) = 4.892985, mirror
    // quartet), Spider Flower s = 58 (r = 58, v = 58 Tan(35.845971) =
    // 199.935163, diagonal quartet (-u, -v), (u, v), (-v, -u), (v, u)).
    {"Filament", DrawFilament, 8.6, 32,
     {{574, 326}, {594, 364}, {614, 377}, {686, 364}, {635, 406}, {644, 406}}, Paint::Cmy125},  // s=6.6, 4.6, 2.6
    {"SpiderFlower", DrawSpiderFlower, 120.7, 439,
     {{678, 331}, {440, 302}, {552, 228}, {582, 160}, {698, 559}, {839, 418}}, Paint::Cmy200},  // s=29, 58, 88
    // Column curves away from x = 0.
    {"SeismicWave", DrawSeismicWave, 45, 639, {{960, 363}, {640, 380}, {320, 401}}, Paint::Peak},  // c=320, 640, 960
    {"SeismicWave2", DrawSeismicWave2, -70, 639, {{960, 354}, {640, 327}, {320, 296}}, Paint::Elsewhere},
    {"OpticTree", DrawOpticTree, 30, 690, {{650, 202}, {635, 375}, {668, 547}}, Paint::Elsewhere},  // c=172, 345, 517
    {"OpticTree", DrawOpticTree, -55.5, 664, {{639, 167}, {648, 333}, {603, 499}}, Paint::Elsewhere},  // c=223,389,555
    {"FountainLights", DrawFountainLights, 40, 1279, {{960, 682}, {640, 599}, {320, 530}}, Paint::Elsewhere},
    // Ninja Star: c=103 (a=11), 198 (a=5), 297 (a=3); at -41.9 the
    // reflections of c=106 and 213 and the pixel of c=320 (a=-2).
    {"NinjaStar", DrawNinjaStar, 73.3, 761, {{640, 257}, {696, 170}, {345, 401}}, Paint::Peak},
    {"NinjaStar", DrawNinjaStar, -41.9, 823, {{538, 330}, {850, 390}, {506, 69}}, Paint::Kept},
    // Helix at x = 2.2: base (641, 361), steps i=321, 641, 961; then the
    // first two ring indexes (t = 0.076794 and 0.153589), which only the
    // base (640 + Tan(2.2 pi) 2.2, 360 + Sin(2.2 pi) 2.2) reaches:
    // (641 + 7 Sqrt t, 361 + 7 Sin t) = (642.94, 361.54), (643.74, 362.07).
    {"Helix", DrawHelix, 2.2, 233, {{665, 359}, {675, 357}, {683, 356}, {642, 361}, {643, 362}}, Paint::Master},
    // Archimedes spirals: Neon Disk n = 9 (i=10 +, 20 -, 30 -), Warp Speed
    // n = 9 (i=10, 20, 30) and n = 21 (i=12, 25, 38), Rings of Rock n = 24
    // (i=3, 6, 9) and n = 260 (i=15, 30, 45).
    {"NeonDisk", DrawNeonDisk, 40, 82, {{677, 386}, {612, 322}, {624, 314}}, Paint::Peak},
    {"WarpSpeed", DrawWarpSpeed, 40, 41, {{613, 315}, {635, 456}, {723, 245}}, Paint::Peak},
    {"WarpSpeed", DrawWarpSpeed, 100, 50, {{781, 348}, {900, 459}, {925, 661}}, Paint::Peak},
    // Just below a step of the arm factor Int(1.2533 + x / 5): Neon Disk at
    // x = 38.6 has n = Int(8.9733) = 8 (i=9 -, 19 -, 29 +), Warp Speed at
    // x = 8.7 has n = Int(2.9933) = 2 (i=2, 4, 6).
    {"NeonDisk", DrawNeonDisk, 38.6, 78, {{620, 400}, {607, 392}, {682, 339}}, Paint::Peak},
    {"WarpSpeed", DrawWarpSpeed, 8.7, 9, {{637, 362}, {638, 354}, {647, 361}}, Paint::Peak},
    {"RingsOfRock", +[](EffectState& w, Graphics& g, double x) { DrawRingsOfRock(w, g, x, 0); }, 12.5, 13,
     {{643, 373}, {635, 347}, {646, 371}}, Paint::Peak},
    {"RingsOfRock", +[](EffectState& w, Graphics& g, double x) { DrawRingsOfRock(w, g, x, 0); }, 60.7, 61,
     {{670, 307}, {650, 420}, {593, 320}}, Paint::Peak},
    // Blackhole where 100 / x is not whole: x = 30 gives K = Int(2 * 3 * pi)
    // = 18 (i=8, 16, 23), x = 45.5 gives K = 12 (i=12, 24, 34).
    {"LogSpiral", DrawLogSpiral, 30, 30, {{639, 357}, {635, 356}, {633, 348}}, Paint::Peak},
    {"LogSpiral", DrawLogSpiral, 45.5, 44, {{641, 362}, {646, 363}, {647, 375}}, Paint::Peak},
    // Star Light at x = 12: c runs 0 to 6; c = 3 gives eight distinct points.
    {"StarLight", DrawStarLight, 12, 41,
     {{648, 351}, {647, 366}, {648, 368}, {632, 366}, {632, 353}, {631, 368}, {647, 353}, {631, 351}}, Paint::Peak},
    // The other pixel spirals, beyond their first steps: Archimedes i=12,
    // 25, 38; Dazzel (n = 2) i=15, 30, 45; SpiralStar (n = 3) i=22, 45, 68;
    // Pineapple (n = 2, offset 3x) i=10, 20, 30.
    {"Archimedes", +[](EffectState& w, Graphics& g, double x) { DrawArchimedes(w, g, Int(x)); }, 50, 51,
     {{685, 310}, {714, 330}, {732, 366}}, Paint::Peak},
    {"Dazzel", +[](EffectState& w, Graphics& g, double x) { DrawDazzel(w, g, Int(x), 0); }, 60, 61,
     {{663, 399}, {582, 339}, {711, 333}}, Paint::Peak},
    {"SprialStar", +[](EffectState& w, Graphics& g, double x) { DrawSprialStar(w, g, Int(x), 0); }, 90, 91,
     {{678, 355}, {595, 301}, {600, 460}}, Paint::Peak},
    {"Pineapple", +[](EffectState& w, Graphics& g, double x) { DrawPineapple(w, g, Int(x), 0); }, 40, 41,
     {{615, 296}, {624, 430}, {695, 306}}, Paint::Peak},
    // Time Machine (n = 2) i=15, 30, 45; Buzzsaw (n = 15) i=17 -, 35 -,
    // 53 +; X Wings (n = 2) i=15 2nd, 30 3rd, 45 4th; Blender (e = 2)
    // i=10 2nd, 20 3rd, 30 4th; Snow Flake c=7 p7, 15 p5, 23 p3.
    {"TimeMachine", DrawTimeMachine, 60, 60, {{547, 355}, {739, 369}, {533, 345}}, Paint::Peak},
    {"BuzzSaw", DrawBuzzSaw, 70, 142, {{633, 435}, {649, 283}, {653, 282}}, Paint::Peak},
    {"XWings", DrawXWings, 60, 244, {{555, 460}, {532, 269}, {736, 245}}, Paint::Peak},
    {"Blender", DrawBlender, 40, 88, {{696, 361}, {635, 298}, {574, 353}}, Paint::Peak},
    {"SnowFlake", DrawSnowFlake, 30, 241, {{587, 295}, {716, 265}, {787, 295}}, Paint::Peak},
    // Four-point bursts: Explosive Wave e=376 2nd, 252 3rd, 128 4th (and the
    // closing mark); Rainbow Road on rows 240 and 480, e=321, 641, 961;
    // Detonation e=1070 1st, 860 2nd, 220 4th; Firecracker e=990, 700, 400.
    {"ExplosiveWave", DrawExplosiveWave, 80, 493, {{811, 359}, {850, 478}, {471, 363}}, Paint::Peak},
    {"RainbowRoad", DrawRainbowRoad, 120, 640, {{443, 240}, {362, 240}, {300, 240}}, Paint::Cmy0to12},
    {"Detonation", DrawDetonation, 8, 338, {{266, 352}, {1236, 404}, {113, 431}}, Paint::Elsewhere},
    {"Firecracker", DrawFirecracker, 2, 464, {{806, 393}, {920, 277}, {966, 542}}, Paint::Elsewhere},
    // Digital Disc n=60, 40, 20; Hallway s=51, 101, 151; Hypnotize s=113.5,
    // 75.5, 38.5. Then every mark of one step, each set by no other mark:
    // Hallway s = 101 (v = 101 Cos(32.149299) = 75.035072, mirror quartet),
    // Hypnotize s = 75.5 (v = 75.5 Cos(46.661566) = -67.573897, diagonal).
    {"DigitalDIsc", DrawDigitalDIsc, 80, 80, {{615, 298}, {699, 381}, {713, 439}}, Paint::Master},
    {"HallWay", DrawHallWay, 200, 800,
     {{589, 315}, {539, 435}, {489, 271}, {741, 435}, {564, 461}, {715, 461}}, Paint::Cmy200},
    {"Hypnotize", DrawHypnotize, 150.5, 572,
     {{581, 246}, {564, 427}, {631, 321}, {715, 292}, {707, 284}, {572, 435}}, Paint::Peak},
    // Bright Light at x = 37.3: rings about (674, 345) and, swapped, (625,
    // 394); Pixel Confetti at x = 30 about (833, 603).
    {"LightLife", DrawLightLife, 37.3, 11, {{676, 338}, {618, 396}, {625, 401}}, Paint::Master230},
    {"PixelConfetti", DrawPixelConfetti, 30, 6, {{827, 598}, {835, 609}, {840, 602}}, Paint::Peak},
};

TEST(WorkedPoints, MidSweepPixelsAndTheirNumber) {
  for (const Worked& r : kWorked) {
    EffectFixture f;
    f.w.angle1 = 3;
    const Random before = f.w.Randy;
    RecordingGraphics g;
    const std::set<Pt> pts = drawPixels(f, g, r.fn, r.x);
    EXPECT_EQ(pts.size(), r.pixels) << r.name << " x=" << r.x;
    Color want;
    switch (r.paint) {
      case Paint::Peak: want = twinCmy(before); break;
      case Paint::Kept: want = kOld; break;
      case Paint::Cmy125: want = stored(twinCmy(before, 125)); break;
      case Paint::Cmy200: want = stored(twinCmy(before, 200)); break;
      case Paint::Cmy0to12: {
        const std::vector<int64_t> d = twinDraws(before, {{3, 0, 12}});
        want = Color::CMY(double(d[0]), double(d[1]), double(d[2]), 0);
        break;
      }
      case Paint::Master:
      case Paint::Master230: {
        const std::vector<int64_t> d = twinDraws(before, {{3, r.paint == Paint::Master ? -255 : -230, 255}});
        const Color m = f.w.MasterColor;
        want = Color::RGB(double(m.Red() + d[0]), double(m.Green() + d[1]), double(m.Blue() + d[2]), 0);
        break;
      }
      case Paint::Elsewhere: break;
    }
    for (const Pt& p : r.mid) {
      EXPECT_TRUE(pts.count(p)) << r.name << " x=" << r.x << " (" << p.first << ", " << p.second << ")";
      if (r.paint != Paint::Elsewhere) {
        EXPECT_EQ(at(f, p.first, p.second), want) << r.name << " x=" << r.x;
      }
    }
  }
}

// Crossroads (quarter-turn quartet) and Spiral Cross (mirror sextet) at
// x = 7.4: s = 7.4, 6.4, ..., 1.4, and Angel (mirror quartet, running
// radius) at x = 6.3; dots in recorded order, 2 by 2, in the call's CMY
// colour. Each row pins every mark of one step, then single marks of
// others.
//   Crossroads s = 5.4 (dots 8 to 11): h = s / phi = 3.337384, r = h x =
//   24.696638, u = Sqrt(h) r = 45.117071, v = Cos(h) r = -24.224787; (-u, v),
//   (u, -v), (v, u), (-v, -u) from (640, 360) give (594.88, 335.78),
//   (685.12, 384.23), (615.78, 405.12), (664.22, 314.88).
//   Spiral Cross s = 5.4 (dots 12 to 17): h = 5.4, r = 7.4 (7.4 + 6.4 + 5.4)
//   = 142.08, u = 330.164084, v = 90.177164; (-u, v), (u, v), (-v, u),
//   (v, u), (-v, -u), (v, -u) give (309.84, 450.18), (970.16, 450.18),
//   (549.82, 690.16), (730.18, 690.16), (549.82, 29.84), (730.18, 29.84).
//   Angel s = 6.3 (dots 0 to 3): h = 6.3 / pi = 2.005352, r = h x =
//   12.633719, u = 17.890668, v = -5.318893; (622.11, 354.68), (657.89,
//   354.68), (645.32, 377.89), (634.68, 377.89).
TEST(WorkedPoints, CrossSpiralDotsInOrder) {
  struct Mark {
    size_t index;
    double X, Y;
  };
  const struct {
    const char* name;
    Fn fn;
    size_t dots;
    int transparency;
    std::vector<Mark> at;
    double x = 7.4;
  } rows[] = {
      {"Crossroads", DrawCrossroads, 28, 0,
       {{8, 594, 335}, {9, 685, 384}, {10, 615, 405}, {11, 664, 314}, {14, 621, 393}, {21, 653, 359}}},
      {"CrossSprial", DrawCrossSprial, 42, 50,
       {{12, 309, 450}, {13, 970, 450}, {14, 549, 690}, {15, 730, 690}, {16, 549, 29}, {17, 730, 29},
        {20, 693, 726}, {33, 479, 697}}},
      // Angel at x = 6.3 (six steps, s = 6.3 .. 1.3) and its centre disc.
      {"Angel", DrawAngel, 24, 0,
       {{0, 622, 354}, {1, 657, 354}, {2, 645, 377}, {3, 634, 377}, {6, 642, 390}, {13, 679, 379}, {21, 669, 401}},
       6.3},
  };
  for (const auto& r : rows) {
    EffectFixture f;
    const Random before = f.w.Randy;
    RecordingGraphics g;
    r.fn(f.w, g, r.x);
    const size_t disc = r.fn == DrawAngel ? 1 : 0;
    ASSERT_EQ(g.ops.size(), r.dots + disc) << r.name;
    EXPECT_EQ(g.count(DrawOp::FillOval), r.dots + disc) << r.name;
    for (const Mark& a : r.at) {
      const DrawOp& op = g.ops[a.index];
      EXPECT_DOUBLE_EQ(op.a[0], a.X) << r.name << " " << a.index;
      EXPECT_DOUBLE_EQ(op.a[1], a.Y) << r.name << " " << a.index;
      EXPECT_DOUBLE_EQ(op.a[2], 2);
      EXPECT_DOUBLE_EQ(op.a[3], 2);
      EXPECT_EQ(op.color, twinCmy(before, r.transparency)) << r.name;
    }
  }
}

// Jitter levels inside 0..100 with Round(Rnd * 30 - 15) = -7, so that every
// channel lies inside 0..255:
//   Waterfalls and Ocean, x = 60: v = 53, (255 - 169.6, 255 - 169.6, 255 - 0.53) = (85, 85, 254);
//   Waterfall 3, x = 60: (255 - 63.6, 255 - 63.6, 254) = (191, 191, 254);
//   Ultranova, x = 5: v = 5x - 7 = 18, (135, 54, e): blue is the step e;
//   Seismic Wave 2, x = 45: v = 38, (255 - 95, 255 - 76, 255 - 40.66) = (160, 179, 214);
//   Fountain Lights, x = 40: v = 33, (0, 255 - 99, 255 - 66) = (0, 156, 189);
//   Detonation, x = 8: m = 5x - 7 = 33, CMY(0.2444, 0.4388, 0.5038), about (193, 143, 127);
//   Firecracker, x = 2: v = 3, HSV(0.0271, 0.3636, 0.8), about (204, 142, 130).
TEST(WorkedColours, JitterLevelsInsideTheChannelRange) {
  const struct {
    const char* name;
    Fn fn;
    double x;
    Pt p;
    Color want;
  } rows[] = {
      {"WaterFall", DrawWaterFall, 60, {630, 351}, Color::RGB(85, 85, 254)},
      {"Ocean", DrawOcean, 60, {632, 189}, Color::RGB(85, 85, 254)},
      {"Waterfall2 first loop", DrawWaterfall2, 60, {633, 5}, Color::RGB(85, 85, 254)},
      {"Waterfall2 second loop", DrawWaterfall2, 60, {640, 696}, Color::RGB(85, 85, 254)},
      {"Waterfall3", DrawWaterfall3, 60, {624, 8}, Color::RGB(191, 191, 254)},
      {"UltraNova e=248", DrawUltraNova, 5, {744, 464}, Color::RGB(135, 54, 248)},
      {"UltraNova e=236", DrawUltraNova, 5, {629, 226}, Color::RGB(135, 54, 236)},
      {"SeismicWave2", DrawSeismicWave2, 45, {640, 380}, Color::RGB(160, 179, 214)},
      {"FountainLights", DrawFountainLights, 40, {640, 599}, Color::RGB(0, 156, 189)},
      {"Detonation", DrawDetonation, 8, {266, 352}, Color::CMY(33 / 135.0, 33 / 75.2, 33 / 65.5, 0)},
      {"Firecracker", DrawFirecracker, 2, {806, 393}, HSV(3 / 110.75, 3 / 8.25, 3 / 3.75, 0)},
  };
  for (const auto& r : rows) {
    EffectFixture f;
    seedJitter(-7);
    RecordingGraphics g;
    const std::set<Pt> pts = drawPixels(f, g, r.fn, r.x);
    ASSERT_TRUE(pts.count(r.p)) << r.name;
    EXPECT_EQ(at(f, r.p.first, r.p.second), r.want) << r.name;
  }
}

// Fire at x = 30 with jitter -7: v = 23, red Int(5.5 * 23) = 126, green 69.
// Each column c takes its row from InRange(720, Int(720 - Sin(c) * 30 * 2.5))
// of a twin generator; only rows from 1 to 719 are set, at columns 1 to 1279.
TEST(WorkedColours, FireRowsAndColourAgainstATwin) {
  EffectFixture f;
  seedJitter(-7);
  Random twin = f.w.Randy;
  std::set<Pt> want;
  for (int64_t c = 1; c <= 1280; ++c) {
    const int64_t y = twin.InRange(int64_t{720}, Int(720 - std::pow(1.0, 2) * std::sin(double(c)) * 30 * 2.5));
    if (c < 1280 && y >= 1 && y < 720) want.insert({c, y});
  }
  RecordingGraphics g;
  const std::set<Pt> pts =
      drawPixels(f, g, [](EffectState& w, Graphics& gr, double x) { DrawFire(w, gr, x, 0); }, 30);
  EXPECT_GT(want.size(), 300u);
  EXPECT_EQ(pts, want);
  for (const Pt& p : pts) ASSERT_EQ(at(f, p.first, p.second), Color::RGB(126, 69, 0));
}

// Rain at x = 80: the level is x itself (75..100, no jitter), green
// 255 - 240 = 15, blue 255 - 16 = 239. Column W - c takes its row from
// InRange(1, Int(1 + Cos(c)^2 * 80 * 5)) of a twin generator.
TEST(WorkedColours, RainRowsAndColourAgainstATwin) {
  EffectFixture f;
  Random twin = f.w.Randy;
  std::set<Pt> want;
  for (int64_t c = 1; c <= 1280; ++c) {
    const int64_t y = twin.InRange(int64_t{1}, Int(1 + std::pow(std::cos(double(c)), 2) * 1 * 80 * 5));
    if (1280 - c >= 1 && y < 720) want.insert({1280 - c, y});
  }
  RecordingGraphics g;
  const std::set<Pt> pts = drawPixels(f, g, DrawRain, 80);
  EXPECT_GT(want.size(), 1000u);
  EXPECT_EQ(pts, want);
  for (const Pt& p : pts) ASSERT_EQ(at(f, p.first, p.second), Color::RGB(0, 15, 239));
}

// Firecracker 2 with angle1 3 before the call: a = 4 radians, red
// 255 Sin 4 + 255 = 62.0, green and blue 255 Cos 4 + 255 = 88.3, all inside
// 0..255; transparency 250.
TEST(WorkedColours, FireCracker2CounterColourInRange) {
  EffectFixture f;
  f.w.angle1 = 3;
  RecordingGraphics g;
  const std::set<Pt> pts = drawPixels(f, g, DrawFireCracker2, 40);
  EXPECT_EQ(f.w.angle1, 4);
  const Color want = stored(Color::RGB(62, 88, 88, 250));
  for (Pt p : {Pt{650, 365}, Pt{642, 352}, Pt{636, 359}}) {
    ASSERT_TRUE(pts.count(p)) << p.first << "," << p.second;
    EXPECT_EQ(at(f, p.first, p.second), want);
  }
}

// Hurricane at x = 10.9: eleven discs; h = 1.0009 i + 10.9, r = 5 + 1.0009 h.
// Step 0: h = 10.9, red Int(255 Cos h + 255) = 230, green 75, blue 1; step 6:
// h = 16.9054, (161, 6, 17), box at (632.0046, 339.5896). Every channel
// inside 0..255.
TEST(WorkedColours, HurricaneDiscsUnclamped) {
  EffectFixture f;
  RecordingGraphics g;
  DrawHurricane(f.w, g, 10.9);
  ASSERT_EQ(g.count(DrawOp::FillOval), 11u);
  EXPECT_EQ(g.ops[0].color, Color::RGB(230, 75, 1, 155));
  EXPECT_NEAR(g.ops[0].a[0], 638.481745, 1e-5);
  EXPECT_NEAR(g.ops[0].a[1], 344.162798, 1e-5);
  EXPECT_EQ(g.ops[6].color, Color::RGB(161, 6, 17, 155));
  EXPECT_NEAR(g.ops[6].a[0], 632.004552, 1e-5);
  EXPECT_NEAR(g.ops[6].a[1], 339.589558, 1e-5);
  EXPECT_DOUBLE_EQ(g.ops[6].a[2], 20);
  EXPECT_DOUBLE_EQ(g.ops[6].a[3], 20);
}

// Quarks 2 plots particles on column 0 and row 0 (its test is X >= 0 and
// Y >= 0) but not at -1; at x = 10 no particle moves (lo = hi = 0), and the
// edge rules then lift the -1 to 1.
TEST(WorkedPoints, QuarksTwoAtColumnAndRowZero) {
  EffectFixture f;
  for (size_t i = 0; i < 101; ++i) {
    f.w.StarPositionX[i] = 100 + int64_t(i) * 10;
    f.w.StarPositionY[i] = 400;
  }
  f.w.StarPositionX[0] = 0, f.w.StarPositionY[0] = 300;
  f.w.StarPositionX[1] = 500, f.w.StarPositionY[1] = 0;
  f.w.StarPositionX[2] = -1, f.w.StarPositionY[2] = 200;
  f.w.StarPositionX[3] = 700, f.w.StarPositionY[3] = -1;
  const Random before = f.w.Randy;
  const std::set<Pt> pts = draw(f, DrawQuarks2, 10);
  EXPECT_EQ(pts.size(), 99u);
  EXPECT_TRUE(pts.count({0, 300}));
  EXPECT_TRUE(pts.count({500, 0}));
  EXPECT_FALSE(pts.count({0, 200}));
  EXPECT_FALSE(pts.count({700, 0}));
  const std::vector<int64_t> d = twinDraws(before, {{3, -255, 255}});
  const Color m = f.w.MasterColor;
  EXPECT_EQ(at(f, 0, 300), Color::RGB(double(m.Red() + d[0]), double(m.Green() + d[1]), double(m.Blue() + d[2])));
  EXPECT_EQ(f.w.StarPositionX[2], 1);
  EXPECT_EQ(f.w.StarPositionY[3], 1);
  EXPECT_EQ(f.w.StarPositionX[0], 0);
  EXPECT_EQ(f.w.StarPositionY[1], 0);
}

}  // namespace
