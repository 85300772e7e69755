#pragma once
// A polygon's coverage as a grid of bytes, one a pixel, row after row: what
// the rasteriser tests compare between walks, settings and rasterisers.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/raster/ScanConverter.h"

// From the banded render (as drawing does) or the general walk from the
// top. Every run must lie inside the w x h picture.
inline std::vector<uint8_t> coverageGrid(ScanConverter& sc, int64_t w, int64_t h, bool banded = false) {
  std::vector<uint8_t> out(size_t(w * h), 0);
  auto keep = [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    EXPECT_TRUE(y >= 0 && y < h && x0 >= 0 && x0 <= x1 && x1 <= w) << y << ": " << x0 << ".." << x1;
    for (int64_t x = x0; x < x1; ++x) out[size_t(y * w + x)] = cov[x - x0];
  };
  if (banded)
    sc.render(keep);
  else
    sc.renderGeneral(keep);
  return out;
}
