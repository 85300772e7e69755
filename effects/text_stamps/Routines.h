#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the text stamps, by name.
std::span<const RoutineBinding> textStampRoutines();
