#pragma once
// Cubic curves in 24.8 fixed point, cut in halves as Cairo cuts them (each
// control point halfway between its neighbours, rounded down) until every
// piece lies within the tolerance of its chord.
#include <type_traits>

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

// The curve a-b-c-d as Cairo's filler adds it, lineTo(p) for each point:
// straight to d when it is a line in disguise, else the start of every
// piece cut in halves until flat enough (a point repeated is dropped), then
// d. The halving recursion is a member, its state in the object: through a
// callback passed down each level, its arguments and the last point stayed
// in memory, a third more instructions where many small outlines are
// flattened afresh.
template <class LineTo>
class Flattener {
 public:
  Flattener(LineTo& lineTo, double tolerance2) : lineTo_(lineTo), tolerance2_(tolerance2) {}
  void operator()(Point a, Point b, Point c, Point d) {
    if (same(a, b) && same(c, d)) return lineTo_(d);
    if (same(a, b) && same(a, c) && same(a, d)) return lineTo_(d);
    if (same(c, d) && same(b, d)) return lineTo_(d);
    last_ = a;
    Knots k{a, b, c, d};
    decompose(k);
    lineTo_(d);
  }

 private:
  void decompose(Knots& s1) {
    if (flatEnough(s1, tolerance2_)) return add(s1.a);
    Knots s2 = splitInHalves(s1);
    decompose(s1);
    decompose(s2);
  }
  void add(Point p) {
    if (same(p, last_)) return;
    last_ = p;
    lineTo_(p);
  }

  LineTo& lineTo_;
  double tolerance2_;
  Point last_{0, 0};
};

template <class LineTo>
void flatten(Point a, Point b, Point c, Point d, double tolerance2, LineTo&& lineTo) {
  Flattener<std::remove_reference_t<LineTo>>(lineTo, tolerance2)(a, b, c, d);
}

}  // namespace fixedcurves
