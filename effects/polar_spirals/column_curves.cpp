// Column curves: one pixel per column (per row in Optic Tree and Rift),
// offset from a base line by a square of a sine or cosine of the column
// number times another such function, the frame value and a constant, or
// drawn at random between a picture edge and such a curve (Fire, Rain).
// Digital Disc scatters pixels on a slanted ellipse; the rifts cross their
// curve with a black line through the centre.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/common/SignOf.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"
#include "platform/Shapes.h"

using polar::plot;

namespace {

// T1(c)^2 * T2(c) * x * k, evaluated in that order.
double wave(double (*T1)(double), double (*T2)(double), double c, double x, double k = 1) {
  return Pow(T1(c), 2) * T2(c) * x * k;
}

double sine(double v) { return Sin(v); }
double cosine(double v) { return Cos(v); }
double tangent(double v) { return Tan(v); }

// Column loop: c from `first` to `last` inclusive by `step`; point(c) gives
// the whole-number point and its colour; the bounds test decides the plot.
template <class Point>
void columns(EffectState& w, Graphics& g, int64_t first, double last, int64_t step, Point point) {
  for (int64_t c = first; static_cast<double>(c) <= last; c = wrapAdd(c, step)) {
    int64_t X, Y;
    Color colour;
    point(c, X, Y, colour);
    if (insideFromOne(g, X, Y)) plot(w, X, Y, colour);
  }
}

// The peak colour rule of the seismic wave and the rift: `LastPeek` = x.
Color peakOnce(EffectState& w, double x) {
  peakColour(w, x);
  w.LastPeek = x;
  return w.LastColor;
}

}  // namespace

namespace {

// The seismic waves: right to left on every second column, about row cy.
void seismicWave(EffectState& w, Graphics& g, double x, Color col) {
  const double W = g.Width();
  const double cy = static_cast<double>(Int(g.Height() / 2));
  columns(w, g, 0, W, 2, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    const double cd = static_cast<double>(c);
    X = Int(W - cd);
    Y = Int(cy - wave(sine, sine, cd, x));
    colour = col;
  });
}

// The feathers: left to right from a shifted column, about row cy.
void feather(EffectState& w, Graphics& g, double x, double shift) {
  const double W = g.Width();
  const double cy = static_cast<double>(Int(g.Height() / 2));
  const Color col = HSV(x / 100, x / 100, x / 100, 0);
  columns(w, g, 0, W, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    const double cd = static_cast<double>(c);
    X = Int(shift + cd);
    Y = Int(cy + wave(sine, sine, cd, x));
    colour = col;
  });
}

}  // namespace

void DrawSeismicWave(EffectState& w, Graphics& g, double x) {
  seismicWave(w, g, x, peakOnce(w, x));
  skipBands(w, 1);
}

void DrawSeismicWave2(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  seismicWave(w, g, x, Color::RGB(Int(255 - 2.5 * v), Int(255 - 2 * v), Int(255 - 1.07 * v), 0));
  skipBands(w, 3);
}

void DrawOpticTree(EffectState& w, Graphics& g, double x) {
  const double H = g.Height();
  const double cx = static_cast<double>(Int(g.Width() / 2));
  columns(w, g, 0, H, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    const double cd = static_cast<double>(c);
    // A colour per row; at row 0 the saturation is x / 0.
    colour = HSV(x / 200, x / (cd / 100), 1, 0);
    X = Int(cx + wave(sine, sine, cd, x));
    Y = Int(x + cd);
  });
  skipBands(w, 1);
}

void DrawFountainLights(EffectState& w, Graphics& g, double x) {
  const double W = g.Width(), H = g.Height();
  const double v = jitterLevel(x);
  const Color col = Color::RGB(0, Int(255 - 3 * v), Int(255 - 2 * v), 0);
  columns(w, g, 0, W, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    const double cd = static_cast<double>(c);
    X = Int(W - cd);
    Y = Int((H - 1) - wave(sine, signOf, cd, x, 5));
    colour = col;
  });
  skipBands(w, 3);
}

void DrawFire(EffectState& w, Graphics& g, double x, int64_t /*bandArg*/) {
  const double W = g.Width(), H = g.Height();
  const double v = jitterLevel(x);
  const Color col = Color::RGB(Int(5.5 * v), Int(3 * v), 0, 0);
  columns(w, g, 1, W, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    // Where Sin(c) * x > 0 the first bound is the greater: only those draws
    // can land above the bottom edge, so they make the flames.
    X = c;
    Y = w.Randy.InRange(Int(H), Int(H - wave(signOf, sine, static_cast<double>(c), x, 2.5)));
    colour = col;
  });
  skipBands(w, 2);
}

void DrawRain(EffectState& w, Graphics& g, double x) {
  const double W = g.Width();
  const double v = Max(75, Min(x, 100));
  const Color col = Color::RGB(0, Int(255 - 3 * v), Int(255 - 0.2 * v), 0);
  columns(w, g, 1, W, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    const double cd = static_cast<double>(c);
    X = Int(W - cd);
    Y = w.Randy.InRange(1, Int(1 + wave(cosine, signOf, cd, x, 5)));
    colour = col;
  });
  skipBands(w, 3);
}

void DrawFeather(EffectState& w, Graphics& g, double x) {
  feather(w, g, x, x);
  skipBands(w, 4);
}

void DrawFeather2(EffectState& w, Graphics& g, double x) { feather(w, g, x, Tan(x)); }

void DrawRift(EffectState& w, Graphics& g, double x) {
  const double W = g.Width(), H = g.Height();
  const int64_t cx = Int(W / 2);
  const Color col = peakOnce(w, x);
  // The rows run up to W, not H: rows from H on fail the bounds test.
  columns(w, g, 0, W, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    X = Int(static_cast<double>(cx) - wave(sine, tangent, static_cast<double>(c), x));
    Y = c;
    colour = col;
  });
  g.DrawingColor = Color::RGB(0, 0, 0, 0);
  g.DrawLine(static_cast<double>(cx), 0, static_cast<double>(cx), H);
}

void DrawRift2(EffectState& w, Graphics& g, double x) {
  const double W = g.Width();
  const int64_t cy = Int(g.Height() / 2);
  if (x > w.LastPeek) w.LastColor = masterColourJitter(w, -255, 255, 0);
  w.LastPeek = x;
  const Color col = w.LastColor;
  columns(w, g, 0, W, 1, [&](int64_t c, int64_t& X, int64_t& Y, Color& colour) {
    X = c;
    Y = Int(static_cast<double>(cy) - wave(sine, tangent, static_cast<double>(c), x));
    colour = col;
  });
  g.DrawingColor = Color::RGB(0, 0, 0, 0);
  g.DrawLine(0, static_cast<double>(cy), W, static_cast<double>(cy));
}

void DrawDigitalDIsc(EffectState& w, Graphics& g, double x) {
  const int64_t cy = Int(g.Height() / 2), cx = Int(g.Width() / 2);
  const Color col = masterColourJitter(w, -255, 255, 0);
  // No bounds test: points beyond the picture go to the pixel surface.
  for (int64_t n = Int(x); n >= 0; n = wrapSub(n, 1)) {
    const double nd = static_cast<double>(n);
    plot(w, Int(static_cast<double>(cx) + Sin(nd) * x),
         Int(static_cast<double>(cy) + Cos(static_cast<double>(wrapSub(n, 1))) * x), col);
  }
}

void DrawRift3(EffectState& w, Graphics& g, double x) {
  g.DrawingColor = randomCMY(w, 200);
  GraphicsPath path;
  const int64_t base = Int(g.Height() - 5);
  for (int64_t c = 1; static_cast<double>(c) <= g.Width(); c = wrapAdd(c, 1)) {
    const double cd = static_cast<double>(c);
    const int64_t Y = Int(static_cast<double>(base) - Pow(Sin(cd), 2) * Pow(Tan(cd), 2) * x);
    path.AddRectangle(cd, static_cast<double>(Y), 10, 10);
    path.MoveToPoint(cd, static_cast<double>(Y));
  }
  lastChannel(w);
  g.DrawPath(path, true);
}

void DrawChaotic_OLD(EffectState& /*w*/, Graphics& /*g*/, double /*x*/) {}
