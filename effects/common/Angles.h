#pragma once
// Turns written with pi: Numeric.h holds pi and phi, these are the fractions
// and multiples the effects use. Each is pi scaled by a power of two, so it is
// exact, and an effect that writes twoPi * a * b computes what it would with
// the literal 6.283185307179586 in its place.
#include "platform/Numeric.h"

constexpr double twoPi = 2 * pi;
constexpr double halfPi = pi / 2;
constexpr double quarterPi = pi / 4;

static_assert(twoPi == 6.283185307179586 && halfPi == 1.5707963267948966 && quarterPi == 0.7853981633974483);
