#pragma once
// The radial dot fields with one dot per step (the spoke spinners and most
// ray fields) differ only in their constants, their wobble and dot formulas,
// their colour rule and the slots where the animation counter advances and
// the colour is taken. This is that table row and the loop that plays it.
#include <cstdint>

#include "effects/common/DotField.h"
#include "platform/Color.h"

namespace dotfield {

// What the spoke start does, in this order: advance the counter, take the colour.
enum class SpokeStart { Nothing, Advance, AdvanceAndColour };
// What happens before every dot, after its coordinates: `DrawingColor` is set
// in every case, after advancing the counter and/or taking a new colour.
enum class BeforeDot { SetColour, AdvanceSetColour, AdvanceNewColour };

struct OneDotField {
  DotFieldLayout layout;
  int64_t (*wobble)(const DotStep&);
  int64_t (*dotX)(const DotStep&);
  int64_t (*dotY)(const DotStep&);
  // The colour from the counter's new value a (radians). Takes the state so
  // that a random colour can draw from `Randy`.
  Color (*colour)(EffectState&, double a);
  SpokeStart atSpokeStart;
  BeforeDot beforeDot;
  int64_t EffectState::*counter = &EffectState::angle1;
};

void drawOneDotField(EffectState& w, Graphics& g, Centre centre, const OneDotField& field);

}  // namespace dotfield
