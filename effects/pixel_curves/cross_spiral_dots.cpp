// Cross spiral members: one step for every whole unit of the frame value,
// s running down from x while s >= 1, each step laying four or six filled
// dots, 4 or 10 across, symmetrically around the centre at offsets
// u = Sqrt(h) * r and v = Tan(h) * r. Where h nears an odd multiple of pi/2
// the Tan dots fly far off the picture; the layer clips them.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"

namespace {

void dot(Graphics& g, double X, double Y, double size) {
  g.FillOval(static_cast<double>(Int(X)), static_cast<double>(Int(Y)), size, size);
}

// s = x, x - 1, ... while s >= 1: Int(x) steps keeping the fraction of x.
template <class Step>
void downwardSteps(double x, Step&& step) {
  for (double s = x; s >= 1; s = s - 1) step(s);
}

}  // namespace

void DrawSwirlingBlades(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = randomCMY(w, 150);
  w.angle1 = wrapAdd(w.angle1, 1);
  g.DrawingColor = c;
  // The quarter-turn quartet: each point and its reflection through the
  // centre, then the pair turned by a quarter turn.
  downwardSteps(x, [&](double s) {
    const double h = s / pi;
    const double r = h * x;
    const double u = Sqrt(h) * r, v = Tan(h) * r;
    dot(g, cx - u, cy + v, 4);
    dot(g, cx + u, cy - v, 4);
    dot(g, cx + v, cy + u, 4);
    dot(g, cx - v, cy - u, 4);
  });
}

void DrawPathways(EffectState&, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  double sum = 0;
  int64_t n = 0;
  // Every call repeats the same colour sequence from n = 1; green and blue
  // are equal, and all three run past 0..255 before the colour clamps them.
  downwardSteps(x, [&](double s) {
    n = n + 1;
    const double nd = static_cast<double>(n);
    g.DrawingColor = counterColour(nd, sine(255, 245), cosine(255, 255), cosine(255, 255), 230);
    const double h = (s / pi) * phi;
    sum = sum + h * x;
    const double u = Sqrt(h) * sum, v = Tan(h) * sum;
    // The mirror sextet: the mirror quartet, then its last pair reflected
    // in the horizontal line through the centre.
    dot(g, cx - u, cy + v, 10);
    dot(g, cx + u, cy + v, 10);
    dot(g, cx - v, cy + u, 10);
    dot(g, cx + v, cy + u, 10);
    dot(g, cx - v, cy - u, 10);
    dot(g, cx + v, cy - u, 10);
  });
}
