// Archimedes text spirals: stamps along the 1.0009 spiral law, the parameter
// t growing by 1.0009 per step from a start set by the frame value, the
// radius 5 + 1.0009 t, the stamp at the centre plus the radius times F and G
// of an angle. One figure per frame; a negative frame value stamps nothing.
// Members differ in word, step, angle law, colour rule and shadow.

#include "effects/common/CounterColour.h"
#include "effects/common/LoopCaps.h"
#include "effects/common/RandomCMY.h"
#include "effects/text_stamps/OncePerFrame.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"

namespace {

struct Spiral {
  int64_t step;
  double (*start)(double x, double h);  // t at k = 0
  double (*F)(double t, double h);
  double (*G)(double t, double h);
};

template <class Colour>
void spiralStamps(Graphics& g, TextShape& shape, double x, double h, const Spiral& s, Colour colour) {
  const double W = g.Width(), H = g.Height();
  for (int64_t k = 0; double(k) <= x && k <= kFrameValueCap; k += s.step) {
    const double t = 1.0009 * double(k) + s.start(x, h);
    const double r = 5 + 1.0009 * t;
    const double Y = H / 2 + r * s.G(t, h);
    const double X = W / 2 + r * s.F(t, h);
    stampWord(g, shape, X, Y, 10, colour(t));
  }
}

double plainStart(double x, double) { return x; }


}  // namespace

void DrawQuorvax8(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  w.angle1 = wrapAdd(w.angle1, 1);
  const Spiral spiral{1, &plainStart, [](double t, double) { return Cos(t); },
                      [](double t, double) { return Sin(t); }};
  spiralStamps(g, shape, x, 0, spiral, [](double t) {
    return counterColour(t, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
  });
}

void DrawLMR(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "Lumorith", 8);
  w.angle1 = wrapAdd(w.angle1, 1);
  const Color c = randomCMY(w, 0);
  const Spiral spiral{5, &plainStart, [](double t, double) { return Cos(Sqrt(t)); },
                      [](double t, double) { return Sin(Sqrt(t)); }};
  spiralStamps(g, shape, x, 0, spiral, [c](double) { return c; });
}

// Successive stamps fall on nearly opposite sides: t pi grows by 1.0009 pi.
void DrawLMR2(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "Lumorith", 8);
  const Color c = randomCMY(w, 0);
  const double h = double(Int(pi * Sqrt(0.6) + x / 1000));
  const Spiral spiral{1, [](double x, double h) { return x * h + x; },
                      [](double t, double h) { return ATan(Cos(t * pi) / h); },
                      [](double t, double h) { return ATan(Sin(t * pi) / h); }};
  spiralStamps(g, shape, x, h, spiral, [c](double) { return c; });
}

// One straight ray at the fixed angle Sqrt(phi), shadowed, each stamp
// coloured by angle1 stepped just before it.
void DrawLmr9(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "Lumorith", 8);
  w.angle1 = wrapAdd(w.angle1, 1);
  const DropShadow shadow(g);
  const Spiral spiral{5, &plainStart, [](double, double) { return Cos(Sqrt(phi)); },
                      [](double, double) { return Sin(Sqrt(phi)); }};
  spiralStamps(g, shape, x, 0, spiral, [&w](double) {
    w.angle1 = wrapAdd(w.angle1, 1);
    const double a = double(w.angle1);
    return counterColour(a, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
  });
}
