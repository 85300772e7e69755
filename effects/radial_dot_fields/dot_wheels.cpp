// Dot wheels on the 3.4 step: two-armed dot spirals of 80 spokes (UFO 160),
// 32 steps from radius 0, one counter colour per spoke. The second dot
// negates the radius term but not the wobble term, so it is never the first
// dot's point mirror. The frame value is not read: the dots are the same in
// every frame and only the colours move with angle1.
#include "effects/common/DotField.h"
#include "effects/radial_dot_fields/Wheels.h"

using dotfield::DotStep;
using namespace wheels;

namespace {

struct WheelShape {
  int64_t spokes;
  double divisor;  // 0: the wobble has no divisor
  void (*dots)(const DotStep&, Graphics&);
  CounterColourRule colour;
};

struct WheelMember {
  const WheelShape& shape;

  void spokeStart(DotStep& s) { advanceAndColour(s.state, s.g, shape.colour); }
  int64_t wobble(const DotStep& s) {
    return shape.divisor == 0 ? dotfield::wobbleNoDivisor(s.r, Sin(s.ph))
                              : dotfield::wobble(s.r, Sin(s.ph), shape.divisor);
  }
  void dots(DotStep& s) { shape.dots(s, s.g); }
};

void drawWheel(EffectState& w, Graphics& g, const WheelShape& shape) {
  const dotfield::DotFieldLayout layout{.firstSpoke = 1,
                                    .lastSpoke = shape.spokes,
                                    .spokeDivisor = shape.spokes,
                                    .firstStep = 1,
                                    .startRadius = 0,
                                    .K = dotfield::k34Step,
                                    .spokePhase = dotfield::SpokePhase::Sixtieth};
  dotfield::drawDotField(w, g, layout, dotfield::pictureCentre(g), WheelMember{shape});
}

// Sign(u) is 1 on every spoke: two chains of rings along the diagonal.
void hypernovaDots(const DotStep& s, Graphics& g) {
  fillDot(g, addingDot(s, Sign(s.u), Sin(s.u), Sign(s.u), Cos(s.u)));
  fillDot(g, subtractingDot(s, Sign(s.u), Cos(s.u), Sign(s.u), Sin(s.u)));
}

// The only member that fills the subtracting dot first.
void ufoDots(const DotStep& s, Graphics& g) {
  fillDot(g, subtractingDot(s, Cos(s.u), Cos(s.u), Sign(s.u), Sin(s.u)));
  fillDot(g, addingDot(s, Cos(s.u), Cos(s.u), Sign(s.u), Sin(s.u)));
}

// The first dot is the frame's plain dot; the second swaps Sin and Cos in
// its wobble term.
void candyWheelDots(const DotStep& s, Graphics& g) {
  fillDot(g, addingDot(s, Cos(s.u), Sin(s.u), Sin(s.u), Cos(s.u)));
  fillDot(g, subtractingDot(s, Cos(s.u), Cos(s.u), Sin(s.u), Sin(s.u)));
}

// The wobble turns with the step angle, not the spoke.
void candyWheel2Dots(const DotStep& s, Graphics& g) {
  fillDot(g, addingDot(s, Cos(s.u), Sin(s.h), Sin(s.u), Cos(s.h)));
  fillDot(g, subtractingDot(s, Cos(s.u), Cos(s.h), Sin(s.u), Sin(s.h)));
}

// Both dots carry the same wobble term, so the second dot of spoke i lands
// where the first dot of spoke i +- 40 does (all but one, where Sin(2*pi)
// pulls a sum just under a whole number).
void candyWheel3Dots(const DotStep& s, Graphics& g) {
  fillDot(g, addingDot(s, Cos(s.u), Cos(s.h), Sin(s.u), Sin(s.h)));
  fillDot(g, subtractingDot(s, Cos(s.u), Cos(s.h), Sin(s.u), Sin(s.h)));
}

const WheelShape kHypernova{80, 5, hypernovaDots, colours::kHypernova};
const WheelShape kUFO{160, 5, ufoDots, colours::kUFO};
const WheelShape kCandyWheel{80, 5, candyWheelDots, colours::kCandyWheel};
const WheelShape kCandyWheel2{80, 5, candyWheel2Dots, colours::kCandyWheel2};
const WheelShape kCandyWheel3{80, 5, candyWheel3Dots, colours::kCandyWheel3};
const WheelShape kCompass{80, 0, candyWheelDots, colours::kCompass};
const WheelShape kCompass2{80, phi, candyWheelDots, colours::kCompass2};

}  // namespace

void DrawHypernova(EffectState& w, Graphics& g, double) { drawWheel(w, g, kHypernova); }
void DrawUFO(EffectState& w, Graphics& g, double) { drawWheel(w, g, kUFO); }
void DrawCandyWheel(EffectState& w, Graphics& g, double) { drawWheel(w, g, kCandyWheel); }
void DrawCandyWheel2(EffectState& w, Graphics& g, double) { drawWheel(w, g, kCandyWheel2); }
void DrawCandyWheel3(EffectState& w, Graphics& g, double) { drawWheel(w, g, kCandyWheel3); }
void DrawCompass(EffectState& w, Graphics& g, double) { drawWheel(w, g, kCompass); }
void DrawCompass2(EffectState& w, Graphics& g, double) { drawWheel(w, g, kCompass2); }
