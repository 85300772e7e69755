#include "platform/CairoPath.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace {

// A piece of a far curve goes to Cairo once its control points span no
// more than this. Cairo's spline stroking goes wrong on nearly straight
// curves spanning about 2^18 pixels or more (the stroke vanishes or lands
// elsewhere) although every point is within its fixed-point range, so far
// curves are halved in double precision well below that.
constexpr double kCurvePiece = 32768;

// Where the segment p0-p1 crosses the line a = e, the other coordinate,
// worked from the nearer end; halves keep every difference finite.
double crossing(double a0, double b0, double a1, double b1, double e) {
  const double slope = (b1 / 2 - b0 / 2) / (a1 / 2 - a0 / 2);
  return std::fabs(e - a0) <= std::fabs(e - a1) ? b0 + (e - a0) * slope : b1 + (e - a1) * slope;
}

// Cairo's own path.
class CairoSink : public PathSink {
 public:
  explicit CairoSink(cairo_t* c) : c_(c) {}
  void moveTo(double x, double y) override { cairo_move_to(c_, x, y); }
  void lineTo(double x, double y) override { cairo_line_to(c_, x, y); }
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    cairo_curve_to(c_, x1, y1, x2, y2, x3, y3);
  }
  void closePath() override { cairo_close_path(c_); }
  void arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) override {
    cairo_save(c_);
    cairo_translate(c_, cx, cy);
    cairo_scale(c_, rx, ry);
    if (negative)
      cairo_arc_negative(c_, 0, 0, 1, a1, a2);
    else
      cairo_arc(c_, 0, 0, 1, a1, a2);
    cairo_restore(c_);
  }

 private:
  cairo_t* c_;
};

// Path output in double precision, clipped to a box before it reaches Cairo.
class PathWriter {
 public:
  PathWriter(PathSink& c, double tx, double ty, const Box& clip, bool stroke)
      : c_(c), tx_(tx), ty_(ty), clip_(clip), stroke_(stroke) {}

  void write(const Geom& g) {
    const Box b = g.bounds.moved(tx_, ty_);
    direct_ = b.x0 > -kSafeCoordinate && b.y0 > -kSafeCoordinate && b.x1 < kSafeCoordinate &&
              b.y1 < kSafeCoordinate;
    for (const auto& s : g.steps) {
      const double* a = s.a;
      switch (s.op) {
        case Geom::Move: moveTo(a[0] + tx_, a[1] + ty_); break;
        case Geom::Line: lineTo(a[0] + tx_, a[1] + ty_); break;
        case Geom::Curve:
          curveTo(a[0] + tx_, a[1] + ty_, a[2] + tx_, a[3] + ty_, a[4] + tx_, a[5] + ty_, 0);
          break;
        case Geom::Close: close(); break;
        case Geom::Arc:
        case Geom::ArcNeg: arc(a[0] + tx_, a[1] + ty_, a[2], a[3], a[4], a[5], s.op == Geom::ArcNeg); break;
      }
    }
  }

 private:
  void moveTo(double x, double y) {
    has_ = true;
    sx_ = cx_ = x;
    sy_ = cy_ = y;
    broken_ = false;
    if (direct_) {
      c_.moveTo(x, y);
    } else {
      penDown_ = false;
    }
  }

  void lineTo(double x, double y) {
    if (!has_) return moveTo(x, y);
    if (direct_) {
      c_.lineTo(x, y);
    } else if (stroke_) {
      strokeSegment(cx_, cy_, x, y);
    } else {
      fillSegment(cx_, cy_, x, y);
    }
    cx_ = x;
    cy_ = y;
  }

  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3, int depth) {
    if (!has_) moveTo(x1, y1);
    if (direct_) {
      c_.curveTo(x1, y1, x2, y2, x3, y3);
      cx_ = x3;
      cy_ = y3;
      return;
    }
    const double x0 = cx_, y0 = cy_;
    const Box hull{std::min({x0, x1, x2, x3}), std::min({y0, y1, y2, y3}), std::max({x0, x1, x2, x3}),
                   std::max({y0, y1, y2, y3})};
    const bool meets = hull.x0 <= clip_.x1 && clip_.x0 <= hull.x1 && hull.y0 <= clip_.y1 && clip_.y0 <= hull.y1;
    if (!meets || depth > 60) {
      // Outside the box the curve and its control polygon cover the box the
      // same way: the polygon stands in for it.
      lineTo(x1, y1);
      lineTo(x2, y2);
      lineTo(x3, y3);
      return;
    }
    if (hull.x1 - hull.x0 <= kCurvePiece && hull.y1 - hull.y0 <= kCurvePiece) {
      // Cairo's current point may be the clamped end of the previous segment;
      // the way back to the curve's start runs outside the box.
      ensurePenAt(x0, y0, !stroke_);
      c_.curveTo(x1, y1, x2, y2, x3, y3);
      cx_ = x3;
      cy_ = y3;
      return;
    }
    // De Casteljau halves; halving each coordinate first keeps the sums finite.
    const double ax = x0 / 2 + x1 / 2, ay = y0 / 2 + y1 / 2;
    const double bx = x1 / 2 + x2 / 2, by = y1 / 2 + y2 / 2;
    const double cxm = x2 / 2 + x3 / 2, cym = y2 / 2 + y3 / 2;
    const double abx = ax / 2 + bx / 2, aby = ay / 2 + by / 2;
    const double bcx = bx / 2 + cxm / 2, bcy = by / 2 + cym / 2;
    const double mx = abx / 2 + bcx / 2, my = aby / 2 + bcy / 2;
    curveTo(ax, ay, abx, aby, mx, my, depth + 1);
    curveTo(bcx, bcy, cxm, cym, x3, y3, depth + 1);
  }

  void close() {
    if (!has_) return;
    if (direct_ || !stroke_) {
      if (direct_) {
        c_.closePath();
      } else {
        fillSegment(cx_, cy_, sx_, sy_);
      }
    } else if (!broken_ && penDown_) {
      strokeSegment(cx_, cy_, sx_, sy_);
      if (!broken_) c_.closePath();
    } else {
      strokeSegment(cx_, cy_, sx_, sy_);
    }
    cx_ = sx_;
    cy_ = sy_;
    penDown_ = false;
  }

  void arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) {
    if (direct_ && rx > 0 && ry > 0) {
      c_.arc(cx, cy, rx, ry, a1, a2, negative);
      has_ = true;
      cx_ = cx + rx * std::cos(a2);
      cy_ = cy + ry * std::sin(a2);
      return;
    }
    Geom curves;
    appendArcCurves(curves, cx, cy, rx, ry, a1, a2, negative, kTolerance);
    for (const auto& s : curves.steps) {
      if (s.op == Geom::Line)
        lineTo(s.a[0], s.a[1]);
      else if (s.op == Geom::Curve)
        curveTo(s.a[0], s.a[1], s.a[2], s.a[3], s.a[4], s.a[5], 0);
    }
  }

  // Fill: a segment is split where it crosses the box's sides and each part
  // is clamped into the box. Parts outside become runs along the box's
  // border, which leaves the winding of every point inside the box as it was.
  void fillSegment(double x0, double y0, double x1, double y1) {
    struct Cut {
      double t, x, y;
    } cuts[4];
    int n = 0;
    auto cutX = [&](double edge) {
      if ((x0 < edge && x1 > edge) || (x0 > edge && x1 < edge))
        cuts[n++] = {(edge / 2 - x0 / 2) / (x1 / 2 - x0 / 2), edge, crossing(x0, y0, x1, y1, edge)};
    };
    auto cutY = [&](double edge) {
      if ((y0 < edge && y1 > edge) || (y0 > edge && y1 < edge))
        cuts[n++] = {(edge / 2 - y0 / 2) / (y1 / 2 - y0 / 2), crossing(y0, x0, y1, x1, edge), edge};
    };
    cutX(clip_.x0);
    cutX(clip_.x1);
    cutY(clip_.y0);
    cutY(clip_.y1);
    for (int i = 1; i < n; ++i)  // at most four: insertion sort by position along the segment
      for (int j = i; j > 0 && cuts[j].t < cuts[j - 1].t; --j) std::swap(cuts[j], cuts[j - 1]);
    ensurePenAt(clampX(x0), clampY(y0), true);
    for (int i = 0; i < n; ++i)
      if (std::isfinite(cuts[i].x) && std::isfinite(cuts[i].y))
        c_.lineTo(clampX(cuts[i].x), clampY(cuts[i].y));
    c_.lineTo(clampX(x1), clampY(y1));
  }

  // Stroke: the part of the segment inside the box, the rest dropped.
  void strokeSegment(double x0, double y0, double x1, double y1) {
    double ax = x0, ay = y0, bx = x1, by = y1;
    if (!clipStrokeSegment(ax, ay, bx, by, clip_)) {
      penDown_ = false;
      broken_ = true;
      return;
    }
    const bool startCut = ax != x0 || ay != y0, endCut = bx != x1 || by != y1;
    if (startCut) {
      broken_ = true;
      penDown_ = false;
    }
    ensurePenAt(ax, ay);
    c_.lineTo(bx, by);
    if (endCut) {
      broken_ = true;
      penDown_ = false;
    }
  }

  void ensurePenAt(double x, double y, bool fill = false) {
    if (!penDown_) {
      c_.moveTo(x, y);
      penDown_ = true;
    } else if (fill) {
      c_.lineTo(x, y);
    }
  }

  double clampX(double x) const { return x < clip_.x0 ? clip_.x0 : (x > clip_.x1 ? clip_.x1 : x); }
  double clampY(double y) const { return y < clip_.y0 ? clip_.y0 : (y > clip_.y1 ? clip_.y1 : y); }

  PathSink& c_;
  double tx_, ty_;
  Box clip_;
  bool stroke_;
  bool direct_ = true;
  bool has_ = false;      // the outline has a current point
  bool penDown_ = false;  // Cairo has a current point (clipped output)
  bool broken_ = false;   // the current subpath was cut by the box
  double cx_ = 0, cy_ = 0, sx_ = 0, sy_ = 0;
};

}  // namespace

bool clipStrokeSegment(double& ax, double& ay, double& bx, double& by, const Box& clip) {
  auto outcode = [&clip](double x, double y) {
    int c = 0;
    if (x < clip.x0) c |= 1;
    else if (x > clip.x1) c |= 2;
    if (y < clip.y0) c |= 4;
    else if (y > clip.y1) c |= 8;
    return c;
  };
  const double x0 = ax, y0 = ay, x1 = bx, y1 = by;
  int ca = outcode(ax, ay), cb = outcode(bx, by);
  for (int i = 0; i < 8 && (ca | cb); ++i) {
    if (ca & cb) break;
    const bool moveA = ca != 0;
    const int c = moveA ? ca : cb;
    double x, y;
    if (c & 1) {
      x = clip.x0;
      y = crossing(x0, y0, x1, y1, x);
    } else if (c & 2) {
      x = clip.x1;
      y = crossing(x0, y0, x1, y1, x);
    } else if (c & 4) {
      y = clip.y0;
      x = crossing(y0, x0, y1, x1, y);
    } else {
      y = clip.y1;
      x = crossing(y0, x0, y1, x1, y);
    }
    if (!std::isfinite(x) || !std::isfinite(y)) break;
    if (moveA) {
      ax = x;
      ay = y;
      ca = outcode(ax, ay);
    } else {
      bx = x;
      by = y;
      cb = outcode(bx, by);
    }
  }
  return (ca | cb) == 0;
}

void writePath(PathSink& sink, const Geom& geom, double tx, double ty, const Box& clip, bool stroke) {
  PathWriter(sink, tx, ty, clip, stroke).write(geom);
}

void writePath(cairo_t* c, const Geom& geom, double tx, double ty, const Box& clip, bool stroke) {
  CairoSink sink(c);
  writePath(sink, geom, tx, ty, clip, stroke);
}

bool paintPicture(cairo_t* c, cairo_surface_t* source, const Box& dest, double dw, double dh, double sx, double sy,
                  double sw, double sh, double tx, double ty, double w, double h, bool smooth) {
  const Box visible = Box{0, 0, w, h}.grown(2);
  Box d = dest.moved(tx, ty);
  Box clip{std::max(d.x0, visible.x0), std::max(d.y0, visible.y0), std::min(d.x1, visible.x1),
           std::min(d.y1, visible.y1)};
  if (clip.empty()) return false;
  const double scaleX = dw / sw, scaleY = dh / sh;
  if (!std::isfinite(scaleX) || !std::isfinite(scaleY) || scaleX == 0 || scaleY == 0) return false;
  if (std::fabs(d.x0) > kSafeCoordinate || std::fabs(d.y0) > kSafeCoordinate || std::fabs(sx) > kSafeCoordinate ||
      std::fabs(sy) > kSafeCoordinate || scaleX > kSafeCoordinate || scaleY > kSafeCoordinate)
    return false;
  cairo_save(c);
  cairo_new_path(c);
  cairo_rectangle(c, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
  cairo_clip(c);
  cairo_translate(c, d.x0, d.y0);
  cairo_scale(c, scaleX, scaleY);
  cairo_set_source_surface(c, source, -sx, -sy);
  if (!smooth) cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_FAST);
  // In these units the source box starts at the origin.
  cairo_rectangle(c, 0, 0, sw, sh);
  cairo_fill(c);
  cairo_restore(c);
  return true;
}
