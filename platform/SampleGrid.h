#pragma once
// The grid the layer's rasterisers sample polygons on, as Cairo's does:
// 15 sub-rows a pixel row, x to 1/256 of a pixel, and the exact fractions
// an edge's x is kept in while it steps down.
#include <cstdint>

namespace samplegrid {

constexpr int64_t kSub = 15;     // sub-rows per pixel row
constexpr int64_t kGridX = 256;  // x steps per pixel: Cairo's fixed point

// A fixed-point y in sub-rows, rounded to nearest.
inline int64_t toSubRows(int64_t y) { return (kSub * y + 128) >> 8; }

// Coverage of a row, area units (2 x 256 x 15 to a pixel) to 0..255.
inline uint8_t toAlpha(int64_t area) { return static_cast<uint8_t>((area + (area << 4) + 256) >> 9); }

// quo + rem / dy with rem brought back between 0 and dy - 1, from at most
// one dy beyond.
inline void normalise(int64_t& quo, int64_t& rem, int64_t dy) {
  if (rem < 0) {
    --quo;
    rem += dy;
  } else if (rem >= dy) {
    ++quo;
    rem -= dy;
  }
}

}  // namespace samplegrid
