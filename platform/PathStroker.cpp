#include "platform/PathStroker.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = ScanConverter::Point;
using Slope = PathStroker::Slope;

constexpr double kPi = 3.14159265358979323846;
constexpr double kMiter = 10.0;  // the context's miter limit
// Points beyond this stay out of the fast path: Cairo's 24.8 fixed point
// holds about 8.4 million, and the clipped outlines it is given stay well
// inside that.
constexpr double kFixedRange = 4.0e6;

double toDouble(int64_t f) { return double(f) / 256.0; }
// To the nearest 1/256, ties to even, as Cairo converts.
int64_t toFixed(double v) { return static_cast<int64_t>(std::nearbyint(v * 256)); }

Slope slopeOf(Point a, Point b) { return {b.x - a.x, b.y - a.y}; }

// Cairo's comparison of directions: by angle, the smaller turn between
// them deciding; a vector and its reverse order by the sign of dx (then dy).
int compare(Slope a, Slope b) {
  const int64_t l = a.dy * b.dx, r = b.dy * a.dx;
  if (l != r) return l < r ? -1 : 1;
  const bool az = a.dx == 0 && a.dy == 0, bz = b.dx == 0 && b.dy == 0;
  if (az && bz) return 0;
  if (az) return 1;
  if (bz) return -1;
  if ((a.dx ^ b.dx) < 0 || (a.dy ^ b.dy) < 0) return (a.dx > 0 || (a.dx == 0 && a.dy > 0)) ? -1 : 1;
  return 0;
}

int signOfCross(double dx1, double dy1, double dx2, double dy2) {
  const double c = (dx1 * dy2 - dx2 * dy1);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

double normalise(double& dx, double& dy) {
  const double dx0 = dx, dy0 = dy;
  double mag;
  if (dx0 == 0.0) {
    dx = 0.0;
    mag = dy0 > 0.0 ? dy0 : -dy0;
    dy = dy0 > 0.0 ? 1.0 : -1.0;
  } else if (dy0 == 0.0) {
    dy = 0.0;
    mag = dx0 > 0.0 ? dx0 : -dx0;
    dx = dx0 > 0.0 ? 1.0 : -1.0;
  } else {
    mag = std::hypot(dx0, dy0);
    dx = dx0 / mag;
    dy = dy0 / mag;
  }
  return mag;
}

}  // namespace

void PathStroker::begin(int64_t width, int64_t height, double pen, double tolerance) {
  width_ = width;
  height_ = height;
  pen_ = pen;
  tolerance_ = tolerance;
  unsupported_ = false;
  ops_.clear();
  points_.clear();
  hasCurrent_ = false;
  needsMove_ = true;
  rectilinear_ = true;
  hasCurve_ = false;
  current_ = lastMove_ = {0, 0};
}

// ---- the path, as Cairo keeps it ----

bool PathStroker::fixed(double x, double y, Point& p) {
  if (!(std::fabs(x) < kFixedRange && std::fabs(y) < kFixedRange)) {
    unsupported_ = true;
    return false;
  }
  p = {toFixed(x), toFixed(y)};
  return true;
}

void PathStroker::recordMove(Point p) {
  needsMove_ = true;
  hasCurrent_ = true;
  current_ = lastMove_ = p;
}

void PathStroker::applyMove() {
  if (!needsMove_) return;
  needsMove_ = false;
  lastMove_ = current_;
  ops_.push_back(Move);
  points_.push_back(current_);
}

// A line to a point the path is at is dropped (except as a subpath's first
// step); one that goes on in the direction of the line before replaces it.
void PathStroker::recordLine(Point p) {
  if (!hasCurrent_) return recordMove(p);
  applyMove();
  if (ops_.back() != Move && p.x == current_.x && p.y == current_.y) return;
  if (ops_.back() == Line) {
    const Point q = points_[points_.size() - 2];
    if (q.x == current_.x && q.y == current_.y) {
      ops_.pop_back();
      points_.pop_back();
    } else {
      const Slope prev = slopeOf(q, current_), self = slopeOf(current_, p);
      const bool same = prev.dy * self.dx == self.dy * prev.dx;
      const bool backwards = prev.dx * self.dx + prev.dy * self.dy < 0;
      if (same && !backwards) {
        ops_.pop_back();
        points_.pop_back();
      }
    }
  }
  if (rectilinear_) rectilinear_ = current_.x == p.x || current_.y == p.y;
  current_ = p;
  ops_.push_back(Line);
  points_.push_back(p);
}

void PathStroker::recordClose() {
  if (!hasCurrent_) return;
  recordLine(lastMove_);
  if (ops_.back() == Line) {
    ops_.pop_back();
    points_.pop_back();
  }
  needsMove_ = true;
  ops_.push_back(Close);
}

void PathStroker::moveTo(double x, double y) {
  Point p;
  if (fixed(x, y, p)) recordMove(p);
}

void PathStroker::lineTo(double x, double y) {
  Point p;
  if (fixed(x, y, p)) recordLine(p);
}

void PathStroker::curveTo(double x1, double y1, double x2, double y2, double x3, double y3) {
  Point a, b, c;
  if (!fixed(x1, y1, a) || !fixed(x2, y2, b) || !fixed(x3, y3, c)) return;
  if (current_.x == c.x && current_.y == c.y && b.x == c.x && a.x == c.x && b.y == c.y && a.y == c.y)
    return recordLine(c);
  if (!hasCurrent_) recordMove(a);
  applyMove();
  if (ops_.back() == Line) {
    const Point q = points_[points_.size() - 2];
    if (q.x == current_.x && q.y == current_.y) {
      ops_.pop_back();
      points_.pop_back();
    }
  }
  current_ = c;
  hasCurve_ = true;
  rectilinear_ = false;
  ops_.push_back(Curve);
  points_.push_back(a);
  points_.push_back(b);
  points_.push_back(c);
}

void PathStroker::closePath() { recordClose(); }

// ---- the stroker ----

void PathStroker::initPen() {
  pen_vertices_.clear();
  const double radius = half_;
  int n;
  if (tolerance_ >= 4 * radius) {
    n = 1;
  } else if (tolerance_ >= radius) {
    n = 4;
  } else {
    n = int(std::ceil(2 * kPi / std::acos(1 - tolerance_ / radius)));
    if (n % 2) ++n;
    if (n < 4) n = 4;
  }
  pen_vertices_.resize(size_t(n));
  for (int i = 0; i < n; ++i) {
    const double theta = 2 * kPi * i / double(n);
    const double dx = radius * std::cos(theta), dy = radius * std::sin(theta);
    pen_vertices_[size_t(i)].point = {toFixed(dx), toFixed(dy)};
  }
  for (int i = 0, prev = n - 1; i < n; prev = i++) {
    PenVertex& v = pen_vertices_[size_t(i)];
    v.slopeCw = slopeOf(pen_vertices_[size_t(prev)].point, v.point);
    v.slopeCcw = slopeOf(v.point, pen_vertices_[size_t((i + 1) % n)].point);
  }
}

bool PathStroker::stroke(ScanConverter& out) {
  struct ToConverter : EdgeSink {
    ScanConverter& sc;
    explicit ToConverter(ScanConverter& s) : sc(s) {}
    void addEdge(Point p1, Point p2, int dir) override { sc.addEdge(p1, p2, dir); }
  } sink(out);
  return stroke(sink);
}

bool PathStroker::stroke(EdgeSink& out) {
  if (unsupported_ || rectilinear_) return false;
  // A pen too thin for a second vertex draws nothing.
  if (tolerance_ >= 4 * (pen_ / 2)) return true;
  out_ = &out;
  half_ = pen_ / 2.;
  cuspTolerance_ = 1 - tolerance_ / half_;
  cuspTolerance_ *= cuspTolerance_;
  cuspTolerance_ *= 2;
  cuspTolerance_ -= 1;
  toleranceSquared_ = tolerance_ * tolerance_;
  // Joins and curves that stay this far outside the picture cannot reach it.
  const int64_t reach = toFixed(std::sqrt(2.0) * kMiter * pen_);
  bx0_ = -reach;
  by0_ = -reach;
  bx1_ = width_ * 256 + reach;
  by1_ = height_ * 256 + reach;
  clear_ = toFixed(half_) + 2 * 256;
  if (hasCurve_) {
    // The pen's vertices depend on its width alone: strokes one after
    // another with one pen (thousands of small outlines) share them.
    if (!(penHalf_ == half_ && penTolerance_ == tolerance_)) {
      initPen();
      penHalf_ = half_;
      penTolerance_ = tolerance_;
    }
    if (pen_vertices_.size() <= 1) return true;
  } else {
    pen_vertices_.clear();
    penHalf_ = -1;
  }
  hasCurrentFace_ = hasFirstFace_ = false;
  cw_.clear();
  ccw_.clear();
  const Point* p = points_.data();
  for (Op op : ops_) {
    switch (op) {
      case Move: strokeMove(*p++); break;
      case Line: strokeLine(*p++); break;
      case Curve:
        strokeCurve(p[0], p[1], p[2]);
        p += 3;
        break;
      case Close: strokeClose(); break;
    }
  }
  if (needsMove_ && hasCurrent_) strokeMove(current_);
  addCaps();
  return true;
}

// The contour's points as edges of the polygon.
void PathStroker::emit(std::vector<Point>& contour, int dir) {
  if (contour.size() > 1)
    for (size_t i = 1; i < contour.size(); ++i) out_->addEdge(contour[i - 1], contour[i], dir);
  contour.clear();
}

void PathStroker::computeFace(Point p, Slope slope, Face& face) const {
  double sx = toDouble(slope.dx), sy = toDouble(slope.dy);
  normalise(sx, sy);
  face.slopeX = sx;
  face.slopeY = sy;
  const double fx = -sy * half_, fy = sx * half_;
  const Point off{toFixed(fx), toFixed(fy)};
  face.ccw = {p.x + off.x, p.y + off.y};
  face.point = p;
  face.cw = {p.x - off.x, p.y - off.y};
  face.devVector = slope;
}

void PathStroker::addFan(Slope in, Slope out, Point mid, bool clockwise, std::vector<Point>& c) {
  if (!inBounds(mid)) return;
  const int n = int(pen_vertices_.size());
  if (n == 0) return;
  int start, stop;
  if (clockwise) {
    int lo = 0, hi = n, i = (lo + hi) >> 1;
    do {
      if (compare(pen_vertices_[size_t(i)].slopeCw, in) < 0)
        lo = i;
      else
        hi = i;
      i = (lo + hi) >> 1;
    } while (hi - lo > 1);
    if (compare(pen_vertices_[size_t(i)].slopeCw, in) < 0)
      if (++i == n) i = 0;
    start = i;
    if (compare(out, pen_vertices_[size_t(i)].slopeCcw) >= 0) {
      lo = i;
      hi = i + n;
      i = (lo + hi) >> 1;
      do {
        int j = i;
        if (j >= n) j -= n;
        if (compare(pen_vertices_[size_t(j)].slopeCw, out) > 0)
          hi = i;
        else
          lo = i;
        i = (lo + hi) >> 1;
      } while (hi - lo > 1);
      if (i >= n) i -= n;
    }
    stop = i;
    while (start != stop) {
      const Point v = pen_vertices_[size_t(start)].point;
      c.push_back({mid.x + v.x, mid.y + v.y});
      if (++start == n) start = 0;
    }
  } else {
    int lo = 0, hi = n, i = (lo + hi) >> 1;
    do {
      if (compare(in, pen_vertices_[size_t(i)].slopeCcw) < 0)
        lo = i;
      else
        hi = i;
      i = (lo + hi) >> 1;
    } while (hi - lo > 1);
    if (compare(in, pen_vertices_[size_t(i)].slopeCcw) < 0)
      if (++i == n) i = 0;
    start = i;
    if (compare(pen_vertices_[size_t(i)].slopeCw, out) <= 0) {
      lo = i;
      hi = i + n;
      i = (lo + hi) >> 1;
      do {
        int j = i;
        if (j >= n) j -= n;
        if (compare(out, pen_vertices_[size_t(j)].slopeCcw) > 0)
          hi = i;
        else
          lo = i;
        i = (lo + hi) >> 1;
      } while (hi - lo > 1);
      if (i >= n) i -= n;
    }
    stop = i;
    while (start != stop) {
      const Point v = pen_vertices_[size_t(start)].point;
      c.push_back({mid.x + v.x, mid.y + v.y});
      if (start-- == 0) start += n;
    }
  }
}

// The outer side of a join: a miter point where the limit allows and the
// point lies between the two faces, else a bevel. On a close the miter
// point replaces the contour's first point too.
void PathStroker::outerJoin(const Face& in, const Face& out, bool clockwise, bool closing) {
  if (in.cw.x == out.cw.x && in.cw.y == out.cw.y && in.ccw.x == out.ccw.x && in.ccw.y == out.ccw.y) return;
  const Point inpt = clockwise ? in.cw : in.ccw, outpt = clockwise ? out.cw : out.ccw;
  std::vector<Point>& outer = clockwise ? cw_ : ccw_;
  const double inDotOut = in.slopeX * out.slopeX + in.slopeY * out.slopeY;
  const double ml = kMiter;
  if (2 <= ml * ml * (1 + inDotOut)) {
    const double x1 = toDouble(inpt.x), y1 = toDouble(inpt.y), dx1 = in.slopeX, dy1 = in.slopeY;
    const double x2 = toDouble(outpt.x), y2 = toDouble(outpt.y), dx2 = out.slopeX, dy2 = out.slopeY;
    const double my = (((x2 - x1) * dy1 * dy2 - y2 * dx2 * dy1 + y1 * dx1 * dy2) / (dx1 * dy2 - dx2 * dy1));
    double mx;
    if (std::fabs(dy1) >= std::fabs(dy2))
      mx = (my - y1) * dx1 / dy1 + x1;
    else
      mx = (my - y2) * dx2 / dy2 + x2;
    const double ix = toDouble(in.point.x), iy = toDouble(in.point.y);
    const double fdx1 = x1 - ix, fdy1 = y1 - iy, fdx2 = x2 - ix, fdy2 = y2 - iy;
    const double mdx = mx - ix, mdy = my - iy;
    if (signOfCross(fdx1, fdy1, mdx, mdy) != signOfCross(fdx2, fdy2, mdx, mdy) && !outer.empty() &&
        std::fabs(mx) < kFixedRange && std::fabs(my) < kFixedRange) {
      const Point p{toFixed(mx), toFixed(my)};
      outer.back() = p;
      if (closing) outer.front() = p;
      return;
    }
  }
  outer.push_back(outpt);
}

void PathStroker::innerJoin(const Face& in, const Face& out, bool clockwise) {
  std::vector<Point>& inner = clockwise ? ccw_ : cw_;
  inner.push_back(in.point);
  inner.push_back(clockwise ? out.ccw : out.cw);
}

void PathStroker::addCaps() {
  // Butt caps: a subpath of no length leaves nothing.
  if (hasCurrentFace_) ccw_.push_back(currentFace_.cw);
  emit(ccw_, -1);
  if (hasFirstFace_) {
    ccw_.push_back(firstFace_.cw);
    ccw_.push_back(firstFace_.ccw);
    emit(ccw_, -1);
  }
  emit(cw_, +1);
}

void PathStroker::strokeMove(Point p) {
  addCaps();
  hasFirstFace_ = hasCurrentFace_ = false;
  firstPoint_ = p;
  currentFace_.point = p;
}

// A segment starting with this face: joined to the one before (a line only
// where the direction turns, a curve always), or the subpath's first.
void PathStroker::startSegment(const Face& face, bool alwaysJoin) {
  if (hasCurrentFace_) {
    const int turn = compare(currentFace_.devVector, face.devVector);
    if (turn || alwaysJoin) {
      const bool clockwise = turn < 0;
      outerJoin(currentFace_, face, clockwise, false);
      innerJoin(currentFace_, face, clockwise);
    }
  } else {
    if (!hasFirstFace_) {
      firstFace_ = face;
      hasFirstFace_ = true;
    }
    hasCurrentFace_ = true;
    cw_.push_back(face.cw);
    ccw_.push_back(face.ccw);
  }
  currentFace_ = face;
}

void PathStroker::strokeLine(Point p) {
  const Point p1 = currentFace_.point;
  if (p1.x == p.x && p1.y == p.y) return;
  const Slope slope = slopeOf(p1, p);
  Face start;
  computeFace(p1, slope, start);
  startSegment(start, false);
  currentFace_.point = p;
  currentFace_.ccw.x += slope.dx;
  currentFace_.ccw.y += slope.dy;
  currentFace_.cw.x += slope.dx;
  currentFace_.cw.y += slope.dy;
  cw_.push_back(currentFace_.cw);
  ccw_.push_back(currentFace_.ccw);
}

void PathStroker::splineTo(Point p, Slope tangent) {
  Face face;
  if ((tangent.dx | tangent.dy) == 0) {
    // Turning back on itself: the unit direction stays, only the vector
    // and the sides turn round.
    face = currentFace_;
    face.devVector = {-face.devVector.dx, -face.devVector.dy};
    std::swap(face.cw, face.ccw);
    const bool clockwise = compare(currentFace_.devVector, face.devVector) < 0;
    addFan(currentFace_.devVector, face.devVector, currentFace_.point, clockwise, clockwise ? cw_ : ccw_);
  } else {
    computeFace(p, tangent, face);
    if (face.slopeX * currentFace_.slopeX + face.slopeY * currentFace_.slopeY < cuspTolerance_) {
      const bool clockwise = compare(currentFace_.devVector, face.devVector) < 0;
      currentFace_.cw.x += face.point.x - currentFace_.point.x;
      currentFace_.cw.y += face.point.y - currentFace_.point.y;
      cw_.push_back(currentFace_.cw);
      currentFace_.ccw.x += face.point.x - currentFace_.point.x;
      currentFace_.ccw.y += face.point.y - currentFace_.point.y;
      ccw_.push_back(currentFace_.ccw);
      addFan(currentFace_.devVector, face.devVector, currentFace_.point, clockwise, clockwise ? cw_ : ccw_);
    }
    cw_.push_back(face.cw);
    ccw_.push_back(face.ccw);
  }
  currentFace_ = face;
}

void PathStroker::splinePoint(Point p, Point knot) {
  if (p.x == lastSplinePoint_.x && p.y == lastSplinePoint_.y) return;
  lastSplinePoint_ = p;
  splineTo(p, slopeOf(p, knot));
}

// Whether the ink of a curve piece (within half the pen of its hull) stays
// above or below the picture. Only such pieces may be cut short: an edge
// beside the picture is folded onto its side, and where such edges start
// and end decides which rows the rasteriser samples.
bool PathStroker::clearOfPicture(const Knots& k) const {
  const int64_t ly = std::min({k.a.y, k.b.y, k.c.y, k.d.y}), hy = std::max({k.a.y, k.b.y, k.c.y, k.d.y});
  return hy + clear_ < 0 || ly - clear_ > height_ * 256;
}

void PathStroker::decompose(Knots& s1) {
  if (fixedcurves::flatEnough(s1, toleranceSquared_)) return splinePoint(s1.a, s1.b);
  if (clearOfPicture(s1)) {
    // Cairo would give the start of every flat piece here; the first and
    // the last of them keep the faces on either side as they were, and the
    // outline between runs inside the piece's own clear region.
    for (bool last : {false, true}) {
      Knots k = s1;
      while (!fixedcurves::flatEnough(k, toleranceSquared_)) {
        const Knots second = fixedcurves::splitInHalves(k);
        if (last) k = second;
      }
      splinePoint(k.a, k.b);
    }
    return;
  }
  Knots s2 = fixedcurves::splitInHalves(s1);
  decompose(s1);
  decompose(s2);
}

void PathStroker::strokeCurve(Point b, Point c, Point d) {
  const Point a = currentFace_.point;
  // A curve whose hull misses the reach of the picture is its chord.
  {
    const bool inside = inBounds(a) || inBounds(b) || inBounds(c) || inBounds(d);
    if (!inside) {
      const int64_t lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
      const int64_t ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
      if (hx <= bx0_ || lx >= bx1_ || hy <= by0_ || ly >= by1_) return strokeLine(d);
    }
  }
  if (a.x == b.x && a.y == b.y && c.x == d.x && c.y == d.y) return strokeLine(d);
  Slope initial, final;
  if (a.x != b.x || a.y != b.y)
    initial = slopeOf(a, b);
  else if (a.x != c.x || a.y != c.y)
    initial = slopeOf(a, c);
  else if (a.x != d.x || a.y != d.y)
    initial = slopeOf(a, d);
  else
    return strokeLine(d);
  if (c.x != d.x || c.y != d.y)
    final = slopeOf(c, d);
  else if (b.x != d.x || b.y != d.y)
    final = slopeOf(b, d);
  else
    return strokeLine(d);
  Face face;
  computeFace(a, initial, face);
  startSegment(face, true);
  Knots k{a, b, c, d};
  lastSplinePoint_ = a;
  decompose(k);
  splineTo(d, final);
}

void PathStroker::strokeClose() {
  strokeLine(firstPoint_);
  if (hasFirstFace_ && hasCurrentFace_) {
    const Face& in = currentFace_;
    const Face& out = firstFace_;
    const bool clockwise = compare(in.devVector, out.devVector) < 0;
    outerJoin(in, out, clockwise, true);
    // On the inner side the first face's point becomes the contour's start
    // as well.
    innerJoin(in, out, clockwise);
    std::vector<Point>& inner = clockwise ? ccw_ : cw_;
    inner.front() = inner.back();
    emit(cw_, +1);
    emit(ccw_, -1);
  } else {
    addCaps();
  }
  hasFirstFace_ = hasCurrentFace_ = false;
}
