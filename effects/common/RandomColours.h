#pragma once
// Random colours from any generator: the window's `Randy` for most effects,
// the process-wide one for the few that do not draw their colours from the
// window's. The channels are drawn in the order written (red, green, blue;
// cyan, magenta, yellow), because later draws from the same generator, such
// as the frame values of later passes, depend on how far it has moved.
#include <concepts>
#include <cstdint>

#include "platform/Color.h"

template <class G>
concept ColourGenerator = requires(G& r, int64_t lo, int64_t hi) {
  { r.InRange(lo, hi) } -> std::convertible_to<int64_t>;
};

// Red, green and blue, each drawn from lo to hi.
template <ColourGenerator Generator>
Color randomRGB(Generator& r, int64_t lo = 1, int64_t hi = 255, double transparency = 0) {
  const int64_t red = r.InRange(lo, hi);
  const int64_t green = r.InRange(lo, hi);
  const int64_t blue = r.InRange(lo, hi);
  return Color::RGB(static_cast<double>(red), static_cast<double>(green), static_cast<double>(blue),
                    transparency);
}

// Cyan, magenta and yellow, each drawn 0 or 1: one of eight colours.
template <ColourGenerator Generator>
Color randomCMY(Generator& r, double transparency = 0) {
  const int64_t cyan = r.InRange(0, 1);
  const int64_t magenta = r.InRange(0, 1);
  const int64_t yellow = r.InRange(0, 1);
  return Color::CMY(static_cast<double>(cyan), static_cast<double>(magenta), static_cast<double>(yellow),
                    transparency);
}
