#pragma once
// Pixel plots as the polar spirals make them, on whole-number or Double
// coordinates; the guards before them are effects/common/PixelGuards.h, which
// read the drawing context's width and height at every test.
#include <cstdint>

#include "effects/common/PixelGuards.h"
#include "platform/Color.h"
#include "platform/Numeric.h"
#include "state/EffectState.h"

namespace polar {

inline void plot(EffectState& w, int64_t X, int64_t Y, Color c) { w.surf->Pixel(X, Y, c); }
inline void plot(EffectState& w, double X, double Y, Color c) { w.surf->Pixel(Int(X), Int(Y), c); }

}  // namespace polar
