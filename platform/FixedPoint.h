#pragma once
// Cairo's 24.8 fixed point: coordinates held as whole 256ths of a pixel.
#include <cmath>
#include <cstdint>

#include "platform/Numeric.h"

// How far from the origin coordinates may lie, from the narrowest reach to
// the widest. Every point ends up in 24.8 fixed point, which holds
// kFixedRange pixels either way; each reach keeps what is made from its
// points inside it.
//   kConverterRange: outlines the scan converter fills (addFill's default
//     range, ScanConverter::kRange). Within it an edge's set-up stays in
//     64-bit arithmetic and curves are flattened only this far; callers
//     that clipped an outline pass a wider range (edges stay exact however
//     far they reach, only slower).
//   kSafeCoordinate: shapes the layer draws itself. Beyond it they go the
//     plain way (outlines are clipped before Cairo sees them; the fast
//     paths decline them), so a shape's reach and the moves made in fixed
//     point cannot overflow.
//   kStrokerReach: the stroker's own points, joins and miters included.
//     Further out than kSafeCoordinate, as the outlines it is given are
//     already clipped near the picture, and within half of kFixedRange.
constexpr double kFixedRange = 8388608;  // 2^31 256ths of a pixel
constexpr double kConverterRange = 32768;
constexpr double kSafeCoordinate = 1.0e6;
constexpr double kStrokerReach = 4.0e6;
static_assert(kConverterRange < kSafeCoordinate && kSafeCoordinate < kStrokerReach &&
              2 * kStrokerReach < kFixedRange);

// A Double to the nearest 1/256, ties to even, as Cairo converts it (through
// Int, so NaN and values past the whole-number range stay defined).
inline int64_t toFixed(double v) { return Int(std::nearbyint(v * 256)); }

// Back to pixels.
inline double fromFixed(int64_t f) { return double(f) / 256.0; }
