#include "effects/pixel_curves/Routines.h"

// Each group of family files binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsPixelCurves();

std::span<const RoutineBinding> pixelCurveRoutines() {
  static const std::vector<RoutineBinding> all = joinBindings({bindingsPixelCurves()});
  return all;
}
