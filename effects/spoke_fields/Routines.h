#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the spoke fields and power spirals, by name.
std::span<const RoutineBinding> spokeFieldRoutines();
