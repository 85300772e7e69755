#include "platform/raster/FixedCurves.h"

#include "platform/FixedPoint.h"

namespace fixedcurves {

double errorSquared(const Knots& k) {
  double bdx = fromFixed(k.b.x - k.a.x), bdy = fromFixed(k.b.y - k.a.y);
  double cdx = fromFixed(k.c.x - k.a.x), cdy = fromFixed(k.c.y - k.a.y);
  if (k.a.x != k.d.x || k.a.y != k.d.y) {
    const double dx = fromFixed(k.d.x - k.a.x), dy = fromFixed(k.d.y - k.a.y);
    const double v = dx * dx + dy * dy;
    // A control point's offset from the nearest point of the chord.
    auto fromChord = [&](double& px, double& py) {
      const double u = px * dx + py * dy;
      if (u >= v) {
        px -= dx;
        py -= dy;
      } else if (u > 0) {
        px -= u / v * dx;
        py -= u / v * dy;
      }
    };
    fromChord(bdx, bdy);
    fromChord(cdx, cdy);
  }
  const double berr = bdx * bdx + bdy * bdy, cerr = cdx * cdx + cdy * cdy;
  return berr > cerr ? berr : cerr;
}

// The control points' squared distance from the chord's line (a cross
// product squared over the chord's squared length) is never more than
// errorSquared (the distance from the chord itself) and equals it where the
// point lies beside the chord. Rounding moves either by some 1e-12 of the
// tolerance, far inside the 1% kept clear here.
bool flatEnough(const Knots& k, double tolerance2) {
  if (k.a.x != k.d.x || k.a.y != k.d.y) {
    const double dx = fromFixed(k.d.x - k.a.x), dy = fromFixed(k.d.y - k.a.y);
    const double v = dx * dx + dy * dy;
    const double bdx = fromFixed(k.b.x - k.a.x), bdy = fromFixed(k.b.y - k.a.y);
    const double cdx = fromFixed(k.c.x - k.a.x), cdy = fromFixed(k.c.y - k.a.y);
    const double bc = bdx * dy - bdy * dx, cc = cdx * dy - cdy * dx;
    const double b2 = bc * bc, c2 = cc * cc, limit = tolerance2 * v;
    if (b2 > 1.01 * limit || c2 > 1.01 * limit) return false;
    const double bu = bdx * dx + bdy * dy, cu = cdx * dx + cdy * dy;
    if (b2 < 0.99 * limit && c2 < 0.99 * limit && bu > 0 && bu < v && cu > 0 && cu < v) return true;
  }
  return errorSquared(k) < tolerance2;
}

}  // namespace fixedcurves
