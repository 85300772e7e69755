// Golden spirals: n + 1 small ovals around the centre, oval i at a distance
// growing as i to the power phi and at an angle proportional to i, all in one
// random CMY colour; n comes from the frame value. Every call ends its channel,
// so the effect runs 32 times a frame.
#include <cstdint>

#include "effects/common/Angles.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"

namespace {

struct Spiral {
  double k;                    // n = Int(k * x)
  bool galaxyDivisor = false;  // D = n / d (exactly 10 for n >= 1) instead of n / 2
  bool fullTurnAngle = false;  // A = 2pi * phi * i instead of pi * d * phi * i
  bool tangentRows = false;    // V = Tan instead of Sin
  bool filled = false;
  double transparency;
};

void goldenSpiral(EffectState& w, Graphics& g, double x, const Spiral& m) {
  const int64_t n = Int(m.k * x);
  g.DrawingColor = randomCMY(w, m.transparency);
  const double d = static_cast<double>(n) / 10;
  const double CX = static_cast<double>(Int(g.Width() / 2)), CY = static_cast<double>(Int(g.Height() / 2));
  const double ratio = (Sqrt(5) + 1) / 2;
  // At n = 0 the single oval's r and size are 0/0: NaN goes to the layer.
  const double D = m.galaxyDivisor ? static_cast<double>(n) / d : static_cast<double>(n) / 2;
  for (int64_t step = 0; step <= n; ++step) {
    const double i = static_cast<double>(step);
    const double r = Pow(i, ratio) / D;
    const double A = m.fullTurnAngle ? twoPi * ratio * i : pi * d * ratio * i;
    const double X = CX + r * Cos(A);
    const double Y = CY + r * (m.tangentRows ? Tan(A) : Sin(A));
    const double s = i / d;
    if (m.filled) g.FillOval(X, Y, s, s);
    else g.DrawOval(X, Y, s, s);  // with whatever pen size the context holds
  }
  endChannel(w);
}

}  // namespace

void DrawBottle(EffectState& w, Graphics& g, double x) {
  goldenSpiral(w, g, x, {.k = 12, .tangentRows = true, .transparency = 0});
}

void DrawBubbleSpiral(EffectState& w, Graphics& g, double x) {
  goldenSpiral(w, g, x, {.k = 12, .fullTurnAngle = true, .transparency = 0});
}

void DrawGalaxy(EffectState& w, Graphics& g, double x) {
  goldenSpiral(w, g, x, {.k = 10, .galaxyDivisor = true, .filled = true, .transparency = 200});
}

void DrawGalaxy2(EffectState& w, Graphics& g, double x) {
  goldenSpiral(w, g, x, {.k = 12, .filled = true, .transparency = 200});
}
