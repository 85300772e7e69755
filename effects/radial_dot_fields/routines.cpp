#include <vector>

#include "effects/radial_dot_fields/Routines.h"

// Each family file group binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsSpinners();
std::span<const RoutineBinding> bindingsWheels();

std::span<const RoutineBinding> radialDotFieldRoutines() {
  static const std::vector<RoutineBinding> all = [] {
    std::vector<RoutineBinding> v;
    for (auto part : {bindingsSpinners(), bindingsWheels()}) v.insert(v.end(), part.begin(), part.end());
    return v;
  }();
  return all;
}
