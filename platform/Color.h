#pragma once
// A 32-bit colour: red, green, blue and a transparency byte (0 opaque, 255
// invisible). The constructors never fail: every component is first made a
// valid number (NaN counts as 0), then clamped into range.
#include <cstdint>

struct Color {
  uint8_t r = 0, g = 0, b = 0;
  uint8_t transparency = 0;  // 0 opaque, 255 invisible

  // Channels are truncated toward zero, then clamped to 0..255.
  static Color RGB(double red, double green, double blue, double transparency = 0);
  // Cyan, magenta and yellow from 0 to 1 (clamped); channel = Round((1 - c) * 255).
  static Color CMY(double cyan, double magenta, double yellow, double transparency = 0);

  uint8_t Red() const { return r; }
  uint8_t Green() const { return g; }
  uint8_t Blue() const { return b; }
  uint8_t Alpha() const { return transparency; }  // the transparency byte
  double opacity() const { return (255 - transparency) / 255.0; }

  bool operator==(const Color&) const = default;
};

// Hue wraps modulo 1; saturation and value clamp to 0..1.
Color HSV(double hue, double saturation, double value, double transparency = 0);

// The transparency argument of every constructor is truncated and clamped to 0..255.
uint8_t clampChannel(double v);
