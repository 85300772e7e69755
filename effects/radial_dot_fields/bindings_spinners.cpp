/*
 * Hands out a fixed table that pairs each drawing function of two headers with a string equal to
 * its identifier; nothing is drawn here, only function addresses are taken.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/radial_dot_fields/RayFields.h"
#include "effects/radial_dot_fields/Spinners.h"

// The spoke spinners and the 3.4-step ray fields, bound by their routine names.
std::span<const RoutineBinding> bindingsSpinners() {
  // Static because the returned span only points at these rows: an automatic array would be gone
  // once the function returned, leaving the caller with a dangling view. It is set up once, and
  // later calls give a view of the same rows.
  static const RoutineBinding table[] = {
      {"DrawSpinner1", RoutineX{&DrawSpinner1}},
      {"DrawSpinner2", RoutineX{&DrawSpinner2}},
      {"DrawSpinner3", RoutineX{&DrawSpinner3}},
      {"DrawSpinner4", RoutineX{&DrawSpinner4}},
      {"DrawSpinner5", RoutineX{&DrawSpinner5}},
      {"DrawSpinner6", RoutineX{&DrawSpinner6}},
      {"DrawWormHole", RoutineX{&DrawWormHole}},
      {"DrawSpaceCannon", RoutineX{&DrawSpaceCannon}},
      {"DrawWormhole2", RoutineX{&DrawWormhole2}},
      {"DrawOctoPixel", RoutineX{&DrawOctoPixel}},
      {"DrawAlphaSpider", RoutineX{&DrawAlphaSpider}},
      {"DrawSpinner7", RoutineX{&DrawSpinner7}},
      {"DrawSpinner8", RoutineX{&DrawSpinner8}},
      {"DrawSpinner9", RoutineX{&DrawSpinner9}},
      {"DrawSpaceCannon2", RoutineX{&DrawSpaceCannon2}},
      {"DrawSpaceCannon3", RoutineX{&DrawSpaceCannon3}},
      {"DrawCosmicAtom_01", RoutineX{&DrawCosmicAtom_01}},
      {"DrawCosmicAtom_02", RoutineX{&DrawCosmicAtom_02}},
      {"DrawCosmicAtom_03", RoutineX{&DrawCosmicAtom_03}},
      {"DrawCosmicAtom_04", RoutineX{&DrawCosmicAtom_04}},
      {"DrawCosmicAtom_05", RoutineX{&DrawCosmicAtom_05}},
      {"DrawChopper", RoutineX{&DrawChopper}},
      {"DrawSpaceTower_01", RoutineX{&DrawSpaceTower_01}},
      {"DrawSweepers", RoutineX{&DrawSweepers}},
  };
  // The span takes its length from the array type, 24 rows here, so an added row needs no count
  // changed.
  return table;
}
