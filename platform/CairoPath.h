#pragma once
// Outlines and pictures onto a Cairo context, clipped in double precision
// first: Cairo's 24.8 fixed-point coordinates overflow near 8.4 million, so
// outlines that reach further are cut to a box around the target before
// Cairo sees them.
#include "platform/FixedPoint.h"
#include "platform/Geometry.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

// Cairo's default flattening tolerance.
constexpr double kTolerance = 0.1;

// Where an outline is written: Cairo's path calls, one for one.
class PathSink {
 public:
  virtual ~PathSink() = default;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void curveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void closePath() = 0;
  // A unit circle's arc from a1 to a2 scaled by (rx, ry) about (cx, cy),
  // as cairo_arc draws it under that transformation.
  virtual void arc(double cx, double cy, double rx, double ry, double a1, double a2, bool negative) = 0;
};

// Appends the outline, moved by (tx, ty), to c's path. For a fill the parts
// outside the clip box are folded onto its border (which keeps the winding
// of every point inside); for a stroke they are dropped.
void writePath(cairo_t* c, const Geom& geom, double tx, double ty, const Box& clip, bool stroke);
// The same calls, made on a sink.
void writePath(PathSink& sink, const Geom& geom, double tx, double ty, const Box& clip, bool stroke);

// The part of a stroked segment inside the clip box, as writePath cuts it:
// false when none of it is inside (or the cut cannot be worked out).
bool clipStrokeSegment(double& ax, double& ay, double& bx, double& by, const Box& clip);

// Draws source (a picture's surface) placed at dest, dw x dh, sampling its
// box (sx, sy, sw, sh), on context c offset by (tx, ty) with a target of
// w x h. Without smoothing it samples the nearest pixel, as a context
// without antialiasing draws everything. False when it draws nothing: the
// placement misses the target, scales by nothing, NaN or a far number, or
// lies beyond kSafeCoordinate (Cairo would be given numbers past its range).
bool paintPicture(cairo_t* c, cairo_surface_t* source, const Box& dest, double dw, double dh, double sx, double sy,
                  double sw, double sh, double tx, double ty, double w, double h, bool smooth);
