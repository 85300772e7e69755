#include <span>

#include "effects/Routines.h"
#include "effects/spoke_fields/PowerSpirals.h"

// The power spirals, bound by their routine names; Twister 3a and Cutters 2
// are bound although no effect number reaches them.
std::span<const RoutineBinding> bindingsPowerSpirals() {
  static const RoutineBinding table[] = {
      {"DrawScrubbers", RoutineX{&DrawScrubbers}},
      {"DrawCreature", RoutineX{&DrawCreature}},
      {"DrawCreature2", RoutineX{&DrawCreature2}},
      {"DrawTwister", RoutineNoX{&DrawTwister}},
      {"DrawTwister2", RoutineNoX{&DrawTwister2}},
      {"DrawTwister3", RoutineNoX{&DrawTwister3}},
      {"DrawTwister3a", RoutineNoX{&DrawTwister3a}},
      {"DrawJumper1", RoutineX{&DrawJumper1}},
      {"DrawJumper2", RoutineX{&DrawJumper2}},
      {"DrawJumper3", RoutineX{&DrawJumper3}},
      {"DrawJumper4", RoutineX{&DrawJumper4}},
      {"DrawCutters", RoutineX{&DrawCutters}},
      {"DrawCutters1", RoutineX{&DrawCutters1}},
      {"DrawCutters2", RoutineX{&DrawCutters2}},
  };
  return table;
}
