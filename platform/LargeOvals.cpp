#include "platform/LargeOvals.h"

namespace {
constexpr double kTurn = 2 * 3.14159265358979323846;
}  // namespace

void ArcCurvesSink::arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) {
  curves_.clear();
  appendArcCurves(curves_, cx, cy, rx, ry, a1, a2, negative, kTolerance);
  for (const Geom::Step& s : curves_.steps) {
    if (s.op == Geom::Line)
      out_.lineTo(s.a[0], s.a[1]);
    else if (s.op == Geom::Curve)
      out_.curveTo(s.a[0], s.a[1], s.a[2], s.a[3], s.a[4], s.a[5]);
  }
}

void GeomSink::arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) {
  ArcCurvesSink expand(*this);
  expand.arc(cx, cy, rx, ry, a1, a2, negative);
}

void ovalOutline(Geom& out, double x, double y, double w, double h) {
  out.clear();
  out.arc(x + w / 2, y + h / 2, w / 2, h / 2, 0, kTurn);
  out.close();
}
