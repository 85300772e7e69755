#include <span>

#include "effects/Routines.h"
#include "effects/recursive_figures/RecursiveFigures.h"

// The recursive figures, bound by their routine names. circleFractal,
// Z_Trifroce and DrawSnapDragon2 are bound too, though no effect number
// calls them; the fold, step and circle subroutines are called only by their
// own routines.
std::span<const RoutineBinding> bindingsRecursiveFigures() {
  static const RoutineBinding table[] = {
      {"DragonFractal", RoutineX{&DragonFractal}},
      {"DragonFractal2", RoutineX{&DragonFractal2}},
      {"DragonFractal3", RoutineX{&DragonFractal3}},
      {"DragonFractal4", RoutineX{&DragonFractal4}},
      {"DragonFractal5", RoutineX{&DragonFractal5}},
      {"DrawStainGlass", RoutineX{&DrawStainGlass}},
      {"DrawFracking1", RoutineTree{&DrawFracking1}},
      {"DrawFracking2", RoutineTree{&DrawFracking2}},
      {"DrawFracking3", RoutineTree{&DrawFracking3}},
      {"DrawCelebration", RoutineTree{&DrawCelebration}},
      {"circleFractal", RoutineX{&circleFractal}},
      {"Z_Trifroce", RoutineX{&Z_Trifroce}},
      {"DrawSnapDragon", RoutineNoX{&DrawSnapDragon}},
      {"DrawSnapDragon2", RoutineNoX{&DrawSnapDragon2}},
      {"DrawPixelBranch", RoutineNoX{&DrawPixelBranch}},
      {"DrawPixelDragon", RoutineNoX{&DrawPixelDragon}},
      {"DrawPixelGarden", RoutineNoX{&DrawPixelGarden}},
      {"DrawPixelCrest", RoutineNoX{&DrawPixelCrest}},
      {"DrawQuorvaxDragon", RoutineNoX{&DrawQuorvaxDragon}},
  };
  return table;
}
