// Log spirals and the stage show: points whose distance from a base point is
// x to the power i / x and whose angle advances by a whole number of radians
// K per point. Blackhole winds them round the centre; the stage show hangs
// them from the top edge as a beam and ends each call with a dotted bolt.
#include <cstdint>
#include <string>

#include "effects/common/ColourRules.h"
#include "effects/common/SignOf.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"

using polar::plot;

namespace {

constexpr int64_t kLeafDisplacement = 18;

// K = Int(2 * Int(100 / x) * pi), Int(100 / x) doubled as a whole number.
// Only asked for when x >= 1, so 100 / x is always finite.
int64_t angleStep(double x) { return Int(static_cast<double>(wrapMul(2, Int(100 / x))) * pi); }

Color peakTwice(EffectState& w, double x) {
  peakColour(w, x);
  w.LastPeek = x + x;
  return w.LastColor;
}

struct LogPoint {
  int64_t X = 0, Y = 0;
};

// The points i = 1 .. x, with Y = B + T(a) * r; each one goes to visit().
template <class Visit>
void logPoints(double x, double cx, double base, double (*T)(double), Visit visit) {
  if (!(x >= 1)) return;
  const int64_t K = angleStep(x);
  for (int64_t i = 1; static_cast<double>(i) <= x; i = wrapAdd(i, 1)) {
    const double r = Pow(x, static_cast<double>(i) / x);
    const double a = static_cast<double>(wrapMul(i, K)) + x;
    visit(LogPoint{Int(cx + Cos(a) * r), Int(base + T(a) * r)});
  }
}

double sine(double a) { return Sin(a); }

}  // namespace

void DrawLogSpiral(EffectState& w, Graphics& g, double x) {
  const Color c = peakTwice(w, x);
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  const double cxd = static_cast<double>(cx), cyd = static_cast<double>(cy);
  g.DrawingColor = Color::RGB(0, 0, 0, 0);
  g.FillOval(cxd - 5, cyd - 5, 10, 10);
  g.DrawingColor = Color::RGB(255, 255, 255, 0);
  g.DrawOval(cxd - 5, cyd - 5, 11, 11);
  logPoints(x, cxd, cyd, sine, [&](LogPoint p) {
    if (insideFromOne(g, p.X, p.Y)) plot(w, p.X, p.Y, c);
  });
}

void DrawShow(EffectState& w, Graphics& g, double x) {
  const int64_t cx = Int(g.Width() / 2);
  const Color c = peakTwice(w, x);
  logPoints(x, static_cast<double>(cx), 0, signOf, [&](LogPoint p) {
    if (insideFromOne(g, p.X, p.Y)) plot(w, p.X, p.Y, c);
  });
  const double W = g.Width(), H = g.Height();
  DrawShow2(w, g, Int(x), Int(H - x), Int(W - x), Int(H - x), Int(x), c, x);
}

// The stage bolt: midpoint displacement down to displacements below 18; only
// the leaves plot, both ends or neither.
void DrawShow2(EffectState& w, Graphics& g, int64_t X1, int64_t Y1, int64_t X2, int64_t Y2, int64_t D, Color c,
               double v) {
  g.PenSize = 1;
  if (D < kLeafDisplacement) {
    if (insideFromOne(g, X1, Y1) && insideFromOne(g, X2, Y2)) {
      plot(w, X1, Y1, c);
      plot(w, X2, Y2, c);
    }
    return;
  }
  const double d = static_cast<double>(D);
  const int64_t MX = Int(static_cast<double>(Int(static_cast<double>(wrapAdd(X1, X2)) / 2)) + (Rnd() - 0.5) * d);
  const int64_t MY = Int(static_cast<double>(Int(static_cast<double>(wrapAdd(Y1, Y2)) / 2)) + (Rnd() - 0.5) * d);
  DrawShow2(w, g, X1, Y1, MX, MY, Int(d / 2), c, v);
  DrawShow2(w, g, X2, Y2, MX, MY, Int(d / 2), c, v);
}

void Drawlazerfest(EffectState& w, Graphics& g, double x, const std::string& s) {
  const Color c = peakTwice(w, x);
  const double W = g.Width(), H = g.Height();
  const int64_t cx = Int(W / 2);
  // The beam is computed but not plotted: only its last point is used.
  LogPoint last;
  logPoints(x, static_cast<double>(cx), 0, signOf, [&](LogPoint p) { last = p; });
  g.PenSize = 1;
  g.DrawingColor = Color::CMY(0.47, 0, 0.82, 0);
  g.DrawLine(W / 2, H / 2, x, 0);
  g.DrawingColor = Color::CMY(0.51, 0.02, 0, 0);
  g.DrawLine(W / 2, H / 2, W - x, 0);
  g.DrawingColor = c;
  if (last.X > 0) {
    std::string lower = s;
    for (char& ch : lower) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    const double fromX = lower == "left" ? 25 : W - 25;
    g.DrawLine(fromX, H - 20, static_cast<double>(last.X), static_cast<double>(last.Y));
  }
  g.DrawingColor = c;
  g.DrawLine(25, H / 2, x, static_cast<double>(w.Randy.InRange(0, Int(H))));
  g.DrawingColor = c;
  g.DrawLine(W - 25, H / 2, W - x, static_cast<double>(w.Randy.InRange(0, Int(H))));
}
