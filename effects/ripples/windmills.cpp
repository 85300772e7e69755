// Windmills: four triangular blades a quarter turn apart, each an eighth of a
// turn wide and 300 long, outlined with three lines; every call turns the
// mill by one radian. The lens members take the tangent for x, which flings
// blade corners far out sideways.
#include "effects/common/Angles.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomColours.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

enum class Passes { OnePerFrame, FourPerFrame, EveryPass };

struct Windmill {
  double (*X)(double);
  double (*Y)(double);
  bool counterColour;  // else a light random colour from the process-wide generator
  CounterColourRule colour;
  Passes passes;
};

void drawWindmill(EffectState& w, Graphics& g, const Windmill& m) {
  const double W = g.Width(), H = g.Height();
  // The centre and the blade corners are whole pixels; the angles are not.
  const int64_t cx = Int(W / 2), cy = Int(H / 2);
  w.angle1 = wrapAdd(w.angle1, 1);
  const double n = double(w.angle1);
  g.DrawingColor = m.counterColour ? m.colour.at(n) : randomRGB(SystemRandom(), 100, 255, 100);
  for (int64_t i = 0; i <= 3; ++i) {
    const double a = double(i) * halfPi + n;
    const int64_t x1 = Int(double(cx) + m.X(a) * 300), y1 = Int(double(cy) + m.Y(a) * 300);
    const double b = a + quarterPi;
    const int64_t x2 = Int(double(cx) + m.X(b) * 300), y2 = Int(double(cy) + m.Y(b) * 300);
    g.DrawLine(double(cx), double(cy), double(x1), double(y1));
    g.DrawLine(double(x1), double(y1), double(x2), double(y2));
    g.DrawLine(double(x2), double(y2), double(cx), double(cy));
  }
  if (m.passes == Passes::OnePerFrame) endChannel(w);
  if (m.passes != Passes::EveryPass) lastChannel(w);
}

constexpr CounterColourRule kDisc{cosine(55, 75), sine(155, 255), cosine(255, 255), 150};

const Windmill kWindMill{Cos, Sin, false, {}, Passes::OnePerFrame};
const Windmill kWindMill2{Cos, Sin, false, {}, Passes::FourPerFrame};
const Windmill kCuttingDisc{Cos, Sin, true, kDisc, Passes::EveryPass};
const Windmill kLens{Tan, Cos, true, waterColour(175), Passes::EveryPass};
const Windmill kLens2{Tan, Sin, true, kDisc, Passes::EveryPass};

}  // namespace

void DrawWindMill(EffectState& w, Graphics& g, double) { drawWindmill(w, g, kWindMill); }
void DrawWindMill2(EffectState& w, Graphics& g, double) { drawWindmill(w, g, kWindMill2); }
void DrawCuttingDisc(EffectState& w, Graphics& g, double) { drawWindmill(w, g, kCuttingDisc); }
void DrawGravitationalLens(EffectState& w, Graphics& g, double) { drawWindmill(w, g, kLens); }
void DrawGravitationalLens2(EffectState& w, Graphics& g, double) { drawWindmill(w, g, kLens2); }
