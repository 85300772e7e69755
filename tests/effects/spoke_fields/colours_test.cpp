// The colour of every member: the counter value it is taken from, its
// letter and transparency (at counter values whose channels the layer does
// not clamp, so a wrong offset or a swapped Sin and Cos shows), and where
// the counter advances: once per spoke or once (twice) per dot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tests/effects/spoke_fields/SpokeTestKit.h"
#include "tests/support/TestSupport.h"

using namespace spoke_kit;

namespace {

struct ColourCase {
  Routine fn;
  const char* name;
  int64_t a1;         // the counter value of the colour looked at
  int64_t perDot;     // counter steps between two dots of one spoke (0: once per spoke)
  Color expected;
  int64_t start = 0;  // angle1 before the call; 0: just below a1
};

// Channels worked out by hand from the letters at a1: V(6) = (52.8, 41.7,
// 183.7), M(16) = (10.8, 181.6, 10.8), P(16) = (171.6, 10.8, 10.8),
// E(16) = (22.3, 210.4, 10.8), N(16) = (10.8, 10.8, 181.6), O(2) = (138.9,
// 48.9, 148.9), F(23) = (29.2, 19.1, 119.1), G(2) = (-106.1, 79.2, 148.9).
const Color V6 = Color::RGB(52, 41, 183), M16 = Color::RGB(10, 181, 10), P16 = Color::RGB(171, 10, 10),
            E16 = Color::RGB(22, 210, 10), N16 = Color::RGB(10, 10, 181), O2 = Color::RGB(138, 48, 148),
            F23 = Color::RGB(29, 19, 119), G2 = Color::RGB(0, 79, 148);

Color with(Color c, int transparency) {
  c.transparency = static_cast<uint8_t>(transparency);
  return c;
}

TEST(SpokeColours, LetterTransparencyAndCounterOfEveryMember) {
  const std::vector<ColourCase> cases = {
      {DrawIllusion7, "Illusion 7", 2, 0, with(O2, 245)},
      {DrawStarfish, "Starfish", 2, 0, with(O2, 245)},
      {DrawStarfish_02, "Starfish 2", 23, 0, with(F23, 235)},
      {DrawStarfish_03, "Starfish 3", 16, 0, with(M16, 235)},
      {DrawBrushWheel, "Brush Wheel", 23, 0, with(F23, 235)},
      {DrawOortCloud, "Oort Cloud", 16, 1, with(N16, 235)},
      {DrawTimeCompass, "Time Compass", 16, 1, with(N16, 235)},
      {DrawSpool, "Spool", 23, 1, with(F23, 220)},
      // Its own triple (255s + 225, 255c + 125, 255c + 155): a1 = 5 gives
      // (-19.5, 197.3, 227.3) and a1 = 155 gives (2.3, 0.8, 30.8).
      {DrawChristmasTreeLights, "Christmas Tree Lights", 5, 2, Color::RGB(0, 197, 227, 165)},
      {DrawChristmasTreeLights, "Christmas Tree Lights", 155, 2, Color::RGB(2, 0, 30, 165)},
      {DrawSpikeShell, "Spike Shell", 16, 1, with(M16, 215)},
      {DrawTimeTunnel, "Time Tunnel", 16, 1, with(M16, 245)},
      {DrawPalmTree, "Palm Tree", 16, 1, with(E16, 230)},
      {DrawCelestialButterfly, "Celestial Butterfly", 23, 1, with(F23, 235)},
      {DrawCelestialButterfly2, "Celestial Butterfly 2", 16, 1, with(M16, 230)},
      {DrawCelestialButterfly3, "Celestial Butterfly 3", 16, 1, with(P16, 210)},
      {DrawTheClaw, "The Claw", 16, 1, with(M16, 230)},
      {DrawCelestialBloom, "Celestial Bloom", 16, 1, with(M16, 230)},
      {DrawSpiralBlade, "Spiral Blade", 16, 1, with(M16, 230)},
      {DrawSpiralBlade2, "Spiral Blade 2", 23, 1, with(F23, 235)},
      {DrawWaterFlow, "Water Flow", 6, 1, with(V6, 230)},
      {DrawSpiralWheel, "Spiral Wheel", 2, 1, with(G2, 200)},
      {DrawMachine, "Machine", 2, 1, with(G2, 200)},
      {DrawWormhole3, "Wormhole 3", 2, 1, with(G2, 230)},
      {DrawWormhole4, "Wormhole 4", 6, 0, with(V6, 240)},
      {DrawPlasma, "Plasma", 6, 1, with(V6, 200)},
      {DrawReversePlasma, "Reverse Plasma", 6, 0, with(V6, 200)},
      // Plasma 2 draws nothing on spokes 1 to 32; P(1034) = (141.9, 21.8, 21.8).
      {DrawPlasma2, "Plasma 2", 1034, 1, Color::RGB(141, 21, 21, 200), 1},
      {DrawCelestialPetals, "Celestial Petals", 16, 1, with(P16, 230)},
      {DrawPlasma3, "Plasma 3", 16, 1, with(P16, 230)},
      {DrawPlasma4, "Plasma 4", 16, 1, with(P16, 230)},
      {DrawPlasma5, "Plasma 5", 16, 1, with(M16, 230)},
      {DrawPlasma6, "Plasma 6", 16, 0, with(P16, 230)},
      {DrawPulsatingPlasma, "Pulsating Plasma", 16, 1, with(M16, 230)},
      {DrawPulsatingPlasma2, "Pulsating Plasma 2", 16, 1, with(M16, 230)},
      // (255s + 245, 255s + 255, 255c + 255) at 16: (171.6, 181.6, 10.8).
      {DrawPulsatingPlasma3, "Pulsating Plasma 3", 16, 1, Color::RGB(171, 181, 10, 230)},
      {DrawSpinningBlades, "Spinning Blades", 6, 1, with(V6, 240)},
      {DrawScrubbers, "Scrubbers", 6, 0, with(V6, 230)},
      {DrawCreature, "Creature", 16, 0, with(E16, 225)},
      {DrawCreature2, "Creature 2", 16, 0, with(M16, 230)},
      // &hDFD1D3CF whatever the counter.
      {twister, "Twister", 16, 0, Color::RGB(209, 211, 207, 223)},
      {twister3, "Twister 3", 6, 0, with(V6, 230)},
      {DrawJumper1, "Jumper 1", 16, 0, with(M16, 235)},
      {DrawJumper2, "Jumper 2", 6, 0, with(V6, 230)},
      {DrawJumper3, "Jumper 3", 16, 0, with(M16, 235)},
      {DrawJumper4, "Jumper 4", 16, 0, with(P16, 235)},
      {DrawCutters, "Cutters", 16, 0, with(P16, 235)},
      {DrawCutters1, "Cutters 1", 16, 0, with(M16, 235)},
      {DrawCutters2, "Cutters 2", 6, 0, with(V6, 230)},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    Call call;
    call.w.angle1 = c.start != 0 ? c.start : c.a1 - (c.perDot == 2 ? 2 : 1);
    call.run(c.fn);
    const auto& at = call.g.counterAt;
    const auto first = std::find(at.begin(), at.end(), c.a1);
    ASSERT_NE(first, at.end());
    const size_t k = static_cast<size_t>(first - at.begin());
    EXPECT_EQ(call.g.ops[k].color, c.expected);
    // Where the counter moves: the 32 dots of the first spoke of the
    // one-dot members see it step by perDot.
    if (call.g.ops.size() == 4096 || call.g.ops.size() == 3840 || call.g.ops.size() == 5120) {
      for (size_t n = 1; n < 30; ++n) ASSERT_EQ(at[n] - at[n - 1], c.perDot) << n;
      if (c.perDot == 0) {
        EXPECT_EQ(call.g.ops[29].color, call.g.ops[0].color);
      }
    }
  }
}

// Distant Galaxy's spoke colours are three draws from Randy from 1 to 255,
// red first, once per spoke, and nothing else is drawn: 384 per call.
TEST(SpokeColours, DistantGalaxyDrawsItsSpokeColoursFromRandy) {
  Call call;
  call.w.Randy.Seed(4242);
  const Random before = call.w.Randy;
  Random twin(4242);
  call.run(DrawDistantGalaxy_01);
  EXPECT_TRUE(tookExactly(before, call.w.Randy, draws(384, 1, 255)));
  for (int64_t i = 1; i <= 128; ++i) {
    const int64_t r = twin.InRange(1, 255), g = twin.InRange(1, 255), b = twin.InRange(1, 255);
    const Color expected = Color::RGB(r, g, b, 235);
    for (int64_t j : {1, 17, 32}) ASSERT_EQ(call.g.ops[at(i, j)].color, expected) << i << " " << j;
  }
  EXPECT_EQ(call.w.angle1, 1);
}

// Twister 2 and 3a take the fire colour from one Rnd draw per spoke:
// d = Max(0, Min(i + Round(Rnd*30 - 15), 100)), red 5.5*d, green 3*d.
TEST(SpokeColours, FireColourFollowsTheSpokeIndexAndRnd) {
  for (auto [fn, transparency] : {std::pair<Routine, int>{twister2, 125}, std::pair<Routine, int>{twister3a, 100}}) {
    seedAllRandomSources(99);
    std::vector<double> rnd;
    for (int k = 0; k < 128; ++k) rnd.push_back(Rnd());
    seedAllRandomSources(99);
    Call call;
    call.run(fn);
    for (int64_t i = 1; i <= 128; ++i) {
      const double d = std::max(0.0, std::min(double(i) + std::round(rnd[size_t(i - 1)] * 30 - 15), 100.0));
      const Color expected = Color::RGB(double(int64_t(5.5 * d)), 3 * d, 0, transparency);
      ASSERT_EQ(call.g.ops[at(i, 1)].color, expected) << i;
      ASSERT_EQ(call.g.ops[at(i, 32)].color, expected) << i;
    }
    // Spokes 115 to 128 always burn at d = 100: (550, 300, 0), clamped.
    for (int64_t i = 115; i <= 128; ++i) EXPECT_EQ(call.g.ops[at(i, 5)].color, Color::RGB(255, 255, 0, transparency));
    // One Rnd draw per spoke: the next value is the 129th.
    const double next = Rnd();
    seedAllRandomSources(99);
    for (int k = 0; k < 128; ++k) Rnd();
    EXPECT_EQ(next, Rnd());
  }
}

}  // namespace
