// Ellipse orbit trails: one or two translucent outlines per call whose top
// left corner runs around a 200 by 100 ellipse, the animation counter taken
// as the angle in radians. Successive calls are a radian apart, so a frame's
// 128 shapes scatter around the whole ellipse. Members differ in the shape,
// the size formula and how they move the counter (count or ping-pong sweep).
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/PingPong.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "effects/pixel_curves/Sweep.h"
#include "platform/Numeric.h"

using namespace pixel_curves;

namespace {

// The counter colour every member takes, at its own transparency.
Color orbitColour(double a, double transparency) {
  return counterColour(a, sine(255, 255), cosine(255, 255), cosine(100, 100), transparency);
}

enum class Shape { Oval, Rectangle };

void outline(Graphics& g, Shape shape, double left, double top, double width, double height) {
  if (shape == Shape::Oval) g.DrawOval(whole(left), whole(top), whole(width), whole(height));
  else g.DrawRectangle(whole(left), whole(top), whole(width), whole(height));
}

// The five sweeping members: one translucent shape at the current counter,
// then a sweep step. Sizes from Log(a) are -9223372036854775808 at a = 0 and
// reach the drawing layer as they are.
struct SweepMember {
  Shape shape;
  int64_t lo, hi;
  Turn turn;
  bool atHalfWidth;  // Drill and Canister: centred on W/2, thin, Sign-wide
};

void sweepingTrail(EffectState& w, Graphics& g, const SweepMember& m) {
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = orbitColour(a, 155);
  const double W = g.Width();
  if (m.atHalfWidth)
    outline(g, m.shape, W / 2 + 200 * Cos(a), 125 + 100 * Sin(a), 50 * double(Sign(a)) + 10, 10 + 50 * Log(a));
  else
    outline(g, m.shape, 400 + 200 * Cos(a), 105 + 100 * Sin(a), 10 + 50 * Log(a), 10 + 50 * Log(a));
  pingPong(w.angle1, w.reverse, m.lo, m.hi, m.turn);
}

}  // namespace

void DrawCake(EffectState& w, Graphics& g) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = orbitColour(a, 55);
  const double W = g.Width(), H = g.Height();
  // Cos(a * pi) is exactly 1 or -1 for a whole a: the ovals are 150 or 50 high.
  const double width = 100 + 50 * Sin(a * pi), height = 100 + 50 * Cos(a * pi);
  outline(g, Shape::Oval, W / 3 + 100 + 200 * Cos(a), 200 + 100 * Sin(a), width, height);
  outline(g, Shape::Oval, W / 3 + 100 + 200 * Sin(a), H / 3 + 200 + 100 * Cos(a), width, height);
}

void DrawLoopy(EffectState& w, Graphics& g) {
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = orbitColour(a, 55);
  const double W = g.Width(), H = g.Height();
  outline(g, Shape::Rectangle, W / 3 + 100 + 200 * Cos(a), 200 + 100 * Sin(a), 100 + 50 * Sin(a),
          100 + 50 * Cos(a));
  // The second rectangle is one counter step on, in the first one's colour.
  w.angle1 = wrapAdd(w.angle1, 1);
  const double b = static_cast<double>(w.angle1);
  outline(g, Shape::Rectangle, W / 3 + 100 + 200 * Sin(b), H / 3 + 200 + 100 * Cos(b), 100 + 50 * Sin(b),
          100 + 50 * Cos(b));
}

void DrawConvergence(EffectState& w, Graphics& g) {
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = orbitColour(a, 155);
  const double W = g.Width();
  // Tan(a) below -2 makes the square's size negative; the layer normalises it.
  outline(g, Shape::Rectangle, W / 3 + 100 + 200 * Cos(a), 200 + 100 * Tan(a), 100 + 50 * Tan(a),
          100 + 50 * Tan(a));
  w.angle1 = wrapAdd(w.angle1, 1);
}

void DrawClone(EffectState& w, Graphics& g) {
  sweepingTrail(w, g, {Shape::Rectangle, 50, 25000, Turn::Beyond, false});
}

void DrawBendSpaceTime(EffectState& w, Graphics& g) {
  sweepingTrail(w, g, {Shape::Oval, 50, 26000, Turn::Beyond, false});
}

void DrawDrill(EffectState& w, Graphics& g) {
  sweepingTrail(w, g, {Shape::Rectangle, 10, 30000, Turn::Equal, true});
}

void DrawCanister(EffectState& w, Graphics& g) {
  sweepingTrail(w, g, {Shape::Oval, 10, 30000, Turn::Equal, true});
}

void DrawLoopter(EffectState& w, Graphics& g, double) {
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = orbitColour(a, 155);
  const double W = g.Width(), H = g.Height();
  outline(g, Shape::Oval, W / 2 + 200 * Cos(a), H / 2 + 100 * Sin(a), 10 + 50 * Tan(a), 10 + 50 * Sin(a));
  pingPong(w.angle1, w.reverse, 50, 26000, Turn::Beyond);
}
