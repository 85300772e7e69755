#include "platform/BoxCoverage.h"

#include <algorithm>

namespace boxcoverage {

int FixedBox::share(int64_t a, int64_t b, int64_t p) {
  const int64_t from = std::max(a, p * 256), to = std::min(b, p * 256 + 256);
  return to > from ? int(to - from) : 0;
}

uint8_t FixedBox::coverage(int row, int column) {
  // Whole pixels come to 256 x 256 / 256, one more than a byte holds.
  const int c = (row * column) >> 8;
  return static_cast<uint8_t>(c > 255 ? 255 : c);
}

}  // namespace boxcoverage
