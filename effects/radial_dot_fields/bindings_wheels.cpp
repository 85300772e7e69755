/*
 * Gives a read-only view of one lasting table in which the functions declared in the wheels header
 * stand beside their names as strings, so a caller can reach them as data.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/radial_dot_fields/Wheels.h"

// The anchored dot fans, the dot wheels on the 3.4 and pi steps and the
// winding dot spirals, by routine name.
std::span<const RoutineBinding> bindingsWheels() {
  // Each string repeats its function's spelling exactly, "Sprial" included, and the compiler
  // doesn't compare the two. drawBouquetSprialInto has no row; it takes a pixel callback besides
  // the three parameters the listed functions share.
  static const RoutineBinding table[] = {
      {"DrawStation", RoutineX{&DrawStation}},
      {"DrawRibs", RoutineX{&DrawRibs}},
      {"DrawTrophy", RoutineX{&DrawTrophy}},
      {"DrawHypernova", RoutineX{&DrawHypernova}},
      {"DrawUFO", RoutineX{&DrawUFO}},
      {"DrawWormHole5", RoutineX{&DrawWormHole5}},
      {"DrawWormHole6", RoutineX{&DrawWormHole6}},
      {"DrawWormHole7", RoutineX{&DrawWormHole7}},
      {"DrawWormHole8", RoutineX{&DrawWormHole8}},
      {"DrawSpinningWormholes", RoutineX{&DrawSpinningWormholes}},
      {"DrawCandyWheel", RoutineX{&DrawCandyWheel}},
      {"DrawCandyWheel2", RoutineX{&DrawCandyWheel2}},
      {"DrawCandyWheel3", RoutineX{&DrawCandyWheel3}},
      {"DrawCandycopia", RoutineX{&DrawCandycopia}},
      {"DrawCandyCanes", RoutineX{&DrawCandyCanes}},
      {"DrawCompass", RoutineX{&DrawCompass}},
      {"DrawCompass2", RoutineX{&DrawCompass2}},
      {"DrawCloverSprial", RoutineX{&DrawCloverSprial}},
      {"DrawSpinnerSprial", RoutineX{&DrawSpinnerSprial}},
      {"DrawSparklingSpiral", RoutineX{&DrawSparklingSpiral}},
      {"DrawBouquetSprial", RoutineX{&DrawBouquetSprial}},
      {"DrawDazzlingSpiral", RoutineX{&DrawDazzlingSpiral}},
      {"DrawTheMixer", RoutineX{&DrawTheMixer}},
      {"DrawDancingFlower", RoutineX{&DrawDancingFlower}},
  };
  // No row is copied: the view refers to the static array, which outlives every caller's use
  // during normal running.
  return table;
}
