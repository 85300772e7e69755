#include "effects/radial_dot_fields/Routines.h"

std::span<const RoutineBinding> radialDotFieldRoutines() { return {}; }
