#pragma once
// Ping-pong sweep: an animation counter stepped down while `reverse` is set
// and up otherwise, `reverse` flipping at each turning value. The second test
// sees the outcome of the first, so the step that finds the low turning value
// flips and counts up at once, while the step that finds the high one only
// flips: the low value is seen by one call, the high value by two in a row.
#include <cstdint>

#include "platform/Numeric.h"

// How a sweep knows it has reached a turning value. With Equal a counter that
// starts outside the range runs on past it until something else resets it.
enum class Turn {
  Equal,   // counter == low, counter == high
  Beyond,  // counter <= low, counter >= high
};

inline void pingPong(int64_t& counter, bool& reverse, int64_t low, int64_t high, Turn turn = Turn::Equal,
                     int64_t step = 1) {
  if (reverse) {
    const bool atLow = turn == Turn::Equal ? counter == low : counter <= low;
    if (atLow)
      reverse = false;
    else
      counter = wrapSub(counter, step);
  }
  if (!reverse) {
    const bool atHigh = turn == Turn::Equal ? counter == high : counter >= high;
    if (atHigh)
      reverse = true;
    else
      counter = wrapAdd(counter, step);
  }
}
