// Outlines to polygons, as Cairo builds and fills its paths.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/FixedPoint.h"
#include "platform/Geometry.h"
#include "platform/SampleGrid.h"
#include "platform/raster/FixedCurves.h"
#include "platform/raster/PathRecorder.h"
#include "platform/raster/ScanConverter.h"

namespace {

using Point = ScanConverter::Point;

// Cairo's filler: edges from point to point, every subpath closed, curves
// that stay clear of the picture box drawn as their chord, others cut in
// halves until each piece lies within the tolerance of its chord.
class Filler {
 public:
  Filler(ScanConverter& out, int64_t boxW, int64_t boxH, double tolerance)
      : out_(out), boxW_(boxW), boxH_(boxH), tolerance2_(tolerance * tolerance) {}
  // Closes the subpath before it first, so one left open still bounds an area. The first move
  // closes from the origin to itself, an edge of no length.
  void moveTo(Point p) {
    close();
    current_ = lastMove_ = p;
  }
  void lineTo(Point p) {
    out_.addEdge(current_, p, 1);
    current_ = p;
  }
  void close() { lineTo(lastMove_); }
  void curveTo(Point b, Point c, Point d) {
    const Point a = current_;
    // The chord starts and ends where the curve does, so the outline stays joined up for the steps
    // that follow.
    if (!meetsBox(a, b, c, d)) return lineTo(d);
    fixedcurves::flatten(a, b, c, d, tolerance2_, [&](Point p) { lineTo(p); });
  }

 private:
  bool meetsBox(Point a, Point b, Point c, Point d) const {
    const int64_t x1 = boxW_ * samplegrid::kGridX, y1 = boxH_ * samplegrid::kGridX;
    auto inside = [&](Point p) { return p.x >= 0 && p.x <= x1 && p.y >= 0 && p.y <= y1; };
    // Points on the box's border count as inside here, while the hull test below treats a hull
    // that only touches the border as a miss.
    if (inside(a) || inside(b) || inside(c) || inside(d)) return true;
    const int64_t lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
    const int64_t ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
    // With no control point inside, the curve may still cross the box, so the bounds of its four
    // points decide.
    return !(hx <= 0 || lx >= x1 || hy <= 0 || ly >= y1);
  }

  ScanConverter& out_;
  int64_t boxW_, boxH_;
  double tolerance2_;
  Point current_{0, 0}, lastMove_{0, 0};
};

}  // namespace

// Each false return comes before the first edge is added, so a refused outline leaves the
// converter's edges as they were.
bool ScanConverter::addFill(const Geom& geom, double tolerance, double range) {
  // Kept per thread so its vectors' storage is reused; the clear must come before any step is
  // recorded.
  static thread_local PathRecorder path;
  path.clear();
  auto fixed = [&](double x, double y, Point& p) {
    // Written as a negated "less than" so that NaN is refused too, before the conversion to fixed
    // point.
    if (!(std::fabs(x) < range && std::fabs(y) < range)) return false;
    p = {toFixed(x), toFixed(y)};
    return true;
  };
  for (const auto& s : geom.steps) {
    Point p[3];
    switch (s.op) {
      case Geom::Move:
        if (!fixed(s.a[0], s.a[1], p[0])) return false;
        path.moveTo(p[0]);
        break;
      case Geom::Line:
        if (!fixed(s.a[0], s.a[1], p[0])) return false;
        path.lineTo(p[0]);
        break;
      case Geom::Curve:
        for (int i = 0; i < 3; ++i)
          if (!fixed(s.a[2 * i], s.a[2 * i + 1], p[i])) return false;
        path.curveTo(p[0], p[1], p[2]);
        break;
      case Geom::Close: path.close(); break;
      default: return false;
    }
  }
  // An outline with no steps, or only moves, also counts as rectilinear and is refused here.
  if (path.fillIsRectilinear()) return false;
  Filler filler(*this, width_, height_, tolerance);
  // Advances in step with the ops: Move, Line, Curve, Close takes 1 + 1 + 3 + 0 = 5 points.
  const Point* p = path.points().data();
  for (const PathRecorder::Op op : path.ops()) {
    switch (op) {
      case PathRecorder::Move: filler.moveTo(*p++); break;
      case PathRecorder::Line: filler.lineTo(*p++); break;
      case PathRecorder::Curve:
        filler.curveTo(p[0], p[1], p[2]);
        p += 3;
        break;
      case PathRecorder::Close: filler.close(); break;
    }
  }
  // Closes a last subpath left open; after a Close it only adds an edge of no length.
  filler.close();
  return true;
}
