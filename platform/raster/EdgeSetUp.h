#pragma once
// An edge's exact fractions from its two ends, as Cairo's converter sets
// them up: x at the middle of its first sub-row and its steps down, each a
// fraction of one denominator (see EdgeStep.h). The scan converter and
// SmallPolygon both set their edges up here, each with its own division.
#include <cstdint>

#include "platform/SampleGrid.h"
#include "platform/raster/EdgeStep.h"
#include "platform/raster/ScanConverter.h"

namespace edgesetup {

using edgestep::QuoRem;
using Point = ScanConverter::Point;

// The denominator of an upright edge, which never steps: any one keeps its
// remainder of 0 below half of it.
constexpr int64_t kUpright = int64_t(1) << 62;

struct Fractions {
  QuoRem x;         // at the middle of the first sub-row, its remainder from 0 to dy - 1
  QuoRem dxdy;      // one sub-row's step, its remainder with its quotient's sign
  QuoRem dxdyFull;  // one row's step, its remainder from 0 to dy - 1; 0 unless wanted
  int64_t dy;
};

// The edge p1-p2 (24.8 fixed point, p1 above p2) from its sub-row `first`
// on; wholeRows: whether it reaches through a whole row, where a row
// worked whole asks for its row's step. divide(a, b, bd) gives a / b and
// a % b as C truncates them, bd the double of b.
//
// A sample lies in the middle of its sub-row, (2s + 1) / (2 kSub) of a
// pixel down: in units of 1 / (2 kSub) of a fixed-point step both ends'
// y and the samples are whole. The denominator also holds kGridX, so that
// every remainder is a multiple of it (the lanes keep them divided by it),
// and is even, as edgestep::rounded needs.
template <class Divide>
inline Fractions fractions(Point p1, Point p2, int64_t first, bool wholeRows, Divide&& divide) {
  using samplegrid::kGridX;
  using samplegrid::kSub;
  Fractions f{};
  if (p2.x == p1.x) {
    f.x = {p1.x, 0};
    f.dy = kUpright;
    return f;
  }
  const int64_t ex = (p2.x - p1.x) * kGridX;
  const int64_t ey = (p2.y - p1.y) * 2 * kSub * kGridX;
  const double eyd = double(ey);
  f.dy = ey;
  f.dxdy = divide(ex * 2 * kGridX, ey, eyd);
  // The product can pass 64 bits for an edge reaching a million pixels
  // away; its quotient, the edge's x at its first sub-row, cannot. Most
  // edges fit 64 bits, whose division is far cheaper.
  const int64_t along = (2 * first + 1) * kGridX - p1.y * 2 * kSub;
  int64_t narrow;
  if (!__builtin_mul_overflow(along, ex, &narrow)) {
    f.x = divide(narrow, ey, eyd);
  } else {
    const __int128 t = __int128(along) * ex;
    f.x = {int64_t(t / ey), int64_t(t % ey)};
  }
  f.x.quo += p1.x;
  edgestep::normalise(f.x.quo, f.x.rem, ey);
  if (wholeRows) {
    // A whole row's step is kSub sub-rows' steps: with ey above 0 the
    // quotient and remainder of the sub-row step share the dividend's
    // sign, so truncating kSub times it only carries the remainder's part.
    f.dxdyFull = divide(f.dxdy.rem * kSub, ey, eyd);
    f.dxdyFull.quo += f.dxdy.quo * kSub;
    f.dxdyFull = edgestep::positive(f.dxdyFull, ey);
  }
  return f;
}

// The same written into an edge's fields of those names (x, dxdy,
// dxdyFull, dy), and returned.
template <class E, class Divide>
inline Fractions place(E& e, Point p1, Point p2, int64_t first, bool wholeRows, Divide&& divide) {
  const Fractions f = fractions(p1, p2, first, wholeRows, divide);
  e.x = f.x;
  e.dxdy = f.dxdy;
  e.dxdyFull = f.dxdyFull;
  e.dy = f.dy;
  return f;
}

}  // namespace edgesetup
