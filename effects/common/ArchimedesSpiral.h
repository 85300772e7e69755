#pragma once
// The Archimedes 1.0009 spiral recipe that several effects share: a loop of
// whole-number steps up to the frame value, each giving a spiral parameter, a
// radius and an angle; the arm factor that divides the arms; and the four-fold
// point set (a point, its mirror across the 45-degree line through the centre,
// and both reflected through the centre). Members supply the offset, the angle
// factor and what they draw in a step.
#include <cstdint>

#include "platform/Numeric.h"

namespace archimedes {

constexpr double kGrowth = 1.0009;

// One step of the spiral: its counter, the spiral parameter h, the radius r
// and the angle u.
struct SpiralStep {
  int64_t i;
  double h, r, u;
};

// Int(pi * Sqrt(0.6) + x / 1000): 2 for 0 <= x < 566.53, one more with every
// further 1000. Truncated toward zero, so small negative frame values keep 2.
inline int64_t armFactor(double x) { return Int(pi * Sqrt(0.6) + x / 1000); }

// Steps i = 0, 1, 2, ... while i <= x (floor(x) + 1 steps for x >= 0, none for
// a negative or NaN x); the step count grows with x, so callers keep x to the
// frame values the renderer hands out. In each step h = 1.0009 * i + offset,
// r = 5 + 1.0009 * h and u = h * angleFactor; step(s) draws before the next.
template <class Step>
void spiralLoop(double x, double offset, double angleFactor, Step&& step) {
  for (int64_t i = 0; static_cast<double>(i) <= x; i = wrapAdd(i, 1)) {
    SpiralStep s;
    s.i = i;
    s.h = kGrowth * static_cast<double>(i) + offset;
    s.r = 5 + kGrowth * s.h;
    s.u = s.h * angleFactor;
    step(s);
  }
}

// The four points from offsets A and B around (cx, cy), in drawing order:
// (cx + A, cy + B), (cx + B, cy + A), (cx - A, cy - B), (cx - B, cy - A).
template <class Point>
void fourFold(double cx, double cy, double A, double B, Point&& point) {
  point(cx + A, cy + B);
  point(cx + B, cy + A);
  point(cx - A, cy - B);
  point(cx - B, cy - A);
}

}  // namespace archimedes
