#pragma once
// Counter colours: each channel is amp * wave(a) + offset, with a the
// animation counter (or another running value) taken as radians, and the three
// channels go to Color::RGB as computed, well outside 0..255 at times (510,
// -43, ...). Color::RGB truncates each toward zero and clamps it, so a channel
// an effect truncates itself first gives the same colour.
#include <cstdint>

#include "platform/Color.h"
#include "platform/Numeric.h"

// Sin and Cos channels are Doubles; a Sign channel is formed in whole numbers;
// Flat is the constant offset.
enum class Wave { Sin, Cos, Sign, Flat };

struct Channel {
  Wave wave;
  int64_t amp;
  int64_t offset;

  double at(double a) const {
    switch (wave) {
      case Wave::Sin:
        return static_cast<double>(amp) * Sin(a) + static_cast<double>(offset);
      case Wave::Cos:
        return static_cast<double>(amp) * Cos(a) + static_cast<double>(offset);
      case Wave::Sign:
        return static_cast<double>(wrapAdd(wrapMul(amp, Sign(a)), offset));
      case Wave::Flat:
        break;
    }
    return static_cast<double>(offset);
  }
};

// amp * Sin(a) + offset, amp * Cos(a) + offset, amp * Sign(a) + offset, value.
constexpr Channel sine(int64_t amp, int64_t offset = 0) { return {Wave::Sin, amp, offset}; }
constexpr Channel cosine(int64_t amp, int64_t offset = 0) { return {Wave::Cos, amp, offset}; }
constexpr Channel signWave(int64_t amp, int64_t offset = 0) { return {Wave::Sign, amp, offset}; }
constexpr Channel flat(int64_t value) { return {Wave::Flat, 0, value}; }

// A rule's channels at one value of a, as computed: Color::RGB has not yet
// truncated and clamped them.
struct CounterChannels {
  double red, green, blue;
  int64_t transparency;

  Color color() const { return Color::RGB(red, green, blue, static_cast<double>(transparency)); }
};

// A whole colour rule: red, green and blue channels and the transparency.
struct CounterColourRule {
  Channel red, green, blue;
  int64_t transparency;

  CounterChannels channels(double a) const { return {red.at(a), green.at(a), blue.at(a), transparency}; }
  Color at(double a) const { return channels(a).color(); }
};

// The colour of one rule at a, for an effect that writes its rule where it
// uses it.
inline Color counterColour(double a, Channel red, Channel green, Channel blue, double transparency) {
  return Color::RGB(red.at(a), green.at(a), blue.at(a), transparency);
}
