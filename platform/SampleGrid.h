#pragma once
// The grid the layer's rasterisers sample polygons on, as Cairo's does:
// 15 sub-rows a pixel row, x to 1/256 of a pixel. (How an edge's x steps
// down the sub-rows: raster/EdgeStep.h.)
#include <cstdint>

namespace samplegrid {

constexpr int64_t kSub = 15;     // sub-rows per pixel row
constexpr int64_t kGridX = 256;  // x steps per pixel: Cairo's fixed point

// A fixed-point y in sub-rows, rounded to nearest.
inline int64_t toSubRows(int64_t y) { return (kSub * y + 128) >> 8; }

// Coverage of a row, area units (2 x 256 x 15 to a pixel) to 0..255.
inline uint8_t toAlpha(int64_t area) { return static_cast<uint8_t>((area + (area << 4) + 256) >> 9); }

}  // namespace samplegrid
