/*
 * Pairs the name of each animation routine with a pointer to it and hands the pairs out as a
 * read-only span. Calling it draws nothing and touches no effect state.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/ripples/Ripples.h"

// The bouncers, holograms, line fans and firework cycles, by name.
// DrawGhostOrbs, DrawGhostOrbs1, DrawTheBlackHole and DrawWaves2 are bound
// too although no effect number reaches them.
std::span<const RoutineBinding> bindingsAnimations() {
  // The wrapper follows the routine's signature: RoutineX for one with a third double parameter,
  // even if unnamed and unused as in DrawWaves, RoutineNoX for one without, as in DrawPixizzlers.
  static const RoutineBinding table[] = {
      {"DrawBouncer", RoutineX{&DrawBouncer}},
      {"DrawBouncer2", RoutineX{&DrawBouncer2}},
      {"DrawGhostOrbs", RoutineX{&DrawGhostOrbs}},
      {"DrawGhostOrbs1", RoutineX{&DrawGhostOrbs1}},
      {"DrawTheBlackHole", RoutineX{&DrawTheBlackHole}},
      {"DrawHologram", RoutineNoX{&DrawHologram}},
      {"DrawHologram2", RoutineX{&DrawHologram2}},
      {"DrawHologram3", RoutineNoX{&DrawHologram3}},
      {"DrawWaves", RoutineX{&DrawWaves}},
      {"DrawPixizzlers", RoutineNoX{&DrawPixizzlers}},
      {"DrawWaves2", RoutineX{&DrawWaves2}},
      {"DrawFrame", RoutineX{&DrawFrame}},
      {"DrawEWheel", RoutineX{&DrawEWheel}},
      {"DrawEWheel2", RoutineX{&DrawEWheel2}},
      {"DrawConcave", RoutineX{&DrawConcave}},
      {"DrawWarpage", RoutineX{&DrawWarpage}},
      {"DrawWarpage2", RoutineX{&DrawWarpage2}},
      {"DrawUFO2", RoutineX{&DrawUFO2}},
      {"DrawUFO3", RoutineX{&DrawUFO3}},
      {"DrawCelestialEye", RoutineX{&DrawCelestialEye}},
      {"DrawLightTheFuse", RoutineX{&DrawLightTheFuse}},
      {"DrawFireworksShow", RoutineX{&DrawFireworksShow}},
  };
  // The span takes its length from the array, 22 here, so a new row needs no count changed.
  return table;
}
