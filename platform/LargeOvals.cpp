/*
 * Turns an oval into a one-arc outline, expands that arc into Cairo's curves, and hands the result
 * to the filler directly or to the stroker by replay.
 */
#include "platform/LargeOvals.h"

#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/raster/PathStroker.h"
#include "platform/raster/ScanConverter.h"

namespace {
constexpr double kTurn = 2 * pi;
}  // namespace

void GeomSink::arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) {
  appendArcCurves(out_, cx, cy, rx, ry, a1, a2, negative, kTolerance);
}

void replayPath(const Geom& geom, PathSink& out) {
  for (const Geom::Step& s : geom.steps) {
    const double* a = s.a;
    switch (s.op) {
      case Geom::Move: out.moveTo(a[0], a[1]); break;
      case Geom::Line: out.lineTo(a[0], a[1]); break;
      case Geom::Curve: out.curveTo(a[0], a[1], a[2], a[3], a[4], a[5]); break;
      case Geom::Close: out.closePath(); break;
      case Geom::Arc:
      case Geom::ArcNeg: break;  // recorded outlines have none
    }
  }
}

void ovalOutline(Geom& out, double x, double y, double w, double h) {
  out.clear();
  // A box at x 10 with width 20 gives centre 20 and radius 10.
  out.arc(x + w / 2, y + h / 2, w / 2, h / 2, 0, kTurn);
  out.close();
}

bool ovalPolygon(ScanConverter& sc, PathStroker& stroker, Geom& outline, Geom& path, int64_t picW, int64_t picH,
                 double x, double y, double w, double h, double pen, bool stroke) {
  ovalOutline(outline, x, y, w, h);
  if (outline.bad) return false;
  sc.reset(picW, picH);
  // GeomSink only appends, so what an earlier oval left in path must go first.
  path.clear();
  GeomSink curves(path);
  writePath(curves, outline, 0, 0, cutBox(double(picW), double(picH), stroke, pen), stroke);
  if (!stroke) return sc.addFill(path, kTolerance, kSafeCoordinate);
  // The stroker gets the picture size, pen and tolerance before any path call reaches it; only
  // stroke is handed sc, so it comes last.
  stroker.begin(picW, picH, pen, kTolerance);
  replayPath(path, stroker);
  return stroker.stroke(sc);
}
