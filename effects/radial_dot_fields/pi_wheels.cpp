// Dot wheels on the pi step: two-armed dot spirals of 80 spokes whose radius
// term runs along the step angle and whose wobble term turns with the spoke,
// so each step's dots ring a point that moves out along the steps, and the
// second arm is the first's radius term negated. The Wormholes draw fixed
// dots; Spinning Wormholes, Candycopia and Candy Canes divide their step
// angle by the frame value and change figure every frame.
#include "effects/common/DotField.h"
#include "effects/radial_dot_fields/Wheels.h"

using dotfield::DotStep;
using namespace wheels;

namespace {

enum class StepAngle {
  Plain,       // (2j)*pi/32
  WholeTurns,  // (2j)*pi: Cos is 1 and Sign is 1 at every step
  ByFrame,     // (2j)*phi/x; x = 0 makes it infinite and every coordinate the most negative whole number
};
enum class Down { Sin, Sign };  // the vertical direction of the radius term
enum class Divisor { Five, None, SpokeIndex };

struct PiWheelShape {
  StepAngle stepAngle;
  Down down;
  double (*F)(double);  // wobble function
  Divisor divisor;
  CounterColourRule colour;
};

struct PiWheelMember {
  const PiWheelShape& shape;
  double x;

  void spokeStart(DotStep& s) { advanceAndColour(s.state, s.g, shape.colour); }
  double stepAngle(const DotStep& s) {
    const double twoJ = static_cast<double>(wrapMul(2, s.j));
    switch (shape.stepAngle) {
      case StepAngle::WholeTurns:
        return twoJ * pi;
      case StepAngle::ByFrame:
        return twoJ * phi / x;
      case StepAngle::Plain:
        break;
    }
    return dotfield::stepAngle(s.j);
  }
  int64_t wobble(const DotStep& s) {
    const double f = shape.F(s.ph);
    switch (shape.divisor) {
      case Divisor::None:
        return dotfield::wobbleNoDivisor(s.r, f);
      case Divisor::SpokeIndex:  // the wobble shrinks along the spokes: spoke 80 carries an eightieth
        return dotfield::wobble(s.r, f, static_cast<double>(s.i));
      case Divisor::Five:
        break;
    }
    return dotfield::wobble(s.r, f, 5);
  }
  void dots(DotStep& s) {
    if (shape.down == Down::Sign) {
      fillDot(s.g, addingDot(s, Cos(s.h), Cos(s.u), Sign(s.h), Sin(s.u)));
      fillDot(s.g, subtractingDot(s, Cos(s.h), Cos(s.u), Sign(s.h), Sin(s.u)));
    } else {
      fillDot(s.g, addingDot(s, Cos(s.h), Cos(s.u), Sin(s.h), Sin(s.u)));
      fillDot(s.g, subtractingDot(s, Cos(s.h), Cos(s.u), Sin(s.h), Sin(s.u)));
    }
  }
};

void drawPiWheel(EffectState& w, Graphics& g, double x, const PiWheelShape& shape) {
  const dotfield::DotFieldLayout layout{.firstSpoke = 1,
                                    .lastSpoke = 80,
                                    .spokeDivisor = 80,
                                    .firstStep = 1,
                                    .startRadius = 0,
                                    .K = dotfield::kPiStep,
                                    .spokePhase = dotfield::SpokePhase::Sixtieth};
  dotfield::drawDotField(w, g, layout, dotfield::pictureCentre(g), PiWheelMember{shape, x});
}

double sinOf(double v) { return Sin(v); }
// A negative wobble phase (a negative frame value) gives NaN here, and the
// step's dots go to the most negative whole number, far outside the picture.
double sqrtOf(double v) { return Sqrt(v); }

const PiWheelShape kWormHole5{StepAngle::Plain, Down::Sin, sinOf, Divisor::Five, colours::kWormhole};
const PiWheelShape kWormHole6{StepAngle::Plain, Down::Sign, sinOf, Divisor::Five, colours::kWormhole};
const PiWheelShape kWormHole7{StepAngle::WholeTurns, Down::Sign, sinOf, Divisor::Five, colours::kWormhole};
const PiWheelShape kWormHole8{StepAngle::WholeTurns, Down::Sign, sinOf, Divisor::None, colours::kWormhole};
const PiWheelShape kSpinningWormholes{StepAngle::ByFrame, Down::Sin, sinOf, Divisor::Five, colours::kWormhole};
const PiWheelShape kCandycopia{StepAngle::ByFrame, Down::Sin, sqrtOf, Divisor::Five, colours::kCandycopia};
const PiWheelShape kCandyCanes{StepAngle::ByFrame, Down::Sin, sqrtOf, Divisor::SpokeIndex, colours::kCandycopia};

}  // namespace

void DrawWormHole5(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kWormHole5); }
void DrawWormHole6(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kWormHole6); }
void DrawWormHole7(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kWormHole7); }
void DrawWormHole8(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kWormHole8); }
void DrawSpinningWormholes(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kSpinningWormholes); }
void DrawCandycopia(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kCandycopia); }
void DrawCandyCanes(EffectState& w, Graphics& g, double x) { drawPiWheel(w, g, x, kCandyCanes); }
