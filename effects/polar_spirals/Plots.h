#pragma once
// Pixel plots and the tests before them, as the polar spirals use them. The
// tests read the drawing context's width and height at every test, as Doubles.
#include <cstdint>

#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Numeric.h"
#include "state/EffectState.h"

namespace polar {

inline void plot(EffectState& w, int64_t X, int64_t Y, Color c) { w.surf->Pixel(X, Y, c); }
inline void plot(EffectState& w, double X, double Y, Color c) { w.surf->Pixel(Int(X), Int(Y), c); }

// Truncated coordinates: 1 <= X < W and 1 <= Y < H.
inline bool insideFromOne(const Graphics& g, int64_t X, int64_t Y) {
  return X >= 1 && static_cast<double>(X) < g.Width() && Y >= 1 && static_cast<double>(Y) < g.Height();
}

// Doubles before truncation, skipped on X >= W, X <= 0, Y >= H or Y <= 0: a
// point between 0 and 1 lands in column or row 0. A NaN coordinate fails none
// of the four comparisons and goes on to the plot as the most negative whole
// number, which changes nothing.
inline bool passesOpenGuard(const Graphics& g, double X, double Y) {
  return !(X >= g.Width() || X <= 0 || Y >= g.Height() || Y <= 0);
}
// As above with the near edges included: skipped on X < 0 or Y < 0.
inline bool passesClosedGuard(const Graphics& g, double X, double Y) {
  return !(X >= g.Width() || X < 0 || Y >= g.Height() || Y < 0);
}

}  // namespace polar
