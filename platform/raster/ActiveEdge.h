#pragma once
// The scan converter's edges while their rows are worked: each one's exact
// x and step, kept by value in a list in x order.
#include <cstddef>
#include <cstdint>

#include "platform/SampleGrid.h"
#include "platform/raster/EdgeSetUp.h"
#include "platform/raster/EdgeStep.h"
#include "platform/raster/ScanConverter.h"

namespace scan {

using Edge = ScanConverter::Edge;
using QuoRem = ScanConverter::QuoRem;

using edgesetup::kUpright;

// The x of an upright edge (by its denominator and x), else a value inside
// every picture. An upright edge on the picture's right side or beyond is
// where cutting leaves the part of a polygon right of the picture: it
// changes the winding of no pixel. One on the left side (x 0) is where the
// part left of it goes: it changes the winding of every pixel of its
// sub-rows alike.
inline int64_t uprightAt(int64_t dy, int64_t x) { return dy == kUpright ? x : 1; }

}  // namespace scan

inline bool ScanConverter::besideRight(const Edge& e) const {
  return scan::uprightAt(e.dy, e.x.quo) >= width_ * samplegrid::kGridX;
}
inline bool ScanConverter::besideLeft(const Edge& e) const { return scan::uprightAt(e.dy, e.x.quo) <= 0; }
// Whether an edge is a stretch of a side the walk leaves out.
inline bool ScanConverter::leftOut(const Edge& e, SidesLeft sides) const {
  return (sides.right && besideRight(e)) || (sides.left && besideLeft(e));
}

namespace scan {

// An edge while its rows are worked, kept by value in x order: a row with
// thousands of crossing edges steps each of them 15 times, and reads them
// front to back.
// Positions inside the picture box and the steps of edges within it fit 32
// bits; 48 bytes an edge keep more of a long row in the processor's cache.
struct alignas(16) Active {
  // x = xQuo + xRem / dy and the step dxdyQuo + dxdyRem / dy, both
  // remainders from 0 to dy - 1. The fields fall in three 16-byte parts
  // that a sub-row's step writes whole (see subRow).
  int64_t xRem, dxdyRem;
  int64_t dy;
  int32_t cell;  // x at the current sample, rounded to 1/256
  int32_t xQuo;
  int32_t dxdyQuo;
  int32_t heightLeft;  // sub-rows left
  int32_t dir;
  int32_t id;  // the edge's index, for its whole-row step

  QuoRem x() const { return {xQuo, xRem}; }
  void setX(const QuoRem& v) {
    xQuo = int32_t(v.quo);
    xRem = v.rem;
    cell = int32_t(edgestep::rounded(v, dy));
  }
};

// The edge at sub-row s (within its rows), worked out directly: the same
// fraction as stepping down to it one sub-row at a time.
inline Active activeAt(const Edge& e, int32_t id, int64_t s) {
  const int64_t k = s - e.ytop;
  Active a;
  const QuoRem step = edgestep::positive(e.dxdy, e.dy);
  a.dxdyQuo = int32_t(step.quo);
  a.dxdyRem = step.rem;
  a.dy = e.dy;
  a.dir = e.dir;
  a.id = id;
  a.heightLeft = int32_t(e.height - k);
  a.setX(edgestep::after<int64_t>(e.x, e.dxdy, e.dy, k));
  return a;
}

static_assert(sizeof(Active) == 48 && offsetof(Active, dy) == 16 && offsetof(Active, cell) == 24 &&
                  offsetof(Active, xQuo) == 28 && offsetof(Active, heightLeft) == 36,
              "subRow writes an edge as three 16-byte parts");

// Whether two running edges are at the same x and step alike: exact
// fractions of different denominators compared crosswise.
inline bool sameLine(const Active& a, const Active& b) {
  using Wide = __int128;
  return a.xQuo == b.xQuo && a.dxdyQuo == b.dxdyQuo && Wide(a.xRem) * b.dy == Wide(b.xRem) * a.dy &&
         Wide(a.dxdyRem) * b.dy == Wide(b.dxdyRem) * a.dy;
}

}  // namespace scan
