#pragma once
// What several ripple families share: the counter colours (a wave of the
// animation counter per channel) and the ping-pong sweeps.
#include <cstdint>

#include "effects/common/PassEnds.h"
#include "platform/Color.h"
#include "platform/Numeric.h"
#include "platform/Random.h"
#include "state/EffectState.h"

namespace ripples {

// One channel of a counter colour: amplitude times the sine or cosine of the
// counter (radians), plus an offset. Channels are truncated toward zero by
// Color::RGB and passed on outside 0..255 as computed.
struct Wave {
  double amplitude;
  bool sine;
  double offset;
  double at(double a) const { return amplitude * (sine ? Sin(a) : Cos(a)) + offset; }
};

struct CounterColour {
  Wave red, green, blue;
  double transparency;
  Color at(double a) const {
    // Red, green, blue in that order; none of them draws anything random.
    const double r = red.at(a);
    const double gr = green.at(a);
    const double b = blue.at(a);
    return Color::RGB(r, gr, b, transparency);
  }
};

// The colours the families keep reusing, by the look of their channels.
constexpr Wave kSin255Up{255, true, 255}, kCos255Up{255, false, 255}, kCos255Mid{255, false, 100};
constexpr Wave kCos55{55, false, 0}, kSin155Green{155, true, 85}, kSin255Blue{255, true, 255};
// The water colour: teal to violet, red -55..55, green -70..240, blue 0..510.
constexpr CounterColour waterColour(double transparency) {
  return {kCos55, kSin155Green, kSin255Blue, transparency};
}

}  // namespace ripples
