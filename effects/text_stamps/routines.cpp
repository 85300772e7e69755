#include "effects/text_stamps/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsTextStamps();

std::span<const RoutineBinding> textStampRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsTextStamps()});
  return all;
}
