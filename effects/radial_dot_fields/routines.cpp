#include "effects/radial_dot_fields/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsSpinners();
std::span<const RoutineBinding> bindingsWheels();

std::span<const RoutineBinding> radialDotFieldRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsSpinners(), bindingsWheels()});
  return all;
}
