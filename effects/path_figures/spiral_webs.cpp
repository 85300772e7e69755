// Spiral and ray path webs: a spiral or a fan of rays built into one path per
// call and stroked once at its end, so the whole path takes the drawing
// colour current at the stroke.
#include "effects/common/Angles.h"
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/LoopCaps.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/path_figures/PathFigures.h"

using path_figures::polylinePoint;

// An Archimedes 1.0009 spiral with a dot and a spoke to the centre at every
// point; only the dots keep their own colours.
void DrawWreath(EffectState& w, Graphics& g, double x) {
  GraphicsPath path;
  endFrame(w);
  const double W = g.Width(), H = g.Height();
  for (int64_t i = 0; !(double(i) > x) && i <= kFrameValueCap; ++i) {
    const double c = double(i) * 1.0009 + x;
    g.DrawingColor = counterColour(c, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
    const double r = 5 + 1.0009 * c;
    const double px = r * Cos(c) + W / 2, py = r * Sin(c) + H / 2;
    path.AddLineToPoint(px, py);
    g.FillOval(px, py, 6, 6);
    path.MoveToPoint(px, py);
    path.AddLineToPoint(W / 2, H / 2);
    path.MoveToPoint(px, py);
  }
  g.DrawPath(path, false);
}

// A golden spiral of cubic curves, each pulled through the centre. The
// divisor n / x' is 10 for every x but 0, where it is NaN.
void DrawGalaxy3(EffectState& w, Graphics& g, double x) {
  const double n = 10 * x;
  g.DrawingColor = randomCMY(w, 150);
  const double xs = n / 10;
  const double golden = (Sqrt(5) + 1) / 2;
  GraphicsPath path;
  w.angle1 = wrapAdd(w.angle1, 1);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  for (int64_t k = 0; !(double(k) > n) && k <= 10 * kFrameValueCap; ++k) {
    const double r = Pow(double(k), golden) / (n / xs);
    const double a = xs * pi * golden * double(k) + double(w.angle1);
    const double px = r * Cos(a) + cx, py = r * Sin(a) + cy;
    path.AddCurveToPoint(cx, cy, px, py, px, py);
    path.MoveToPoint(px, py);
  }
  g.DrawPath(path, true);
  endFrame(w);
}

// A golden spiral path polyline; four calls a frame, each with its own
// frame value and colour.
void DrawLMR11(EffectState& w, Graphics& g, double x) {
  const int64_t n = Int(5 * x);
  g.DrawingColor = randomCMY(w, 100);
  const double golden = (Sqrt(5) + 1) / 2;
  GraphicsPath path;
  w.angle1 = wrapAdd(w.angle1, 1);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  for (int64_t i = 0; i <= n && i <= 5 * kFrameValueCap; ++i) {
    const double r = Pow(double(i), golden) / (double(n) / 2) * 3;
    const double a = twoPi * golden * double(i) + double(w.angle1);
    polylinePoint(path, r * Cos(a) + cx, r * Sin(a) + cy);
  }
  g.DrawPath(path, false);
  lastChannel(w);
}

// Four mirrored rays from the centre at every step of a sweep over the
// width; the x of every ray end is truncated, its y keeps its fraction.
void DrawNukeItFromOrbit(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double v = jitterLevel(x, 5);
  GraphicsPath path;
  double s = 0;
  int64_t steps = 0;
  for (double d = g.Width(); d >= 1 && steps < kPictureStepCap; d = d - 12, ++steps) {
    const double h = d / x;
    s = s + h * 0.01;
    g.DrawingColor = Color::RGB(double(Int(8 * v)), double(Int(3 * v)), double(Int(d)), 200);
    const double reach = Tan(h) * s, drop = Cos(h) * s;
    path.MoveToPoint(cx, cy);
    path.AddLineToPoint(double(Int(cx - reach)), cy + drop);
    path.MoveToPoint(cx, cy);
    path.AddLineToPoint(double(Int(cx + reach)), cy + drop);
    path.MoveToPoint(cx, cy);
    path.AddLineToPoint(double(Int(cx + reach)), cy - drop);
    path.MoveToPoint(cx, cy);
    path.AddLineToPoint(double(Int(cx - reach)), cy - drop);
  }
  g.DrawPath(path, false);
  endChannel(w);
}
