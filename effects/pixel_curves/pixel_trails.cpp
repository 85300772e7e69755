// Pixel trails: figures of single pixels set straight into the picture.
// Running-sum trails push each step's pixel out from an origin by a sum that
// grows by (counter * x) * 0.01 per step; log trails plot x * (-Log s, Sin s)
// of such a sum after dropping a random star; spiral pairs plot 100 pairs
// mirrored through the centre at a random distance between |x| and 2|x|.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/PixelGuards.h"
#include "effects/common/RandomCMY.h"
#include "effects/common/SignOf.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

// The bounds tests of the running-sum trails, on truncated coordinates
// against the width and height read at the test: insideFromOne,
// insideFromZero, or for the tree no lower test, as a point left of the
// picture always lies below it.
using BoundsTest = bool (*)(const Graphics& g, int64_t X, int64_t Y);
bool belowRightEdges(const Graphics& g, int64_t X, int64_t Y) {
  return double(X) < g.Width() && double(Y) < g.Height();
}
bool anywhere(const Graphics&, int64_t, int64_t) { return true; }

// One running-sum step: the sum grows (also for a point that is then
// rejected), and the point lies F(c * x) * sum and G(c * x) * sum from the
// origin. colour() is asked only for a point that passes.
template <class F, class G, class Colour>
void sumStep(EffectState& w, Graphics& g, double c, double x, double X0, double Y0, double& sum, F&& f, G&& gf,
             BoundsTest test, Colour&& colour) {
  sum = (c * x) * 0.01 + sum;
  const int64_t X = Int(X0 + f(c * x) * sum);
  const int64_t Y = Int(Y0 + gf(c * x) * sum);
  if (!test(g, X, Y)) return;
  w.surf->Pixel(X, Y, colour());
}

double negSin(double v) { return -Sin(v); }
double negSqrt(double v) { return -Sqrt(v); }
double cosOf(double v) { return Cos(v); }

// The log trails' star: a 4 by 4 disc at a random place that may lie just
// past the right or bottom edge, in a random colour whose channels reach 256.
void randomStar(EffectState& w, Graphics& g) {
  const int64_t sx = w.Randy.InRange(0, Int(g.Width()));
  const int64_t sy = w.Randy.InRange(0, Int(g.Height()));
  const int64_t red = w.Randy.InRange(0, 256);
  const int64_t green = w.Randy.InRange(0, 256);
  const int64_t blue = w.Randy.InRange(0, 256);
  g.DrawingColor = Color::RGB(red, green, blue, 220);
  g.FillOval(sx, sy, 4, 4);
}

// The spiral pairs test the Double coordinates before truncating, so a point
// with 0 < X < 1 lands in column 0.
void plotPairPoint(EffectState& w, Graphics& g, double X, double Y, Color c) {
  if (passesOpenGuard(g, X, Y)) w.surf->Pixel(Int(X), Int(Y), c);
}

template <class FOf, class GOf>
void spiralPair(EffectState& w, Graphics& g, double x, FOf&& fOf, GOf&& gOf) {
  const Color c = masterColourJitter(w, -255, 255);
  const double a = x * 0.06283185307179587;
  const double F = fOf(a), G = gOf(a);
  const double W = g.Width(), H = g.Height();
  for (int64_t step = 100; step >= 1; --step) {
    const double r = x + Rnd() * x;
    plotPairPoint(w, g, W / 2 - F * r, H / 2 - G * r, c);
    plotPairPoint(w, g, W / 2 + F * r, H / 2 + G * r, c);
  }
}

}  // namespace

void DrawPixelStarBurst(EffectState& w, Graphics& g, double x) {
  const double X0 = g.Width() / 2, Y0 = g.Height() / 2;
  double sum = 0;
  // 43 rays of 24 steps; the inner counter only repeats the ray's step.
  for (double c = 1; c <= g.Width(); c = c + 30)
    for (double k = 1; k <= g.Height(); k = k + 30)
      sumStep(w, g, c, x, X0, Y0, sum, negSin, cosOf, insideFromOne,
              [&] { return masterColourJitter(w, -200, 200); });
}

void DrawPixelChristmasTree(EffectState& w, Graphics& g, double x) {
  const double X0 = g.Width() / 2, Y0 = g.Height() / 2 - 75;
  double sum = 0;
  for (double c = 1; c <= g.Width(); c = c + 1)
    sumStep(w, g, c, x, X0, Y0, sum, negSin, signOf, belowRightEdges,
            [&] { return masterColourJitter(w, -255, 255); });
  DrawPixelStar(w, g, x);
}

void DrawPixelStar(EffectState& w, Graphics& g, double x) {
  const double X0 = g.Width() / 2, Y0 = g.Height() / 2 - 85;
  const Color star = Color::RGB(255, 255, 225, 0);
  double sum = 0;
  for (double c = 1; c <= 6; c = c + 1)
    for (double k = 1; k <= 6; k = k + 1)
      sumStep(w, g, c, x, X0, Y0, sum, negSin, cosOf, insideFromZero, [&] { return star; });
}

void DrawPixelCommet(EffectState& w, Graphics& g, double x) {
  const double X0 = g.Width() / 2, Y0 = g.Height() / 2;
  double sum = 0;
  for (double c = 1; c <= g.Width(); c = c + 1)
    sumStep(w, g, c, x, X0, Y0, sum, negSqrt, cosOf, anywhere,
            [&] { return masterColourJitter(w, -255, 255); });
}

void DrawCometSpider(EffectState& w, Graphics& g, double x) {
  const double W = g.Width(), H = g.Height();
  const int64_t side = w.Randy.InRange(0, 1);
  const double X0 = W / 2 + x, Y0 = side == 0 ? H / 2 + x : H / 2 - x;
  const Color c = randomCMY(w);
  double sum = 0;
  // A negative x makes every Sqrt NaN: nothing passes the test.
  for (double t = 1; t <= g.Width(); t = t + 1)
    sumStep(w, g, t, x, X0, Y0, sum, negSqrt, cosOf, insideFromOne, [&] { return c; });
}

void DrawPixelSpace(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  const Color c = Color::RGB(Int(255 - 2.5 * v), Int(255 - 2 * v), Int(255 - 1.07 * v), 0);
  // Fixed for the call, so every ray is straight.
  const double S = Sin(Sqrt(x)), C = Cos(double(Sign(x)));
  const double W = g.Width(), H = g.Height();
  auto plot = [&](double X, double Y) {
    const int64_t px = Int(X), py = Int(Y);
    if (insideFromOne(g, px, py)) w.surf->Pixel(px, py, c);
  };
  double sum = 0;
  for (double d = 1; d <= g.Width(); d = d + 1) {
    sum = (d * (x + 8)) * 0.01 + sum;
    plot(W / 2 + S * sum, H / 2 + C * sum);
    plot(W / 2 - S * sum, H / 2 - C * sum);
    plot(W / 2 - C * sum, H / 2 - S * sum);
    plot(W / 2 + C * sum, H / 2 + S * sum);
  }
}

void DrawRocketing(EffectState& w, Graphics& g, double x) {
  randomStar(w, g);
  const double W = g.Width(), H = g.Height();
  double s = 0;
  // x <= 0 leaves Log of the sum non-finite: every trail pixel falls outside.
  for (double t = 1; t <= g.Width(); t = t + 1) {
    s = (t * x) * 0.01 + s;
    const double L = Log(s) * x, S = Sin(s) * x;
    w.surf->Pixel(Int(W / 2 - L), Int(H / 2 + S), masterColourJitter(w, -255, 255));
  }
}

void DrawGrace(EffectState& w, Graphics& g, double x) {
  randomStar(w, g);
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  // Red runs down to -255 and blue up to 510; the colour clamps them.
  const Color c = counterColour(a, cosine(255), cosine(50, 100), cosine(255, 255), 230);
  const double W = g.Width(), H = g.Height();
  double s = 0;
  for (double t = 1; t <= g.Width(); t = t + 2) {
    s = (t * x) * 0.01 + s;
    const double L = Log(s) * x, S = Sin(s) * x, C = Cos(s) * x;
    w.surf->Pixel(Int(W / 2 - L), Int(H / 2 + S), c);
    w.surf->Pixel(Int(W / 2 + L), Int(H / 2 + S), c);
    w.surf->Pixel(Int(W / 2 + C), Int(H / 2 + L), c);
    w.surf->Pixel(Int(W / 2 - C), Int(H / 2 - L), c);
  }
}

void DrawSpiralShell(EffectState& w, Graphics& g, double x) {
  spiralPair(w, g, x, [](double a) { return Cos(a); }, [](double a) { return Sin(a); });
}

void DrawRainbowWave(EffectState& w, Graphics& g, double x) {
  spiralPair(w, g, x, signOf, cosOf);
}
