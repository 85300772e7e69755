// Text sweeps: one point-cloud sweep per call from the centre outwards with a
// stamp of the brand word at every point, a chain of large words winding away
// as a spiral arm, a worm or a snake. Three members shadow their words,
// colour them from angle1 stepped per point, and stop at the first point left
// of a threshold.
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/PassEnds.h"
#include "effects/common/SignOf.h"
#include "effects/common/TextStampShapes.h"
#include "effects/text_stamps/OncePerFrame.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"

namespace {

struct Sweep {
  int64_t step;
  double D, M;
  double (*F)(double l);
  double (*G)(double l);
};

// Runs the sweep, stamping while stop(X) is false; colour(k) gives each
// stamp's colour. Angle and radius fraction are kept in single precision.
template <class Colour, class Stop>
void sweepStamps(Graphics& g, TextShape& shape, double x, const Sweep& s, Colour colour, Stop stop) {
  const int64_t W = Int(g.Width()), H = Int(g.Height());
  const int64_t n = wrapMul(wrapAdd(W, H), 24);
  for (int64_t k = 0; k <= n; k += s.step) {
    const Color c = colour();
    const float l = Single(((double(k) * (x / s.D)) * s.M) / (double(n) / 12));
    const float t = Single(double(k) / double(n));
    const int64_t X = Int((double(W) / 2) * (1 - double(t) * s.F(double(l))));
    const int64_t Y = Int((double(H) / 2) * (1 + double(t) * s.G(double(l))));
    if (stop(X)) return;
    stampWord(g, shape, double(X), double(Y), 10, c);
  }
}

// The shadowed members: angle1 steps at every point, also the one the stop
// test ends, and the shadow is gone whichever way the sweep ends.
void shadowedSweep(EffectState& w, Graphics& g, double x, const Sweep& s, int64_t threshold,
                   Color (*colour)(double a)) {
  TextShape shape = wordShape("QUORVAX");
  const DropShadow shadow(g);
  sweepStamps(
      g, shape, x, s,
      [&] {
        w.angle1 = wrapAdd(w.angle1, 1);
        return colour(double(w.angle1));
      },
      [threshold](int64_t X) { return X < threshold; });
}

}  // namespace

void DrawQuorvax7(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  const double v = jitterLevel(x, 5);
  const Color c = Color::RGB(Int(v * 6.5), Int(v * 3), 0, 0);
  sweepStamps(g, shape, x, {250, 1000, pi, &Sin, &Cos}, [c] { return c; },
              [](int64_t) { return false; });
}

void DrawQuorvax11(EffectState& w, Graphics& g, double x) {
  endFrame(w);
  shadowedSweep(w, g, x, {125, 1000, 3.302775638, &Sin, &Cos}, 300, [](double a) {
    return counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 100);
  });
}

void DrawQuorvaxWorm(EffectState& w, Graphics& g, double x) {
  shadowedSweep(w, g, x, {125, 150, phi, &signOf, &Cos}, 300, [](double a) {
    return counterColour(a, cosine(55), sine(155, 85), sine(255, 255), 200);
  });
  endFrame(w);
}

void DrawQuorvaxSnake(EffectState& w, Graphics& g, double x) {
  shadowedSweep(w, g, x, {125, 100, phi, &Cos, &signOf}, 400, [](double a) {
    return counterColour(a, cosine(255, 255), sine(255, 255), cosine(255, 255), 100);
  });
  endFrame(w);
}
