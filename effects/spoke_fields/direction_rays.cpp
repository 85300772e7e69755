// Ray fields on eight and golden directions: 128 spokes of 32 dots whose
// spoke angle is not 2*i*pi/128 but (2*i)*pi/8 (eight directions, sixteen
// spokes on each), (2*i)*phi/8 or (2*i)*phi - 8. The wobble moves a dot along
// both axes by w*Sqrt(v + i), which grows with the spoke index and sets the
// spokes of one direction side by side. The counter advances and the colour
// is taken at every dot, after its position.
//
// The wobble argument is ((2*j)*pi)*32 + 2*c + r/i: times 32, a whole number
// of turns, so Cos of it is Cos(r/i) to rounding and Sign of it is 1.
#include "effects/spoke_fields/SpokeField.h"
#include "effects/spoke_fields/SpokeRays.h"

using namespace spokefield;

namespace {

enum class Radius { PiMax, PiMin, SpokeIndexMin };
enum class Wobble {
  CosTimesR,   // Int((r*Cos(h))/j)
  SignTimesR,  // Int((r*Sign(h))/j)
  SignAlone,   // Int(Sign(h)/j): 1 at step 1, 0 after
};
enum class Dot {
  Minus,      // X = Int(cx + r*Cos(v) - w*Sqrt(v + i)), Y likewise with Sin(v)
  WaterFlow,  // X = Int(cx + r*Cos(v) + w*Sqrt(v + i)), Y = Int(cy + r*Sign(v) + w*Sqrt(v + i))
};

struct DirectionField {
  double (*angle)(int64_t i);
  Radius radius;
  Wobble wobble;
  Dot dot;
  Letter letter;
  int64_t transparency;
};

double eightDirections(int64_t i) { return static_cast<double>(wrapMul(2, i)) * pi / 8; }
double goldenEighths(int64_t i) { return static_cast<double>(wrapMul(2, i)) * phi / 8; }
double goldenFromMinusEight(int64_t i) { return static_cast<double>(wrapMul(2, i)) * phi - 8; }

struct DirectionMember {
  const DirectionField& f;

  void spokeStart(Step&) {}
  void step(Step& s) {
    const double v = f.angle(s.i);
    switch (f.radius) {
      case Radius::PiMax:
        s.r = maxStep(s.r, pi, s.p);
        break;
      case Radius::PiMin:
        s.r = minStep(s.r, pi, s.p);
        break;
      case Radius::SpokeIndexMin:
        s.r = minStep(s.r, static_cast<double>(s.i), s.p);
        break;
    }
    const double h = (static_cast<double>(wrapMul(2, s.j)) * pi * 32 + static_cast<double>(wrapMul(2, s.c))) +
                     static_cast<double>(s.r) / static_cast<double>(s.i);
    int64_t w = 0;
    switch (f.wobble) {
      case Wobble::CosTimesR:
        w = wobbleOver(s.r, Cos(h), s.j);
        break;
      case Wobble::SignTimesR:
        w = Int(static_cast<double>(wrapMul(s.r, Sign(h))) / static_cast<double>(s.j));
        break;
      case Wobble::SignAlone:
        w = Int(static_cast<double>(Sign(h)) / static_cast<double>(s.j));
        break;
    }
    // A negative v + i (Spiral Blade 2's first spoke) makes the shift NaN and
    // every coordinate of the spoke the most negative whole number.
    const double shift = static_cast<double>(w) * Sqrt(v + static_cast<double>(s.i));
    int64_t X, Y;
    if (f.dot == Dot::Minus) {
      X = Int(static_cast<double>(s.cx) + static_cast<double>(s.r) * Cos(v) - shift);
      Y = Int(static_cast<double>(s.cy) + static_cast<double>(s.r) * Sin(v) - shift);
    } else {
      X = Int(static_cast<double>(s.cx) + static_cast<double>(s.r) * Cos(v) + shift);
      Y = Int(static_cast<double>(wrapAdd(s.cy, wrapMul(s.r, Sign(v)))) + shift);
    }
    advance(s.state.angle1);
    colourDot(s, letterColour(f.letter, s.state.angle1, f.transparency), X, Y);
  }
};

void drawDirectionField(EffectState& w, Graphics& g, const DirectionField& field) {
  drawSpokeField(w, g, pictureCentre(g), Layout{}, DirectionMember{field});
}

const DirectionField kCelestialButterfly{eightDirections, Radius::PiMax, Wobble::CosTimesR, Dot::Minus, Letter::F, 235};
const DirectionField kCelestialButterfly2{eightDirections, Radius::PiMax, Wobble::SignTimesR, Dot::Minus, Letter::M, 230};
// The spoke index in place of pi and Min in place of Max: the outer spokes
// swing far beyond the picture.
const DirectionField kCelestialButterfly3{eightDirections, Radius::SpokeIndexMin, Wobble::SignTimesR, Dot::Minus,
                                          Letter::P, 210};
// Min in place of Max: the radius shrinks below 0 on the first steps.
const DirectionField kTheClaw{eightDirections, Radius::PiMin, Wobble::SignTimesR, Dot::Minus, Letter::M, 230};
const DirectionField kCelestialBloom{goldenEighths, Radius::PiMax, Wobble::SignTimesR, Dot::Minus, Letter::M, 230};
const DirectionField kSpiralBlade{goldenEighths, Radius::PiMax, Wobble::SignAlone, Dot::Minus, Letter::M, 230};
const DirectionField kSpiralBlade2{goldenFromMinusEight, Radius::PiMax, Wobble::SignAlone, Dot::Minus, Letter::F, 235};
const DirectionField kWaterFlow{goldenEighths, Radius::PiMax, Wobble::SignAlone, Dot::WaterFlow, Letter::V, 230};

}  // namespace

void DrawCelestialButterfly(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kCelestialButterfly); }
void DrawCelestialButterfly2(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kCelestialButterfly2); }
void DrawCelestialButterfly3(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kCelestialButterfly3); }
void DrawTheClaw(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kTheClaw); }
void DrawCelestialBloom(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kCelestialBloom); }
void DrawSpiralBlade(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kSpiralBlade); }
void DrawSpiralBlade2(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kSpiralBlade2); }
void DrawWaterFlow(EffectState& w, Graphics& g, double) { drawDirectionField(w, g, kWaterFlow); }
