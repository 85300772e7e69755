// Turning point clouds: the sweep length is a fixed multiple of the picture's
// width plus height, so every call runs the same steps and the frame value
// only winds the figure (Particle Beam alone also takes its length from x).
// Colours come from the frame value; Whirl Pool 2 keeps the peak colour.
#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

// One point per step, on the whole-size anchors (Tornado 2: the bottom edge).
template <class PointFn>
void drawTurning(EffectState& w, Graphics& g, double x, const Sizes& z, int64_t K, const SweepTerms& terms,
                 bool guard, Color c, PointFn&& point) {
  plotCloud(pixelsOf(w, g), LengthFixedBySize(K, z), x, z, terms, guard, c, point);
}

// Digital Flower 5 and 6: Log(h) on both axes, so nothing lands for x <= 0
// and the first step (0 times minus infinity) never does.
Point logFlower(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 + t.s * Log(t.h) * Sin(t.k)), at(z.Hc, 1 + t.s * Log(t.h) * Cos(t.k))};
}

// The four sign pairs of the mirrored members, in the order they are set.
constexpr double kSigns[4][2] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};

}  // namespace

void DrawDigitalFlower5(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75);
  drawTurning(w, g, x, wholeSizes(g), 40, SweepTerms{.S = 150, .D = 20}, true, c, logFlower);
  skipBands(w, 1);
}

void DrawDigitalFlower6(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75);
  drawTurning(w, g, x, wholeSizes(g), 60, SweepTerms{.S = 50, .D = 30}, true, c, logFlower);
  skipBands(w, 4);
}

// Two points mirrored about the vertical centre line, neither tested.
void DrawPhoneix(EffectState& w, Graphics& g, double x) {
  const Color c = fireRamp(jitterLevel(x, 5), 6.5, 3);
  const Sizes z = wholeSizes(g);
  const Pixels px = pixelsOf(w, g);
  sweep(LengthFixedBySize(24, z), x, SweepTerms{.S = 250, .D = 12}, [&](const Step& t) {
    const int64_t Y = at(z.Hc, 1 + t.s * Cos(t.h));
    px.set(at(z.Wc, 1 - t.s * Sin(t.h)), Y, c);
    px.set(at(z.Wc, 1 + t.s * Sin(t.h)), Y, c);
  });
}

// Points 1 and 3 go unguarded, 2 and 4 behind the guard.
void DrawWhirlPool2(EffectState& w, Graphics& g, double x) {
  peakColour(w, x);
  const Color c = w.LastColor;
  w.LastPeek = x;
  const Sizes z = wholeSizes(g);
  const Pixels px = pixelsOf(w, g);
  sweep(LengthFixedBySize(40, z), x, SweepTerms{.S = 725, .D = 20}, [&](const Step& t) {
    for (int i = 0; i < 4; ++i) {
      const int64_t X = at(z.Wc, 1 + kSigns[i][0] * t.s * static_cast<double>(Sign(t.h)));
      const int64_t Y = at(z.Hc, 1 + kSigns[i][1] * t.s * Sin(t.h));
      if (i % 2 == 1) px.guarded(X, Y, c);
      else px.set(X, Y, c);
    }
  });
  skipBands(w, 2);
}

// Eight points: one point with its signs flipped four ways, then the same
// with Sign(h) and Cos(h) exchanged between the axes. The band is written
// before the sweep.
void DrawClover(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  const Color c = Color::RGB(0, static_cast<double>(Int(5.5 * v)), static_cast<double>(Int(1.9 * v)));
  endChannel(w);
  const Sizes z = wholeSizes(g);
  const Pixels px = pixelsOf(w, g);
  sweep(LengthFixedBySize(48, z), x, SweepTerms{.S = 285, .D = 24}, [&](const Step& t) {
    const double sign = static_cast<double>(Sign(t.h));
    const double cos = Cos(t.h);
    for (const auto& e : kSigns) px.guarded(at(z.Wc, 1 + e[0] * t.s * sign), at(z.Hc, 1 + e[1] * t.s * cos), c);
    for (const auto& e : kSigns) px.guarded(at(z.Wc, 1 + e[0] * t.s * cos), at(z.Hc, 1 + e[1] * t.s * sign), c);
  });
}

// Rises from the bottom edge in a faint grey; for x <= 0 every point lies on
// or below the row after the last.
void DrawTornado2(EffectState& w, Graphics& g, double x) {
  const Color c = Color::RGB(66, 66, 66, 240);
  drawTurning(w, g, x, bottomAnchored(g), 150, SweepTerms{.S = 275, .D = 75}, false, c,
              [](const Step& t, const Sizes& z) {
                return Point{at(z.Wc, 1 + t.s * Cos(t.h)), at(z.Hc, 1 - t.s * static_cast<double>(Sign(t.h)))};
              });
}

// The angle reaches only about 0.0053 x: the figure comes from Sin and Cos of
// the raw counter k, the same 2,667 values in every call, so they are kept.
void DrawTheEye2(EffectState& w, Graphics& g, double x) {
  static CounterTrig trig;
  const Color c = hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75);
  const Sizes z = wholeSizes(g);
  const SweepTerms terms{.S = 150, .C = 3.302775638, .D = phi};
  const int64_t N = LengthFixedBySize(200, z);
  const bool kept = trig.prepare(N, terms.S);
  plotCloud(pixelsOf(w, g), N, x, z, terms, true, c, [&](const Step& t, const Sizes& s) {
    const double sinK = kept ? trig.sinOf(t.k) : Sin(t.k);
    const double cosK = kept ? trig.cosOf(t.k) : Cos(t.k);
    return Point{at(s.Wc, 1 + t.s * Sin(t.h) * sinK), at(s.Hc, 1 + t.s * Cos(t.h) * cosK)};
  });
}

void DrawOnion(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 100, 75, 50.5);
  drawTurning(w, g, x, wholeSizes(g), 40, SweepTerms{.S = 150, .A = 100, .C = phi, .D = 20}, false, c,
              [](const Step& t, const Sizes& z) {
                return Point{at(z.Wc, 1 - t.s * Cos(t.h * Sign(t.k))), at(z.Hc, 1 + t.s * Sin(t.h) * Sin(t.k))};
              });
}

// The whole part of x sets both the length (2 * Int(x) * (W + H)) and the
// angle divisor; for |x| < 1 the one step has 0 / 0 for s and h.
void DrawParticleBeam(EffectState& w, Graphics& g, double x) {
  const Color c = hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75);
  const Sizes z = wholeSizes(g);
  const int64_t whole = Int(x);
  const Pixels px = pixelsOf(w, g);
  sweep(wrapMul(wrapMul(2, whole), z.sum()), x,
        SweepTerms{.S = 150, .A = 10000, .C = phi, .D = static_cast<double>(whole)}, [&](const Step& t) {
          px.set(at(z.Wc, 1 + t.s * Sin(t.h) * Cos(t.k)), at(z.Hc, 1 + t.s * Sin(t.h) * Log(t.k)), c);
        });
  endChannel(w);
}
