#pragma once
// What the orbit trails share: their ping-pong sweep of `angle1` is the
// common one (effects/common/PingPong.h); some members turn on equality,
// others at or beyond the turning values.
#include <cstdint>

#include "effects/common/PingPong.h"
#include "platform/Numeric.h"
#include "state/EffectState.h"

namespace pixel_curves {

// A Double truncated toward zero, handed on as the whole number it became.
inline double whole(double v) { return static_cast<double>(Int(v)); }

}  // namespace pixel_curves
