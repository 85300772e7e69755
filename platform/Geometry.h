#pragma once
// Shape outlines in double precision, as the drawing layer builds them before
// anything reaches Cairo: moves, lines, cubic curves, closes and axis-aligned
// elliptical arcs. Also the arc subdivision Cairo itself uses, so that an
// outline built here and one built by cairo_arc are the same curves.
#include <cstdint>
#include <vector>

struct Box {
  double x0, y0, x1, y1;
  bool empty() const { return !(x0 < x1 && y0 < y1); }
  bool intersects(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  Box grown(double m) const { return {x0 - m, y0 - m, x1 + m, y1 + m}; }
  Box moved(double dx, double dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
};

struct Geom {
  enum Op : uint8_t { Move, Line, Curve, Close, Arc, ArcNeg };
  struct Step {
    Op op;
    double a[6];  // Move/Line: x, y; Curve: c1, c2, end; Arc: cx, cy, rx, ry, angle1, angle2
  };
  std::vector<Step> steps;
  bool bad = false;  // a NaN or infinite number was given: the outline draws nothing
  // Bounds of every point, control point and arc ellipse (conservative).
  Box bounds{1e308, 1e308, -1e308, -1e308};

  void clear() {
    steps.clear();
    bad = false;
    bounds = {1e308, 1e308, -1e308, -1e308};
  }
  void include(double x, double y);
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void close() { steps.push_back({Close, {}}); }
  // An elliptical arc from angle1 to angle2 (radians, clockwise on screen):
  // forward when angle2 >= angle1 (after Cairo's normalisation), backward for
  // ArcNeg. Like cairo_arc it joins the current point to the arc's start.
  void arc(double cx, double cy, double rx, double ry, double angle1, double angle2, bool negative = false);
  bool empty() const { return steps.empty(); }
};

// An affine transform: x' = xx*x + xy*y + x0, y' = yx*x + yy*y + y0.
struct Affine {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
  void apply(double& x, double& y) const {
    const double nx = xx * x + xy * y;
    const double ny = yx * x + yy * y;
    x = nx + x0;
    y = ny + y0;
  }
};

// How far Cairo's arc reckons a transformation stretches the unit circle.
double majorAxis(const Affine& m);

// Appends to out the outline g with every point transformed; arcs become the
// cubic curves Cairo would make of them (tolerance in output pixels).
void transformGeom(const Geom& g, const Affine& m, double tolerance, Geom& out);
// Appends the curves of an elliptical arc (Cairo's subdivision); starts with a
// line to the arc's first point.
void appendArcCurves(Geom& out, double cx, double cy, double rx, double ry, double a1, double a2, bool negative,
                     double tolerance, const Affine* m = nullptr);
