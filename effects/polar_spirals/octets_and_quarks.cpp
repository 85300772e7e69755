// Snowflake octets and quark particles. An octet is eight points placed
// symmetrically round the centre from one function of x*c, (W/2)*c and
// (H/2)*c; the quarks are the window's 101 star positions, plotted and then
// walked one random step per axis on every call, kept on the picture by edge
// rules. Both take their colour draws before they plot.
#include <algorithm>
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"

using polar::plot;

namespace {

// The eight points of counter c, in drawing order, each plotted where
// 0 < X < W and 0 < Y < H on the Doubles.
void octet(EffectState& w, Graphics& g, double x, int64_t c, double (*f)(double), Color colour) {
  const double cd = static_cast<double>(c);
  const double W2 = g.Width() / 2, H2 = g.Height() / 2;
  const double u = f(x * cd), v = f(W2 * cd), s = f(H2 * cd);
  const double pts[8][2] = {
      {W2 + u + v, H2 + s - u}, {W2 + u - v, H2 + s + u}, {W2 + v + u, H2 + u - s}, {W2 + v - u, H2 + u + s},
      {W2 - u + v, H2 - s - u}, {W2 - u - v, H2 - s + u}, {W2 - v + u, H2 - u - s}, {W2 - v - u, H2 - u + s},
  };
  for (const auto& p : pts)
    if (0 < p[0] && p[0] < g.Width() && 0 < p[1] && p[1] < g.Height()) plot(w, p[0], p[1], colour);
}

double squareRoot(double v) { return Sqrt(v); }
double tangent(double v) { return Tan(v); }

}  // namespace

void DrawSnowFlake(EffectState& w, Graphics& g, double x) {
  if (x <= 0) return;
  // From x = 200 on the colour floor passes the upper bound 1.
  peakColour(w, x, Int(x / 100), 1);
  const Color c = w.LastColor;
  w.LastPeek = x + x;
  for (int64_t k = 0; static_cast<double>(k) <= x; k = wrapAdd(k, 1)) octet(w, g, x, k, squareRoot, c);
  skipBands(w, 1);
}

void DrawStarLight(EffectState& w, Graphics& g, double x) {
  peakColour(w, x, Int(x / 100), 1);
  const Color c = w.LastColor;
  w.LastPeek = w.LastPeek + x;
  for (int64_t k = 0; static_cast<double>(k) <= x - x / 2; k = wrapAdd(k, 1)) octet(w, g, x, k, tangent, c);
  w.band = Int(static_cast<double>(w.band) + 1.5);
}

// ---------------------------------------------------------------- quarks

namespace {

constexpr size_t kQuarks = 101;

enum class QuarkRules { Clamp, Wrap };

void quarkPass(EffectState& w, Graphics& g, double x, double forward, QuarkRules rules) {
  const Color c = masterColourJitter(w, -255, 255, 0);
  // Greater-first ranges (x <= -50, or about -31.83 in Quarks 2) are drawn
  // as the generator defines them.
  const int64_t lo = Int(-(x / 100) * 2);
  const int64_t hi = Int((x / 100) * forward);
  const size_t n = std::min({kQuarks, w.StarPositionX.size(), w.StarPositionY.size()});
  for (size_t i = 0; i < n; ++i) {
    int64_t& X = w.StarPositionX[i];
    int64_t& Y = w.StarPositionY[i];
    const double W = g.Width(), H = g.Height();
    if (rules == QuarkRules::Clamp) {
      if (static_cast<double>(Y) >= H || static_cast<double>(X) >= W) {
        X = w.Randy.InRange(0, Int(W));
        Y = w.Randy.InRange(0, Int(H));
      } else {
        plot(w, X, Y, c);
      }
    } else if (static_cast<double>(Y) < H && static_cast<double>(X) < W && Y >= 0 && X >= 0) {
      plot(w, X, Y, c);
    }
    X = wrapAdd(X, w.Randy.InRange(lo, hi));
    Y = wrapAdd(Y, w.Randy.InRange(lo, hi));
    const bool clamp = rules == QuarkRules::Clamp;
    if (X < 0) X = 1;
    if (static_cast<double>(X) > g.Width()) X = clamp ? Int(g.Width() - 1) : 0;
    if (Y < 0) Y = 1;
    if (static_cast<double>(Y) > g.Height()) Y = clamp ? Int(g.Height() - 1) : 0;
  }
}

}  // namespace

void DrawQuarks(EffectState& w, Graphics& g, double x) { quarkPass(w, g, x, 2, QuarkRules::Clamp); }

void DrawQuarks2(EffectState& w, Graphics& g, double x) {
  quarkPass(w, g, x, pi, QuarkRules::Wrap);
  endChannel(w);
}
