// Outlines to polygons, as Cairo builds and fills its paths.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/FixedPoint.h"
#include "platform/Geometry.h"
#include "platform/raster/FixedCurves.h"
#include "platform/raster/ScanConverter.h"

namespace {

using Point = ScanConverter::Point;

// The path as Cairo keeps it: moves start subpaths lazily, a line that goes
// on in the direction of the line before replaces it, lines of no length
// are dropped, a close removes the line back to the start it implies.
class FixedPath {
 public:
  enum Op { Move, Line, Curve, Close };
  struct Step {
    Op op;
    Point p[3];
    Point end() const { return op == Curve ? p[2] : p[0]; }
  };
  std::vector<Step> steps;
  bool rectilinear = true;

  void clear() {
    steps.clear();
    rectilinear = true;
    hasCurrent_ = false;
    needsMove_ = true;
    current_ = lastMove_ = {0, 0};
  }
  void moveTo(Point p) {
    if (!needsMove_ && hasCurrent_ && (current_.x != lastMove_.x && current_.y != lastMove_.y)) rectilinear = false;
    needsMove_ = true;
    hasCurrent_ = true;
    current_ = lastMove_ = p;
  }
  void lineTo(Point p) {
    if (!hasCurrent_) return moveTo(p);
    applyMove();
    if (steps.back().op != Move && p.x == current_.x && p.y == current_.y) return;
    if (steps.back().op == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) {
        steps.pop_back();
      } else {
        const int64_t pdx = current_.x - q.x, pdy = current_.y - q.y, sdx = p.x - current_.x, sdy = p.y - current_.y;
        const bool same = pdy * sdx == sdy * pdx;
        const bool backwards = ((pdx ^ sdx) | (pdy ^ sdy)) < 0;
        if (same && !backwards) steps.pop_back();
      }
    }
    if (current_.x != p.x && current_.y != p.y) rectilinear = false;
    current_ = p;
    steps.push_back({Line, {p, {}, {}}});
  }
  void curveTo(Point a, Point b, Point c) {
    if (current_.x == c.x && current_.y == c.y && a.x == c.x && b.x == c.x && a.y == c.y && b.y == c.y) {
      lineTo(c);
      return;
    }
    if (!hasCurrent_) moveTo(a);
    applyMove();
    if (steps.back().op == Line) {
      const Point q = penultimate();
      if (q.x == current_.x && q.y == current_.y) steps.pop_back();
    }
    current_ = c;
    rectilinear = false;
    steps.push_back({Curve, {a, b, c}});
  }
  void close() {
    if (!hasCurrent_) return;
    lineTo(lastMove_);
    if (steps.back().op == Line) steps.pop_back();
    needsMove_ = true;
    steps.push_back({Close, {}});
  }
  bool fillIsRectilinear() const {
    if (!rectilinear) return false;
    if (!hasCurrent_ || needsMove_) return true;
    return current_.x == lastMove_.x || current_.y == lastMove_.y;
  }

 private:
  void applyMove() {
    if (!needsMove_) return;
    needsMove_ = false;
    lastMove_ = current_;
    steps.push_back({Move, {current_, {}, {}}});
  }
  Point penultimate() const { return steps[steps.size() - 2].end(); }

  bool hasCurrent_ = false, needsMove_ = true;
  Point current_{0, 0}, lastMove_{0, 0};
};

// Cairo's filler: edges from point to point, every subpath closed, curves
// that stay clear of the picture box drawn as their chord, others cut in
// halves until each piece lies within the tolerance of its chord.
class Filler {
 public:
  Filler(ScanConverter& out, int64_t boxW, int64_t boxH, double tolerance)
      : out_(out), boxW_(boxW), boxH_(boxH), tolerance2_(tolerance * tolerance) {}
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
    if (!meetsBox(a, b, c, d)) return lineTo(d);
    fixedcurves::flatten(a, b, c, d, tolerance2_, [&](Point p) { lineTo(p); });
  }

 private:
  bool meetsBox(Point a, Point b, Point c, Point d) const {
    const int64_t x1 = boxW_ * 256, y1 = boxH_ * 256;
    auto inside = [&](Point p) { return p.x >= 0 && p.x <= x1 && p.y >= 0 && p.y <= y1; };
    if (inside(a) || inside(b) || inside(c) || inside(d)) return true;
    const int64_t lx = std::min({a.x, b.x, c.x, d.x}), hx = std::max({a.x, b.x, c.x, d.x});
    const int64_t ly = std::min({a.y, b.y, c.y, d.y}), hy = std::max({a.y, b.y, c.y, d.y});
    return !(hx <= 0 || lx >= x1 || hy <= 0 || ly >= y1);
  }

  ScanConverter& out_;
  int64_t boxW_, boxH_;
  double tolerance2_;
  Point current_{0, 0}, lastMove_{0, 0};
};

}  // namespace

bool ScanConverter::addFill(const Geom& geom, double tolerance, double range) {
  static thread_local FixedPath path;
  path.clear();
  auto fixed = [&](double x, double y, Point& p) {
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
  if (path.fillIsRectilinear()) return false;
  Filler filler(*this, width_, height_, tolerance);
  for (const auto& s : path.steps) {
    switch (s.op) {
      case FixedPath::Move: filler.moveTo(s.p[0]); break;
      case FixedPath::Line: filler.lineTo(s.p[0]); break;
      case FixedPath::Curve: filler.curveTo(s.p[0], s.p[1], s.p[2]); break;
      case FixedPath::Close: filler.close(); break;
    }
  }
  filler.close();
  return true;
}
