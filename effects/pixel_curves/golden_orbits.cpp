// Golden orbit trails: one figure per call on a circle of the golden orbit
// radius Sqrt(200 * 200 / phi), the animation counter as the angle. Golden
// frames sweep the counter between turning values and take it as the corner
// size of their rounded frames; centre orbits advance it by one before
// drawing; the Ferris wheel plots three pixels and a spoke; Gate shrinks its
// circle through zero as its counter runs to 2500.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/PingPong.h"
#include "effects/common/ColourRules.h"
#include "effects/common/JitterLevel.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "effects/pixel_curves/Sweep.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

using namespace pixel_curves;

namespace {

const double kOrbit = Sqrt(200 * 200 / phi);

// The counter colour most members take, at their own transparency.
Color orbitColour(double a, double transparency) {
  return counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), transparency);
}

// Golden frames: half the picture's size, top left corner on the orbit
// around (300, 175). Corner sizes of the TransMorpher frames follow the
// counter down to -5000 or -7000; the layer copes with them.
enum class Frame { Oval, Round };

void goldenFrame(EffectState& w, Graphics& g, Frame frame, double (*F)(double), double (*G)(double),
                 double (*corner)(double a), int64_t turn) {
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = orbitColour(a, 200);
  const double left = whole(300 + F(a) * kOrbit), top = whole(175 + G(a) * kOrbit);
  const double W = g.Width(), H = g.Height();
  if (frame == Frame::Oval) {
    g.DrawOval(left, top, W / 2, H / 2);
  } else {
    const double size = corner(a);
    g.DrawRoundRectangle(left, top, W / 2, H / 2, size, size);
  }
  pingPong(w.angle1, w.reverse, -turn, turn);
}

double counterCorner(double a) { return a; }
double orbitCorner(double) { return kOrbit; }
double doubleOrbitCorner(double) { return 2 * kOrbit; }
double noCorner(double) { return 0; }

// Centre orbits: the figure's centre is the picture's centre minus
// (Cos a, Sin a) * R, with a the counter after its step.
enum class Body { Disc, Ring, Rounded };

struct Orbit {
  Body body;
  double side;
  double leftInset, topInset;  // from the picture's centre to the top left corner
  bool wholeCorner = true;     // Infinity passes its corner unrounded
};

void centreOrbit(EffectState& w, Graphics& g, const Orbit& o, Color (*colour)(EffectState&, double)) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = colour(w, a);
  const double W = g.Width(), H = g.Height();
  double left = W / 2 - o.leftInset - Cos(a) * kOrbit, top = H / 2 - o.topInset - Sin(a) * kOrbit;
  if (o.wholeCorner) {
    left = whole(left);
    top = whole(top);
  }
  switch (o.body) {
    case Body::Disc: g.FillOval(left, top, o.side, o.side); break;
    case Body::Ring: g.DrawOval(left, top, o.side, o.side); break;
    case Body::Rounded: g.DrawRoundRectangle(left, top, o.side, o.side, 50, 50); break;
  }
}

Color white250(EffectState&, double) { return Color::RGB(255, 255, 255, 250); }

}  // namespace

void DrawDonut(EffectState& w, Graphics& g) { goldenFrame(w, g, Frame::Oval, Cos, Sin, noCorner, 5000); }
void DrawCubeish(EffectState& w, Graphics& g) { goldenFrame(w, g, Frame::Round, Cos, Sin, orbitCorner, 5000); }
void DrawCubeish2(EffectState& w, Graphics& g) {
  goldenFrame(w, g, Frame::Round, Cos, Sin, doubleOrbitCorner, 5000);
}
void DrawTransMorpher(EffectState& w, Graphics& g) {
  goldenFrame(w, g, Frame::Round, Cos, Sin, counterCorner, 5000);
}
void DrawTransMorpher2(EffectState& w, Graphics& g) {
  goldenFrame(w, g, Frame::Round, Tan, Sin, counterCorner, 7000);
}
void DrawTransMorpher3(EffectState& w, Graphics& g) {
  goldenFrame(w, g, Frame::Round, Cos, Cos, counterCorner, 5000);
}

void DrawDPad(EffectState& w, Graphics& g) {
  centreOrbit(w, g, {Body::Rounded, 200, 100, 100},
              [](EffectState& w, double) { return masterColourJitter(w, -255, 255, 230); });
}

void DrawPlanetGumball(EffectState& w, Graphics& g) {
  centreOrbit(w, g, {Body::Disc, 400, 200, 200}, [](EffectState& w, double) { return randomRGB(w, 1, 255, 240); });
}

void DrawPlanetIceNFire(EffectState& w, Graphics& g) {
  centreOrbit(w, g, {Body::Disc, 400, 200, 200}, [](EffectState&, double a) { return orbitColour(a, 240); });
}

void DrawPlanetMango(EffectState& w, Graphics& g) {
  // 350 across but placed as a 400 disc across: its centre sits 25 left.
  centreOrbit(w, g, {Body::Disc, 350, 200, 175}, [](EffectState&, double a) {
    return counterColour(a, sine(255, 255), cosine(255, 255), cosine(100, 100), 240);
  });
}

void DrawWhiteDwarf(EffectState& w, Graphics& g) { centreOrbit(w, g, {Body::Disc, 400, 200, 200}, white250); }

void DrawEventHorion(EffectState& w, Graphics& g) { centreOrbit(w, g, {Body::Ring, 400, 200, 200}, white250); }

void DrawSunFlower(EffectState& w, Graphics& g) {
  centreOrbit(w, g, {Body::Disc, 200, 100, 100}, [](EffectState&, double) { return Color::RGB(255, 255, 0, 250); });
}

void Drawinfinity(EffectState& w, Graphics& g) {
  centreOrbit(w, g, {Body::Rounded, 200, 100, 100, false}, [](EffectState&, double a) {
    const double level = whole(255 * Tan(a) + 255);
    return Color::RGB(level, level, level, 225);
  });
}

void DrawFerris3(EffectState& w, Graphics& g) {
  static const double R1 = Sqrt(400 * 400 / phi), R2 = Sqrt(100 * 100 / phi), R3 = Sqrt(30 * 30 / phi);
  const double a = static_cast<double>(w.angle1);
  const Color c = orbitColour(a, 55);
  const double W = g.Width(), H = g.Height();
  const int64_t x1 = Int(W / 2 + Cos(a) * R1), y1 = Int(H / 2 + Sin(a) * R1);
  w.surf->Pixel(x1, y1, c);
  g.DrawingColor = Color::RGB(c.Red(), c.Green(), c.Blue(), 235);
  g.DrawLine(static_cast<double>(x1), static_cast<double>(y1), W / 2, H / 2);
  w.surf->Pixel(Int(W / 2 + Cos(a) * R2), Int(H / 2 + Sin(a) * R2), c);
  w.surf->Pixel(Int(W / 2 + Cos(a) * R3), Int(H / 2 + Sin(a) * R3), c);
  pingPong(w.angle1, w.reverse, 1, 30000);
}

void DrawGate(EffectState& w, Graphics& g, double x) {
  w.angle1 = wrapAdd(w.angle1, 1);
  if (w.angle1 > 2500) w.angle1 = 1;
  const double a = static_cast<double>(w.angle1);
  // The radius passes zero between a = 112 and 113; beyond it the disc sits
  // opposite its angle, further out as the counter grows.
  const double r = (Sqrt(200 * 200 / pi) - a) / 2;
  const double v = jitterLevel(x);
  g.DrawingColor = Color::RGB(whole(255 - 1.8 * v), whole(255 - 2.5 * v), whole(255 - 10 * v), 200);
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
  const double W = g.Width(), H = g.Height();
  g.FillOval(whole(W / 2 - 200 - Cos(a) * r), whole(H / 2 - 200 - Sin(a) * r), 400, 400);
  g.ShadowBrush.reset();
}
