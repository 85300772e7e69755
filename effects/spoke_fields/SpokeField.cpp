/*
 * Computes the two values the spoke field loop draws from: the counter colours, and the radius
 * power that drawSpokeField tabulates once per call.
 */
#include "effects/spoke_fields/SpokeField.h"

namespace spokefield {

Channels letterChannels(Letter letter, int64_t a1) {
  const double a = static_cast<double>(a1);
  const double c = Cos(a);
  const double s = Sin(a);
  switch (letter) {
    case Letter::V:
      return {Int(55 * c), Int(155 * s + 85), Int(255 * s + 255)};
    case Letter::P:
      return {Int(255 * s + 245), Int(255 * c + 255), Int(255 * c + 255)};
    case Letter::M:
      return {Int(255 * c + 255), Int(255 * s + 255), Int(255 * c + 255)};
    case Letter::E:
      return {Int(55 * c + 75), Int(155 * s + 255), Int(255 * c + 255)};
    case Letter::O:
      return {Int(255 * c + 245), Int(255 * c + 155), Int(255 * c + 255)};
    case Letter::F:
      return {Int(255 * s + 245), Int(255 * c + 155), Int(255 * c + 255)};
    case Letter::N:
      return {Int(255 * c + 255), Int(255 * c + 255), Int(255 * s + 255)};
    case Letter::G:
      // G leaves the switch for the return below, so every path returns a value.
      break;
  }
  return {Int(255 * c), Int(50 * c + 100), Int(255 * c + 255)};
}

double stepPower(int64_t j, int64_t S) {
  // The base is symmetric about S/2: with S = 32 it is 62 at j = 1 and 31, and peaks at 512 (p
  // about 14.6) at j = 16.
  const int64_t base = wrapMul(wrapMul(2, j), wrapSub(S, j));
  return Pow(static_cast<double>(base), 0.43);
}

}  // namespace spokefield
