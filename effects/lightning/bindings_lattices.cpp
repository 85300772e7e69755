#include <span>

#include "catalogue/Routines.h"

std::span<const RoutineBinding> bindingsLattices() { return {}; }
