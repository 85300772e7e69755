#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the path figures, by name.
std::span<const RoutineBinding> pathFigureRoutines();
