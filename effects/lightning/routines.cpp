#include "effects/lightning/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsBolts();
std::span<const RoutineBinding> bindingsLattices();

std::span<const RoutineBinding> lightningRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsBolts(), bindingsLattices()});
  return all;
}
