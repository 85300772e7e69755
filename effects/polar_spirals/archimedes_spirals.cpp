// Archimedes 1.0009 spirals: a step i from 0 up to the frame value, the
// spiral angle growing by 1.0009 radians per step and the radius by 1.0009
// times that. The pixel spirals plot one point per step around the centre in
// the call's colour; the line bursts draw every fifth step as a spoke to the
// centre; the arctangent and four-fold members place their points at other
// functions of a multiple of the angle; Blender and Hurricane run the shared
// recipe of effects/common.
#include <cstdint>

#include "effects/common/ArchimedesSpiral.h"
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"

using polar::plot;

namespace {

constexpr double kGrowth = archimedes::kGrowth;

// Arm factors: Int(c * Sqrt(0.6) + x / d) with c pi or phi.
int64_t armFactor(double c, double x, double d) { return Int(c * Sqrt(0.6) + x / d); }

// The peak colour rule with a random CMY colour from 0..1; the caller stores
// its own `LastPeek`.
Color peakCMY(EffectState& w, double x) {
  peakColour(w, x);
  return w.LastColor;
}

// ---------------------------------------------------------------- pixel spirals

enum class Scale { None, TimesHalfN, OverN };

struct PixelSpiral {
  double x;        // the frame value (whole-number members convert exactly)
  double n;        // the arm factor as a Double
  double offset;   // t = 1.0009 * i + offset
  double base;     // r = base + 1.0009 * t
  Scale scale;
};

void pixelSpiral(EffectState& w, Graphics& g, const PixelSpiral& s, Color c) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  for (int64_t i = 0; static_cast<double>(i) <= s.x; i = wrapAdd(i, 1)) {
    const double t = kGrowth * static_cast<double>(i) + s.offset;
    const double r = s.base + kGrowth * t;
    double dx = r * Cos(t), dy = r * Sin(t);
    if (s.scale == Scale::TimesHalfN) {
      dx = dx * (s.n / 2);
      dy = dy * (s.n / 2);
    } else if (s.scale == Scale::OverN) {
      dx = dx / s.n;
      dy = dy / s.n;
    }
    const double X = dx + cx, Y = dy + cy;
    if (passesOpenGuard(g, X, Y)) plot(w, X, Y, c);
  }
}

// The peak colour rule of the pixel spirals stores 2x.
Color pixelSpiralColour(EffectState& w, double x) {
  const Color c = peakCMY(w, x);
  w.LastPeek = x + x;
  return c;
}

}  // namespace

void DrawArchimedes(EffectState& w, Graphics& g, int64_t x) {
  const double xd = static_cast<double>(x);
  const Color c = pixelSpiralColour(w, xd);
  pixelSpiral(w, g, {xd, 0, xd, 5, Scale::None}, c);
}

void DrawDazzel(EffectState& w, Graphics& g, int64_t x, int64_t /*bandArg*/) {
  if (x == 0) return;
  const double xd = static_cast<double>(x);
  const Color c = pixelSpiralColour(w, xd);
  const double n = static_cast<double>(armFactor(pi, xd, 1000));
  pixelSpiral(w, g, {xd, n, xd / n, 1, Scale::TimesHalfN}, c);
}

void DrawSprialStar(EffectState& w, Graphics& g, int64_t x, int64_t /*bandArg*/) {
  if (x == 0) return;
  const double xd = static_cast<double>(x);
  const Color c = pixelSpiralColour(w, xd);
  const int64_t n = armFactor(pi, xd, 100);
  pixelSpiral(w, g, {xd, static_cast<double>(n), xd / static_cast<double>(wrapMul(10, n)), 1, Scale::TimesHalfN},
              c);
}

void DrawWarpSpeed(EffectState& w, Graphics& g, double x) {
  if (x == 0) return;
  const Color c = pixelSpiralColour(w, x);
  const int64_t n = armFactor(phi, x, 5);
  pixelSpiral(w, g, {x, static_cast<double>(n), x / static_cast<double>(wrapMul(10, n)), 1, Scale::TimesHalfN}, c);
}

void DrawRingsOfRock(EffectState& w, Graphics& g, double x, int64_t /*bandArg*/) {
  const Color c = pixelSpiralColour(w, x);
  // Below x = 1.48728 the arm factor is 0: every X becomes infinite and the
  // guard skips it.
  const double n = static_cast<double>(Int(x / pi * Sqrt(x * 3)));
  pixelSpiral(w, g, {x, n, x * n + x, 5, Scale::OverN}, c);
}

void DrawPineapple(EffectState& w, Graphics& g, int64_t x, int64_t /*bandArg*/) {
  const double xd = static_cast<double>(x);
  const Color c = pixelSpiralColour(w, xd);
  const int64_t n = archimedes::armFactor(xd);
  // x * n is a whole-number product, formed before it meets the Double x.
  pixelSpiral(w, g, {xd, static_cast<double>(n), static_cast<double>(wrapMul(x, n)) + xd, 5, Scale::OverN}, c);
  endChannel(w);
}

// ---------------------------------------------------------------- line bursts

namespace {

void lineBurst(EffectState& w, Graphics& g, double x, bool rootAngle) {
  const Color c = peakCMY(w, x);
  w.LastPeek = x + 20;
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  for (int64_t k = 0; static_cast<double>(k) <= x; k = wrapAdd(k, 5)) {
    const double t = kGrowth * static_cast<double>(k) + x;
    const double r = 5 + kGrowth * t;
    const double a = rootAngle ? Sqrt(t) : t;
    const double X = r * Cos(a) + cx, Y = r * Sin(a) + cy;
    g.DrawingColor = c;
    g.DrawLine(X, Y, cx, cy);
  }
}

}  // namespace

void DrawArchimedesStar(EffectState& w, Graphics& g, double x) { lineBurst(w, g, x, false); }

void DrawArchimedesSpiral(EffectState& w, Graphics& g, double x, int64_t /*bandArg*/) {
  if (x == 0) return;
  lineBurst(w, g, x, true);
}

void DrawPhoton(EffectState& w, Graphics& g, double x, int64_t /*bandArg*/) {
  const double v = x / 100;
  // From x = 200 on the lower bound passes the upper one.
  peakColour(w, x, Int(v), 1);
  const Color c = w.LastColor;
  w.LastPeek = x + x;
  const double sx = g.Width() / 2 + x / 10, sy = g.Height() / 2 + x / 10;
  const double n = static_cast<double>(armFactor(pi, x, 100));
  const double t = kGrowth * x * n;
  const double r1 = x + kGrowth * t;
  g.DrawingColor = c;
  g.DrawLine((r1 * Cos(t)) * (n / 2) + sx, sy + (r1 * Sin(t)) * (n / 2), sx, sy);
  const double r2 = x - kGrowth * t;
  g.DrawingColor = c;
  g.DrawLine(sx - (r2 * Cos(t)) * (n / 2), sy - (r2 * Sin(t)) * (n / 2), sx, sy);
}

// ---------------------------------------------------------------- arctangent and four-fold spirals

namespace {

enum class PeakStore { Double, Add };

// The shared frame of these members: zero test, colour, arm factor and the
// steps with t = 1.0009 * i + x * n + x; step(t, r) plots the step's points.
template <class Step>
void atanFrame(EffectState& w, double x, PeakStore store, int64_t n, Step&& step) {
  if (x == 0) return;
  const Color c = peakCMY(w, x);
  w.LastPeek = store == PeakStore::Double ? x + x : w.LastPeek + x;
  const double nd = static_cast<double>(n);
  for (int64_t i = 0; static_cast<double>(i) <= x; i = wrapAdd(i, 1)) {
    const double t = kGrowth * static_cast<double>(i) + x * nd + x;
    const double r = 5 + kGrowth * t;
    step(c, nd, t, r);
  }
}

// Arctangent spirals: one point per step, or the point and its reflection
// through the centre. The angle function is evaluated once per coordinate.
void atanSpiral(EffectState& w, Graphics& g, double x, PeakStore store, int64_t n, double (*angle)(double),
                bool mirrored) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  atanFrame(w, x, store, n, [&](Color c, double nd, double t, double r) {
    const double ox = r * ATan(Cos(angle(t)) / nd);
    const double oy = r * ATan(Sin(angle(t)) / nd);
    if (passesOpenGuard(g, cx + ox, cy + oy)) plot(w, cx + ox, cy + oy, c);
    if (mirrored && passesOpenGuard(g, cx - ox, cy - oy)) plot(w, cx - ox, cy - oy, c);
  });
}

double timesPi(double t) { return t * pi; }
double timesPiSquared(double t) { return t * Pow(pi, 2); }
double timesPhiSquared(double t) { return t * Pow(phi, 2); }
double rootTimesPhi(double t) { return Sqrt(t * phi); }

}  // namespace

void DrawTimeMachine(EffectState& w, Graphics& g, double x) {
  atanSpiral(w, g, x, PeakStore::Double, armFactor(pi, x, 1000), timesPi, false);
}
void DrawWhirlWind(EffectState& w, Graphics& g, double x) {
  atanSpiral(w, g, x, PeakStore::Double, armFactor(pi, x, 1000), timesPiSquared, false);
}
void DrawBuzzSaw(EffectState& w, Graphics& g, double x) {
  atanSpiral(w, g, x, PeakStore::Add, armFactor(phi, x, 5), timesPhiSquared, true);
}
void DrawNeonDisk(EffectState& w, Graphics& g, double x) {
  atanSpiral(w, g, x, PeakStore::Add, armFactor(phi, x, 5), rootTimesPhi, true);
}

void DrawXWings(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  atanFrame(w, x, PeakStore::Double, armFactor(pi, x, 1000), [&](Color c, double nd, double t, double r) {
    const double u = t * pi;
    const double A = r * Cos(Sin(u)) / nd, B = r * Sin(Cos(u)) / nd;
    archimedes::fourFold(cx, cy, A, B, [&](double X, double Y) {
      if (passesClosedGuard(g, X, Y)) plot(w, X, Y, c);
    });
  });
}

void DrawSuperNova(EffectState& w, Graphics& g, double x) {
  if (x == 0) return;
  const Color c = peakCMY(w, x);
  w.LastPeek = x + x;
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double n = static_cast<double>(armFactor(pi, x, 100));
  const double s2 = 1 + kGrowth;  // 2.0008999999999997, a Double sum
  for (int64_t i = 0; static_cast<double>(i) <= x; i = wrapAdd(i, 1)) {
    const double id = static_cast<double>(i);
    const double t1 = s2 * id + x * n + id;
    const double r1 = 10 + s2 * t1;
    const double X1 = cx + r1 * Cos(Sin(t1) * pi) / n, Y1 = cy + r1 * Sin(Cos(t1) * pi) / n;
    if (passesClosedGuard(g, X1, Y1)) plot(w, X1, Y1, c);
    const double t2 = (s2 * id - x / n) + id;
    const double r2 = 10 + s2 * t2;
    const double X2 = cx - r2 * Cos(Sin(t2) * pi) / n, Y2 = cy - r2 * Sin(Cos(t2) * pi) / n;
    if (passesClosedGuard(g, X2, Y2)) plot(w, X2, Y2, c);
  }
}

// ---------------------------------------------------------------- the shared 1.0009 recipe

void DrawBlender(EffectState& w, Graphics& g, double x) {
  if (x == 0) return;
  const Color c = peakCMY(w, x);
  w.LastPeek = x + x;
  const double W = g.Width(), H = g.Height();
  const double cx = W / 2, cy = H / 2;
  const int64_t e = archimedes::armFactor(x);
  const double ed = static_cast<double>(e);
  archimedes::spiralLoop(x, x * ed + x, pi, [&](const archimedes::SpiralStep& s) {
    const double A = s.r * Sin(Sin(s.u)) / ed, B = s.r * Sin(Cos(s.u)) / ed;
    archimedes::fourFold(cx, cy, A, B, [&](double X, double Y) {
      // Tested on the Doubles, so column 0 and row 0 can be set.
      if (0 <= X && X < g.Width() && 0 <= Y && Y < g.Height()) plot(w, X, Y, c);
    });
  });
}

void DrawHurricane(EffectState& /*w*/, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  archimedes::spiralLoop(x, x, 1, [&](const archimedes::SpiralStep& s) {
    const double h = s.h;
    g.DrawingColor = counterColour(h, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
    g.FillOval(cx + s.r * Cos(h), cy + s.r * Sin(h), 20, 20);
  });
}
