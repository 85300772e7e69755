#pragma once
// The radial dot field frame: spokes about a centre, steps 0 or 1 to 32 along
// each spoke, the radius growing by a power law at every step, a wobble
// pushing each step's dot(s) off the spoke, and one call drawing the whole
// figure before it ends the frame passes. Every radial dot field runs this
// loop; a member supplies only its constants and its formulas.
//
// Exactness: the dots land on whole pixels through truncations that sit
// within 1e-13 of a whole number on the axis spokes (Sin(2*pi) is -2.4e-16,
// not 0). The helpers below and every member formula therefore keep the
// written order of evaluation, sums left to right, and truncate only where
// the formula truncates. The build forbids fused multiply-adds for the same
// reason.
//
// How a member uses it:
//
//   struct Member {
//     void spokeStart(DotStep& s);           // optional: after r := R0
//     void stepStart(DotStep& s);            // optional: before the radius changes
//     double stepAngle(const DotStep& s);    // optional: default stepAngle(s.j)
//     int64_t radius(const DotStep& s);      // optional: default radiusStep(s.r, layout.K, s.j)
//     double wobblePhase(const DotStep& s);  // optional: default plainWobblePhase(s.h, s.c, s.r)
//     int64_t wobble(const DotStep& s);      // required: e.g. wobble(s.r, Sin(s.ph), 5)
//     void dots(DotStep& s);                 // required: coordinates, before-the-dot slot, fills
//   };
//   drawDotField(w, g, layout, pictureCentre(g), Member{...});
//
// Per step the loop runs: stepStart, step angle, radius, wobble phase,
// wobble, dots. The step angle comes first because some radius rules grow
// by it (r := Int(r + pi*h)); no step angle depends on the radius. The
// wobble phase sees the new radius. A member that names a hook must give it
// the signature above (DotFieldMember checks it), or the call does not
// compile: a hook the loop could not call would otherwise simply be skipped.
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "effects/common/PassEnds.h"
#include "platform/Graphics.h"
#include "platform/Numeric.h"
#include "state/EffectState.h"

namespace dotfield {

constexpr int64_t kLastStep = 32;  // every spoke ends at step 32
constexpr double kDotSize = 10;    // every dot is a 10 x 10 oval

// Radius step constants.
constexpr double k34Step = 3.4;
constexpr double kPiStep = pi;
constexpr double kFanStep = 3.302775638;  // the anchored dot fans

// What happens to the spoke phase c at the end of every spoke.
enum class SpokePhase {
  Sixtieth,   // c := Int(c + 1/60): stays 0 for the whole call
  Unchanged,  // c is left alone
  PlusOne,    // c := Int(c + 1.0): c = i - I0 on spoke i
};

// The constants every member fixes.
struct DotFieldLayout {
  int64_t firstSpoke;    // I0
  int64_t lastSpoke;     // I1, both ends included
  int64_t spokeDivisor;  // N in u = 2i*pi/N; 0 for a member without spoke angle (u stays 0)
  int64_t firstStep;     // J0; the last step is always 32
  int64_t startRadius;   // R0, set at the start of every spoke
  bool startAtSpokeIndex = false;  // R0 is the spoke index i instead
  double K = k34Step;              // radius step constant
  SpokePhase spokePhase = SpokePhase::Sixtieth;
};

struct Centre {
  int64_t cx, cy;
};

// The frame's values at the current spoke and step, handed to every slot.
// `state` and `g` are the effect state and the drawing argument of the call.
struct DotStep {
  EffectState& state;
  Graphics& g;
  int64_t cx = 0, cy = 0;  // centre
  int64_t i = 0;           // spoke index
  double u = 0;            // spoke angle
  int64_t j = 0;           // step index
  double h = 0;            // step angle
  int64_t r = 0;           // radius after this step's radius rule
  int64_t c = 0;           // spoke phase
  double ph = 0;           // wobble phase
  int64_t w = 0;           // wobble
};

// cx = Int(W/2), cy = Int(H/2): each halved as a Double, then truncated, so a
// width of 1281 still gives 640.
Centre pictureCentre(const Graphics& g);

// m = Max(1, Pow(2*j*(32 - j), 0.43) - 10); the product is a whole number.
// Depends on j alone, so it is computed once per process for j = 0 to 32 by
// the same expression (other j are computed on the spot).
double radiusGrowth(int64_t j);

// r := Int(r + K*m): K*m first, then added to r as a Double, then truncated.
inline int64_t radiusStep(int64_t r, double K, int64_t j) { return Int(r + K * radiusGrowth(j)); }

// u = 2i*pi/N: the whole number 2i as a Double, times pi, divided by N.
inline double spokeAngle(int64_t i, int64_t N) {
  return static_cast<double>(wrapMul(2, i)) * pi / static_cast<double>(N);
}

// h = 2j*pi/32, formed the same way.
inline double stepAngle(int64_t j) { return static_cast<double>(wrapMul(2, j)) * pi / 32; }

// (h + 2c) + r/99, 2c formed as a whole number.
inline double plainWobblePhase(double h, int64_t c, int64_t r) {
  return (h + static_cast<double>(wrapMul(2, c))) + static_cast<double>(r) / 99;
}

// w := Int(r*F(ph)/D): the product first, then the division, then truncation
// toward zero (-11.2 gives -11).
inline int64_t wobble(int64_t r, double f, double D) { return Int(static_cast<double>(r) * f / D); }
// w := Int(r*F(ph)) for the members without a wobble divisor.
inline int64_t wobbleNoDivisor(int64_t r, double f) { return Int(static_cast<double>(r) * f); }

// One dot: FillOval(X, Y, 10, 10) with whole-number X, Y.
inline void fillDot(Graphics& g, int64_t X, int64_t Y) {
  g.FillOval(static_cast<double>(X), static_cast<double>(Y), kDotSize, kDotSize);
}

// The plain dot: the point (r, w) turned by the spoke angle about the centre.
// X = Int((cx + r*Cos(u)) - w*Sin(u)), Y = Int((cy + r*Sin(u)) + w*Cos(u)).
inline int64_t plainX(const DotStep& s) {
  return Int((static_cast<double>(s.cx) + static_cast<double>(s.r) * Cos(s.u)) -
             static_cast<double>(s.w) * Sin(s.u));
}
inline int64_t plainY(const DotStep& s) {
  return Int((static_cast<double>(s.cy) + static_cast<double>(s.r) * Sin(s.u)) +
             static_cast<double>(s.w) * Cos(s.u));
}

// The advance of an animation counter; wraps rather than overflowing.
inline void advance(int64_t& counter) { counter = wrapAdd(counter, 1); }

// The spoke phase rule applied at the end of a spoke.
int64_t nextSpokePhase(SpokePhase rule, int64_t c);

// An optional hook either is not named at all or takes the step as the loop
// hands it over and gives exactly what the loop stores.
template <class M>
concept SpokeStartFits = !requires { &M::spokeStart; } || requires(M& m, DotStep& s) {
  { m.spokeStart(s) } -> std::same_as<void>;
};
template <class M>
concept StepStartFits = !requires { &M::stepStart; } || requires(M& m, DotStep& s) {
  { m.stepStart(s) } -> std::same_as<void>;
};
template <class M>
concept StepAngleFits = !requires { &M::stepAngle; } || requires(M& m, const DotStep& s) {
  { m.stepAngle(s) } -> std::same_as<double>;
};
template <class M>
concept RadiusFits = !requires { &M::radius; } || requires(M& m, const DotStep& s) {
  { m.radius(s) } -> std::same_as<int64_t>;
};
template <class M>
concept WobblePhaseFits = !requires { &M::wobblePhase; } || requires(M& m, const DotStep& s) {
  { m.wobblePhase(s) } -> std::same_as<double>;
};

// A radial dot field member: the two required hooks and any optional ones
// with their exact signatures.
template <class M>
concept DotFieldMember = requires(M& m, DotStep& s, const DotStep& cs) {
  { m.wobble(cs) } -> std::same_as<int64_t>;
  { m.dots(s) } -> std::same_as<void>;
} && SpokeStartFits<M> && StepStartFits<M> && StepAngleFits<M> && RadiusFits<M> && WobblePhaseFits<M>;

// The frame loop. Centre: pictureCentre(g) for most members; the caller
// computes it (a fixed centre, or Int(H/4)) so the loop never reads W and H
// itself. Ends with the once-per-frame ending.
template <class Member>
  requires DotFieldMember<std::remove_reference_t<Member>>
void drawDotField(EffectState& state, Graphics& g, const DotFieldLayout& layout, Centre centre, Member&& m) {
  DotStep s{state, g};
  s.cx = centre.cx;
  s.cy = centre.cy;
  s.c = 0;
  for (s.i = layout.firstSpoke; s.i <= layout.lastSpoke; ++s.i) {
    s.u = layout.spokeDivisor != 0 ? spokeAngle(s.i, layout.spokeDivisor) : 0.0;
    s.r = layout.startAtSpokeIndex ? s.i : layout.startRadius;
    if constexpr (requires { m.spokeStart(s); }) m.spokeStart(s);
    for (s.j = layout.firstStep; s.j <= kLastStep; ++s.j) {
      if constexpr (requires { m.stepStart(s); }) m.stepStart(s);
      if constexpr (requires { m.stepAngle(s); }) {
        s.h = m.stepAngle(s);
      } else {
        s.h = stepAngle(s.j);
      }
      if constexpr (requires { m.radius(s); }) {
        s.r = m.radius(s);
      } else {
        s.r = radiusStep(s.r, layout.K, s.j);
      }
      if constexpr (requires { m.wobblePhase(s); }) {
        s.ph = m.wobblePhase(s);
      } else {
        s.ph = plainWobblePhase(s.h, s.c, s.r);
      }
      s.w = m.wobble(s);
      m.dots(s);
    }
    s.c = nextSpokePhase(layout.spokePhase, s.c);
  }
  endFrame(state);
}

}  // namespace dotfield
