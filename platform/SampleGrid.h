#pragma once
// The grid the layer's rasterisers sample polygons on, as Cairo's does:
// 15 sub-rows a pixel row, x to 1/256 of a pixel. (How an edge's x steps
// down the sub-rows: raster/EdgeStep.h.) Always inlined, as the lane walks
// built for wider instruction sets include it (see raster/LaneKernels.h).
#include <cstdint>

namespace samplegrid {

constexpr int64_t kSub = 15;     // sub-rows per pixel row
constexpr int64_t kGridX = 256;  // x steps per pixel: Cairo's fixed point
// A fixed-point x's pixel (x >> kGridShift) and its step within the pixel
// (x & kGridMask).
constexpr int kGridShift = 8;
constexpr int kGridMask = int(kGridX) - 1;
static_assert(kGridX == int64_t(1) << kGridShift);

// The widest side of a picture, in pixels: Cairo's image surfaces hold no
// more. The grid's x stays within it, plus a cell either way.
constexpr int64_t kWidestPicture = 32767;

// A fixed-point y in sub-rows, rounded to nearest: the first sub-row whose
// sample, at its middle, lies at y or below it.
[[gnu::always_inline]] inline int64_t toSubRows(int64_t y) { return (kSub * y + kGridX / 2) >> kGridShift; }

// toSubRows inverted: the least fixed-point y it takes to sub-row s (0
// for sub-row 0 and above).
[[gnu::always_inline]] inline int64_t subRowTop(int64_t s) {
  return s <= 0 ? 0 : (kGridX * s - kGridX / 2 + kSub - 1) / kSub;
}

// Coverage of a row, area units (2 x 256 x 15 to a pixel) to 0..255.
[[gnu::always_inline]] inline uint8_t toAlpha(int64_t area) {
  return static_cast<uint8_t>((area + (area << 4) + 256) >> 9);
}

}  // namespace samplegrid
