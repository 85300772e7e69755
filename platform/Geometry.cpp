/*
 * Records paths as steps with a running bounding box, and turns arcs into Bézier curves the way
 * Cairo does. Arcs stay symbolic in a Geom until transformGeom meets them and passes them to
 * appendArcCurves, which folds radii, centre and matrix into one map from the unit circle and has
 * ArcEmitter append curves through it. Flattening therefore depends on the size in the output, not
 * in the source path. A coordinate that is not finite sets the bad flag, which transformGeom
 * carries over to its output.
 */
#include "platform/Geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/Numeric.h"

namespace {

constexpr int kMaxFullCircles = 65536;

bool isFinite(double v) { return std::isfinite(v); }

// Cairo's arc flattening: the largest angle whose curve stays within the
// tolerance on a unit circle.
double arcErrorNormalized(double angle) {
  return 2.0 / 27.0 * std::pow(std::sin(angle / 4), 6) / std::pow(std::cos(angle / 4), 2);
}

// The table holds the error at pi/1 to pi/11, so the first entry under the tolerance is the widest
// angle allowed: 0.001 passes over pi/1 (0.0185) and gives pi/2 (0.00027).
double arcMaxAngleForTolerance(double tolerance) {
  static const struct {
    double angle, error;
  } table[] = {
      {pi / 1.0, 0.0185185185185185036127},     {pi / 2.0, 0.000272567143730179811158},
      {pi / 3.0, 2.38647043651461047433e-05},   {pi / 4.0, 4.2455377443222443279e-06},
      {pi / 5.0, 1.11281001494389081528e-06},   {pi / 6.0, 3.72662000942734705475e-07},
      {pi / 7.0, 1.47783685574284411325e-07},   {pi / 8.0, 6.63240432022601149057e-08},
      {pi / 9.0, 3.2715520137536980553e-08},    {pi / 10.0, 1.73863223499021216974e-08},
      {pi / 11.0, 9.81410988043554039085e-09},
  };
  const int tableSize = sizeof table / sizeof table[0];
  const int maxSegments = 1000;
  int i;
  for (i = 0; i < tableSize; i++)
    if (table[i].error < tolerance) return table[i].angle;
  // The loop left i at 11, whose angle pi/11 was the table's last entry, so the search goes on
  // from pi/12. It ends at pi/999 even if the tolerance is still not met.
  ++i;
  double angle, error;
  do {
    angle = pi / i++;
    error = arcErrorNormalized(angle);
  } while (error > tolerance && i < maxSegments);
  return angle;
}


struct ArcEmitter {
  Geom& out;
  Affine m;  // unit circle to output
  double tolerance;

  void point(double ux, double uy, double& x, double& y) const {
    x = ux;
    y = uy;
    m.apply(x, y);
  }
  void lineTo(double ux, double uy) {
    double x, y;
    point(ux, uy, x, y);
    out.lineTo(x, y);
  }
  void segment(double a, double b) {
    const double sinA = std::sin(a), cosA = std::cos(a);
    const double sinB = std::sin(b), cosB = std::cos(b);
    // Handle length for a unit arc, about 0.5523 for a quarter turn. Running backwards b - a is
    // negative, so h is too and the handles turn round without a separate case.
    const double h = 4.0 / 3.0 * std::tan((b - a) / 4.0);
    double x1, y1, x2, y2, x3, y3;
    point(cosA - h * sinA, sinA + h * cosA, x1, y1);
    point(cosB + h * sinB, sinB - h * cosB, x2, y2);
    point(cosB, sinB, x3, y3);
    out.curveTo(x1, y1, x2, y2, x3, y3);
  }
  void inDirection(double amin, double amax, bool forward) {
    if (amax - amin > pi * kMaxFullCircles) {
      amax = std::fmod(amax - amin, 2 * pi);
      amin = std::fmod(amin, 2 * pi);
      amax += amin + 2 * pi * kMaxFullCircles;
    }
    // Pieces are halved until none spans more than half a turn. Backwards, the upper half goes
    // first, so each piece starts where the previous one ended.
    if (amax - amin > pi) {
      const double mid = amin + (amax - amin) / 2.0;
      if (forward) {
        inDirection(amin, mid, forward);
        inDirection(mid, amax, forward);
      } else {
        inDirection(mid, amax, forward);
        inDirection(amin, mid, forward);
      }
    } else if (amax != amin) {
      // The tolerance is scaled down to the unit circle: 0.1 on a major axis of 100 becomes 0.001,
      // which allows pi/2, so a half turn takes two segments.
      const double maxAngle = arcMaxAngleForTolerance(tolerance / majorAxis(m));
      const double segs = std::ceil(std::fabs(amax - amin) / maxAngle);
      int segments = segs > 1e6 ? 1000000 : static_cast<int>(segs);
      if (segments < 1) segments = 1;
      double step = (amax - amin) / segments;
      segments -= 1;
      if (!forward) {
        std::swap(amin, amax);
        step = -step;
      }
      lineTo(std::cos(amin), std::sin(amin));
      for (int i = 0; i < segments; i++, amin += step) segment(amin, amin + step);
      // The last segment ends on amax itself, so rounding gathered by adding step does not move
      // the arc's end.
      segment(amin, amax);
    } else {
      lineTo(std::cos(amin), std::sin(amin));
    }
  }
};

}  // namespace

// The longer half-axis of the ellipse m makes of the unit circle, its translation ignored. With xx
// = 3, yy = 2 and no skew, f = 6.5, g = 2.5 and h = 0, giving sqrt(9) = 3.
double majorAxis(const Affine& m) {
  const double a = m.xx, b = m.yx, c = m.xy, d = m.yy;
  const double i = a * a + b * b;
  const double j = c * c + d * d;
  if (i == 1.0 && j == 1.0 && a * c + b * d == 0.0) return 1.0;
  const double f = 0.5 * (i + j);
  const double g = 0.5 * (i - j);
  const double h = a * c + b * d;
  return std::sqrt(f + std::hypot(g, h));
}

// A point that is not finite leaves the bounds untouched, but the callers still record its step,
// so bad has to be checked before the steps are used.
void Geom::include(double x, double y) {
  if (!isFinite(x) || !isFinite(y)) {
    bad = true;
    return;
  }
  bounds.x0 = std::min(bounds.x0, x);
  bounds.y0 = std::min(bounds.y0, y);
  bounds.x1 = std::max(bounds.x1, x);
  bounds.y1 = std::max(bounds.y1, y);
}

void Geom::moveTo(double x, double y) {
  include(x, y);
  steps.push_back({Move, {x, y}});
}

void Geom::lineTo(double x, double y) {
  include(x, y);
  steps.push_back({Line, {x, y}});
}

// Control points count towards the bounds, which therefore contain the curve but may be larger
// than it.
void Geom::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  include(x1, y1);
  include(x2, y2);
  include(x3, y3);
  steps.push_back({Curve, {x1, y1, x2, y2, x3, y3}});
}

void Geom::arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) {
  if (!isFinite(a1) || !isFinite(a2) || !isFinite(rx) || !isFinite(ry)) {
    bad = true;
    return;
  }
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // The whole ellipse is counted even for a short arc, so the bounds may be too large but not too
  // small.
  include(cx - rx, cy - ry);
  include(cx + rx, cy + ry);
  // Cairo's normalisation: the end angle is brought within one turn after
  // (before, backwards) the start.
  if (!negative && a2 < a1) {
    // From 3 to 1 forwards, fmod gives -2, a turn is added, and the end becomes 1 + 2 pi. An end
    // already after the start is left alone, so 0 to 2 pi stays a full circle.
    a2 = std::fmod(a2 - a1, 2 * pi);
    if (a2 < 0) a2 += 2 * pi;
    a2 += a1;
  } else if (negative && a2 > a1) {
    a2 = std::fmod(a2 - a1, 2 * pi);
    if (a2 > 0) a2 -= 2 * pi;
    a2 += a1;
  }
  steps.push_back({negative ? ArcNeg : Arc, {cx, cy, rx, ry, a1, a2}});
}

void appendArcCurves(Geom& out, double cx, double cy, double rx, double ry, double a1, double a2, bool negative,
                     double tolerance, const Affine* m) {
  Affine unit;
  unit.xx = rx;
  unit.yy = ry;
  unit.x0 = cx;
  unit.y0 = cy;
  if (m) {
    Affine c;
    // The radii scale the matrix's columns and the centre goes through m, so unit points reach the
    // output in one step.
    c.xx = m->xx * rx;
    c.yx = m->yx * rx;
    c.xy = m->xy * ry;
    c.yy = m->yy * ry;
    double x = cx, y = cy;
    m->apply(x, y);
    c.x0 = x;
    c.y0 = y;
    unit = c;
  }
  if (rx == 0 || ry == 0) {
    // A flat ellipse: the arc runs back and forth along a line; its turning
    // points are the arc's ends and the quarter angles in between.
    ArcEmitter e{out, unit, tolerance};
    const double lo = std::min(a1, a2), hi = std::max(a1, a2);
    std::vector<double> angles{a1};
    if (hi - lo < 2 * pi * 4) {
      // The first quarter angle at or after lo. When an end lies on a quarter angle it can be
      // listed twice, which only adds a line of no length.
      double q = std::ceil(lo / (pi / 2)) * (pi / 2);
      std::vector<double> mids;
      for (; q < hi; q += pi / 2) mids.push_back(q);
      if (a2 < a1) std::reverse(mids.begin(), mids.end());
      angles.insert(angles.end(), mids.begin(), mids.end());
    } else {
      // From four turns on, one pass over the quarter angles already reaches both extremes of the
      // line.
      for (int k = 0; k < 4; ++k) angles.push_back(k * pi / 2);
    }
    angles.push_back(a2);
    for (double a : angles) e.lineTo(std::cos(a), std::sin(a));
    return;
  }
  ArcEmitter e{out, unit, tolerance};
  e.lineTo(std::cos(a1), std::sin(a1));
  if (!negative)
    e.inDirection(a1, a2, true);
  else
    e.inDirection(a2, a1, false);
}

// Appends to out without clearing it, and out must not be g, whose steps are being walked.
void transformGeom(const Geom& g, const Affine& m, double tolerance, Geom& out) {
  for (const auto& s : g.steps) {
    double p[6];
    std::copy(s.a, s.a + 6, p);
    switch (s.op) {
      case Geom::Move:
        m.apply(p[0], p[1]);
        out.moveTo(p[0], p[1]);
        break;
      case Geom::Line:
        m.apply(p[0], p[1]);
        out.lineTo(p[0], p[1]);
        break;
      case Geom::Curve:
        m.apply(p[0], p[1]);
        m.apply(p[2], p[3]);
        m.apply(p[4], p[5]);
        out.curveTo(p[0], p[1], p[2], p[3], p[4], p[5]);
        break;
      case Geom::Close:
        out.close();
        break;
      case Geom::Arc:
      case Geom::ArcNeg:
        appendArcCurves(out, p[0], p[1], p[2], p[3], p[4], p[5], s.op == Geom::ArcNeg, tolerance, &m);
        break;
    }
  }
  // Geom::arc drops an arc with a non-finite angle or radius and records only the flag, so the
  // steps alone would not show it.
  if (g.bad) out.bad = true;
}
