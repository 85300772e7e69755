#pragma once
// Coverage of the shapes effects draw by the ten thousand, worked out by the
// layer itself instead of by Cairo: filled ovals, through the same curves,
// flattening and rasteriser Cairo uses, and axis-aligned boxes, whose
// coverage Cairo works out from their area alone.
#include <cstdint>
#include <vector>

#include "platform/ScanConverter.h"

namespace smallshapes {

// The coverage of the filled oval in the box left, top, w, h on a mask of
// mw x mh pixels (`out` is resized and cleared), as Cairo's default
// antialiasing covers it: the ellipse as the cubic curves Cairo's arc makes,
// each point in 24.8 fixed point, the curves flattened as Cairo flattens
// them for a fill, and the polygon covered by the scan converter. False
// (and nothing made) for an oval too large for an OvalOutline.
bool ovalCoverage(double left, double top, double w, double h, int mw, int mh,
                  std::vector<uint8_t>& out);

// The outline of a filled oval as Cairo's arc makes it, in 24.8 fixed
// point: its first point, then three points (two controls and an end) per
// cubic curve. Small ovals take two or four curves; two ovals whose points
// are alike but for whole pixels are covered alike, to the level.
struct OvalOutline {
  static constexpr int kMaxPoints = 13;
  ScanConverter::Point p[kMaxPoints];
  int n = 0;
};
// False when the outline takes more points than an OvalOutline holds.
bool ovalOutline(double left, double top, double w, double h, OvalOutline& out);
// The coverage of an outline moved by (-dx, -dy) (fixed point) on a mask of
// mw x mh pixels.
void outlineCoverage(const OvalOutline& outline, int64_t dx, int64_t dy, int mw, int mh,
                     std::vector<uint8_t>& out);

// A box's edges in 24.8 fixed point and its coverage, pixel by pixel: Cairo
// covers an axis-aligned box by the area of each pixel inside it, the
// row's share times the column's share.
struct FixedBox {
  int64_t x0, y0, x1, y1;  // left < right and top < bottom unless empty

  bool empty() const { return !(x0 < x1 && y0 < y1); }
  // The coverage (0..256) of the rows or columns from a to b (fixed point)
  // of the pixel starting at whole pixel p.
  static int share(int64_t a, int64_t b, int64_t p);
  // The 0..255 coverage of a pixel whose row has share `row` and column
  // `column`.
  static uint8_t coverage(int row, int column);
};

}  // namespace smallshapes
