#include <span>

#include "effects/Routines.h"
#include "effects/lightning/Lattices.h"

// The flower rosettes, box grids, lattice webs and simple shapes, by name.
// Only routines that an effect number calls are bound: the catalogue refuses
// a name that none of its rows holds. X_DrawStarfish_18, DrawWeb,
// DrawNeuroGrid, DrawDX, DrawConfetti, DrawTransporter, _DrawORB and
// DrawSpeedMeter are built (Lattices.h) but reached by no effect.
std::span<const RoutineBinding> bindingsLattices() {
  static const RoutineBinding table[] = {
      {"DrawFlowerOfLife_01", RoutineX{&DrawFlowerOfLife_01}},
      {"DrawFlowerOfLife_02", RoutineX{&DrawFlowerOfLife_02}},
      {"DrawFlowerOfLife_03", RoutineX{&DrawFlowerOfLife_03}},
      {"DrawFlowerOfLife_04", RoutineX{&DrawFlowerOfLife_04}},
      {"DrawFlowerOfLife_05", RoutineX{&DrawFlowerOfLife_05}},
      {"DrawThe80s_2", RoutineX{&DrawThe80s_2}},
      {"DrawBoxyScroll", RoutineX{&DrawBoxyScroll}},
      {"DrawFlow", RoutineX{&DrawFlow}},
      {"DrawCircle", RoutineX{&DrawCircle}},
      {"DrawLazerWeb", RoutineX{&DrawLazerWeb}},
      {"DrawGodsRatio", RoutineX{&DrawGodsRatio}},
      {"DrawPowerCore", RoutineX{&DrawPowerCore}},
      {"DrawSpaceBridge", RoutineX{&DrawSpaceBridge}},
      {"DrawNuclearAtom", RoutineX{&DrawNuclearAtom}},
      {"DrawSquare", RoutineXBand{&DrawSquare}},
      {"DrawAttack", RoutineX{&DrawAttack}},
      {"DrawSnow", RoutineX{&DrawSnow}},
      {"DrawMatrixBG", RoutineX{&DrawMatrixBG}},
  };
  return table;
}
