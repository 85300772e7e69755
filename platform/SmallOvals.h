#pragma once
// Small ovals drawn by the layer itself the first time they are seen. The
// mask caches only pay for a shape drawn again at the same sub-pixel
// position; effects that scatter thousands of small ovals at ever-new
// positions would otherwise hand each one to Cairo, whose set-up per shape
// costs more than the few rows the oval covers.
//
// The pixels are Cairo's: the ellipse is the cubic curves Cairo's arc makes
// (kept per size, since only the centre moves them), every point goes to
// 24.8 fixed point, a fill is flattened as Cairo's filler flattens it and an
// outline gets the polygon Cairo's stroker builds (PathStroker), and the
// polygon is sampled exactly as ScanConverter samples it (SmallPolygon).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/raster/PathStroker.h"
#include "platform/raster/ScanConverter.h"
#include "platform/raster/SmallPolygon.h"

// The curves Cairo's arc makes for a whole ellipse, relative to its centre:
// Cairo computes each point as the unit circle's point times the radius,
// plus the centre, so the points of an oval are these plus its centre, to
// the bit. Kept for the last sizes drawn.
class OvalCurves {
 public:
  static constexpr int kMaxCurves = 24;
  // The sizes and the flattened outlines kept (powers of two, up to 256
  // sizes); each takes about a kilobyte, made when first needed.
  explicit OvalCurves(size_t shapeSlots = 256, size_t flatSlots = 1024)
      : shapeSlots_(shapeSlots), flatSlots_(flatSlots) {}
  struct Shape {
    double rx = -1, ry = -1;
    bool usable = false;  // only curves (and lines back to the point reached)
    bool again = false;   // asked for more than once: its flattened outlines are worth keeping
    int curves = 0;
    double p[1 + 3 * kMaxCurves][2];  // the first point, then two controls and an end per curve
  };
  const Shape& of(double rx, double ry);

  // Adds the polygon Cairo fills for the oval of this shape about (cx, cy):
  // false (nothing usable) for outlines Cairo fills another way.
  bool fill(SmallPolygon& poly, const Shape& shape, double cx, double cy);

 private:
  // A flattened outline, relative to its first point. Flattening works on
  // differences of fixed-point points alone, so an oval whose points lie
  // alike relative to its first one (ovals of one size fall into a few
  // hundred such patterns) has the same polygon, moved.
  static constexpr int kFlatCurves = 4;  // ovals of up to this many curves
  static constexpr int kFlatPoints = 96;
  struct Flat {
    double rx = -1, ry = -1;
    int curves = 0;
    bool rectilinear = false;
    int count = 0;  // polygon points, the last back at the first
    int32_t pattern[2 * 3 * kFlatCurves];
    int32_t points[2 * kFlatPoints];
  };

  // The unit circle's points for arcs of one and of two pieces a half turn.
  struct UnitArc {
    bool made = false;
    int curves = 0;  // 0: not usable
    double u[1 + 3 * kMaxCurves][2];
  };
  UnitArc units_[2];

  // Made when first used: every picture's drawing context has one.
  std::vector<Shape> table_;
  std::vector<Flat> flats_;
  size_t shapeSlots_, flatSlots_;
  std::vector<ScanConverter::Point> scratch_;
};
// The coverage Cairo gives the filled oval in the box (x, y, w, h) on a
// mask of its own, maskW x maskH pixels, row after row (out is resized):
// the polygon Cairo fills for it, sampled as the scan converter samples
// it. False for a mask larger than SmallPolygon takes or an outline Cairo
// fills another way. Cairo's own filling costs a surface and a context per
// mask, more than the few rows of a small oval.
bool filledOvalCoverage(double x, double y, double w, double h, int maskW, int maskH, std::vector<uint8_t>& out);

// Gives the stroker the oval's path as Cairo is given it.
void writeOvalPath(PathStroker& stroker, const OvalCurves::Shape& shape, double cx, double cy);
