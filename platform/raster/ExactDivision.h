#pragma once
// Integer division for the edges' exact fractions (EdgeSetUp.h), as C
// truncates it: the quotient cut toward zero, the remainder taking the
// sign of the dividend. The edge stepping relies on exactly these pairs. A
// 64-bit integer division takes several times as long as a double one on
// many processors, so both divide as doubles where the numbers allow; bd
// is the double of b.
#include <cstdint>

#include "platform/raster/EdgeStep.h"

namespace exactdivision {

using edgestep::QuoRem;

// Any a, any b above 0. Numbers that doubles hold exactly (nearly all) are
// divided as doubles: the estimate is within one of the quotient, and the
// remainder puts it right.
inline QuoRem divRem(int64_t a, int64_t b, double bd) {
  constexpr int64_t kExact = int64_t(1) << 52;
  if (b > 0 && b < kExact && a > -kExact && a < kExact) {
    int64_t q = static_cast<int64_t>(double(a) / bd);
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

// For 0 < b < 2^28 and |a / b| < 2^25 only (an edge inside a small box):
// the double quotient needs no correction in that range. It is rounded
// once, and a quotient below a whole n lies at least 1/b (over 2^-28)
// below it, further than half of n's last place (at most 2^-29), so it
// never rounds up to n.
inline QuoRem divideNear(int64_t a, int64_t b, double bd) {
  const int64_t q = static_cast<int64_t>(static_cast<double>(a) / bd);
  return {q, a - q * b};
}

}  // namespace exactdivision
