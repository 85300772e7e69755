// Burst text spirals: a length c runs over the picture width, e = c / x, and
// the word is stamped at the centre offset by F(e) and G(e) times a radius,
// in up to four mirror positions. Every position is truncated to a whole
// number before it goes to the shape; the whole figure is drawn in one call.
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/text_stamps/OncePerFrame.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"
#include "platform/Random.h"

namespace {

struct Centre {
  double cx, cy;
};

void wholeStamp(Graphics& g, TextShape& shape, double X, double Y, Color c) {
  stampWord(g, shape, double(Int(X)), double(Int(Y)), 10, c);
}

// The four mirror images across both centre lines, in drawing order.
void mirrorStamps(Graphics& g, TextShape& shape, Centre o, double dx, double dy, Color c) {
  wholeStamp(g, shape, o.cx - dx, o.cy + dy, c);
  wholeStamp(g, shape, o.cx + dx, o.cy + dy, c);
  wholeStamp(g, shape, o.cx + dx, o.cy - dy, c);
  wholeStamp(g, shape, o.cx - dx, o.cy - dy, c);
}

Color burstColour(double a) {
  return counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 250);
}

// The mirror burst: c from the width down by 10 while at least 1, the
// radius (e / 100) x 50, the counter colour recomputed in every pass.
void mirrorBurst(EffectState& w, Graphics& g, double x, double (*F)(double), double (*G)(double)) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  const Centre o{g.Width() / 2, g.Height() / 2};
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = double(w.angle1);
  for (double c = g.Width(); c >= 1; c -= 10) {
    const Color k = burstColour(a);
    const double e = c / x;
    const double r = (e * 0.01) * 50;
    mirrorStamps(g, shape, o, F(e) * r, G(e) * r, k);
  }
}

}  // namespace

void DrawQuorvax5(EffectState& w, Graphics& g, double x) { mirrorBurst(w, g, x, &Sin, &Cos); }
void DrawQuorvaxGiltz(EffectState& w, Graphics& g, double x) { mirrorBurst(w, g, x, &Tan, &Tan); }
void DrawQuorvaxDiamond(EffectState& w, Graphics& g, double x) { mirrorBurst(w, g, x, &Sqrt, &Sqrt); }

// The mirror burst turned by pi x / 2, with a running radius sum and one
// colour from the jitter level, angle1 left alone.
void DrawQuorvax6(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  shape.Rotation = (pi * x) / 2;
  const Centre o{g.Width() / 2, g.Height() / 2};
  const double v = jitterLevel(x, 5);
  const Color k = HSV(v / 110.75, v / 8.25, v / 3.75, 0);
  double sum = 0;
  for (double c = g.Width(); c >= 1; c -= 10) {
    const double e = c / x;
    sum = sum + e * 0.01;
    mirrorStamps(g, shape, o, Sin(e) * sum, Cos(e) * sum, k);
  }
}

void DrawLMR3(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "Lumorith", 8);
  const Centre o{g.Width() / 2, g.Height() / 2};
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = double(w.angle1);
  const Color k = counterColour(a, sine(255, 255), cosine(255, 100), cosine(255, 255), 220);
  double sum = 0;
  for (double c = 1; c <= g.Width(); c += 500) {
    const double e = c / x;
    sum = sum + e * 0.01;
    wholeStamp(g, shape, o.cx - Sqrt(e) * sum, o.cy + Tan(e) * sum, k);
    wholeStamp(g, shape, o.cx + Sqrt(e) * sum, o.cy + Tan(e) * sum, k);
  }
}

// One ray from 50 below the centre, up and to the left.
void DrawQuorvaxSignal(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  const Centre o{g.Width() / 2, g.Height() / 2};
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = double(w.angle1);
  for (double c = 1; c <= g.Width(); c += 10) {
    const Color k = burstColour(a);
    const double e = c / x;
    const double r = (e * 0.01) * 50;
    wholeStamp(g, shape, o.cx - Sqrt(e) * r, (o.cy + 50) - Sqrt(e) * r, k);
  }
}

// No effect number reaches this one. Its CMY components are drawn from 0 to
// x / 10 and may exceed 1 or run backwards; the colour clamps them.
void DrawQuorvax12(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  const Centre o{g.Width() / 2, g.Height() / 2};
  const int64_t m = Int(x / 10);
  const int64_t cyan = w.Randy.InRange(0, m);
  const int64_t magenta = w.Randy.InRange(0, m);
  const int64_t yellow = w.Randy.InRange(0, m);
  const Color k = Color::CMY(double(cyan), double(magenta), double(yellow), 0);
  for (double c = 1; c <= g.Width(); c += 8) {
    const double e = c / x;
    wholeStamp(g, shape, o.cx - Sqrt(e) * x, o.cy - double(Sign(e)) * x, k);
  }
}
