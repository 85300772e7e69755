// Heart and string curves: one closed parametric curve about the centre,
// traced in 629 steps of t and drawn at several nested scales. `angle1` runs
// a ping-pong sweep, one step a frame, and is the curve's parameter s: it
// stretches the heart, and in the string curves replaces the harmonics, so
// the string winds faster as the counter climbs.
#include <cmath>

#include "effects/common/Angles.h"
#include "effects/common/PingPong.h"
#include "effects/common/RandomColours.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

const Color kRed = Color::RGB(255, 0, 0, 0);

struct CurvePoint { double A, B; };

CurvePoint heart(double s, double t) {
  return {s * Pow(Sin(t), 3), s * Cos(t) - 5 * Cos(2 * t) - 2 * Cos(3 * t) - Cos(4 * t)};
}
// The harmonics all take s t, so the last three terms amount to 8 Cos(s t)
// up to rounding; they stay three terms so that the rounding is the same.
double stringB(double s, double t) { return s * Cos(t) - 5 * Cos(s * t) - 2 * Cos(s * t) - Cos(s * t); }
CurvePoint stringCube(double s, double t) { return {s * Pow(Sin(t), 3), stringB(s, t)}; }
CurvePoint stringSine(double s, double t) {
  return {s * Sin(t) - 5 * Sin(s * t) - 2 * Sin(s * t) - Sin(s * t), stringB(s, t)};
}

// One call: the sweep step, then t from 0 by accumulated steps of 0.01 while
// t is not above 2 pi (629 steps; the rounding decides the last one).
template <class Step>
void traceCurve(EffectState& w, Graphics& g, int64_t low, int64_t high, CurvePoint (*curve)(double, double),
                Step&& step) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  pingPong(w.angle1, w.reverse, low, high);
  for (double t = 0; !(t > twoPi); t = 0.01 + t) {
    const double s = double(w.angle1);
    step(curve(s, t), cx, cy);
  }
  endFrame(w);
}

}  // namespace

void DrawHeart(EffectState& w, Graphics& g, double) {
  traceCurve(w, g, 5, 18, heart, [&](CurvePoint p, double cx, double cy) {
    w.surf->Pixel(Int(p.A * 16 + cx), Int(cy - 16 * p.B), kRed);
    g.DrawingColor = Color::RGB(255, 0, 0, 253);
    g.DrawLine(0, 0, p.A * 16 + cx, cy - 16 * p.B);
    for (int64_t i = 1; i <= 15; ++i) {
      const double k = 16.0 - double(i);
      w.surf->Pixel(Int(k * p.A + cx), Int(cy - k * p.B), kRed);
    }
  });
}

void DrawHeart2(EffectState& w, Graphics& g, double) {
  traceCurve(w, g, 5, 18, heart, [&](CurvePoint p, double cx, double cy) {
    const double px = p.A * 16 + cx, py = cy - 16 * p.B;
    g.DrawingColor = Color::RGB(255, 0, 0, 253);
    g.DrawLine(0, 0, px, py);
    g.DrawingColor = kRed;
    g.DrawLine(cx, cy, px, py);
  });
}

void DrawStringTheory(EffectState& w, Graphics& g, double) {
  traceCurve(w, g, 1, 700, stringCube, [&](CurvePoint p, double cx, double cy) {
    const Color c = randomRGB(SystemRandom(), 1, 255, 0);  // one colour for all eleven pixels of the step
    w.surf->Pixel(Int(p.A * 10 + cx), Int(cy - 10 * p.B), c);
    for (int64_t i = 1; i <= 10; ++i) {
      const double k = 10.0 - double(i);
      w.surf->Pixel(Int(k * p.A + cx), Int(cy - k * p.B), c);
    }
  });
}

void DrawStringTheory2(EffectState& w, Graphics& g, double) {
  g.DrawingColor = Color::RGB(0, 0, 0, 0);
  traceCurve(w, g, 1, 700, stringSine, [&](CurvePoint p, double cx, double cy) {
    g.DrawingColor = randomRGB(SystemRandom(), 1, 255, 150);
    g.FillOval(p.A * 10 + cx, cy - 10 * p.B, 10, 10);
    for (int64_t i = 1; i <= 10; ++i) {
      const double k = 10.0 - double(i);
      g.FillOval(k * p.A + cx, cy - k * p.B, 10, 10);
    }
  });
}

void DrawStringTheory3(EffectState& w, Graphics& g, double) {
  g.DrawingColor = Color::RGB(0, 0, 255, 0);
  traceCurve(w, g, 0, 700, stringSine, [&](CurvePoint p, double cx, double cy) {
    // The ends take the curve's height at scale 1, not at the segment's scale.
    g.DrawLine(cx + p.A * 10, cy - p.B * 10, cx + p.A * 10 + 5, cy - p.B + 5);
    for (int64_t i = 1; i <= 10; ++i) {
      const double k = 10.0 - double(i);
      g.DrawLine(cx + p.A * k, cy - p.B * k, cx + p.A * k - double(i), cy - p.B - double(i));
    }
  });
}
