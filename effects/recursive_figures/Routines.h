#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the recursive figures, by name.
std::span<const RoutineBinding> recursiveFigureRoutines();
