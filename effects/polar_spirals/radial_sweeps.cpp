// Radial sweeps round the centre: the Whirl Pool lays a 20-turn spiral from
// the rim of the inscribed ellipse to the centre, twice, turned by +x and -x;
// the ninja stars walk a radius c across the picture's width and light one
// pixel per radius on a ray at a whole number of radians.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"

using polar::plot;

void DrawWhirlPool(EffectState& w, Graphics& g, double x) {
  const int64_t W = Int(g.Width()), H = Int(g.Height());
  const int64_t N = wrapMul(40, wrapAdd(W, H));
  peakColour(w, x);
  const Color c = w.LastColor;
  w.LastPeek = x;
  const double Nd = static_cast<double>(N);
  const double halfW = static_cast<double>(W) / 2, halfH = static_cast<double>(H) / 2;
  for (int64_t k = 0; k <= N; k = wrapAdd(k, 325)) {
    const double f = (static_cast<double>(wrapMul(2, k)) * pi) / (Nd / 20);
    const double r = Single(1 - static_cast<double>(k) / Nd);
    for (const double a : {static_cast<double>(Single(f + x)), static_cast<double>(Single(f - x))}) {
      const int64_t X = Int(halfW * (1 + r * Cos(a))), Y = Int(halfH * (1 + r * Sin(a)));
      // Only the far edges are tested: row 0 and column 0 are drawn.
      if (static_cast<double>(X) >= g.Width() || static_cast<double>(Y) >= g.Height()) continue;
      plot(w, X, Y, c);
    }
    if (k > kMaxWhole - 325) break;
  }
  skipBands(w, 2);
}

namespace {

// One ninja star: the direction of radius c from the two truncated terms of
// direction(x, c), added as whole numbers (at c = 0 they may both be the most
// negative whole number, whose sum wraps to 0).
template <class Direction>
void ninjaStar(EffectState& w, Graphics& g, double x, bool reflected, Direction direction) {
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  const double cxd = static_cast<double>(cx), cyd = static_cast<double>(cy);
  peakColour(w, x);
  const Color colour = w.LastColor;
  w.LastPeek = x;
  for (int64_t c = 0; static_cast<double>(c) <= g.Width(); c = wrapAdd(c, 1)) {
    const double cd = static_cast<double>(c);
    const double a = static_cast<double>(direction(x, cd));
    const int64_t X = Int(cxd + Cos(a) * cd), Y = Int(cyd + Sin(a) * cd);
    if (!insideFromOne(g, X, Y)) continue;
    plot(w, X, Y, colour);
    if (reflected) plot(w, Int(cxd - Cos(a) * cd), Int(cyd - Sin(a) * cd), colour);
  }
}

}  // namespace

void DrawNinjaStar(EffectState& w, Graphics& g, double x) {
  ninjaStar(w, g, x, true, [](double x, double c) { return wrapAdd(Int((x / c) * pi * 5), Int(x / c)); });
  skipBands(w, 8);
}

void DrawNinjaStar2(EffectState& w, Graphics& g, double x) {
  ninjaStar(w, g, x, false,
            [](double x, double c) { return wrapAdd(Int((x / c) * pi * (x / 15)), Int(x / c)); });
}
