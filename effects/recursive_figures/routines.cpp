#include "effects/recursive_figures/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsRecursiveFigures();

std::span<const RoutineBinding> recursiveFigureRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsRecursiveFigures()});
  return all;
}
