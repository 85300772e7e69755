#pragma once
// Pixel guards: the tests that families put before a pixel write, against
// the width W and height H of the drawing context as Doubles.
//
// On whole-number coordinates: insideFromOne passes 1 <= X < W and
// 1 <= Y < H, leaving row and column 0 alone; insideFromZero passes
// 0 <= X < W and 0 <= Y < H. A NaN size passes nothing. Handed the context,
// they read each size only when the test gets to it; families that test many
// points in a call read the sizes once and hand in a PictureSize.
//
// On Doubles before truncation: passesOpenGuard skips a point on X >= W,
// X <= 0, Y >= H or Y <= 0, so a point between 0 and 1 lands in column or
// row 0; passesClosedGuard skips only X < 0 or Y < 0 at the near edges. A
// NaN coordinate fails none of the four comparisons and goes on to the plot
// as the most negative whole number, which changes nothing.
#include <cstdint>

#include "platform/Graphics.h"

// The drawing context's width and height, read once.
struct PictureSize {
  double width, height;
  double Width() const { return width; }
  double Height() const { return height; }
};

// Sized: a Graphics or a PictureSize.
template <class Sized>
bool insideFromOne(const Sized& s, int64_t X, int64_t Y) {
  return X >= 1 && static_cast<double>(X) < s.Width() && Y >= 1 && static_cast<double>(Y) < s.Height();
}
template <class Sized>
bool insideFromZero(const Sized& s, int64_t X, int64_t Y) {
  return X >= 0 && static_cast<double>(X) < s.Width() && Y >= 0 && static_cast<double>(Y) < s.Height();
}

inline bool passesOpenGuard(const Graphics& g, double X, double Y) {
  return !(X >= g.Width() || X <= 0 || Y >= g.Height() || Y <= 0);
}
inline bool passesClosedGuard(const Graphics& g, double X, double Y) {
  return !(X >= g.Width() || X < 0 || Y >= g.Height() || Y < 0);
}
