/*
 * Ties the name of each ray field, spoke wheel and plasma routine to its drawing function, and
 * hands the pairs out as one read-only span. Every function here takes the frame value as a third
 * argument, so every row is wrapped in RoutineX; a two-argument routine does not fit this table's
 * pattern.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/spoke_fields/SpokeRays.h"

// The ray fields, spoke wheels and plasma frames, bound by their routine names.
std::span<const RoutineBinding> bindingsSpokeRays() {
  // Static because the returned span only points at the rows and does not own them: a plain local
  // array would be gone once the function returns. The rows are built on the first call and shared
  // by later ones. The compiler checks that a function exists but not that the string matches it,
  // so renaming a routine means changing both halves of its row.
  static const RoutineBinding table[] = {
      {"DrawIllusion7", RoutineX{&DrawIllusion7}},
      {"DrawStarfish", RoutineX{&DrawStarfish}},
      {"DrawDistantGalaxy_01", RoutineX{&DrawDistantGalaxy_01}},
      {"DrawStarfish_02", RoutineX{&DrawStarfish_02}},
      {"DrawStarfish_03", RoutineX{&DrawStarfish_03}},
      {"DrawBrushWheel", RoutineX{&DrawBrushWheel}},
      {"DrawOortCloud", RoutineX{&DrawOortCloud}},
      {"DrawTimeCompass", RoutineX{&DrawTimeCompass}},
      {"DrawSpool", RoutineX{&DrawSpool}},
      {"DrawChristmasTreeLights", RoutineX{&DrawChristmasTreeLights}},
      {"DrawSpikeShell", RoutineX{&DrawSpikeShell}},
      {"DrawTimeTunnel", RoutineX{&DrawTimeTunnel}},
      {"DrawPalmTree", RoutineX{&DrawPalmTree}},
      {"DrawCelestialButterfly", RoutineX{&DrawCelestialButterfly}},
      {"DrawCelestialButterfly2", RoutineX{&DrawCelestialButterfly2}},
      {"DrawCelestialButterfly3", RoutineX{&DrawCelestialButterfly3}},
      {"DrawTheClaw", RoutineX{&DrawTheClaw}},
      {"DrawCelestialBloom", RoutineX{&DrawCelestialBloom}},
      {"DrawSpiralBlade", RoutineX{&DrawSpiralBlade}},
      {"DrawSpiralBlade2", RoutineX{&DrawSpiralBlade2}},
      {"DrawWaterFlow", RoutineX{&DrawWaterFlow}},
      {"DrawSpiralWheel", RoutineX{&DrawSpiralWheel}},
      {"DrawMachine", RoutineX{&DrawMachine}},
      {"DrawWormhole3", RoutineX{&DrawWormhole3}},
      {"DrawWormhole4", RoutineX{&DrawWormhole4}},
      {"DrawPlasma", RoutineX{&DrawPlasma}},
      {"DrawReversePlasma", RoutineX{&DrawReversePlasma}},
      {"DrawPlasma2", RoutineX{&DrawPlasma2}},
      {"DrawCelestialPetals", RoutineX{&DrawCelestialPetals}},
      {"DrawPlasma3", RoutineX{&DrawPlasma3}},
      {"DrawPlasma4", RoutineX{&DrawPlasma4}},
      {"DrawPlasma5", RoutineX{&DrawPlasma5}},
      {"DrawPlasma6", RoutineX{&DrawPlasma6}},
      {"DrawPulsatingPlasma", RoutineX{&DrawPulsatingPlasma}},
      {"DrawPulsatingPlasma2", RoutineX{&DrawPulsatingPlasma2}},
      {"DrawPulsatingPlasma3", RoutineX{&DrawPulsatingPlasma3}},
      {"DrawSpinningBlades", RoutineX{&DrawSpinningBlades}},
  };
  // The array converts to a span that takes its length from the type, so a new row needs no count
  // changed.
  return table;
}
