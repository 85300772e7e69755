#pragma once
// Sign as a Double: -1, 0 or 1, with 0 for both zeros and for NaN. The
// formulas that put a sign where their neighbours put a sine or a cosine hand
// it around as a double(double) beside Sin, Cos and Tan. (The counter colours'
// Sign channel forms its product in whole numbers instead: see
// CounterColour.h.)
#include "platform/Numeric.h"

inline double signOf(double v) { return static_cast<double>(Sign(v)); }
