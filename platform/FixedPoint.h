#pragma once
// Cairo's 24.8 fixed point: coordinates held as whole 256ths of a pixel.
#include <cmath>
#include <cstdint>

#include "platform/Numeric.h"

// Far away: coordinates further from the origin than this go the plain way
// (outlines are clipped before Cairo sees them; the fast paths decline
// them). Well inside the 24.8 range of about 8.4 million, so a shape's
// reach and the moves made in fixed point cannot overflow it.
constexpr double kSafeCoordinate = 1.0e6;

// A Double to the nearest 1/256, ties to even, as Cairo converts it (through
// Int, so NaN and values past the whole-number range stay defined).
inline int64_t toFixed(double v) { return Int(std::nearbyint(v * 256)); }

// Back to pixels.
inline double fromFixed(int64_t f) { return double(f) / 256.0; }
