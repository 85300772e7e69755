#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the lightning, lattice and tile effects, by name.
std::span<const RoutineBinding> lightningRoutines();
