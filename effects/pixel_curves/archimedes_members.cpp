// The subsystem's Archimedes 1.0009 spiral members: pixel plots along the
// shared spiral loop. The Crosshairs and X Wings 2 plot four-fold point sets
// with no bounds test; Shower plots three streams side by side measured from
// row 20 between two almost invisible discs; Blender1 is the Blender spiral
// with its guarded pixels.
#include <cstdint>

#include "effects/common/ArchimedesSpiral.h"
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

using archimedes::fourFold;
using archimedes::spiralLoop;
using archimedes::SpiralStep;

namespace {

// A four-fold spiral in one colour, every point plotted wherever it lands.
// offsets(step) gives {A, B} of the step.
template <class Offsets>
void fourFoldSpiral(EffectState& w, Graphics& g, double x, double offset, double angleFactor, Color c,
                    Offsets&& offsets) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  spiralLoop(x, offset, angleFactor, [&](const SpiralStep& s) {
    const auto [A, B] = offsets(s);
    fourFold(cx, cy, A, B, [&](double X, double Y) { w.surf->Pixel(Int(X), Int(Y), c); });
  });
}

struct AB {
  double A, B;
};

// The Crosshairs divide by m = Int(phi * Sign(0.6) + x), which grows with
// the frame value, so r / m stays close to x.
template <class Offsets>
void crosshairs(EffectState& w, Graphics& g, double x, Offsets&& offsets) {
  const Color c = randomCMY(w);
  const int64_t m = Int(phi * static_cast<double>(Sign(0.6)) + x);
  const double D = static_cast<double>(m);
  fourFoldSpiral(w, g, x, x * D, phi, c, [&](const SpiralStep& s) { return offsets(s, D); });
}

// The Shower's discs: white, all but invisible, anywhere from 800 left of
// the picture; the row draw has its greater bound first.
void faintDisc(EffectState& w, Graphics& g, double transparency) {
  g.DrawingColor = Color::RGB(255, 255, 255, transparency);
  const int64_t X0 = w.Randy.InRange(-800, Int(g.Width()));
  const int64_t Y0 = w.Randy.InRange(Int(g.Height() - 200), Int(g.Height() / 2));
  g.FillOval(static_cast<double>(X0), static_cast<double>(Y0), 400, 400);
}

}  // namespace

void DrawCrosshairs(EffectState& w, Graphics& g, double x) {
  crosshairs(w, g, x, [](const SpiralStep& s, double D) {
    return AB{s.r * Cos(Tan(s.u)) / D, s.r * Sin(Cos(s.u)) / D};
  });
}

void DrawCrosshairs2(EffectState& w, Graphics& g, double x) {
  crosshairs(w, g, x, [](const SpiralStep& s, double D) {
    return AB{s.r * Cos(Sin(s.u)) / D, s.r * double(Sign(Cos(s.u))) / D};
  });
}

void DrawCrosshairs3(EffectState& w, Graphics& g, double x) {
  crosshairs(w, g, x, [](const SpiralStep& s, double D) {
    return AB{s.r * Cos(double(Sign(s.u))) / D, s.r * Sin(Cos(s.u)) / D};
  });
}

void DrawXWingsX(EffectState& w, Graphics& g, double x) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  const Color c = counterColour(a, sine(255, 245), cosine(255, 155), cosine(255, 255), 230);
  const double e = static_cast<double>(archimedes::armFactor(x));
  fourFoldSpiral(w, g, x, x * e, pi, c, [&](const SpiralStep& s) {
    return AB{s.r * Cos(Sin(s.u)) / e, s.r * double(Sign(Cos(s.u))) / e};
  });
}

void DrawShower(EffectState& w, Graphics& g, double x) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  const double W = g.Width();
  const double e = static_cast<double>(archimedes::armFactor(x));
  faintDisc(w, g, 251);
  const Color first = counterColour(a, cosine(55), sine(155, 85), sine(255, 255), 230);
  const Color second = counterColour(a, cosine(1), sine(5, 1), sine(255, 25), 230);
  const double cx = W / 2;
  // Log(0) at the first step of x = 0 leaves that step's row NaN.
  spiralLoop(x, x * e + x, 9.869604401089358, [&](const SpiralStep& s) {
    const double dx = s.r * Tan(Cos(s.u) / e);
    const int64_t row = Int(s.r * Tan(Log(s.u) / e) + 20);
    w.surf->Pixel(Int(cx + dx), row, first);
    w.surf->Pixel(Int(cx - 300 + dx), row, second);
    w.surf->Pixel(Int(cx + 300 + dx), row, second);
  });
  faintDisc(w, g, 254);
}

void DrawBlender1(EffectState& w, Graphics& g, double x) {
  if (x == 0) return;
  peakColour(w, x, 0, 1);
  w.LastPeek = x + x;
  const Color c = w.LastColor;
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double e = static_cast<double>(archimedes::armFactor(x));
  // Tested on the Double coordinates, so column 0 and row 0 can be set.
  spiralLoop(x, x * e + x, pi, [&](const SpiralStep& s) {
    fourFold(cx, cy, s.r * Sin(Sin(s.u)) / e, s.r * Sin(Cos(s.u)) / e, [&](double X, double Y) {
      if (X >= 0 && X < g.Width() && Y >= 0 && Y < g.Height()) w.surf->Pixel(Int(X), Int(Y), c);
    });
  });
}
