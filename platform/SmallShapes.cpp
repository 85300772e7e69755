#include "platform/SmallShapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/CairoPath.h"
#include "platform/Geometry.h"
#include "platform/Numeric.h"

namespace smallshapes {

namespace {

using Point = ScanConverter::Point;

// Cairo's conversion to 24.8 fixed point: to the nearest 1/256, ties to even.
int64_t toFixed(double v) { return Int(std::nearbyint(v * 256)); }
double toDouble(int64_t f) { return double(f) / 256.0; }

// A cubic curve's four points, halved in fixed point as Cairo halves them
// (the shift floors), so the flattened polygon has Cairo's very corners.
struct Knots {
  Point a, b, c, d;
};

Point half(Point p, Point q) { return {p.x + ((q.x - p.x) >> 1), p.y + ((q.y - p.y) >> 1)}; }

void deCasteljau(Knots& s1, Knots& s2) {
  const Point ab = half(s1.a, s1.b), bc = half(s1.b, s1.c), cd = half(s1.c, s1.d);
  const Point abbc = half(ab, bc), bccd = half(bc, cd), mid = half(abbc, bccd);
  s2 = {mid, bccd, cd, s1.d};
  s1 = {s1.a, ab, abbc, mid};
}

// The squared distance of the control points from the chord, the bound
// the flattening compares with the tolerance.
double errorSquared(const Knots& k) {
  double bdx = toDouble(k.b.x - k.a.x), bdy = toDouble(k.b.y - k.a.y);
  double cdx = toDouble(k.c.x - k.a.x), cdy = toDouble(k.c.y - k.a.y);
  if (k.a.x != k.d.x || k.a.y != k.d.y) {
    const double dx = toDouble(k.d.x - k.a.x), dy = toDouble(k.d.y - k.a.y);
    const double v = dx * dx + dy * dy;
    double u = bdx * dx + bdy * dy;
    if (u <= 0) {
    } else if (u >= v) {
      bdx -= dx;
      bdy -= dy;
    } else {
      bdx -= u / v * dx;
      bdy -= u / v * dy;
    }
    u = cdx * dx + cdy * dy;
    if (u <= 0) {
    } else if (u >= v) {
      cdx -= dx;
      cdy -= dy;
    } else {
      cdx -= u / v * dx;
      cdy -= u / v * dy;
    }
  }
  const double berr = bdx * bdx + bdy * bdy, cerr = cdx * cdx + cdy * cdy;
  return berr > cerr ? berr : cerr;
}

// Builds the polygon's edges point by point; repeated points add nothing.
struct PolygonBuilder {
  ScanConverter& scan;
  Point current{0, 0}, start{0, 0};
  bool started = false;

  void lineTo(Point p) {
    if (!started) {
      start = current = p;
      started = true;
      return;
    }
    scan.addEdge(current, p, 1);
    current = p;
  }
  void flatten(Knots& s, double toleranceSquared, Point& last, int depth) {
    if (depth > 24 || errorSquared(s) < toleranceSquared) {
      if (s.a.x != last.x || s.a.y != last.y) {
        last = s.a;
        lineTo(s.a);
      }
      return;
    }
    Knots s2;
    deCasteljau(s, s2);
    flatten(s, toleranceSquared, last, depth + 1);
    flatten(s2, toleranceSquared, last, depth + 1);
  }
  void curveTo(Point b, Point c, Point d) {
    Knots s{current, b, c, d};
    // No tangent at either end: a straight line to Cairo.
    if (s.a.x == s.b.x && s.a.y == s.b.y && s.c.x == s.d.x && s.c.y == s.d.y) return lineTo(d);
    Point last = s.a;
    flatten(s, kTolerance * kTolerance, last, 0);
    lineTo(d);
  }
  void close() {
    if (started) lineTo(start);
  }
};

}  // namespace

void ovalCoverage(ScanConverter& scan, double left, double top, double w, double h, int mw, int mh,
                  std::vector<uint8_t>& out) {
  out.assign(size_t(mw) * size_t(mh), 0);
  if (mw <= 0 || mh <= 0) return;
  // Kept between calls: a frame covers thousands of ovals.
  static thread_local Geom curves;
  curves.clear();
  appendArcCurves(curves, left + w / 2, top + h / 2, w / 2, h / 2, 0, 2 * 3.14159265358979323846, false,
                  kTolerance);
  scan.reset(mw, mh);
  PolygonBuilder poly{scan};
  for (const Geom::Step& s : curves.steps) {
    const double* a = s.a;
    if (s.op == Geom::Curve)
      poly.curveTo({toFixed(a[0]), toFixed(a[1])}, {toFixed(a[2]), toFixed(a[3])}, {toFixed(a[4]), toFixed(a[5])});
    else
      poly.lineTo({toFixed(a[0]), toFixed(a[1])});
  }
  poly.close();
  scan.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    std::memcpy(&out[size_t(y) * size_t(mw) + size_t(x0)], cov, size_t(x1 - x0));
  });
}

int FixedBox::share(int64_t a, int64_t b, int64_t p) {
  const int64_t from = std::max(a, p * 256), to = std::min(b, p * 256 + 256);
  return to > from ? int(to - from) : 0;
}

uint8_t FixedBox::coverage(int row, int column) {
  // Whole pixels come to 256 x 256 / 256, one more than a byte holds.
  const int c = (row * column) >> 8;
  return static_cast<uint8_t>(c > 255 ? 255 : c);
}

}  // namespace smallshapes
