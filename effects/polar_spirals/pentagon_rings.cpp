// Pentagon rings: a step i whose ring index k = i \ 2 + 1 turns the angle by
// 144 degrees per index, so the points form the five corners of a pentagon
// of radius 7 round a base point that the frame value throws across the
// picture (or, with another angle step or a square root, a wave or a band).
// Star Kid takes five ring angles as the corners of a filled star.
#include <cmath>
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "platform/Shapes.h"

using polar::plot;

namespace {

constexpr double kPentagonStep = 2.5132741228718345;  // 0.8 * pi, 144 degrees
constexpr double kRingRadius = 7;

struct BasePoint {
  int64_t x, y;
};

// The ring loop: steps i = 1 .. count(g) (the count read before every test),
// the base point from base(W, H) with W and H read at every step, the point
// (Int(bx + F(t) * 7), Int(by + G(t) * 7)) plotted where 1 <= X < W and
// 1 <= Y < H. extra(W, H, t) draws what a member adds to a step.
template <class Count, class Base, class Extra>
void ringLoop(EffectState& w, Graphics& g, Color c, Count count, Base base, double step, double (*F)(double),
              double (*G)(double), Extra extra) {
  // The base point depends on x, W and H alone: it is worked out again only
  // when the width or height read at a step differs from the last one.
  double lastW = std::nan(""), lastH = std::nan("");
  BasePoint b{};
  for (int64_t i = 1; static_cast<double>(i) <= count(g); i = wrapAdd(i, 1)) {
    const double W = g.Width(), H = g.Height();
    if (!(W == lastW && H == lastH)) {
      b = base(W, H);
      lastW = W;
      lastH = H;
    }
    const double t = static_cast<double>(i / 2 + 1) * step;
    const int64_t X = Int(static_cast<double>(b.x) + F(t) * kRingRadius);
    const int64_t Y = Int(static_cast<double>(b.y) + G(t) * kRingRadius);
    if (insideFromOne(g, X, Y)) plot(w, X, Y, c);
    extra(W, H, t);
  }
}

double hundred(const Graphics&) { return 100; }
double widthOf(const Graphics& g) { return g.Width(); }
void noExtra(double, double, double) {}

double cosine(double v) { return Cos(v); }
double sine(double v) { return Sin(v); }
double squareRoot(double v) { return Sqrt(v); }

}  // namespace

void DrawLightLife(EffectState& w, Graphics& g, double x) {
  if (x == 0) return;
  const Color c = masterColourJitter(w, -230, 255, 0);
  ringLoop(
      w, g, c, hundred,
      [x](double W, double H) { return BasePoint{Int(W / 2 + Cos(x) * x), Int(H / 2 + Sin(x) * x)}; },
      kPentagonStep, cosine, sine,
      [&](double, double, double t) {
        // The swapped twin: sine and cosine trade places in base and ring.
        const double W2 = g.Width(), H2 = g.Height();
        const int64_t bx = Int(W2 / 2 + Sin(x) * x), by = Int(H2 / 2 + Cos(x) * x);
        const int64_t X = Int(static_cast<double>(bx) + kRingRadius * Sin(t));
        const int64_t Y = Int(static_cast<double>(by) + kRingRadius * Cos(t));
        if (insideFromOne(g, X, Y)) plot(w, X, Y, c);
      });
  skipBands(w, 2);
}

void DrawDNA(EffectState& w, Graphics& g, double x) {
  const Color c = masterColourJitter(w, -255, 255, 0);
  ringLoop(
      w, g, c, widthOf,
      [x](double W, double H) { return BasePoint{Int(W / 2 + Tan(x * pi) * x), Int(H / 2 + Sin(x * pi) * x)}; },
      kPentagonStep, cosine, sine, noExtra);
}

void DrawLightRainBG(EffectState& w, Graphics& g, double x) {
  peakColour(w, x);
  const Color c = w.LastColor;
  w.LastPeek = x + x;
  ringLoop(
      w, g, c, hundred,
      [x](double W, double H) { return BasePoint{Int(W / 2 + Tan(x) * x), Int(H / 3 + Sin(x) * x)}; },
      kPentagonStep, cosine, squareRoot, noExtra);
}

namespace {

BasePoint tangentBase(double x, double W, double H) {
  return {Int(W / 2 + Tan(x * pi) * x), Int(H / 2 + Sin(x * pi) * x)};
}

}  // namespace

void DrawPowerBlast(EffectState& w, Graphics& g, double x) {
  const Color c = masterColourJitter(w, -255, 255, 0);
  ringLoop(
      w, g, c, widthOf, [x](double W, double H) { return tangentBase(x, W, H); }, kPentagonStep, squareRoot,
      sine, noExtra);
}

void DrawHelix(EffectState& w, Graphics& g, double x) {
  const Color c = masterColourJitter(w, -255, 255, 0);
  ringLoop(
      w, g, c, widthOf, [x](double W, double H) { return tangentBase(x, W, H); }, pi * x / 90, squareRoot, sine,
      noExtra);
  skipBands(w, 1);
}

void DrawPixelConfetti(EffectState& w, Graphics& g, double x) {
  const Color c = randomCMY(w, 0);
  ringLoop(
      w, g, c, widthOf,
      [x](double W, double H) { return BasePoint{Int(W / 2 + Tan(x * phi) * x), Int(H - Log(x * phi) * x)}; },
      kPentagonStep, cosine, sine, noExtra);
}

void DrawPolyStar(EffectState& w, Graphics& g, double x) {
  const int64_t a = Int(x);
  const double ad = static_cast<double>(a);
  // Odd entries are columns, even entries rows; a corner's column and row
  // come from neighbouring ring angles.
  int64_t P[11] = {};
  for (int64_t i = 1; i <= 10; ++i) {
    const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
    const double t = static_cast<double>(i / 2 + 1) * kPentagonStep;
    P[i] = i % 2 == 1 ? Int(static_cast<double>(cx) + Cos(t) * ad) : Int(static_cast<double>(cy) + Sin(t) * ad);
  }
  GraphicsPath path;
  for (int64_t j = 1; j <= 9; j += 2) {
    const int64_t X = Int(g.PenSize / 2 + static_cast<double>(P[j]));
    const int64_t Y = Int(g.PenSize / 2 + static_cast<double>(P[j + 1]));
    if (j == 1) path.MoveToPoint(static_cast<double>(X), static_cast<double>(Y));
    else path.AddLineToPoint(static_cast<double>(X), static_cast<double>(Y));
  }
  g.DrawingColor = randomCMY(w, 245);
  g.FillPath(path);
}
