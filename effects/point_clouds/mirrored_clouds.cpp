// Mirrored point clouds: two points per sweep step, the second mostly the
// first reflected in the vertical centre line (or through the centre). Each
// point is computed, guarded and set before the next. Spider alone colours
// every step anew from a generator it reseeds at every call.
#include <bit>

#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

// A two-point cloud: the length grows with x by the divisor B; each point is
// a function of the step and the anchors.
struct TwoPoints {
  double B;
  SweepTerms sweep;
  Point (*first)(const Step&, const Sizes&);
  Point (*second)(const Step&, const Sizes&);
  bool guard;
};

template <class Mark>
void sweepTwoPoints(Graphics& g, double x, const TwoPoints& m, Mark&& mark) {
  const Sizes z = wholeSizes(g);
  const int64_t N = LengthGrowsWithX(x, m.B, z);
  sweep(N, x, m.sweep, [&](const Step& t) {
    mark(m.first(t, z));
    mark(m.second(t, z));
  });
}

// One colour, single pixels, then the pass-counter write.
void drawTwoPixels(EffectState& w, Graphics& g, double x, const TwoPoints& m, Color c) {
  const Pixels px = pixelsOf(w, g);
  sweepTwoPoints(g, x, m, [&](Point p) {
    if (m.guard) px.guarded(p.X, p.Y, c);
    else px.set(p.X, p.Y, c);
  });
}

constexpr SweepTerms terms(int64_t S, double D, double A = 1000) { return SweepTerms{.S = S, .A = A, .D = D}; }

// Shared brackets.
double sinHSinK(const Step& t) { return t.s * Sin(t.h) * Sin(t.k); }
double cosHCosK(const Step& t) { return t.s * Cos(t.h) * Cos(t.k); }

// Point 1 mirrored about the vertical centre line by a sign flip of its X term.
template <double (*F)(const Step&), double (*G)(const Step&)>
Point leftOf(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 - F(t)), at(z.Hc, 1 + G(t))};
}
template <double (*F)(const Step&), double (*G)(const Step&)>
Point rightOf(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 + F(t)), at(z.Hc, 1 + G(t))};
}

// Members whose tangent takes Sign(k) inside in point 1 and outside in point 2.
double tanOfHSignK(const Step& t) { return t.s * Tan(t.h * Sign(t.k)); }
double tanHTimesSignK(const Step& t) { return t.s * Tan(t.h) * Sign(t.k); }
double logHSinK(const Step& t) { return t.s * Log(t.h) * Sin(t.k); }
double logHCosK(const Step& t) { return t.s * Log(t.h) * Cos(t.k); }
double signHSinK(const Step& t) { return t.s * Sign(t.h) * Sin(t.k); }
double signHCosK(const Step& t) { return t.s * Sign(t.h) * Cos(t.k); }
double sinOfHSinK(const Step& t) { return t.s * Sin(t.h * Sin(t.k)); }
double cosHSinK(const Step& t) { return t.s * Cos(t.h) * Sin(t.k); }

// Big Bang, Splash and Scrubby: the same pair, differing in S and D.
constexpr auto kTanFirst = &leftOf<tanOfHSignK, cosHCosK>;
constexpr auto kTanSecond = &rightOf<tanHTimesSignK, cosHCosK>;

}  // namespace

void DrawVision(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 10), leftOf<sinHSinK, cosHSinK>, rightOf<sinHSinK, cosHSinK>, true};
  drawTwoPixels(w, g, x, m, randomCMY(w));
  skipBands(w, 3);
}

// Point 2 takes the product of the sines where point 1 takes the sine of the
// product: no mirror image.
void DrawDigitalFlower(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 2), leftOf<sinOfHSinK, cosHCosK>, rightOf<sinHSinK, cosHCosK>, true};
  drawTwoPixels(w, g, x, m, hsvRamp(jitterLevel(x), 125.5, 80.5, 68.5));
  skipBands(w, 3);
}

void DrawBigBang(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 25), kTanFirst, kTanSecond, true};
  drawTwoPixels(w, g, x, m, randomCMY(w));
  endChannel(w);
}

void DrawSplash(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 2), kTanFirst, kTanSecond, true};
  drawTwoPixels(w, g, x, m, whiteMinus(jitterLevel(x), 2.5, 2.5, 1.2));
  skipBands(w, 3);
}

void DrawScrubby(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(155, 2), kTanFirst, kTanSecond, true};
  drawTwoPixels(w, g, x, m, whiteMinus(jitterLevel(x), 2.5, 2.5, 1.2));
  skipBands(w, 3);
}

void DrawDigitalFlower2(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 10), leftOf<logHSinK, cosHCosK>, rightOf<logHSinK, cosHCosK>, true};
  drawTwoPixels(w, g, x, m, masterColourJitter(w));
  skipBands(w, 2);
}

void DrawDigitalFlower3(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 10), leftOf<logHSinK, logHCosK>, rightOf<logHSinK, logHCosK>, true};
  drawTwoPixels(w, g, x, m, masterColourJitter(w));
  skipBands(w, 2);
}

void DrawDigitalFlower4(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 10), leftOf<signHSinK, signHCosK>, rightOf<signHSinK, signHCosK>, true};
  drawTwoPixels(w, g, x, m, hsvRamp(jitterLevel(x), 100, 75.2, 65.5));
  skipBands(w, 2);
}

// Spider: the peak colour rule, then a reseed of `Randy` at a fixed seed, so
// every call draws the same step colours and leaves the generator in the same
// state: the later frame values of the frame all repeat one value.
void DrawSpider(EffectState& w, Graphics& g, double x) {
  peakColour(w, x);
  w.LastPeek = x;
  const Sizes z = wholeSizes(g);
  const int64_t N = LengthFixedBySize(40, z);
  // The seed is the Double 0.17327; its bits make it a whole-number seed.
  w.Randy.Seed(std::bit_cast<uint64_t>(0.17327));
  const Pixels px = pixelsOf(w, g);
  sweep(N, x, SweepTerms{.S = 250, .D = 20}, [&](const Step& t) {
    const double hue = w.Randy.Gaussian();
    const double saturation = w.Randy.Gaussian();
    const double value = w.Randy.Gaussian();
    const Color c = HSV(hue, saturation, value, 0);
    const int64_t X = at(z.Wc, 1 + t.s * Sin(t.h));
    px.guarded(X, at(z.Hc, 1 - t.s * static_cast<double>(Sign(t.h))), c);
    px.guarded(X, at(z.Hc, 1 + t.s * static_cast<double>(Sign(t.h))), c);
  });
}

namespace {

// Splash Down and Icy Nova: the second point is the first reflected through
// the centre.
template <double (*F)(const Step&), double (*G)(const Step&)>
Point throughCentreFirst(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 - F(t)), at(z.Hc, 1 + G(t))};
}
template <double (*F)(const Step&), double (*G)(const Step&)>
Point throughCentreSecond(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 + F(t)), at(z.Hc, 1 - G(t))};
}
double sinHTanK(const Step& t) { return t.s * Sin(t.h) * Tan(t.k); }
double logHTanK(const Step& t) { return t.s * Log(t.h) * Tan(t.k); }

// The pair, then the band write, then a black closing mark at (0, 0).
void drawThroughCentre(EffectState& w, Graphics& g, double x, const TwoPoints& m, Color c, int64_t bandAdd) {
  drawTwoPixels(w, g, x, m, c);
  skipBands(w, bandAdd);
  pixelsOf(w, g).set(0, 0, black());
}

}  // namespace

void DrawCross(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 10), throughCentreFirst<sinHSinK, logHTanK>,
                           throughCentreSecond<sinHSinK, logHTanK>, true};
  drawThroughCentre(w, g, x, m, whiteMinus(jitterLevel(x), 2.5, 2.5, 0.01), 2);
}

void DrawCross2(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{2.5, terms(150, 10), throughCentreFirst<sinHTanK, logHCosK>,
                           throughCentreSecond<sinHTanK, logHCosK>, true};
  drawThroughCentre(w, g, x, m, whiteMinus(jitterLevel(x), 1.9, 0.6, 0.07), 4);
}

void DrawButterFly(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{15, terms(25, 100), leftOf<sinHSinK, cosHSinK>, rightOf<sinHSinK, cosHSinK>, true};
  drawTwoPixels(w, g, x, m, randomCMY(w));
  skipBands(w, 3);
}

// Both points share their row; X follows two different laws.
void DrawTheEye(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{20, terms(10, 10, 1200), leftOf<sinOfHSinK, cosHCosK>, rightOf<sinHSinK, cosHCosK>, true};
  drawTwoPixels(w, g, x, m, hsvRamp(jitterLevel(x), 125.5, 80.5, 68.5));
  skipBands(w, 4);
}

void DrawButterFly2(EffectState& w, Graphics& g, double x) {
  static const TwoPoints m{15, terms(25, 30), leftOf<sinHSinK, cosHSinK>, rightOf<sinHSinK, cosHSinK>, true};
  drawTwoPixels(w, g, x, m, hsvRamp(jitterLevel(x), 100, 75.2, 65.5));
  skipBands(w, 3);
}

namespace {

// Celestial Explosion and Cosmic Pulse: X from a logarithm, unguarded, so
// both points leave the picture on opposite sides where |s * Log(h)| > 1.
template <double (*Lift)(double)>
const TwoPoints kLogPair{
    2.5, terms(150, 25),
    [](const Step& t, const Sizes& z) -> Point {
      return {at(z.Wc, 1 - t.s * Log(t.h * Sign(t.k))), at(z.Hc, 1 + t.s * Lift(t.h) * Sin(t.k))};
    },
    [](const Step& t, const Sizes& z) -> Point {
      return {at(z.Wc, 1 + t.s * Log(t.h) * Sign(t.k)), at(z.Hc, 1 + t.s * Lift(t.h) * Sin(t.k))};
    },
    false};

double sinOf(double v) { return Sin(v); }
double asinOf(double v) { return ASin(v); }

}  // namespace

void DrawCelestialExplosion(EffectState& w, Graphics& g, double x) {
  const double a = advanceCounter(w);
  g.DrawingColor = counterColour(a, sine(255, 245), cosine(255, 255), cosine(255, 255), 230);
  sweepTwoPoints(g, x, kLogPair<sinOf>, [&](Point p) {
    g.FillRectangle(static_cast<double>(p.X), static_cast<double>(p.Y), 4, 4);
  });
  endChannel(w);
}

void DrawCosmicPulse(EffectState& w, Graphics& g, double x) {
  drawTwoPixels(w, g, x, kLogPair<asinOf>, randomCMY(w));
  endChannel(w);
}
