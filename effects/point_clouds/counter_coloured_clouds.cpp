// Counter-coloured turning clouds: each call first advances `angle1` and
// colours from Sin and Cos of the new value, so the colour moves from call
// to call. Four of them rise from the bottom edge; three stamp 5 by 5 ovals.
// None has a pixel guard.
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

// The bottom-anchored oval members: 40 * (W + H) steps of 150, D = 20.
template <class PointFn>
void drawOvals(EffectState& w, Graphics& g, double x, Color c, const SweepTerms& terms, PointFn&& point) {
  g.DrawingColor = c;
  const Sizes z = bottomAnchored(g);
  sweep(LengthFixedBySize(40, z), x, terms, [&](const Step& t) {
    const Point p = point(t, z);
    g.FillOval(static_cast<double>(p.X), static_cast<double>(p.Y), 5, 5);
  });
  endChannel(w);
}

Point sqrtWing(const Step& t, const Sizes& z) {
  return {at(z.Wc, 1 + t.s * Sqrt(t.h) * Sin(t.k)), at(z.Hc, 1 - t.s * Cos(t.h * Cos(t.k)))};
}

}  // namespace

void DrawWings(EffectState& w, Graphics& g, double x) {
  const double a = advanceCounter(w);
  drawOvals(w, g, x, counterColour(a, sine(255, 245), cosine(255, 255), cosine(255, 255), 230),
            SweepTerms{.S = 150, .D = 20}, sqrtWing);
}

void DrawWings2(EffectState& w, Graphics& g, double x) {
  const double a = advanceCounter(w);
  drawOvals(w, g, x, counterColour(a, cosine(55), sine(155, 85), sine(255, 255), 210),
            SweepTerms{.S = 150, .D = 20}, [](const Step& t, const Sizes& z) {
              return Point{at(z.Wc, 1 + t.s * Log(t.h) * Sin(t.k)), at(z.Hc, 1 - t.s * Cos(t.h * Cos(t.k)))};
            });
}

// The frame value also scales the radius fraction: s = Single((x * k) / N).
void DrawShootingFountain(EffectState& w, Graphics& g, double x) {
  const double a = advanceCounter(w);
  drawOvals(w, g, x, counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 200),
            SweepTerms{.S = 150, .A = 100, .D = 20, .radius = Radius::XKOverN}, sqrtWing);
}

void DrawVortex(EffectState& w, Graphics& g, double x) {
  const double a = advanceCounter(w);
  const Color c = counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 175);
  const Sizes z = bottomAnchored(g);
  plotCloud(pixelsOf(w, g), LengthFixedBySize(40, z), x, z,
            SweepTerms{.S = 125, .A = 100, .D = 20, .radius = Radius::XKOverN}, false, c,
            [](const Step& t, const Sizes& s) {
              return Point{at(s.Wc, 1 + t.s * Cos(t.h) * Sin(t.k)), at(s.Hc, 1 - t.s * Sqrt(t.h * Cos(t.k)))};
            });
  endChannel(w);
}

// Half sizes; two pixels per step mirrored about the vertical line X = W'.
// Sqrt(h * Cos(k)) is finite on about half of the steps only.
void DrawMothership(EffectState& w, Graphics& g, double x) {
  const double a = advanceCounter(w);
  const Color c = counterColour(a, cosine(255, 255), sine(255, 255), cosine(255, 255), 230);
  const Sizes z = halfSizes(g);
  const Pixels px = pixelsOf(w, g);
  sweep(LengthFixedBySize(40, z), x, SweepTerms{.S = 150, .D = 20}, [&](const Step& t) {
    const double root = t.s * Sqrt(t.h * Cos(t.k));
    const int64_t Y = at(z.Hc, 1 - t.s * Cos(t.h) * Sin(t.k));
    px.set(at(z.Wc, 1 + root), Y, c);
    px.set(at(z.Wc, 1 - root), Y, c);
  });
}
