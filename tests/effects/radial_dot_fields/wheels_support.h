#pragma once
// Helpers for the tests of the anchored dot fans, the dot wheels and the
// winding dot spirals: the routines as a table, and the recorded dots read
// back as whole-number positions.
#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "effects/radial_dot_fields/Wheels.h"
#include "tests/effects/radial_dot_fields/DotReadback.h"
#include "platform/Numeric.h"
#include "platform/RecordingGraphics.h"

namespace wheels_test {

using Routine = void (*)(EffectState&, Graphics&, double);

struct WheelCase {
  const char* name;
  Routine fn;
  int64_t dots;            // FillOval calls per call
  int64_t counterAdvance;  // angle1 per call
  bool pixels;             // draws single pixels through surf instead
  bool readsX;             // the frame value shapes the figure
};

inline const std::array<WheelCase, 24> kRoutines{{
    {"DrawStation", DrawStation, 16962, 8738, false, false},
    {"DrawRibs", DrawRibs, 16962, 8738, false, false},
    {"DrawTrophy", DrawTrophy, 16962, 8738, false, false},
    {"DrawHypernova", DrawHypernova, 5120, 80, false, false},
    {"DrawUFO", DrawUFO, 10240, 160, false, false},
    {"DrawCandyWheel", DrawCandyWheel, 5120, 80, false, false},
    {"DrawCandyWheel2", DrawCandyWheel2, 5120, 80, false, false},
    {"DrawCandyWheel3", DrawCandyWheel3, 5120, 80, false, false},
    {"DrawCompass", DrawCompass, 5120, 80, false, false},
    {"DrawCompass2", DrawCompass2, 5120, 80, false, false},
    {"DrawWormHole5", DrawWormHole5, 5120, 80, false, false},
    {"DrawWormHole6", DrawWormHole6, 5120, 80, false, false},
    {"DrawWormHole7", DrawWormHole7, 5120, 80, false, false},
    {"DrawWormHole8", DrawWormHole8, 5120, 80, false, false},
    {"DrawSpinningWormholes", DrawSpinningWormholes, 5120, 80, false, true},
    {"DrawCandycopia", DrawCandycopia, 5120, 80, false, true},
    {"DrawCandyCanes", DrawCandyCanes, 5120, 80, false, true},
    {"DrawCloverSprial", DrawCloverSprial, 5120, 80, false, false},
    {"DrawSpinnerSprial", DrawSpinnerSprial, 5120, 2560, false, false},
    {"DrawSparklingSpiral", DrawSparklingSpiral, 5120, 2560, false, false},
    {"DrawBouquetSprial", DrawBouquetSprial, 0, 2560, true, true},
    {"DrawDazzlingSpiral", DrawDazzlingSpiral, 5120, 80, false, false},
    {"DrawTheMixer", DrawTheMixer, 5120, 80, false, false},
    {"DrawDancingFlower", DrawDancingFlower, 5120, 80, false, false},
}};

using XY = dot_readback::Dot;
using dot_readback::dots;

// Position in fill order of the first dot of spoke i, step j, for spokes from
// i0 and steps from j0 to 32, two dots per step.
inline size_t pairIndex(int64_t i, int64_t j, int64_t i0, int64_t j0) {
  return dot_readback::dotIndex(i, j, i0, j0, 2);
}

// A colour's channels after the truncation that Color::RGB applies first.
struct Channels {
  int64_t r, g, b, t;
  bool operator==(const Channels&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Channels& c) {
  return os << "RGB(" << c.r << ", " << c.g << ", " << c.b << ", " << c.t << ")";
}
inline Channels truncated(const wheels::CounterColour& c) {
  return {Int(c.red), Int(c.green), Int(c.blue), c.transparency};
}

}  // namespace wheels_test
