#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the radial dot fields, by name.
std::span<const RoutineBinding> radialDotFieldRoutines();
