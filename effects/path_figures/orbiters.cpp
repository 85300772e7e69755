// Orbiters: one shape per call (five in Jump 2) at a point that an animation
// counter moves around the centre, so a frame shows the trail of the
// positions the counter passed through. The jumps and chasers run on
// `angle2`; Illusion 5 and Galactic on `angle1`.
#include "effects/common/PassEnds.h"
#include "effects/common/PingPong.h"
#include "effects/common/ColourRules.h"
#include "effects/common/RandomCMY.h"
#include "effects/path_figures/PathFigures.h"

namespace {

double goldenOrbitRadius() { return Sqrt(24721.359549995792); }

// The grey of Jump 2 and Chasers 2 and 3: read from `angle1`, which these
// effects never move, so it stays one grey for as long as they run.
Color counterGrey(const EffectState& w) {
  const int64_t v = Int(255 * Tan(double(w.angle1)) + 255);
  return Color::RGB(double(v), double(v), double(v), 225);
}

struct Box {
  double left, top;
};

// The chasers' 200-pixel shape, centred on the golden orbit circle at the
// angle Sqrt(angle2) + pi.
Box chaserBox(EffectState& w, const Graphics& g) {
  w.angle2 = wrapAdd(w.angle2, 1);
  const double r = goldenOrbitRadius();
  const double s = Sqrt(double(w.angle2));
  return {double(Int(g.Width() / 2 - 100 - r * Cos(s))), double(Int(g.Height() / 2 - 100 - r * Sin(s)))};
}

double jumpTop(const EffectState& w, const Graphics& g) {
  return double(Int(g.Height() / 2 - 100 - goldenOrbitRadius() * Sin(Sqrt(double(w.angle2)))));
}

}  // namespace

void Drawinfinity1(EffectState& w, Graphics& g) {
  w.angle2 = wrapAdd(w.angle2, 1);
  const double r = goldenOrbitRadius();
  const double d = r * 2;
  const Color c = masterColourJitter(w, -255, 255, 150);
  const double left = double(Int(g.Width() / 2 - 150 - r * Cos(Tan(double(w.angle2)))));
  const double top = jumpTop(w, g);
  g.DrawingColor = c;
  g.FillOval(left, top, d, d);
}

void Drawinfinity2(EffectState& w, Graphics& g) {
  w.angle2 = wrapAdd(w.angle2, 1);
  const double d = goldenOrbitRadius() * 2;
  const Color c = counterGrey(w);
  const double top = jumpTop(w, g);
  g.DrawingColor = c;
  for (double left : {250.0, 350.0, 450.0, 550.0, 650.0}) g.FillOval(left, top, d, d);
  endChannel(w);
}

void DrawChaser_01(EffectState& w, Graphics& g) {
  const Box b = chaserBox(w, g);
  g.DrawingColor = randomCMY(w, 200);
  g.DrawRoundRectangle(b.left, b.top, 200, 200, 50, 50);
}

void DrawChaser_02(EffectState& w, Graphics& g) {
  const Box b = chaserBox(w, g);
  g.DrawingColor = counterGrey(w);
  g.FillOval(b.left, b.top, 200, 200);
}

void DrawChaser_03(EffectState& w, Graphics& g) {
  const Box b = chaserBox(w, g);
  g.DrawingColor = counterGrey(w);
  g.FillRoundRectangle(b.left, b.top, 200, 200, 1, 1);
}

// The orbit radius depends only on the sign of x: 200 above 0, infinite
// below (the ring then lies far outside and nothing shows).
void DrawIllusion5(EffectState& w, Graphics& g, double x) {
  const double d = double(wrapAdd(1, Sign(x))) / 2;
  w.angle1 = wrapAdd(w.angle1, 1);
  const double r = Sqrt(40000 / d);
  g.DrawingColor = Color::RGB(231, 254, 255, 245);
  const double theta = double(w.angle1);
  g.DrawOval(double(Int(g.Width() / 2 - 200 - r * Cos(theta))), double(Int(g.Height() / 2 - 200 - r * Sin(theta))),
             400, 400);
}

// Four pixels on one ray at the radius ratio 40 : 10 : 3 : 1 and a line from
// the outermost to the centre; the ray turns by a radian per call.
void DrawGalactic(EffectState& w, Graphics& g, double x) {
  const double a = (1 + Sqrt(x)) / 2;
  const double theta = double(w.angle1);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c1 = randomRGB(w, 1, 255, 0);
  const double r1 = Sqrt(160000 / a);
  const int64_t p1x = Int(cx + r1 * Cos(theta)), p1y = Int(cy + r1 * Sin(theta));
  w.surf->Pixel(p1x, p1y, c1);
  g.DrawingColor = randomRGB(w, 1, 255, 235);
  g.DrawLine(double(p1x), double(p1y), g.Width() / 2, g.Height() / 2);
  const Color c3 = randomRGB(w, 1, 255, 0);
  for (double top : {10000.0, 900.0, 100.0}) {
    const double rk = Sqrt(top / a);
    w.surf->Pixel(Int(g.Width() / 2 + rk * Cos(theta)), Int(g.Height() / 2 + rk * Sin(theta)), c3);
  }
  pingPong(w.angle1, w.reverse, 1, 30000);
}
