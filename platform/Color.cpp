/*
 * Turns colour components given as doubles into a Color's four bytes. RGB channels and
 * transparency are cut to whole numbers, while CMY and HSV work in 0 to 1 and round once at the
 * end.
 */
#include "platform/Color.h"

#include <cmath>

#include "platform/Numeric.h"

uint8_t clampChannel(double v) {
  const int64_t n = Int(v);  // NaN becomes the most negative whole number: 0 after clamping
  if (n < 0) return 0;
  if (n > 255) return 255;
  return static_cast<uint8_t>(n);
}

namespace {
double clampUnit(double v) {
  if (!(v > 0)) return 0;  // NaN counts as 0
  return v > 1 ? 1 : v;
}
// Clamping first keeps NaN from lround and the result within a byte; 0.5 gives 127.5, rounded to
// 128.
uint8_t unitToChannel(double v) { return static_cast<uint8_t>(std::lround(clampUnit(v) * 255.0)); }
}  // namespace

Color Color::RGB(double red, double green, double blue, double transparency) {
  return Color{clampChannel(red), clampChannel(green), clampChannel(blue), clampChannel(transparency)};
}

Color Color::CMY(double cyan, double magenta, double yellow, double transparency) {
  // The ink is clamped before the subtraction, so a NaN ink means none and gives 255, not 0.
  return Color{unitToChannel(1 - clampUnit(cyan)), unitToChannel(1 - clampUnit(magenta)),
               unitToChannel(1 - clampUnit(yellow)), clampChannel(transparency)};
}

Color HSV(double hue, double saturation, double value, double transparency) {
  double h = std::isfinite(hue) ? hue - std::floor(hue) : 0;  // wraps modulo 1
  // A tiny negative hue such as -1e-20 rounds up to exactly 1, which would reach sector 6 and turn
  // red into magenta.
  if (h >= 1) h = 0;
  const double s = clampUnit(saturation);
  const double v = clampUnit(value);
  const double scaled = h * 6;
  const int sector = static_cast<int>(scaled);
  const double f = scaled - sector;
  // Hue 0.25 at full saturation and value gives sector 1, f 0.5 and q 0.5: bytes 128, 255, 0.
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (sector) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
  }
  return Color{unitToChannel(r), unitToChannel(g), unitToChannel(b), clampChannel(transparency)};
}
