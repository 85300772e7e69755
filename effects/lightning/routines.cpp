#include "effects/lightning/Routines.h"

std::span<const RoutineBinding> lightningRoutines() { return {}; }
