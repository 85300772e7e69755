// Circle rows: outlined circles in random CMY colours along the centre row,
// their diameter halving from level to level; each node draws its two halves
// before its own four circles. No effect number reaches these routines, nor
// the empty figure routine beside them.
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "platform/Numeric.h"

namespace {

// A diameter taken from a huge frame value would halve some sixty times and
// double the calls each time; 13 levels keep every row up to a diameter of
// 24575 as it is.
constexpr int kMaxLevel = 12;

void circleNode(EffectState& w, Graphics& g, int64_t cx, int64_t cy, int64_t r, int level) {
  const double h = double(r) / 2;
  const int64_t left = wrapSub(cx, r), right = wrapAdd(cx, r);
  const int64_t l1 = Int(double(left) - h);
  const int64_t l2 = Int(double(right) - h);
  const int64_t l3 = Int(double(right) + h);
  const int64_t l4 = Int(double(left) + h);
  const int64_t top = Int(double(cy) - h);
  if (r > 5 && level < kMaxLevel) {
    circleNode(w, g, left, cy, r / 2, level + 1);
    circleNode(w, g, right, cy, r / 2, level + 1);
  }
  g.DrawingColor = randomCMY(w, 200);
  const double d = 2 * h;
  g.DrawOval(double(l1), double(top), d, d);
  g.DrawOval(double(l2), double(top), d, d);
  g.DrawOval(double(l3), double(top), d, d);
  g.DrawOval(double(l4), double(top), d, d);
}

}  // namespace

void circleRec(EffectState& w, Graphics& g, int64_t cx, int64_t cy, int64_t r) {
  circleNode(w, g, cx, cy, r, 0);
}

void circleFractal(EffectState& w, Graphics& g, double x) {
  circleRec(w, g, Int(g.Width() / 2), Int(g.Height() / 2), Int(x));
  endFrame(w);
}

void Z_Trifroce(EffectState&, Graphics&, double) {}
