#pragma once
// The vine step shared by the snap vines and the word vine. A step sets its
// heading colour; while its size exceeds the pair's threshold it takes one
// uniform value, leaves its mirror marks, and either goes straight on (turning
// by the pair's turn angle, away in the first routine and towards in the
// second) or forks into three children at one pixel along the heading.
// The uniform values are taken in depth-first pre-order, one per drawing step.
#include "effects/recursive_figures/RecursiveFigures.h"
#include "platform/Numeric.h"

// The vines' uniform source: the global `Rnd`, which runs on from call to
// call. Tests pin it to a fixed value to grow a vine without forks.
extern double (*vineUniform)();

using VineStepFn = void (*)(EffectState&, Graphics&, double, double, double, double);

struct VinePair {
  Color (*colour)(double h);
  double (*turn)(double h);
  double (*side)(double s, double h);
  // The mirror marks of a drawing step; `second` tells the pair's routines apart.
  void (*marks)(EffectState& w, Graphics& g, double s, double px, double py, Color k, bool second);
  bool colourIsDrawingColour;  // the oval vine fills with the drawing colour
  double threshold;            // a step draws only while its size exceeds this
  bool secondForksIntoItself;  // second routine's fork: second, first, second
  VineStepFn first, second;
};

constexpr double kVineStartSize = 25;
constexpr double kVineStartHeading = 1.3089969389957472;  // 75 degrees

template <const VinePair& P, bool Second>
void vineStep(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  const Color k = P.colour(h);
  if (P.colourIsDrawingColour) g.DrawingColor = k;
  if (!(s > P.threshold)) return;
  const double r = vineUniform();
  P.marks(w, g, s, px, py, k, Second);
  // A value equal to the fork chance forks.
  if (r > (Second ? 0.05 : 0.02)) {
    const double heading = Second ? h + P.turn(h) : h - P.turn(h);
    (Second ? P.second : P.first)(w, g, 0.99 * s, heading, px + Cos(h) * s / 2, py + Sin(h) * s / 2);
    return;
  }
  // The fork point is one pixel along the heading, whatever the size.
  const double fx = px + Cos(h), fy = py + Sin(h);
  const bool outerIsSecond = !Second || P.secondForksIntoItself;
  const VineStepFn outer = outerIsSecond ? P.second : P.first;
  const VineStepFn middle = outerIsSecond ? P.first : P.second;
  outer(w, g, 0.99 * s, h + P.turn(h), fx, fy);
  middle(w, g, 0.6 * s, h + P.side(s, h), fx, fy);
  outer(w, g, 0.5 * s, h - P.side(s, h), fx, fy);
}
