// Point clouds whose sweep grows with the frame value, one point per step:
// x sets how many points a call plots (none for x < 0) and how far the curve
// turns. Some close with one black pixel after the sweep.
#include "effects/common/PassEnds.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

// The sweep with B = 2.5 on the given sizes.
template <class PointFn>
Point drawGrowing(EffectState& w, Graphics& g, double x, const Sizes& z, const SweepTerms& terms, bool guard,
                  Color c, PointFn&& point) {
  return plotCloud(pixelsOf(w, g), LengthGrowsWithX(x, 2.5, z), x, z, terms, guard, c, point);
}

Point domeOf(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 - t.s * Sin(t.h) * Sin(t.k)), at(z.Hc, 1 + t.s * Cos(t.h) * static_cast<double>(Sign(t.k)))};
}

}  // namespace

// Half sizes, no guard: Tan(k) throws points far outside, and they are
// passed on as computed.
void DrawPowerStation(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 100, 75.2, 65.5);
  drawGrowing(w, g, x, halfSizes(g), SweepTerms{.S = 150, .D = 15}, false, c, [](const Step& t, const Sizes& z) {
    return Point{at(z.Wc, 1 - t.s * Sin(t.h * Sin(t.k))),
                 at(z.Hc, 1 + t.s * static_cast<double>(Sign(t.h)) * Tan(t.k))};
  });
}

void DrawDome3(EffectState& w, Graphics& g, double x) {
  const Color c = whiteMinus(jitterLevel(x), 4.5, 1.5, 0.4);
  drawGrowing(w, g, x, wholeSizes(g), SweepTerms{.S = 25, .D = 10}, true, c, domeOf);
  skipBands(w, 3);
  pixelsOf(w, g).set(0, 0, black());
}

// The closing mark blackens the last point computed, which at x = 40 is the
// only one that single precision brings inside the picture.
void DrawDome4(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75);
  const Point last = drawGrowing(w, g, x, wholeSizes(g), SweepTerms{.S = 25, .D = 100}, true, c, domeOf);
  skipBands(w, 3);
  pixelsOf(w, g).set(last.X, last.Y, black());
}

void DrawSuperNova3(EffectState& w, Graphics& g, double x) {
  const Color c = whiteMinus(jitterLevel(x), 2.5, 2, 1.07);
  drawGrowing(w, g, x, wholeSizes(g), SweepTerms{.S = 25, .D = 20}, true, c, [](const Step& t, const Sizes& z) {
    return Point{at(z.Wc, 1 - t.s * Log(t.h) * Sin(t.k)), at(z.Hc, 1 + t.s * Cos(t.h) * Cos(t.k))};
  });
  pixelsOf(w, g).set(0, 0, black());
  skipBands(w, 3);
}

// A fan of rays below the centre: for x > 0 every step after the first has
// Y = Int(Hc * (1 + s)).
void DrawWaterRays(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  const Color c = Color::RGB(0, static_cast<double>(Int(255 - 3 * v)), static_cast<double>(Int(255 - 2 * v)));
  drawGrowing(w, g, x, wholeSizes(g), SweepTerms{.S = 150, .D = 10}, true, c, [](const Step& t, const Sizes& z) {
    const double signH = static_cast<double>(Sign(t.h));
    return Point{at(z.Wc, 1 - t.s * signH * Sin(t.k)), at(z.Hc, 1 + t.s * signH * static_cast<double>(Sign(t.k)))};
  });
}

// Its colour is the frame value itself on all three components, no jitter.
void DrawGeoMagnetism(EffectState& w, Graphics& g, double x) {
  const Color c = HSV(x / 100, x / 100, x / 100, 0);
  drawGrowing(w, g, x, wholeSizes(g), SweepTerms{.S = 25, .D = 50}, true, c, [](const Step& t, const Sizes& z) {
    return Point{at(z.Wc, 1 - t.s * Sin(t.h) * Sin(t.k)), at(z.Hc, 1 + t.s * Cos(t.h) * Cos(t.k))};
  });
  skipBands(w, 3);
}
