#include "effects/path_figures/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsPathFigures();

std::span<const RoutineBinding> pathFigureRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsPathFigures()});
  return all;
}
