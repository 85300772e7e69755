#include "platform/SmallOvals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/CairoPath.h"
#include "platform/Geometry.h"
#include "platform/Numeric.h"
#include "platform/Routes.h"
#include "platform/raster/FixedCurves.h"

namespace {

constexpr double kTurn = 2 * pi;

uint64_t bitsOf(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// The arc's points as appendArcCurves gives them, parsed into a shape:
// false when the outline is not a point and curves alone.
bool parseArc(const Geom& curves, OvalCurves::Shape& s) {
  s.curves = 0;
  if (curves.bad || curves.steps.empty() || curves.steps[0].op != Geom::Line) return false;
  s.p[0][0] = curves.steps[0].a[0];
  s.p[0][1] = curves.steps[0].a[1];
  int n = 1;
  for (size_t i = 1; i < curves.steps.size(); ++i) {
    const Geom::Step& st = curves.steps[i];
    if (st.op == Geom::Line) {
      // The arc's halves each start with a line to where the last ended.
      if (st.a[0] != s.p[n - 1][0] || st.a[1] != s.p[n - 1][1]) return false;
      continue;
    }
    if (st.op != Geom::Curve || s.curves == OvalCurves::kMaxCurves) return false;
    for (int k = 0; k < 3; ++k) {
      s.p[n][0] = st.a[2 * k];
      s.p[n][1] = st.a[2 * k + 1];
      ++n;
    }
    ++s.curves;
  }
  return s.curves > 0;
}


}  // namespace

// An ellipse's curves come from the unit circle's points at angles that
// depend only on how many pieces the arc takes (Cairo's table of errors
// per angle decides it from the tolerance over the major axis): one piece
// per half turn for radii up to about 5, two up to about 360. The unit
// points of those two kinds are kept, read exactly off arcs whose other
// radius is 1, and each size only scales them as the arc does.
const OvalCurves::Shape& OvalCurves::of(double rx, double ry) {
  if (table_.empty()) table_.resize(shapeSlots_);
  const uint64_t h = (bitsOf(rx) * 0x9e3779b97f4a7c15ull) ^ (bitsOf(ry) * 0xc2b2ae3d27d4eb4full);
  Shape& s = table_[(h >> 56) & (table_.size() - 1)];
  if (bitsOf(s.rx) == bitsOf(rx) && bitsOf(s.ry) == bitsOf(ry)) {
    s.again = true;
    return s;
  }
  s.rx = rx;
  s.ry = ry;
  s.again = false;
  static thread_local Geom curves;
  const double tolerance = kTolerance / majorAxis(Affine{rx, 0, 0, ry, 0, 0});
  const int kind = rx > 0 && ry > 0 ? (tolerance > 0.0185185185185185036127      ? 0
                                       : tolerance > 0.000272567143730179811158 ? 1
                                                                                 : -1)
                                    : -1;
  if (kind >= 0) {
    UnitArc& unit = units_[kind];
    if (!unit.made) {
      // Radii 1 and 2 (one piece a half turn) or 1 and 100 (two): a
      // coordinate scaled by 1 is the unit circle's own.
      const double other = kind == 0 ? 2 : 100;
      Shape wide, tall;
      curves.clear();
      appendArcCurves(curves, 0, 0, 1, other, 0, kTurn, false, kTolerance);
      bool ok = parseArc(curves, wide);
      curves.clear();
      appendArcCurves(curves, 0, 0, other, 1, 0, kTurn, false, kTolerance);
      ok = ok && parseArc(curves, tall) && wide.curves == tall.curves;
      unit.made = true;
      unit.curves = ok ? wide.curves : 0;
      for (int i = 0; ok && i < 1 + 3 * wide.curves; ++i) {
        unit.u[i][0] = wide.p[i][0];
        unit.u[i][1] = tall.p[i][1];
      }
    }
    if (unit.curves > 0) {
      // As the arc's transformation applies: x = rx ux + 0 uy, plus a
      // centre of 0 here (the oval's own is added later).
      s.curves = unit.curves;
      for (int i = 0; i < 1 + 3 * unit.curves; ++i) {
        const double ux = unit.u[i][0], uy = unit.u[i][1];
        const double nx = rx * ux + 0.0 * uy, ny = 0.0 * ux + ry * uy;
        s.p[i][0] = nx + 0.0;
        s.p[i][1] = ny + 0.0;
      }
      s.usable = true;
      return s;
    }
  }
  // About the origin: each point is then the arc's radius times the unit
  // circle's point, to which the oval's centre adds exactly what Cairo adds.
  curves.clear();
  appendArcCurves(curves, 0, 0, rx, ry, 0, kTurn, false, kTolerance);
  s.usable = parseArc(curves, s);
  return s;
}

namespace {

using Point = ScanConverter::Point;

// To the nearest 1/256, ties to even, as Cairo converts: adding 1.5 x 2^52
// leaves no bits below the unit, and the sum rounds as nearbyint does (the
// argument is far below 2^51).
int64_t fixedOf(double v) {
  constexpr double kMagic = 6755399441055744.0;
  const double shifted = v * 256 + kMagic;
  return static_cast<int64_t>(shifted - kMagic);
}
using fixedcurves::same;

// The oval's path as Cairo keeps it (a move, its curves, lines of no length
// dropped, the closing line implied) and its polygon as Cairo's filler
// builds it: every curve cut in halves until each piece lies within the
// tolerance of its chord. The whole oval lies inside the picture, so no
// curve is drawn as its chord for staying outside.
class OvalFiller {
 public:
  explicit OvalFiller(std::vector<Point>& out) : out_(out) { out_.clear(); }

  void build(const Point* p, int curves) {
    // The path: a move, then per curve either the curve or, when it has
    // shrunk to its end point, a line there (dropped when it goes nowhere).
    struct Step {
      bool curve;
      Point p[3];
    } steps[OvalCurves::kMaxCurves];
    int n = 0;
    bool rectilinear = true;
    const Point start = p[0];
    Point current = start;
    for (int i = 0; i < curves; ++i) {
      const Point a = p[1 + 3 * i], b = p[2 + 3 * i], c = p[3 + 3 * i];
      if (same(current, c) && same(a, c) && same(b, c)) continue;  // a line to the point it is at
      steps[n++] = {true, {a, b, c}};
      current = c;
      rectilinear = false;
    }
    // The close's line back to the start is implied; only a subpath that
    // is one line or nothing stays rectilinear.
    if (rectilinear) {
      rectilinear_ = true;
      return;
    }
    current_ = start;
    for (int i = 0; i < n; ++i) curveTo(steps[i].p[0], steps[i].p[1], steps[i].p[2]);
    lineTo(start);
  }
  bool rectilinear() const { return rectilinear_; }

 private:
  void lineTo(Point p) {
    out_.push_back(p);
    current_ = p;
  }
  void curveTo(Point b, Point c, Point d) {
    fixedcurves::flatten(current_, b, c, d, kTolerance * kTolerance, [&](Point p) { lineTo(p); });
  }

  std::vector<Point>& out_;  // the polygon's points after the first, edge by edge
  Point current_{0, 0};
  bool rectilinear_ = false;
};

}  // namespace

bool OvalCurves::fill(SmallPolygon& poly, const Shape& shape, double cx, double cy) {
  if (!shape.usable) return false;
  Point p[1 + 3 * kMaxCurves] = {};
  const int n = 1 + 3 * shape.curves;
  for (int i = 0; i < n; ++i) {
    const double x = shape.p[i][0] + cx, y = shape.p[i][1] + cy;
    if (!(std::fabs(x) < ScanConverter::kRange && std::fabs(y) < ScanConverter::kRange)) return false;
    p[i] = {fixedOf(x), fixedOf(y)};
  }
  const Point start = p[0];
  Flat* flat = nullptr;
  int32_t pattern[2 * 3 * kFlatCurves];
  // Ovals of a size drawn once (a spiral's, each its own) would only fill
  // the table with outlines never asked for again.
  if (shape.curves <= kFlatCurves && shape.again) {
    if (flats_.empty()) flats_.resize(flatSlots_);
    uint64_t h = bitsOf(shape.rx) * 0x9e3779b97f4a7c15ull ^ bitsOf(shape.ry);
    for (int i = 1; i < n; ++i) {
      pattern[2 * i - 2] = int32_t(p[i].x - start.x);
      pattern[2 * i - 1] = int32_t(p[i].y - start.y);
      h = (h ^ uint32_t(pattern[2 * i - 2]) ^ uint64_t(uint32_t(pattern[2 * i - 1])) << 32) * 0xff51afd7ed558ccdull;
    }
    flat = &flats_[(h >> 40) & (flats_.size() - 1)];
    if (bitsOf(flat->rx) == bitsOf(shape.rx) && bitsOf(flat->ry) == bitsOf(shape.ry) &&
        flat->curves == shape.curves && std::memcmp(flat->pattern, pattern, sizeof(int32_t) * 2 * (n - 1)) == 0) {
      if (flat->rectilinear) return false;
      Point from = start;
      for (int i = 0; i < flat->count; ++i) {
        const Point to{start.x + flat->points[2 * i], start.y + flat->points[2 * i + 1]};
        poly.addEdge(from, to, 1);
        from = to;
      }
      return poly.usable();
    }
  }
  OvalFiller filler(scratch_);
  filler.build(p, shape.curves);
  if (flat && int(scratch_.size()) <= kFlatPoints) {
    flat->rx = shape.rx;
    flat->ry = shape.ry;
    flat->curves = shape.curves;
    flat->rectilinear = filler.rectilinear();
    std::memcpy(flat->pattern, pattern, sizeof(int32_t) * 2 * (n - 1));
    flat->count = int(scratch_.size());
    for (int i = 0; i < flat->count; ++i) {
      flat->points[2 * i] = int32_t(scratch_[size_t(i)].x - start.x);
      flat->points[2 * i + 1] = int32_t(scratch_[size_t(i)].y - start.y);
    }
  }
  if (filler.rectilinear()) return false;
  Point from = start;
  for (const Point& to : scratch_) {
    poly.addEdge(from, to, 1);
    from = to;
  }
  return poly.usable();
}

void writeOvalPath(PathStroker& stroker, const OvalCurves::Shape& shape, double cx, double cy) {
  stroker.lineTo(shape.p[0][0] + cx, shape.p[0][1] + cy);
  for (int i = 0; i < shape.curves; ++i) {
    const double(*q)[2] = &shape.p[1 + 3 * i];
    stroker.curveTo(q[0][0] + cx, q[0][1] + cy, q[1][0] + cx, q[1][1] + cy, q[2][0] + cx, q[2][1] + cy);
  }
  stroker.closePath();
}

bool filledOvalCoverage(double x, double y, double w, double h, int maskW, int maskH, std::vector<uint8_t>& out) {
  static thread_local OvalCurves curves(64, 128);
  static thread_local std::unique_ptr<SmallPolygon> small;
  if (maskW <= 0 || maskH <= 0 || maskW > kMaxFirstSightOval || maskH > kMaxFirstSightOval) return false;
  const OvalCurves::Shape& shape = curves.of(w / 2, h / 2);
  if (!shape.usable) return false;
  if (!small) small = std::make_unique<SmallPolygon>();
  SmallPolygon& poly = *small;
  poly.reset(0, 0, maskW, maskH);
  if (!curves.fill(poly, shape, x + w / 2, y + h / 2)) return false;
  out.assign(size_t(maskW) * size_t(maskH), 0);
  poly.render([&](int64_t row, int64_t x0, int64_t x1, const uint8_t* cov) {
    std::memcpy(&out[size_t(row) * size_t(maskW) + size_t(x0)], cov, size_t(x1 - x0));
  });
  return true;
}
