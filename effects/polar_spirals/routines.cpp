#include "effects/polar_spirals/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsSpirals();
std::span<const RoutineBinding> bindingsCurves();

std::span<const RoutineBinding> polarSpiralRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsSpirals(), bindingsCurves()});
  return all;
}
