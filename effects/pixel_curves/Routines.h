#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the pixel curves and orbits, by name.
std::span<const RoutineBinding> pixelCurveRoutines();
