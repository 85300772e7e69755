// Spidron spirals: a chain of outlined triangles winding out from the centre,
// each on a circle 2.5 wider than the last and starting where the last one
// ended. `angle1` runs a ping-pong sweep from 0 to the top turning value, one
// step a frame, and is both the triangle count and the multiplier of the
// angle between a triangle's first two vertices.
#include "effects/common/PingPong.h"
#include "effects/common/RandomColours.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

enum class Paint { OncePerCall, PerTriangle, BlackThenPerTriangle, CounterPerCall };

struct Spidron {
  int64_t top;     // the sweep's top turning value
  double countStep;    // A1: times the count, between a triangle's first two vertices
  double closingStep;  // A2: between its second and third
  Paint paint;
};

void drawSpidron(EffectState& w, Graphics& g, const Spidron& m) {
  pingPong(w.angle1, w.reverse, 0, m.top);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const int64_t N = w.angle1;
  switch (m.paint) {
    case Paint::OncePerCall: g.DrawingColor = randomRGB(SystemRandom(), 1, 255, 1); break;  // also when N is 0
    case Paint::BlackThenPerTriangle: g.DrawingColor = Color::RGB(0, 0, 0, 0); break;
    case Paint::CounterPerCall: g.DrawingColor = waterColour(100).at(double(N)); break;
    case Paint::PerTriangle: break;
  }
  double R = 10, s = 0;
  const double turn = m.countStep * double(N);
  for (int64_t k = 0; k < N; ++k) {
    if (m.paint == Paint::PerTriangle || m.paint == Paint::BlackThenPerTriangle)
      g.DrawingColor = randomRGB(SystemRandom(), 1, 255, 1);
    const double x1 = cx + R * Cos(s), y1 = cy + R * Sin(s);
    s = s + turn;
    const double x2 = cx + R * Cos(s), y2 = cy + R * Sin(s);
    s = s + m.closingStep;
    const double x3 = cx + R * Cos(s), y3 = cy + R * Sin(s);
    g.DrawLine(x1, y1, x2, y2);
    g.DrawLine(x2, y2, x3, y3);
    g.DrawLine(x3, y3, x1, y1);
    R = R + 2.5;
  }
  endFrame(w);
}

constexpr double kDegree = 0.017453292519943295;

const Spidron kSpidron{1000, kDegree, 1.0471975511965976, Paint::OncePerCall};
const Spidron kSpidron2{600, kDegree, kDegree, Paint::PerTriangle};
const Spidron kSpidron3{600, 0.03595631086110877, 0.03595631086110877, Paint::BlackThenPerTriangle};
const Spidron kSpidron4{600, 0.017978155430554386, 0.10786893258332633, Paint::CounterPerCall};

}  // namespace

void DrawSpidrons(EffectState& w, Graphics& g, double) { drawSpidron(w, g, kSpidron); }
void DrawSpidrons2(EffectState& w, Graphics& g, double) { drawSpidron(w, g, kSpidron2); }
void DrawSpidrons3(EffectState& w, Graphics& g, double) { drawSpidron(w, g, kSpidron3); }
void DrawSpidrons4(EffectState& w, Graphics& g, double) { drawSpidron(w, g, kSpidron4); }
