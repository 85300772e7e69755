#pragma once
// Integer division for the edges' exact fractions, as C truncates it: the
// quotient cut toward zero, the remainder taking the sign of the dividend.
// The edge stepping relies on exactly these pairs. A 64-bit integer
// division takes several times as long as a double one on many
// processors, so it divides as doubles where the numbers allow.
#include <cstdint>

#include "platform/raster/EdgeStep.h"

namespace exactdivision {

using edgestep::QuoRem;

// Any a, any b above 0. Numbers that doubles hold exactly (nearly all) are
// divided as doubles: the estimate is within one of the quotient, and the
// remainder puts it right.
inline QuoRem divRem(int64_t a, int64_t b) {
  constexpr int64_t kExact = int64_t(1) << 52;
  if (b > 0 && b < kExact && a > -kExact && a < kExact) {
    int64_t q = static_cast<int64_t>(double(a) / double(b));
    int64_t r = a - q * b;
    edgestep::normalise(q, r, b);  // rounded down now; C rounds toward zero
    if (a < 0 && r != 0) {
      ++q;
      r -= b;
    }
    return {q, r};
  }
  return {a / b, a % b};
}

}  // namespace exactdivision
