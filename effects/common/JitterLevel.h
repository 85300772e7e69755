#pragma once
// Jitter level: Max(0, Min(k * x + Round(Rnd * 30 - 15), 100)), the frame
// value x pushed up or down by up to 15 from the global uniform value `Rnd`
// and held between 0 and 100; it scales an effect's colour. NaN gives 0.
#include "platform/Numeric.h"
#include "platform/Random.h"

inline double jitterLevel(double x, double k = 1) {
  const double jitter = Round(Rnd() * 30 - 15);
  return Max(0, Min(k * x + jitter, 100));
}
