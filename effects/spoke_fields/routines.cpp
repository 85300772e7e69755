#include "effects/spoke_fields/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsSpokeRays();
std::span<const RoutineBinding> bindingsPowerSpirals();

std::span<const RoutineBinding> spokeFieldRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsSpokeRays(), bindingsPowerSpirals()});
  return all;
}
