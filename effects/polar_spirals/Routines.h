#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the polar spirals and curves, by name.
std::span<const RoutineBinding> polarSpiralRoutines();
