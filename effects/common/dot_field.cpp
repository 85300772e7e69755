/*
 * Supplies dot field drawing with a whole-number picture centre, a radius growth per step,
 * tabulated on first use, and the advance of a spoke counter.
 */
#include "effects/common/DotField.h"

#include <array>

namespace dotfield {

Centre pictureCentre(const Graphics& g) {
  const double W = g.Width();
  const double H = g.Height();
  return {Int(W / 2), Int(H / 2)};
}

namespace {
double growthOf(int64_t j) {
  // The product peaks at j = 16 with 512, giving about 4.6; at 0 and 32 it is 0, so the floor of 1
  // holds.
  const int64_t product = wrapMul(wrapMul(2, j), wrapSub(32, j));
  return Max(1, Pow(static_cast<double>(product), 0.43) - 10);
}
}  // namespace

double radiusGrowth(int64_t j) {
  // A table of the stepwise values, not an approximation: the same
  // expression, evaluated once per j.
  static const std::array<double, kLastStep + 1> table = [] {
    std::array<double, kLastStep + 1> t{};
    for (int64_t k = 0; k <= kLastStep; ++k) t[static_cast<size_t>(k)] = growthOf(k);
    return t;
  }();
  if (j >= 0 && j <= kLastStep) return table[static_cast<size_t>(j)];
  return growthOf(j);
}

int64_t nextSpokePhase(SpokePhase rule, int64_t c) {
  switch (rule) {
    case SpokePhase::Sixtieth:
      // Truncation toward zero drops the sixtieth from c >= 0, so 5 stays 5, but -3 becomes -2.
      return Int(static_cast<double>(c) + 1.0 / 60);
    case SpokePhase::PlusOne:
      return Int(static_cast<double>(c) + 1.0);
    case SpokePhase::Unchanged:
      break;
  }
  return c;
}

}  // namespace dotfield
