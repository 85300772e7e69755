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

inline bool same(Point p, Point q) { return p.x == q.x && p.y == q.y; }

// s1 cut in halves until each piece is flat enough; add(p) is given each
// piece's start.
template <class Add>
void decompose(Knots& s1, double tolerance2, Add& add) {
  if (flatEnough(s1, tolerance2)) return add(s1.a);
  Knots s2 = splitInHalves(s1);
  decompose(s1, tolerance2, add);
  decompose(s2, tolerance2, add);
}

// The curve a-b-c-d as Cairo's filler adds it, lineTo(p) for each point:
// straight to d when it is a line in disguise, else the start of every
// piece (a point repeated is dropped), then d.
template <class LineTo>
void flatten(Point a, Point b, Point c, Point d, double tolerance2, LineTo&& lineTo) {
  if (same(a, b) && same(c, d)) return lineTo(d);
  if (same(a, b) && same(a, c) && same(a, d)) return lineTo(d);
  if (same(c, d) && same(b, d)) return lineTo(d);
  Point last = a;
  auto add = [&](Point p) {
    if (same(p, last)) return;
    last = p;
    lineTo(p);
  };
  Knots k{a, b, c, d};
  decompose(k, tolerance2, add);
  lineTo(d);
}

}  // namespace fixedcurves
