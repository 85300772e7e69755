// Anchored dot fans: 257 spokes from a fixed centre whose dots pair Sin with
// Sqrt of the spoke angle, so every spoke opens to one side of the centre;
// each step fills a dot and its mirror in the vertical line through the
// centre, both in the step's counter colour, under a drop shadow. The members
// differ only in the centre, the signs of the dot formulas and the colour.
#include "effects/common/DotField.h"
#include "effects/radial_dot_fields/Wheels.h"

using dotfield::DotStep;
using namespace wheels;

namespace {

constexpr int64_t kFanSpokes = 256;  // spokes 0 to 256: u runs from 0 to 2*pi, both included

struct FanShape {
  dotfield::Centre centre;
  Dot (*first)(const DotStep&);
  Dot (*second)(const DotStep&);  // the mirror image, by its own formula (truncation is not symmetric)
  CounterColourRule colour;
};

// One fan: the spoke start only advances the counter; every step advances it
// again and takes its colour just before the first dot.
struct FanMember {
  const FanShape& shape;

  void spokeStart(DotStep& s) { dotfield::advance(s.state.angle1); }
  int64_t wobble(const DotStep& s) { return dotfield::wobble(s.r, Sin(s.ph), 5); }
  void dots(DotStep& s) {
    const Dot first = shape.first(s);
    advanceAndColour(s.state, s.g, shape.colour);
    dotfield::fillDot(s.g, first.X, first.Y);
    const Dot second = shape.second(s);
    dotfield::fillDot(s.g, second.X, second.Y);
  }
};

void drawFan(EffectState& w, Graphics& g, const FanShape& shape) {
  // The shadow covers the whole call and is taken off only after the pass
  // counters are written, so between calls the drawing argument has none.
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
  const dotfield::DotFieldLayout layout{.firstSpoke = 0,
                                    .lastSpoke = kFanSpokes,
                                    .spokeDivisor = kFanSpokes,
                                    .firstStep = 0,
                                    .startRadius = 1,
                                    .K = dotfield::kFanStep,
                                    .spokePhase = dotfield::SpokePhase::Sixtieth};
  dotfield::drawDotField(w, g, layout, shape.centre, FanMember{shape});
  g.ShadowBrush.reset();
}

// A fan hanging down from its centre.
const FanShape kStation{
    {600, 25},
    [](const DotStep& s) -> Dot {
      return {plusWobble(centrePlus(s.cx, s.r, Sin(s.u)), s.w, Sqrt(s.u)),
              minusWobble(centrePlus(s.cy, s.r, Sqrt(s.u)), s.w, Sin(s.u))};
    },
    [](const DotStep& s) -> Dot {
      return {minusWobble(centreMinus(s.cx, s.r, Sin(s.u)), s.w, Sqrt(s.u)),
              minusWobble(centrePlus(s.cy, s.r, Sqrt(s.u)), s.w, Sin(s.u))};
    },
    colours::kStation};

// Two fans back to back, pointing left and right.
const FanShape kRibs{
    {650, 375},
    [](const DotStep& s) -> Dot {
      return {minusWobble(centreMinus(s.cx, s.r, Sqrt(s.u)), s.w, Sin(s.u)),
              plusWobble(centrePlus(s.cy, s.r, Sin(s.u)), s.w, Sqrt(s.u))};
    },
    [](const DotStep& s) -> Dot {
      return {plusWobble(centrePlus(s.cx, s.r, Sqrt(s.u)), s.w, Sin(s.u)),
              plusWobble(centrePlus(s.cy, s.r, Sin(s.u)), s.w, Sqrt(s.u))};
    },
    colours::kRibs};

// A fan standing up from its centre.
const FanShape kTrophy{
    {600, 700},
    [](const DotStep& s) -> Dot {
      return {plusWobble(centrePlus(s.cx, s.r, Sin(s.u)), s.w, Sqrt(s.u)),
              minusWobble(centreMinus(s.cy, s.r, Sqrt(s.u)), s.w, Sin(s.u))};
    },
    [](const DotStep& s) -> Dot {
      return {minusWobble(centreMinus(s.cx, s.r, Sin(s.u)), s.w, Sqrt(s.u)),
              minusWobble(centreMinus(s.cy, s.r, Sqrt(s.u)), s.w, Sin(s.u))};
    },
    colours::kTrophy};

}  // namespace

// The frame value is not read: every call draws the same dots, only the
// colours move with angle1.
void DrawStation(EffectState& w, Graphics& g, double) { drawFan(w, g, kStation); }
void DrawRibs(EffectState& w, Graphics& g, double) { drawFan(w, g, kRibs); }
void DrawTrophy(EffectState& w, Graphics& g, double) { drawFan(w, g, kTrophy); }
