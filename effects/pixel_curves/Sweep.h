#pragma once
// The ping-pong sweep of `angle1` that the orbit trails share: it climbs to a
// high turning value, turns, falls to a low one and turns again, `reverse`
// holding the direction. The call that finds the low value already steps up;
// the call that finds the high value only turns, so the high value is drawn
// twice in a row.
#include <cstdint>

#include "platform/Numeric.h"
#include "state/EffectState.h"

namespace pixel_curves {

// How a member decides that the counter has reached a turning value: some
// test "at most LO / at least HI", others test for equality only (a counter
// that starts outside the range then runs on past it).
enum class Turn { Beyond, Equal };

inline void pingPong(EffectState& w, int64_t lo, int64_t hi, Turn turn) {
  if (w.reverse) {
    const bool atLo = turn == Turn::Beyond ? w.angle1 <= lo : w.angle1 == lo;
    if (atLo) w.reverse = false;
    else w.angle1 = wrapSub(w.angle1, 1);
  }
  if (!w.reverse) {
    const bool atHi = turn == Turn::Beyond ? w.angle1 >= hi : w.angle1 == hi;
    if (atHi) w.reverse = true;
    else w.angle1 = wrapAdd(w.angle1, 1);
  }
}

// A Double truncated toward zero, handed on as the whole number it became.
inline double whole(double v) { return static_cast<double>(Int(v)); }

}  // namespace pixel_curves
