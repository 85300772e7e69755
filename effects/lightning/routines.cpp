#include <vector>

#include "effects/lightning/Routines.h"

// Each family file group binds its own routines; this joins them into the
// subsystem's one table.
std::span<const RoutineBinding> bindingsBolts();
std::span<const RoutineBinding> bindingsLattices();

std::span<const RoutineBinding> lightningRoutines() {
  static const std::vector<RoutineBinding> all = [] {
    std::vector<RoutineBinding> v;
    for (auto part : {bindingsBolts(), bindingsLattices()}) v.insert(v.end(), part.begin(), part.end());
    return v;
  }();
  return all;
}
