#pragma once
// Ovals of any size, as the path Cairo is given for them. An oval is one
// arc; Cairo makes its curves under a scale to the radii (see
// appendArcCurves), so the layer's own stroker and filler can be handed the
// same curves and build the same polygon. writePath keeps its cut of huge
// outlines to a box around the picture; the arc it passes on whole (an
// oval within Cairo's safe range) is expanded here.
#include <cstdint>

#include "platform/CairoPath.h"
#include "platform/Geometry.h"

class PathStroker;
class ScanConverter;

// Records path calls as an outline, each arc as the line to its start and
// the curves Cairo's arc makes of it.
class GeomSink : public PathSink {
 public:
  explicit GeomSink(Geom& out) : out_(out) {}
  void moveTo(double x, double y) override { out_.moveTo(x, y); }
  void lineTo(double x, double y) override { out_.lineTo(x, y); }
  void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) override {
    out_.curveTo(x1, y1, x2, y2, x3, y3);
  }
  void closePath() override { out_.close(); }
  void arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) override;

 private:
  Geom& out_;
};

// Gives a recorded outline (no arcs) to a sink, call for call.
void replayPath(const Geom& geom, PathSink& out);

// The oval in the box (x, y, w, h) as CairoGraphics outlines it: one whole
// turn of arc about the box's centre, closed.
void ovalOutline(Geom& out, double x, double y, double w, double h);

// The polygon Cairo fills for the oval in the box (x, y, w, h) on a
// picture of this size, filled or stroked with this pen, added to sc (reset
// first): the outline cut to the box around the picture that CairoGraphics
// cuts it to, its arc as Cairo's curves, then Cairo's filler or stroker.
// outline and path are scratch. False when the layer's filler or stroker
// does not take it (Cairo draws it then).
bool ovalPolygon(ScanConverter& sc, PathStroker& stroker, Geom& outline, Geom& path, int64_t picW, int64_t picH,
                 double x, double y, double w, double h, double pen, bool stroke);
