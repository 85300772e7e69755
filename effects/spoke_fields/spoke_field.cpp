/*
 * Holds two stateless helpers for the spoke drawings: one turns a letter and a counter value into
 * whole-number colour channels, the other gives a power curve over a step index.
 */
#include "effects/spoke_fields/SpokeField.h"

#include "effects/common/CounterColour.h"

namespace spokefield {

namespace {
// The letters' rules in the order of Letter.
constexpr Channel kLetterRules[][3] = {
    {cosine(55), sine(155, 85), sine(255, 255)},             // V
    {sine(255, 245), cosine(255, 255), cosine(255, 255)},    // P
    {cosine(255, 255), sine(255, 255), cosine(255, 255)},    // M
    {cosine(55, 75), sine(155, 255), cosine(255, 255)},      // E
    {cosine(255, 245), cosine(255, 155), cosine(255, 255)},  // O
    {sine(255, 245), cosine(255, 155), cosine(255, 255)},    // F
    {cosine(255, 255), cosine(255, 255), sine(255, 255)},    // N
    {cosine(255), cosine(50, 100), cosine(255, 255)},        // G
};
}  // namespace

Channels letterChannels(Letter letter, int64_t a1) {
  const double a = static_cast<double>(a1);
  // The enum's value is the row index, so a new letter needs its row at the same position.
  const Channel* rule = kLetterRules[static_cast<int>(letter)];
  return {Int(rule[0].at(a)), Int(rule[1].at(a)), Int(rule[2].at(a))};
}

double stepPower(int64_t j, int64_t S) {
  // The product is zero at j = 0 and j = S and peaks midway: S = 32, j = 16 gives 32 * 16 = 512.
  const int64_t base = wrapMul(wrapMul(2, j), wrapSub(S, j));
  return Pow(static_cast<double>(base), 0.43);
}

}  // namespace spokefield
