// Ray fields on the spoke angle, on eight and golden directions, and the
// spoke wheels: worked dots on the 1280 x 720 picture, the truncations on
// the axis spokes, the dots thrown beyond the whole-number range, and the
// figures' shapes (rows, hanging spokes, touching circles).
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/effects/spoke_fields/SpokeTestKit.h"

using namespace spoke_kit;

namespace {

TEST(SpokeRays, WorkedDots) {
  const std::vector<WorkedDot> cases = {
      // Celestial Butterfly: spoke 1, step 1 (r = 3, w = -2) and step 32 (r = 263, w = 5).
      {"Celestial Butterfly first", DrawCelestialButterfly, 1, 1, {644, 364}},
      {"Celestial Butterfly spoke 1 last", DrawCelestialButterfly, 1, 32, {819, 539}},
      {"Celestial Butterfly 2 first", DrawCelestialButterfly2, 1, 1, {638, 358}},
      {"Celestial Butterfly 2 spoke 1 last", DrawCelestialButterfly2, 1, 32, {815, 535}},
      {"Water Flow first", DrawWaterFlow, 1, 1, {643, 364}},
      {"Water Flow spoke 1 last", DrawWaterFlow, 1, 32, {881, 623}},
      // Brush Wheel: spoke 64 (u = pi) runs left along the centre row; spoke
      // 128 (u = 2*pi, Sin(u) = -2.45e-16) drops to row 359 from radius 123.
      {"Brush Wheel spoke 64 first", DrawBrushWheel, 64, 1, {637, 360}},
      {"Brush Wheel spoke 64 last", DrawBrushWheel, 64, 32, {377, 360}},
      {"Brush Wheel spoke 128 first", DrawBrushWheel, 128, 1, {643, 360}},
      {"Brush Wheel spoke 128 step 14", DrawBrushWheel, 128, 14, {749, 360}},
      {"Brush Wheel spoke 128 step 15", DrawBrushWheel, 128, 15, {763, 359}},
      {"Brush Wheel spoke 128 last", DrawBrushWheel, 128, 32, {903, 359}},
      {"Spiral Wheel spoke 64 last", DrawSpiralWheel, 64, 32, {377, 360}},
      {"Spiral Wheel spoke 128 last", DrawSpiralWheel, 128, 32, {903, 359}},
      // The Wormholes centre on Int(1280/3) = 426 and shift right by r.
      {"Wormhole 3 spoke 128 last", DrawWormhole3, 128, 32, {952, 359}},
      {"Wormhole 4 spoke 128 last", DrawWormhole4, 128, 32, {952, 359}},
      // Time Compass: no wobble, the dot of step j at angle u*j; spoke 64
      // turns by pi per step.
      {"Time Compass spoke 64 step 1", DrawTimeCompass, 64, 1, {637, 360}},
      {"Time Compass spoke 64 step 2", DrawTimeCompass, 64, 2, {646, 360}},
      // Spool's deepest dot: Int(360 + 263*Sqrt(64*pi) + 1); Tan(64*pi) is a
      // tiny negative Double, so X falls just short of 641.
      {"Spool spoke 128 last", DrawSpool, 128, 32, {640, 4090}},
      // Worked by hand from each member's dot terms at spoke 5, step 10
      // (r = 57) and spoke 100, step 25 (r = 240).
      {"Illusion 7 (5, 10)", DrawIllusion7, 5, 10, {697, 375}},
      {"Illusion 7 (100, 25)", DrawIllusion7, 100, 25, {704, 142}},
      {"Starfish (5, 10)", DrawStarfish, 5, 10, {672, 312}},
      {"Starfish (100, 25)", DrawStarfish, 100, 25, {569, 151}},
      {"Distant Galaxy (5, 10)", DrawDistantGalaxy_01, 5, 10, {599, 402}},
      {"Distant Galaxy (100, 25)", DrawDistantGalaxy_01, 100, 25, {412, 401}},
      {"Starfish 2 (5, 10)", DrawStarfish_02, 5, 10, {675, 317}},
      {"Starfish 2 (100, 25)", DrawStarfish_02, 100, 25, {602, 174}},
      {"Starfish 3 (5, 10)", DrawStarfish_03, 5, 10, {664, 415}},
      {"Starfish 3 (100, 25)", DrawStarfish_03, 100, 25, {553, 582}},
      {"Oort Cloud (5, 10)", DrawOortCloud, 5, 10, {600, 403}},
      {"Oort Cloud (100, 25)", DrawOortCloud, 100, 25, {413, 412}},
      {"Christmas Tree Lights (5, 10)", DrawChristmasTreeLights, 5, 10, {602, 417}},
      {"Christmas Tree Lights (100, 25)", DrawChristmasTreeLights, 100, 25, {655, 600}},
      {"Spike Shell (5, 10)", DrawSpikeShell, 5, 10, {605, 429}},
      {"Spike Shell (100, 25)", DrawSpikeShell, 100, 25, {663, 643}},
      {"Time Tunnel (5, 10)", DrawTimeTunnel, 5, 10, {617, 334}},
      {"Time Tunnel (100, 25)", DrawTimeTunnel, 100, 25, {704, 169}},
      {"Palm Tree (5, 10)", DrawPalmTree, 5, 10, {680, 322}},
      {"Palm Tree (100, 25)", DrawPalmTree, 100, 25, {653, 225}},
      {"Celestial Butterfly (5, 10)", DrawCelestialButterfly, 5, 10, {593, 313}},
      {"Celestial Butterfly (100, 25)", DrawCelestialButterfly, 100, 25, {493, 453}},
      {"Celestial Butterfly 2 (100, 25)", DrawCelestialButterfly2, 100, 25, {279, 239}},
      {"Celestial Bloom (5, 10)", DrawCelestialBloom, 5, 10, {601, 398}},
      {"Celestial Bloom (100, 25)", DrawCelestialBloom, 100, 25, {311, 344}},
      // Spiral Blade's wobble is 1 at step 1 and 0 after.
      {"Spiral Blade (100, 1)", DrawSpiralBlade, 100, 1, {625, 349}},
      {"Spiral Blade (100, 25)", DrawSpiralBlade, 100, 25, {418, 451}},
      {"Spiral Blade 2 (100, 1)", DrawSpiralBlade2, 100, 1, {619, 342}},
      {"Spiral Blade 2 (100, 25)", DrawSpiralBlade2, 100, 25, {669, 598}},
      // The Min variants: spoke 100 of Celestial Butterfly 3 reaches r = 1419
      // at step 25 on the direction 25*pi, far to the left (w = 56).
      {"Celestial Butterfly 3 (5, 10)", DrawCelestialButterfly3, 5, 10, {641, 361}},
      {"Celestial Butterfly 3 (100, 25)", DrawCelestialButterfly3, 100, 25, {-1527, -388}},
      {"The Claw (5, 10)", DrawTheClaw, 5, 10, {637, 357}},
      {"The Claw (100, 25)", DrawTheClaw, 100, 25, {578, 346}},
      {"Machine (5, 10)", DrawMachine, 5, 10, {705, 414}},
      {"Machine (100, 25)", DrawMachine, 100, 25, {661, 764}},
      {"Spiral Wheel (5, 10)", DrawSpiralWheel, 5, 10, {695, 373}},
      {"Spiral Wheel (100, 25)", DrawSpiralWheel, 100, 25, {686, 124}},
      {"Wormhole 3 (5, 10)", DrawWormhole3, 5, 10, {538, 373}},
      {"Wormhole 4 (100, 25)", DrawWormhole4, 100, 25, {712, 124}},
  };
  checkWorkedDots(cases);
}

TEST(SpokeRays, SpoolThrowsFourDotsBeyondTheWholeNumbers) {
  Call call;
  const auto d = dots(call.run(DrawSpool));
  std::vector<std::pair<int64_t, int64_t>> lost;
  for (int64_t i = 1; i <= 128; ++i)
    for (int64_t j = 1; j <= 32; ++j)
      if (d[at(i, j)].x == kMinWhole) lost.push_back({i, j});
  EXPECT_EQ(lost, (std::vector<std::pair<int64_t, int64_t>>{{29, 32}, {32, 29}, {58, 16}, {116, 8}}));
}

TEST(SpokeRays, ShapesOfTheFigures) {
  {
    // Starfish 3: every dot at least two rows below the centre.
    Call call;
    for (const Dot& p : dots(call.run(DrawStarfish_03))) ASSERT_GE(p.y - 360, 2);
  }
  {
    // Water Flow: from step 2 on the dots of a step stand on row cy + r.
    Call call;
    const auto d = dots(call.run(DrawWaterFlow));
    for (int64_t i = 1; i <= 128; ++i)
      for (int64_t j = 2; j <= 32; ++j) ASSERT_EQ(d[at(i, j)].y, 360 + kRadii[j]) << i << " " << j;
  }
  {
    // The Claw: the last dot of every spoke on the centre (r = 0, w = 0).
    Call call;
    const auto d = dots(call.run(DrawTheClaw));
    for (int64_t i = 1; i <= 128; ++i) ASSERT_EQ(d[at(i, 32)], (Dot{640, 360})) << i;
  }
  {
    // Machine: one row per step, cy + r + w; rows of steps 1, 16, 26 and 27
    // at 363, 848, 1264 and 260; step 27 spans 6 (spoke 64) to 1274 (spoke
    // 128); spoke 32 (u = pi/2) stands on x = cx.
    Call call;
    const auto d = dots(call.run(DrawMachine));
    for (auto [j, row] : {std::pair{1, 363}, std::pair{16, 848}, std::pair{26, 1264}, std::pair{27, 260}})
      for (int64_t i = 1; i <= 128; ++i) ASSERT_EQ(d[at(i, j)].y, row) << i << " " << j;
    EXPECT_EQ(d[at(64, 27)].x, 6);
    EXPECT_EQ(d[at(128, 27)].x, 1274);
    for (int64_t j = 1; j <= 32; ++j) EXPECT_EQ(d[at(32, j)].x, 640) << j;
  }
  for (Routine fn : {DrawWormhole3, DrawWormhole4}) {
    // Spoke 64 (u = pi): every dot on the touching point.
    Call call;
    const auto d = dots(call.run(fn));
    for (int64_t j = 1; j <= 32; ++j) ASSERT_EQ(d[at(64, j)], (Dot{426, 360})) << j;
  }
}

TEST(SpokeRays, SpiralBladeTwoLosesItsFirstSpokeButCountsIt) {
  // v + i = 2*phi - 7 < 0 on spoke 1: Sqrt gives NaN and both coordinates of
  // all 32 dots are the most negative whole number; the counter still moves.
  Call call;
  const auto d = dots(call.run(DrawSpiralBlade2));
  for (int64_t j = 1; j <= 32; ++j) ASSERT_EQ(d[at(1, j)], (Dot{kMinWhole, kMinWhole})) << j;
  for (int64_t j = 1; j <= 32; ++j) ASSERT_NE(d[at(2, j)].x, kMinWhole) << j;
  EXPECT_EQ(call.w.angle1, 1 + 4096);
  EXPECT_EQ(call.g.counterAt[31], 33);
}

TEST(SpokeRays, OddWidthKeepsTheLowerCentre) {
  // Int(1281/2) = 640: the same first dot as on 1280.
  Call call(1281, 721);
  const auto d = dots(call.run(DrawBrushWheel));
  EXPECT_EQ(d[at(128, 1)], (Dot{643, 360}));
}

TEST(SpokeRays, ChristmasTreeLightsCountsOddValues) {
  Call call;
  call.run(DrawChristmasTreeLights);
  for (int64_t a : call.g.counterAt) ASSERT_EQ(a % 2, 1);
  EXPECT_EQ(call.g.counterAt.front(), 3);
  EXPECT_EQ(call.w.angle1, 1 + 8192);
}

}  // namespace
