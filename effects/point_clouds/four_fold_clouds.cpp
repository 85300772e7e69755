// Four-fold point clouds: four points per step, one offset from the centre
// and three mirror images of it (signs flipped, offsets exchanged between the
// axes). Electrifying keeps everything in Double on purpose: its points differ
// from a single-precision sweep's.
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

// The four points of a step, in the order they are computed and marked.
struct Four {
  Point p[4];
};

template <class PointsFn, class Mark>
void sweepFour(Graphics& g, double x, double D, PointsFn&& points, Mark&& mark) {
  const Sizes z = wholeSizes(g);
  sweep(LengthGrowsWithX(x, 2.5, z), x, SweepTerms{.S = 150, .D = D}, [&](const Step& t) {
    const Four f = points(t, z);
    for (const Point& p : f.p) mark(p);
  });
}

// Butterfly 4 and 5: Sign(h) * Sign(k) on one axis, Sin(h) * Sin(k) on the other.
Four signButterfly(const Step& t, const Sizes& z) {
  const double sign = t.s * static_cast<double>(Sign(t.h)) * static_cast<double>(Sign(t.k));
  const double wave = t.s * Sin(t.h) * Sin(t.k);
  return {{{at(z.Wc, 1 - sign), at(z.Hc, 1 + wave)},
           {at(z.Wc, 1 + wave), at(z.Hc, 1 - sign)},
           {at(z.Wc, 1 - wave), at(z.Hc, 1 + sign)},
           {at(z.Wc, 1 + sign), at(z.Hc, 1 - wave)}}};
}

}  // namespace

// Half sizes as untruncated Doubles, s and h in Double, no guard: the tangent
// throws points far outside and they are passed on.
void DrawElectrifying(EffectState& w, Graphics& g, double x) {
  const double Wc = g.Width() / 2;
  const double Hc = g.Height() / 2;
  const int64_t N = Int(x / 2.5 * 2 * (Hc + Wc));
  const Color c = whiteMinus(jitterLevel(x), 1.9, 2.9, 1.2);
  const Pixels px = pixelsOf(w, g);
  const double n = static_cast<double>(N);
  for (int64_t k = 0; k <= N; k += 150) {
    const double kd = static_cast<double>(k);
    const double h = x / 1000 * kd * pi / (n / 1);
    const double s = kd / n;
    const double tanOfProduct = Tan(h * static_cast<double>(Sign(kd)));
    const int64_t Y12 = Int(Hc * (1 + s * Sin(h) * Cos(kd)));
    px.set(Int(Wc * (1 - s * tanOfProduct)), Y12, c);
    px.set(Int(Wc * (1 + s * Tan(h) * static_cast<double>(Sign(kd)))), Y12, c);
    px.set(Int(Wc * (1 - s * Sin(h) * Cos(kd))), Int(Hc * (1 + s * tanOfProduct)), c);
    px.set(Int(Wc * (1 + s * Sin(h) * Cos(kd))), Int(Hc * (1 - s * tanOfProduct)), c);
  }
  endChannel(w);
}

void DrawButterFly3(EffectState& w, Graphics& g, double x) {
  const Color c = whiteMinus(jitterLevel(x), 1.8, 2.5, 10);
  const Pixels px = pixelsOf(w, g);
  sweepFour(
      g, x, 3,
      [](const Step& t, const Sizes& z) {
        const double cosOfProduct = t.s * Cos(t.h * static_cast<double>(Sign(t.k)));
        const double wave = t.s * Sin(t.h) * Cos(t.k);
        return Four{{{at(z.Wc, 1 - cosOfProduct), at(z.Hc, 1 + wave)},
                     {at(z.Wc, 1 + t.s * Cos(t.h) * static_cast<double>(Sign(t.k))), at(z.Hc, 1 + wave)},
                     {at(z.Wc, 1 - wave), at(z.Hc, 1 + cosOfProduct)},
                     {at(z.Wc, 1 + wave), at(z.Hc, 1 - cosOfProduct)}}};
      },
      [&](Point p) { px.guarded(p.X, p.Y, c); });
  skipBands(w, 3);
  px.set(0, 0, black());
}

// 5 by 5 ovals under the drop shadow; the guard tests only the oval's corner.
void DrawButterFly4(EffectState& w, Graphics& g, double x) {
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
  const Color c = randomCMY(w, 240);
  const Pixels px = pixelsOf(w, g);
  sweepFour(g, x, 10, signButterfly, [&](Point p) {
    if (!px.inside(p.X, p.Y)) return;
    g.DrawingColor = c;
    g.FillOval(static_cast<double>(p.X), static_cast<double>(p.Y), 5, 5);
  });
  g.ShadowBrush.reset();
  lastChannel(w);
}

void DrawButterFly5(EffectState& w, Graphics& g, double x) {
  const Color c = randomCMY(w);
  const Pixels px = pixelsOf(w, g);
  sweepFour(g, x, 10, signButterfly, [&](Point p) { px.guarded(p.X, p.Y, c); });
  lastChannel(w);
}
