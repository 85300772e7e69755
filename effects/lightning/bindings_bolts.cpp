#include <span>

#include "catalogue/Routines.h"

std::span<const RoutineBinding> bindingsBolts() { return {}; }
