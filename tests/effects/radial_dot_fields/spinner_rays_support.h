#pragma once
// Helpers for the tests of the spoke spinners and the 3.4-step ray fields:
// the routines as a table with what each draws per call, and reading the
// recorded dots back.
#include <array>
#include <cstdint>
#include <vector>

#include "effects/radial_dot_fields/RayFields.h"
#include "effects/radial_dot_fields/Spinners.h"
#include "tests/effects/radial_dot_fields/DotReadback.h"
#include "platform/Numeric.h"
#include "platform/RecordingGraphics.h"

namespace spinner_rays {

using Routine = void (*)(EffectState&, Graphics&, double);

struct RoutineCase {
  const char* name;
  Routine fn;
  int64_t dots;           // FillOval calls per call
  int64_t counterAdvance; // per call
  bool onAngle2;          // Space Tower
};

// Dots and counter advances per call as the family descriptions state them.
inline const std::array<RoutineCase, 24> kRoutines{{
    {"DrawSpinner1", DrawSpinner1, 4096, 4224, false},
    {"DrawSpinner2", DrawSpinner2, 1089, 1089, false},
    {"DrawSpinner3", DrawSpinner3, 4096, 128, false},
    {"DrawSpinner4", DrawSpinner4, 1024, 1024, false},
    {"DrawSpinner5", DrawSpinner5, 12705, 13090, false},
    {"DrawSpinner6", DrawSpinner6, 1024, 32, false},
    {"DrawWormHole", DrawWormHole, 12705, 13090, false},
    {"DrawSpaceCannon", DrawSpaceCannon, 12705, 13090, false},
    {"DrawWormhole2", DrawWormhole2, 12705, 13090, false},
    {"DrawOctoPixel", DrawOctoPixel, 12705, 13090, false},
    {"DrawAlphaSpider", DrawAlphaSpider, 1024, 32, false},
    {"DrawSpinner7", DrawSpinner7, 4096, 128, false},
    {"DrawSpinner8", DrawSpinner8, 1024, 32, false},
    {"DrawSpinner9", DrawSpinner9, 1024, 32, false},
    {"DrawSpaceCannon2", DrawSpaceCannon2, 4096, 128, false},
    {"DrawSpaceCannon3", DrawSpaceCannon3, 4096, 128, false},
    {"DrawCosmicAtom_01", DrawCosmicAtom_01, 4096, 128, false},
    {"DrawCosmicAtom_02", DrawCosmicAtom_02, 4096, 4096, false},
    {"DrawCosmicAtom_03", DrawCosmicAtom_03, 4096, 4096, false},
    {"DrawCosmicAtom_04", DrawCosmicAtom_04, 4096, 4096, false},
    {"DrawCosmicAtom_05", DrawCosmicAtom_05, 4096, 4096, false},
    {"DrawChopper", DrawChopper, 4096, 128, false},
    {"DrawSpaceTower_01", DrawSpaceTower_01, 4096, 128, true},
    {"DrawSweepers", DrawSweepers, 28672, 128, false},
}};

using dot_readback::Dot;
using dot_readback::dotIndex;
using dot_readback::dots;

}  // namespace spinner_rays
