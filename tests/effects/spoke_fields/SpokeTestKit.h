#pragma once
// Helpers for the spoke field tests: every routine in one table with what it
// draws per call, a recording context that also notes the counter at every
// dot (so a dot can be traced to its spoke and step), and a one-call runner.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "effects/spoke_fields/PowerSpirals.h"
#include "effects/spoke_fields/SpokeRays.h"
#include "platform/Numeric.h"
#include "platform/RecordingGraphics.h"
#include "state/EffectState.h"

namespace spoke_kit {

using Routine = void (*)(EffectState&, Graphics&, double);

struct RoutineCase {
  const char* name;
  Routine fn;
  int64_t dots;     // FillOval calls per call; 0: depends on the picture (the four-dot plasma frames)
  int64_t advance;  // angle1 after one call from 1, minus 1
  bool readsX;      // the frame value shapes the figure
  bool noX;         // the routine takes the drawing context alone
};

// Routines without a frame value, called through the common form.
inline void twister(EffectState& w, Graphics& g, double) { DrawTwister(w, g); }
inline void twister2(EffectState& w, Graphics& g, double) { DrawTwister2(w, g); }
inline void twister3(EffectState& w, Graphics& g, double) { DrawTwister3(w, g); }
inline void twister3a(EffectState& w, Graphics& g, double) { DrawTwister3a(w, g); }

inline const std::array<RoutineCase, 51> kRoutines{{
    {"DrawIllusion7", DrawIllusion7, 4096, 128, false, false},
    {"DrawStarfish", DrawStarfish, 4096, 128, false, false},
    {"DrawDistantGalaxy_01", DrawDistantGalaxy_01, 4096, 0, false, false},
    {"DrawStarfish_02", DrawStarfish_02, 4096, 128, false, false},
    {"DrawStarfish_03", DrawStarfish_03, 4096, 128, false, false},
    {"DrawBrushWheel", DrawBrushWheel, 4096, 128, false, false},
    {"DrawOortCloud", DrawOortCloud, 4096, 4096, false, false},
    {"DrawTimeCompass", DrawTimeCompass, 4096, 4096, false, false},
    {"DrawSpool", DrawSpool, 4096, 4096, false, false},
    {"DrawChristmasTreeLights", DrawChristmasTreeLights, 4096, 8192, false, false},
    {"DrawSpikeShell", DrawSpikeShell, 4096, 4096, false, false},
    {"DrawTimeTunnel", DrawTimeTunnel, 4096, 4096, false, false},
    {"DrawPalmTree", DrawPalmTree, 4096, 4096, false, false},
    {"DrawCelestialButterfly", DrawCelestialButterfly, 4096, 4096, false, false},
    {"DrawCelestialButterfly2", DrawCelestialButterfly2, 4096, 4096, false, false},
    {"DrawCelestialButterfly3", DrawCelestialButterfly3, 4096, 4096, false, false},
    {"DrawTheClaw", DrawTheClaw, 4096, 4096, false, false},
    {"DrawCelestialBloom", DrawCelestialBloom, 4096, 4096, false, false},
    {"DrawSpiralBlade", DrawSpiralBlade, 4096, 4096, false, false},
    {"DrawSpiralBlade2", DrawSpiralBlade2, 4096, 4096, false, false},
    {"DrawWaterFlow", DrawWaterFlow, 4096, 4096, false, false},
    {"DrawSpiralWheel", DrawSpiralWheel, 4096, 4096, false, false},
    {"DrawMachine", DrawMachine, 4096, 4096, false, false},
    {"DrawWormhole3", DrawWormhole3, 4096, 4096, false, false},
    {"DrawWormhole4", DrawWormhole4, 4096, 128, false, false},
    {"DrawPlasma", DrawPlasma, 0, 4096, false, false},
    {"DrawReversePlasma", DrawReversePlasma, 0, 128, false, false},
    {"DrawPlasma2", DrawPlasma2, 0, 4096, false, false},
    {"DrawCelestialPetals", DrawCelestialPetals, 8192, 4096, false, false},
    {"DrawPlasma3", DrawPlasma3, 8192, 4096, false, false},
    {"DrawPlasma4", DrawPlasma4, 8192, 4096, true, false},
    {"DrawPlasma5", DrawPlasma5, 16384, 8192, true, false},
    {"DrawPlasma6", DrawPlasma6, 16384, 256, true, false},
    {"DrawPulsatingPlasma", DrawPulsatingPlasma, 16384, 8192, true, false},
    {"DrawPulsatingPlasma2", DrawPulsatingPlasma2, 16384, 8192, true, false},
    {"DrawPulsatingPlasma3", DrawPulsatingPlasma3, 16384, 8192, true, false},
    {"DrawSpinningBlades", DrawSpinningBlades, 4096, 4096, false, false},
    {"DrawScrubbers", DrawScrubbers, 4096, 128, false, false},
    {"DrawCreature", DrawCreature, 4096, 128, false, false},
    {"DrawCreature2", DrawCreature2, 4096, 128, false, false},
    {"DrawTwister", twister, 4096, 128, false, true},
    {"DrawTwister2", twister2, 4096, 128, false, true},
    {"DrawTwister3", twister3, 4096, 128, false, true},
    {"DrawTwister3a", twister3a, 4096, 128, false, true},
    {"DrawJumper1", DrawJumper1, 4096, 128, false, false},
    {"DrawJumper2", DrawJumper2, 4096, 128, false, false},
    {"DrawJumper3", DrawJumper3, 4096, 128, false, false},
    {"DrawJumper4", DrawJumper4, 4096, 128, false, false},
    {"DrawCutters", DrawCutters, 4096, 128, false, false},
    {"DrawCutters1", DrawCutters1, 3840, 128, false, false},
    {"DrawCutters2", DrawCutters2, 5120, 128, false, false},
}};

// A recording context that notes `angle1` at every filled oval.
class TaggingGraphics : public RecordingGraphics {
 public:
  TaggingGraphics(const EffectState& w, double width = 1280, double height = 720)
      : RecordingGraphics(width, height), w_(w) {}
  std::vector<int64_t> counterAt;
  void FillOval(double x, double y, double wd, double ht) override {
    counterAt.push_back(w_.angle1);
    RecordingGraphics::FillOval(x, y, wd, ht);
  }

 private:
  const EffectState& w_;
};

// A context that only counts its filled ovals (and would record anything
// else), for the sweeps that call every routine many times.
class CountingGraphics : public RecordingGraphics {
 public:
  using RecordingGraphics::RecordingGraphics;
  int64_t ovals = 0;
  void FillOval(double, double, double, double) override { ++ovals; }
};

struct Dot {
  int64_t x, y;
  bool operator==(const Dot&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Dot& d) { return os << "(" << d.x << ", " << d.y << ")"; }

// The filled ovals as whole-number positions (they are whole numbers in the
// members with a whole-number radius).
inline std::vector<Dot> dots(const RecordingGraphics& g) {
  std::vector<Dot> out;
  for (const DrawOp& op : g.ops)
    if (op.kind == DrawOp::FillOval) out.push_back({Int(op.a[0]), Int(op.a[1])});
  return out;
}

// Index of spoke i (from 1), step j (from 1) with `steps` steps per spoke.
inline size_t at(int64_t i, int64_t j, int64_t steps = 32) { return static_cast<size_t>((i - 1) * steps + (j - 1)); }

// The pi-step radius after step j (index 0: the start).
inline constexpr int64_t kRadii[33] = {0,   3,   6,   9,   12,  15,  20,  27,  36,  46,  57,
                                       69,  82,  95,  109, 123, 137, 151, 165, 178, 191, 203,
                                       214, 224, 233, 240, 245, 248, 251, 254, 257, 260, 263};

// One call on a fresh 1280 x 720 (or other) recording context with angle1 and
// reverse as after an effect change, unless given.
struct Call {
  EffectState w;
  TaggingGraphics g;
  explicit Call(double width = 1280, double height = 720) : g(w, width, height) {
    w.angle1 = 1;
    w.reverse = false;
    w.Randy.Seed(77);
  }
  const RecordingGraphics& run(Routine fn, double x = 100) {
    fn(w, g, x);
    return g;
  }
};

// A dot worked out by hand: spoke i, step j of one call after an effect change.
struct WorkedDot {
  const char* what;
  Routine fn;
  int64_t i, j;
  Dot expected;
};

// Checks each worked dot, calling every routine once.
inline void checkWorkedDots(const std::vector<WorkedDot>& cases) {
  std::map<Routine, std::vector<Dot>> drawn;
  for (const WorkedDot& c : cases) {
    if (!drawn.count(c.fn)) {
      Call call;
      drawn[c.fn] = dots(call.run(c.fn));
    }
    EXPECT_EQ(drawn[c.fn][at(c.i, c.j)], c.expected) << c.what;
  }
}

}  // namespace spoke_kit
