#pragma once
// Cubic curves in 24.8 fixed point, cut in halves as Cairo cuts them (each
// control point halfway between its neighbours, rounded down) until every
// piece lies within the tolerance of its chord.
#include "platform/raster/ScanConverter.h"

namespace fixedcurves {

using Point = ScanConverter::Point;

struct Knots {
  Point a, b, c, d;
};

inline Point halfway(Point a, Point b) { return {a.x + ((b.x - a.x) >> 1), a.y + ((b.y - a.y) >> 1)}; }

// Cuts s1 in halves: s1 becomes the first, the second is returned.
inline Knots splitInHalves(Knots& s1) {
  const Point ab = halfway(s1.a, s1.b), bc = halfway(s1.b, s1.c), cd = halfway(s1.c, s1.d);
  const Point abbc = halfway(ab, bc), bccd = halfway(bc, cd), mid = halfway(abbc, bccd);
  const Knots s2{mid, bccd, cd, s1.d};
  s1.b = ab;
  s1.c = abbc;
  s1.d = mid;
  return s2;
}

// How far the control points stray from the chord a-d (squared, pixels).
double errorSquared(const Knots& k);

// Whether errorSquared(k) < tolerance2, without its divisions where the
// answer is clear.
bool flatEnough(const Knots& k, double tolerance2);

}  // namespace fixedcurves
