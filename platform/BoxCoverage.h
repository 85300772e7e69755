#pragma once
// Coverage of axis-aligned boxes, as Cairo works it out: from their area
// alone, with every edge in 24.8 fixed point.
#include <cstdint>

namespace boxcoverage {

struct FixedBox {
  int64_t x0, y0, x1, y1;  // left < right and top < bottom unless empty

  bool empty() const { return !(x0 < x1 && y0 < y1); }
  // The share (0..256) of the pixel row or column starting at whole pixel p
  // that lies between a and b (fixed point).
  static int share(int64_t a, int64_t b, int64_t p) {
    const int64_t from = a > p * 256 ? a : p * 256, to = b < p * 256 + 256 ? b : p * 256 + 256;
    return to > from ? int(to - from) : 0;
  }
  // The 0..255 coverage of a pixel whose row has share `row` and column
  // `column`: the product of the shares. Whole pixels come to 256 x 256 /
  // 256, one more than a byte holds.
  static uint8_t coverage(int row, int column) {
    const int c = (row * column) >> 8;
    return static_cast<uint8_t>(c > 255 ? 255 : c);
  }
};

}  // namespace boxcoverage
