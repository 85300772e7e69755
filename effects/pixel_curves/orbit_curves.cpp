// Orbit curves: every call moves a point one radian further around a circle
// of the picture's equal-area radius (the animation counter is the angle) and
// plots one pixel curve of W points around it, in one random colour. Members
// differ only in the offsets F and G of each point, and whether the moving
// point is truncated before the offsets are taken off.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

struct Centre {
  double x, y, radius;
};

// The circle's centre and radius: the picture's centre and the radius of the
// circle as large as a quarter of the picture.
Centre pictureCentre(double W, double H) { return {W / 2, H / 2, Sqrt((W / 2) * (H / 2) / pi)}; }

// Offsets(t, s) gives {F, G} for step t with running sum s. `wholePoint`
// truncates the moving point; `runningSum` adds (t * x) * 0.01 to s before
// every step. No point is tested: all go to the pixel surface.
template <class Offsets>
void orbitCurve(EffectState& w, Graphics& g, double x, Centre (*centre)(double, double), bool wholePoint,
                bool runningSum, Offsets&& offsets) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  const double W = g.Width(), H = g.Height();
  const Centre c = centre(W, H);
  double PX = c.x + Cos(a) * c.radius, PY = c.y + Sin(a) * c.radius;
  if (wholePoint) {
    PX = static_cast<double>(Int(PX));
    PY = static_cast<double>(Int(PY));
  }
  const Color colour = randomRGB(w, 1, 255, 235);
  double s = 0;
  for (double t = 1; t <= g.Width(); t = t + 1) {
    if (runningSum) s = (t * x) * 0.01 + s;
    const auto [F, G] = offsets(t, s);
    w.surf->Pixel(Int(PX - F), Int(PY - G), colour);
  }
}

struct FG {
  double F, G;
};

template <class Offsets>
void wholeOrbit(EffectState& w, Graphics& g, Offsets&& offsets) {
  orbitCurve(w, g, 0, pictureCentre, true, false, [&](double t, double) { return offsets(t); });
}

}  // namespace

void DrawOneRing(EffectState& w, Graphics& g, double) {
  wholeOrbit(w, g, [](double t) { return FG{Cos(t) * Sqrt(t), Log(t) * Tan(t)}; });
}

void DrawRingOfDonuts(EffectState& w, Graphics& g, double) {
  wholeOrbit(w, g, [](double t) { return FG{Cos(t) * Sqrt(t), Log(t) * Sin(t)}; });
}

void DrawOneRing2(EffectState& w, Graphics& g, double) {
  wholeOrbit(w, g, [](double t) { return FG{Cos(t) * Sqrt(t), Log(t) * Log(t)}; });
}

void DrawOneRing3(EffectState& w, Graphics& g, double) {
  wholeOrbit(w, g, [](double t) { return FG{Cos(t) * Log(t), double(Sign(t)) * Tan(t)}; });
}

void DrawOneRing4(EffectState& w, Graphics& g, double) {
  // A circle 100 pixels below the centre, 50 pixels smaller than the
  // equal-area circle of that half height.
  auto lowered = [](double W, double H) {
    return Centre{W / 2, H / 2 + 100, Sqrt((W / 2) * (H / 2 + 100) / pi) - 50};
  };
  orbitCurve(w, g, 0, lowered, true, false,
             [](double t, double) { return FG{Cos(t) * Sqrt(t), Log(t) * Sqrt(t)}; });
}

void DrawOneRing5(EffectState& w, Graphics& g, double) {
  orbitCurve(w, g, 0, pictureCentre, false, false,
             [](double t, double) { return FG{Cos(t) * Sqrt(t), Sqrt(t) * Tan(t)}; });
}

void DrawOneRing6(EffectState& w, Graphics& g, double) {
  orbitCurve(w, g, 0, pictureCentre, false, false,
             [](double t, double) { return FG{Cos(t) * Sqrt(t), Sqrt(t) * Sin(t)}; });
}

void DrawTumbler(EffectState& w, Graphics& g, double) {
  wholeOrbit(w, g, [](double t) { return FG{Log(t) * Sqrt(t), Log(t) * Tan(t)}; });
}

void DrawParticleSwarm(EffectState& w, Graphics& g, double) {
  wholeOrbit(w, g, [](double t) { return FG{Cos(t) * t, Log(t) * t}; });
}

// Towers and Airflow take their offsets from the running sum of the frame
// value: a negative x makes the sum negative and every Log of it NaN.
void DrawTowers(EffectState& w, Graphics& g, double x) {
  orbitCurve(w, g, x, pictureCentre, true, true, [x](double, double s) { return FG{Cos(s) * x, Log(s) * x}; });
}

void DrawAirFlow(EffectState& w, Graphics& g, double x) {
  orbitCurve(w, g, x, pictureCentre, true, true, [](double t, double s) { return FG{Sqrt(s) * t, Log(s) * t}; });
}
