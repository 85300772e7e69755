#include "effects/ripples/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsAnimations();
std::span<const RoutineBinding> bindingsFigures();

std::span<const RoutineBinding> rippleRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsAnimations(), bindingsFigures()});
  return all;
}
