#pragma once
// What several ripple families share: the counter colours (a wave of the
// animation counter per channel) and the ping-pong sweeps.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "platform/Color.h"
#include "platform/Numeric.h"
#include "platform/Random.h"
#include "state/EffectState.h"

namespace ripples {

// The channels and colours the families keep reusing, by their look.
constexpr Channel kSin255Up = sine(255, 255), kCos255Up = cosine(255, 255), kCos255Mid = cosine(255, 100);
constexpr Channel kCos55 = cosine(55), kSin155Green = sine(155, 85), kSin255Blue = sine(255, 255);
// The water colour: teal to violet, red -55..55, green -70..240, blue 0..510.
constexpr CounterColourRule waterColour(int64_t transparency) {
  return {kCos55, kSin155Green, kSin255Blue, transparency};
}

}  // namespace ripples
