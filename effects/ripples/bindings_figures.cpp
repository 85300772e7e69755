/*
 * Lists the figure routines as pairs of name and function pointer, and returns a view of that list
 * without running any of them. The strings repeat the function names exactly, odd spellings such
 * as DrawFabricOfTIme included, so a renamed routine needs both halves of its row changed.
 */
#include <span>

#include "effects/Routines.h"
#include "effects/ripples/Ripples.h"

// The rectangle ripples, spidrons, ring polylines, heart and string curves
// and windmills, by name. DrawSpidrons3, DrawSpidrons4, DrawDNAHelix,
// DrawRadial and DrawRadial2 are bound too although no effect number reaches them.
std::span<const RoutineBinding> bindingsFigures() {
  // Static because the returned span does not own the rows: an ordinary local array would be gone
  // once the call returns. It is built once, on the first call, and later calls share it. RoutineX
  // says only that a routine accepts the frame value, not that it uses it: DrawFloret4 to
  // DrawFloret7 take their spoke count from it, while DrawRipples always draws 128 spokes.
  static const RoutineBinding table[] = {
      {"DrawWaterPetal", RoutineX{&DrawWaterPetal}},
      {"DrawThunderstruck", RoutineX{&DrawThunderstruck}},
      {"DrawDownTheDrain", RoutineX{&DrawDownTheDrain}},
      {"DrawSwiringTree", RoutineX{&DrawSwiringTree}},
      {"DrawRipples", RoutineX{&DrawRipples}},
      {"DrawRipples2", RoutineX{&DrawRipples2}},
      {"DrawRadiate", RoutineX{&DrawRadiate}},
      {"DrawRadiate2", RoutineX{&DrawRadiate2}},
      {"DrawWaterHole", RoutineX{&DrawWaterHole}},
      {"DrawFloret", RoutineX{&DrawFloret}},
      {"DrawFloret2", RoutineX{&DrawFloret2}},
      {"DrawFloret3", RoutineX{&DrawFloret3}},
      {"DrawFloret4", RoutineX{&DrawFloret4}},
      {"DrawFloret5", RoutineX{&DrawFloret5}},
      {"DrawFloret6", RoutineX{&DrawFloret6}},
      {"DrawFloret7", RoutineX{&DrawFloret7}},
      {"DrawFloret8", RoutineX{&DrawFloret8}},
      {"DrawFloret9", RoutineX{&DrawFloret9}},
      {"DrawRipples3", RoutineX{&DrawRipples3}},
      {"DrawRadiate3", RoutineX{&DrawRadiate3}},
      {"DrawOverFlow", RoutineX{&DrawOverFlow}},
      {"DrawOverFlow2", RoutineX{&DrawOverFlow2}},
      {"DrawFabricOfTIme", RoutineX{&DrawFabricOfTIme}},
      {"DrawDataDisk", RoutineX{&DrawDataDisk}},
      {"DrawRippler", RoutineX{&DrawRippler}},
      {"DrawRippler2", RoutineX{&DrawRippler2}},
      {"DrawSpidrons", RoutineX{&DrawSpidrons}},
      {"DrawSpidrons2", RoutineX{&DrawSpidrons2}},
      {"DrawSpidrons3", RoutineX{&DrawSpidrons3}},
      {"DrawSpidrons4", RoutineX{&DrawSpidrons4}},
      {"DrawDNAHelix", RoutineX{&DrawDNAHelix}},
      {"DrawRadial", RoutineNoX{&DrawRadial}},
      {"DrawRadial2", RoutineNoX{&DrawRadial2}},
      {"DrawHeart", RoutineX{&DrawHeart}},
      {"DrawHeart2", RoutineX{&DrawHeart2}},
      {"DrawStringTheory", RoutineX{&DrawStringTheory}},
      {"DrawStringTheory2", RoutineX{&DrawStringTheory2}},
      {"DrawStringTheory3", RoutineX{&DrawStringTheory3}},
      {"DrawWindMill", RoutineX{&DrawWindMill}},
      {"DrawWindMill2", RoutineX{&DrawWindMill2}},
      {"DrawCuttingDisc", RoutineX{&DrawCuttingDisc}},
      {"DrawGravitationalLens", RoutineX{&DrawGravitationalLens}},
      {"DrawGravitationalLens2", RoutineX{&DrawGravitationalLens2}},
  };
  // The array converts to a span over all its rows, valid until the program ends its static
  // objects.
  return table;
}
