#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the ripples, line figures and animations, by name.
std::span<const RoutineBinding> rippleRoutines();
