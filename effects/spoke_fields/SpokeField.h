#pragma once
// The spoke field frame: N spokes (128 in most members) of S steps (32 in
// most) about a centre; at every step the whole-number radius grows, a wobble
// may move the dot, and a 10 x 10 dot is filled in a counter colour of
// `angle1`. One call draws the whole figure and then ends the frame passes.
// Every member of this folder with a whole-number radius runs this loop; the
// members differ in what their spoke start does (advance or sweep the
// counter, take the colour) and in what a step computes and draws.
//
// It shares with the radial dot fields only what has the same formula there
// (the spoke angle, the centre, the dot, the ending, and Machine's wobble).
// The wobble of this frame is its own: its argument adds r/i, not r/99, and
// it is divided by the step index, not by 5.
//
// Exactness: coordinates are summed left to right in Doubles and truncated
// once; on the axis spokes Sin and Tan are tiny nonzero Doubles and decide
// whether a dot lands on 359 or 360, so keep every formula in its written
// order.
#include <array>
#include <cstdint>

#include "effects/common/DotField.h"
#include "effects/common/PassEnds.h"
#include "effects/common/SignOf.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Numeric.h"
#include "state/EffectState.h"

namespace spokefield {

using dotfield::advance;
using dotfield::Centre;
using dotfield::fillDot;
using dotfield::pictureCentre;
using dotfield::spokeAngle;

constexpr int64_t kSpokes = 128;
constexpr int64_t kSteps = 32;
constexpr int64_t kMostSteps = 40;  // the longest spoke of any member

// Counter colours by letter, with c = Cos(a1) and s = Sin(a1):
//   V (55c, 155s + 85, 255s + 255)    P (255s + 245, 255c + 255, 255c + 255)
//   M (255c + 255, 255s + 255, 255c + 255)   E (55c + 75, 155s + 255, 255c + 255)
//   O (255c + 245, 255c + 155, 255c + 255)   F (255s + 245, 255c + 155, 255c + 255)
//   N (255c + 255, 255c + 255, 255s + 255)   G (255c, 50c + 100, 255c + 255)
// Channels run from -255 to 510 and reach Color::RGB as computed, each
// truncated toward zero first (-27.5 gives -27).
enum class Letter { V, P, M, E, O, F, N, G };

struct Channels {
  int64_t red, green, blue;
  bool operator==(const Channels&) const = default;
};
Channels letterChannels(Letter letter, int64_t a1);

inline Color rgb(const Channels& ch, int64_t transparency) {
  return Color::RGB(static_cast<double>(ch.red), static_cast<double>(ch.green), static_cast<double>(ch.blue),
                    static_cast<double>(transparency));
}
inline Color letterColour(Letter letter, int64_t a1, int64_t transparency) {
  return rgb(letterChannels(letter, a1), transparency);
}

// p = Pow(2*j*(S - j), 0.43), the base formed in whole numbers; at j = S the
// base is 0 and p is 0.
double stepPower(int64_t j, int64_t S = kSteps);

// The radius steps: r := Int(r + K*Max(1, p - 10)) (the pi step, K = pi; the
// 3.4 step) and the Min variant, whose step is negative while p < 10.
inline int64_t maxStep(int64_t r, double K, double p) { return Int(static_cast<double>(r) + K * Max(1, p - 10)); }
inline int64_t minStep(int64_t r, double K, double p) { return Int(static_cast<double>(r) + K * Min(1, p - 10)); }

// The frame's wobble argument (2*j*pi/S + 2*c) + r/i, 2*j and 2*c whole
// numbers, r/i a Double quotient.
inline double wobbleArgument(int64_t j, int64_t c, int64_t r, int64_t i, int64_t S = kSteps) {
  return (static_cast<double>(wrapMul(2, j)) * pi / static_cast<double>(S) +
          static_cast<double>(wrapMul(2, c))) +
         static_cast<double>(r) / static_cast<double>(i);
}
// w := Int(r*f/j): the product, then the Double division, then truncation.
inline int64_t wobbleOver(int64_t r, double f, int64_t j) {
  return Int(static_cast<double>(r) * f / static_cast<double>(j));
}
// The turning values of a ping-pong sweep (effects/common/PingPong.h), which
// turns on equality.
struct Sweep {
  int64_t low, high;
};

// The frame's values at the current spoke and step.
struct Step {
  EffectState& state;
  Graphics& g;
  int64_t cx = 0, cy = 0;  // centre
  int64_t i = 0;           // spoke index, 1 to N
  double u = 0;            // spoke angle 2*i*pi/N
  int64_t j = 0;           // step index, 1 to S
  double p = 0;            // stepPower(j, S)
  int64_t r = 0;           // radius; the member's step rule changes it
  int64_t c = 0;           // spoke phase: stays 0
};

// Sets the dot's colour and fills it: what every step of a member ends with.
inline void colourDot(Step& s, const Color& colour, int64_t X, int64_t Y) {
  s.g.DrawingColor = colour;
  fillDot(s.g, X, Y);
}

struct Layout {
  int64_t spokes = kSpokes;        // N
  int64_t steps = kSteps;          // S, at most kMostSteps
  bool startAtSpokeIndex = false;  // r := i at the start of every spoke instead of 0
};

// The frame loop. The member supplies spokeStart(Step&) (after r is reset)
// and step(Step&) (everything a step does: counter, radius, wobble, dots).
template <class Member>
void drawSpokeField(EffectState& state, Graphics& g, Centre centre, const Layout& layout, Member&& m) {
  // p depends on j and S alone: once per call, not once per dot.
  std::array<double, kMostSteps + 1> power{};
  const int64_t steps = layout.steps < kMostSteps ? layout.steps : kMostSteps;
  for (int64_t j = 1; j <= steps; ++j) power[static_cast<size_t>(j)] = stepPower(j, layout.steps);
  Step s{state, g};
  s.cx = centre.cx;
  s.cy = centre.cy;
  s.c = 0;
  for (s.i = 1; s.i <= layout.spokes; ++s.i) {
    s.u = spokeAngle(s.i, layout.spokes);
    s.r = layout.startAtSpokeIndex ? s.i : 0;
    m.spokeStart(s);
    for (s.j = 1; s.j <= steps; ++s.j) {
      s.p = power[static_cast<size_t>(s.j)];
      m.step(s);
    }
    s.c = Int(static_cast<double>(s.c) + 1.0 / 60);
  }
  endFrame(state);
}

}  // namespace spokefield
