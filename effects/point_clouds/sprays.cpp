// Parametric sprays (Geyser, Tornado): the sweep starts at k = 1 with step 8,
// the radius fraction is shifted down by 0.7 and Y is anchored at the bottom
// edge, so the spray rises from below. Angelic and Power Station 2 keep their
// length, fraction and angle in plain Double, untruncated: their points
// differ from the single-precision sweep's on purpose.
#include "effects/common/PassEnds.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

constexpr SweepTerms kSpray{.start = 1, .S = 8, .D = 4, .radius = Radius::KOverNMinus07};

// The k of a Double-length sweep: k = 0, S, 2S, ... while Double(k) <= L. A
// length at or beyond 2^63 runs no step, as a whole-number length beyond the
// 64-bit range does; k would overflow before reaching it.
template <class Body>
void doubleLengthSweep(double L, int64_t S, Body&& body) {
  if (!(L < 9223372036854775808.0)) return;
  for (int64_t k = 0; static_cast<double>(k) <= L; k += S) body(static_cast<double>(k));
}

}  // namespace

// Every plotted spray point is paired with a pixel on the vertical centre
// line at a height that follows the angle, set without a test.
void DrawGeyser(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  const Color c = Color::RGB(0, static_cast<double>(Int(255 - 3 * v)), static_cast<double>(Int(255 - 2 * v)));
  const Sizes z = bottomAnchored(g);
  const Pixels px = pixelsOf(w, g);
  const double halfW = static_cast<double>(z.W) / 2;
  const double halfH = static_cast<double>(z.H) / 2;
  sweep(LengthGrowsWithX(x, 2.5, z), x, kSpray, [&](const Step& t) {
    const int64_t X = at(halfW, 1 - t.s * Sin(t.h) * Sin(t.k));
    const int64_t Y = at(z.Hc, 1 + t.s * Log(t.h) * static_cast<double>(Sign(t.k)));
    if (!px.inside(X, Y)) return;
    px.set(X, Y, c);
    px.set(Int(halfW), Int(halfH * Sin(t.h)), c);
  });
  skipBands(w, 3);
}

void DrawTornado(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  const double grey = static_cast<double>(Int(255 - 3 * v));
  const Color c = Color::RGB(grey, grey, grey, 200);
  const Sizes z = bottomAnchored(g);
  plotCloud(pixelsOf(w, g), LengthGrowsWithX(x, 2.5, z), x, z, kSpray, true, c, [](const Step& t, const Sizes& s) {
    return Point{at(s.Wc, 1 - t.s * Log(t.h) * Sin(t.k)), at(s.Hc, 1 + t.s * Cos(t.h) * static_cast<double>(Sign(t.k)))};
  });
  endChannel(w);
}

// A white pixel near the centre, then pairs mirrored about the vertical
// centre line, neither tested; Log of a negative h * Sin(k) sends about half
// of them to the most negative column.
void DrawAngelic(EffectState& w, Graphics& g, double x) {
  const double W2 = g.Width() / 2;
  const double H2 = g.Height() / 2;
  const double L = x / 1.85 * 2 * (H2 + W2);
  const Color c = whiteMinus(jitterLevel(x), 2.5, 2, 1.07);
  const Pixels px = pixelsOf(w, g);
  const double X0 = (g.Width() / 2 - 2) + (Cos(x) * Sqrt(x) + phi) * phi;
  const double Y0 = (g.Height() / 2 - 25) + (Sin(x) * Sqrt(x) + phi) * phi;
  px.set(Int(X0), Int(Y0), Color::RGB(255, 255, 255, 0));
  doubleLengthSweep(L, 145, [&](double k) {
    const double h = x / 1000 * k * pi / (L / 10);
    const double s = k / L;
    const double spread = s * Log(h * Sin(k));
    const int64_t Y = Int((1 + s * Log(h) * static_cast<double>(Sign(k))) * H2);
    px.set(Int((1 - spread) * W2), Y, c);
    px.set(Int((1 + spread) * W2), Y, c);
  });
}

// 10 by 10 ovals, the frame value itself as the angle divisor.
void DrawPowerStation2(EffectState& /*w*/, Graphics& g, double x) {
  const Sizes z = halfSizes(g);
  const double L = x / 2.5 * 2 * static_cast<double>(z.sum());
  g.DrawingColor = hsvRamp(jitterLevel(x), 100, 75.2, 65.5, 200);
  doubleLengthSweep(L, 150, [&](double k) {
    const double h = x / 1000 * k * pi / (L / x);
    const double s = k / L;
    const double X = z.Wc * (1 - s * Sin(h * Sin(k)));
    const double Y = z.Hc * (1 + s * static_cast<double>(Sign(h)) * Tan(k));
    g.FillOval(X, Y, 10, 10);
  });
}
