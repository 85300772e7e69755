#pragma once
// How an effect routine is named and called. Every effect subsystem exports
// one table binding each routine's name to the function; the catalogue's rows
// name routines, and the dispatch joins the two once, at start-up.
#include <cstdint>
#include <span>
#include <initializer_list>
#include <variant>
#include <vector>

#include "platform/Graphics.h"
#include "state/EffectState.h"

using RoutineNoX = void (*)(EffectState&, Graphics&);
using RoutineX = void (*)(EffectState&, Graphics&, double x);
using RoutineXBand = void (*)(EffectState&, Graphics&, double x, int64_t band);
using RoutineWholeX = void (*)(EffectState&, Graphics&, int64_t x);
using RoutineWholeXBand = void (*)(EffectState&, Graphics&, int64_t x, int64_t band);
using RoutineTree = void (*)(EffectState&, Graphics&, double x, double x2, double y2, double len,
                             double angle);

using EffectRoutine =
    std::variant<RoutineNoX, RoutineX, RoutineXBand, RoutineWholeX, RoutineWholeXBand, RoutineTree>;

struct RoutineBinding {
  const char* name;
  EffectRoutine fn;
};

// Joins a subsystem's family tables into its one table.
inline std::vector<RoutineBinding> joinBindings(
    std::initializer_list<std::span<const RoutineBinding>> families) {
  std::vector<RoutineBinding> all;
  for (auto family : families) all.insert(all.end(), family.begin(), family.end());
  return all;
}
