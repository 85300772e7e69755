#pragma once
#include <span>

#include "effects/Routines.h"

// The effect routines of the point clouds, by name.
std::span<const RoutineBinding> pointCloudRoutines();
