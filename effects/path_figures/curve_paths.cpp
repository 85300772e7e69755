// Curve paths: one path of quadratic curves per call, stroked 10 pixels wide,
// joining the centre and the corners of the picture with moving points: the
// bouncing point, the orbit point on the golden orbit radius, or points at a
// radius R that shrinks as the frame value grows. Every member but Breezy
// leaves the pen at 1 as its last action.
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/PingPong.h"
#include "effects/common/JitterLevel.h"
#include "effects/path_figures/PathFigures.h"

namespace {

struct Pt {
  double x, y;
};

constexpr int64_t kSweepHigh = 5000;
constexpr double kPen = 10;

double goldenOrbitRadius() { return Sqrt(24721.359549995792); }

// The orbit point at angle theta, truncated to whole numbers.
Pt orbitPoint(const Graphics& g, double theta) {
  const double r0 = goldenOrbitRadius();
  return {double(Int(g.Width() / 2 + r0 * Cos(theta))), double(Int(g.Height() / 2 + r0 * Sin(theta)))};
}

// R: the truncated half-sizes multiplied as whole numbers, divided in Doubles.
// NaN for every negative x.
double shrinkingRadius(const Graphics& g, double x) {
  const int64_t area = wrapMul(Int(g.Width() / 2), Int(g.Height() / 2));
  return Sqrt(double(area) / ((1 + Sqrt(x)) / 2));
}

// One pixel per call on each axis; a direction turns once its coordinate has
// passed the picture's edge (strict tests after the move, no clamping).
Pt bounce(EffectState& w, const Graphics& g) {
  w.xpos = w.xpos + double(w.xdirection);
  w.ypos = w.ypos + double(w.ydirection);
  if (w.xpos > g.Width() || w.xpos < 1) w.xdirection = wrapNeg(w.xdirection);
  if (w.ypos > g.Height() || w.ypos < 1) w.ydirection = wrapNeg(w.ydirection);
  return {w.xpos, w.ypos};
}

void curve(GraphicsPath& path, Pt control, Pt end) {
  path.AddQuadraticCurveToPoint(control.x, control.y, end.x, end.y);
}

void stroke(Graphics& g, const GraphicsPath& path, Color c) {
  g.DrawingColor = c;
  g.PenSize = kPen;
  g.DrawPath(path, false);
}

// The four corner members: one curve from each corner, in the order
// (1, 1), (1, H), (W, H), (W, 1).
struct CornerMember {
  CounterColourRule colour;
  bool bounces;
};

template <class Curve>
void cornerCurves(EffectState& w, Graphics& g, const CornerMember& m, Curve curveFrom) {
  const double theta = double(w.angle1);
  const Color c = m.colour.at(theta);
  const Pt b = m.bounces ? bounce(w, g) : Pt{w.xpos, w.ypos};
  const Pt p = orbitPoint(g, theta);
  GraphicsPath path;
  const double W = g.Width(), H = g.Height();
  for (Pt corner : {Pt{1, 1}, Pt{1, H}, Pt{W, H}, Pt{W, 1}}) {
    path.MoveToPoint(corner.x, corner.y);
    curveFrom(path, b, p);
  }
  stroke(g, path, c);
  pingPong(w.angle1, w.reverse, -5000, kSweepHigh);
  g.PenSize = 1;
}

}  // namespace

void Drawillusion1(EffectState& w, Graphics& g, double) {
  const Color c = counterColour(double(w.angle1), sine(255, 255), cosine(255, 255), cosine(255, 255), 200);
  w.angle1 = wrapAdd(w.angle1, 1);
  const Pt b = bounce(w, g);
  const double W = g.Width(), H = g.Height();
  const Pt centre{W / 2, H / 2};
  GraphicsPath path;
  path.MoveToPoint(centre.x, centre.y);
  curve(path, b, {1, 1});
  for (Pt corner : {Pt{1, H}, Pt{W, H}, Pt{W, 1}}) {
    path.MoveToPoint(corner.x, corner.y);
    curve(path, b, centre);
  }
  stroke(g, path, c);
  g.PenSize = 1;
}

void Drawillusion2(EffectState& w, Graphics& g, double) {
  cornerCurves(w, g, {{sine(255, 255), cosine(255, 255), cosine(255, 255), 240}, true},
               [](GraphicsPath& path, Pt b, Pt p) { curve(path, b, p); });
}

// The control point is the end point: straight lines to the orbit point.
void Drawillusion3(EffectState& w, Graphics& g, double) {
  cornerCurves(w, g, {{cosine(255, 255), sine(255, 255), cosine(255, 255), 251}, false},
               [](GraphicsPath& path, Pt, Pt p) { curve(path, p, p); });
}

void Drawillusion4(EffectState& w, Graphics& g, double) {
  cornerCurves(w, g, {{cosine(255, 255), cosine(255, 255), sine(255, 255), 250}, true},
               [](GraphicsPath& path, Pt b, Pt p) { curve(path, p, b); });
}

// The end point lies in the direction of the frame value itself, at a
// distance that grows with it: far outside the picture for most calls.
void DrawCrazyString(EffectState& w, Graphics& g, double x) {
  const double rho = (shrinkingRadius(g, x) * x) / 2;
  const Pt e{double(Int(g.Width() / 2 + Cos(x) * rho)), double(Int(g.Height() / 2 + Sin(x) * rho))};
  cornerCurves(w, g, {{sine(255, 255), cosine(255, 255), cosine(255, 255), 245}, true},
               [&](GraphicsPath& path, Pt b, Pt) { curve(path, b, e); });
}

void DrawIllusion6(EffectState& w, Graphics& g, double) {
  const double theta = double(w.angle1);
  const Color c = counterColour(theta, cosine(255, 255), sine(255, 255), cosine(255, 255), 235);
  const Pt b = bounce(w, g);
  const Pt p = orbitPoint(g, theta);
  GraphicsPath path;
  path.MoveToPoint(p.x, p.y);
  curve(path, p, b);
  stroke(g, path, c);
  pingPong(w.angle1, w.reverse, -5000, kSweepHigh);
  g.PenSize = 1;
}

namespace {
// A point at radius R around the centre, mirrored by the two signs, truncated.
Pt radiusPoint(const Graphics& g, double r, double theta, double sx, double sy) {
  return {double(Int(g.Width() / 2 + sx * (r * Cos(theta)))), double(Int(g.Height() / 2 + sy * (r * Sin(theta))))};
}

// The first curve of ArchAngel and Collision: from the centre, bent toward
// the control point a, ending at the centre plus a.
void firstCurve(GraphicsPath& path, const Graphics& g, double r, double theta) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Pt a1 = radiusPoint(g, r, theta, 1, 1);
  path.MoveToPoint(cx, cy);
  curve(path, a1, {cx + a1.x, cy + a1.y});
}

// The end of every call of the members swept between 1 and 5000.
void sweepFromOne(EffectState& w, Graphics& g) {
  pingPong(w.angle1, w.reverse, 1, kSweepHigh);
  g.PenSize = 1;
}
}  // namespace

void DrawArchAngel(EffectState& w, Graphics& g, double x) {
  const double theta = double(w.angle1);
  const double r = shrinkingRadius(g, x);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = counterColour(theta, sine(255, 255), sine(255, 255), cosine(255, 255), 230);
  GraphicsPath path;
  firstCurve(path, g, r, theta);
  const Pt a2 = radiusPoint(g, r, theta, -1, 1);
  path.MoveToPoint(cx, cy);
  curve(path, a2, {cx - a2.x, cy + a2.y});
  stroke(g, path, c);
  sweepFromOne(w, g);
}

void DrawCarWash(EffectState& w, Graphics& g, double x) {
  const double theta = double(w.angle1);
  const double r = shrinkingRadius(g, x);
  const double v = jitterLevel(x);
  const Color c = Color::RGB(double(Int(255 - 3.2 * v)), double(Int(255 - 3.2 * v)),
                             double(Int(255 - 0.01 * v)), 245);
  const double W = g.Width(), H = g.Height();
  const Pt a = radiusPoint(g, r, theta, -1, -1);
  GraphicsPath path;
  path.MoveToPoint(1, H);
  curve(path, a, {W / 2 + a.x, H / 2 + a.y});
  path.MoveToPoint(W, H);
  curve(path, a, {W / 2 - a.x, H / 2 + a.y});
  stroke(g, path, c);
  sweepFromOne(w, g);
}

// Strokes its first curve twice: alone in c1, then with the second in c2.
void DrawCollision(EffectState& w, Graphics& g, double x) {
  const double theta = double(w.angle1);
  const double r = shrinkingRadius(g, x);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c1 = counterColour(theta, sine(255, 255), cosine(255, 255), cosine(255, 255), 235);
  GraphicsPath path;
  firstCurve(path, g, r, theta);
  stroke(g, path, c1);
  const Pt a3 = radiusPoint(g, r, theta, -1, -1);
  path.MoveToPoint(cx, cy);
  curve(path, a3, {a3.x - cx, a3.y - cy});
  stroke(g, path, counterColour(theta, cosine(255, 255), cosine(255, 255), sine(255, 255), 235));
  sweepFromOne(w, g);
}

// One random pixel per call and a white curve from the centre toward it. The
// end point is the pixel's offset from the centre in whole numbers, which
// wrap around for the far pixels of a negative frame value.
void DrawThePower(EffectState& w, Graphics& g, double x) {
  const double a = (1 + Sqrt(x)) / 2;
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  w.angle1 = wrapAdd(w.angle1, 1);
  if (w.angle1 > kSweepHigh) w.angle1 = 1;
  const double theta = double(w.angle1);
  const double bigR = Sqrt(double(wrapMul(cx, cy)) / a);
  const double r = (bigR - theta) / 2;
  const int64_t red = w.Randy.InRange(1, 255);
  const int64_t green = w.Randy.InRange(1, 255);
  const int64_t blue = w.Randy.InRange(1, 255);
  const Color c = Color::RGB(double(red), double(green), double(blue), 200);
  const int64_t qx = Int(g.Width() / 2 - r * Cos(theta));
  const int64_t qy = Int(g.Height() / 2 - r * Sin(theta));
  w.surf->Pixel(qx, qy, c);
  GraphicsPath path;
  path.MoveToPoint(double(cx), double(cy));
  path.AddQuadraticCurveToPoint(double(qx), double(qy), double(wrapSub(qx, cx)), double(wrapSub(qy, cy)));
  stroke(g, path, Color::RGB(255, 255, 255, 250));
  g.PenSize = 1;
}

// A row of curves across the picture with white dots; the growing path is
// stroked again after every column.
void DrawBreezy(EffectState& w, Graphics& g, double) {
  GraphicsPath path;
  g.PenSize = kPen;
  double t = 0;
  for (int64_t col = -60; !(double(col) > g.Width()); col = wrapAdd(col, 30)) {
    t = t + 0.5;
    path.MoveToPoint(double(col), 1);
    const int64_t reach = Int(g.Width() + double(col - 30));
    const int64_t a = w.Randy.InRange(col, reach);
    const int64_t b = w.Randy.InRange(col, reach);
    path.AddQuadraticCurveToPoint(double(a), 1, double(b), g.Height() - t);
    g.DrawingColor = Color::RGB(255, 255, 255, double(Int(220 + t)));
    const int64_t left = w.Randy.InRange(1, Int(g.Width() + double(col - 30)));
    const int64_t top = w.Randy.InRange(1, Int(g.Height() - t));
    g.FillOval(double(left), double(top), 5 + t, 5 + t);
    g.DrawingColor = Color::RGB(double(Int(24 + t)), double(Int(57 + t)), double(Int(43 + t)), double(Int(225 + t)));
    g.DrawPath(path, false);
  }
  endFrame(w);
  g.PenSize = 1;
}
