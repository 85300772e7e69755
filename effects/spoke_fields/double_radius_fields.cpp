// Spoke fields on a radius that is never truncated, about the centre held as
// the Doubles W/2 and H/2, with dots at the fractional positions computed:
// the two-dot plasma frames and Spinning Blades. No wobble, no spoke phase.
// The plasma frames draw two dots per step: the reciprocal pair (the radius
// divided by the cosine and by the sine of the dot angle, so dots near an
// axis fly far out) or the polar pair (multiplied), the second dot the first
// mirrored in the diagonal through the centre. Six members take the exponent
// of the radius step from the frame value: a negative one makes the last step
// infinite (Pow(0, e < 0)), and its dots go to the drawing layer as such.
#include <array>

#include "effects/spoke_fields/SpokeField.h"
#include "effects/spoke_fields/SpokeRays.h"

using namespace spokefield;

namespace {

enum class DotAngle { U, Counter, SpokeIndex, SpokeIndexPlusStep };
enum class Dots {
  Reciprocal,  // (cx - r/Cos v, cy - r/Sin v), (cx - r/Sin v, cy - r/Cos v)
  Polar,       // (cx + r*Cos v, cy + r*Sin v), (cx + r*Sin v, cy + r*Cos v)
  Single,      // (r*Cos v + cx, r*Sin v + cy)
};

struct DoubleRadiusField {
  int64_t spokes;
  DotAngle angle;
  bool exponentFromX = false;  // p = Pow(2*j*(32 - j), x/1000) instead of the exponent 0.43
  bool lessStep = false;       // Max(1, p - j) instead of Max(1, p - 10)
  Dots dots;
  bool perSpoke = false;       // the counter advances once per spoke instead of once per step
  Channels (*colour)(int64_t a1);
  int64_t transparency;
};

void drawDoubleRadiusField(EffectState& w, Graphics& g, double x, const DoubleRadiusField& f) {
  const double W = g.Width();
  const double H = g.Height();
  const double cx = W / 2;
  const double cy = H / 2;
  // The radius step depends on j and x alone: once per call.
  std::array<double, kSteps + 1> stepBy{};
  for (int64_t j = 1; j <= kSteps; ++j) {
    const double base = static_cast<double>(wrapMul(wrapMul(2, j), wrapSub(kSteps, j)));
    const double p = Pow(base, f.exponentFromX ? x / 1000 : 0.43);
    stepBy[static_cast<size_t>(j)] = pi * Max(1, p - (f.lessStep ? static_cast<double>(j) : 10.0));
  }
  Color colour{};
  for (int64_t i = 1; i <= f.spokes; ++i) {
    const double u = spokeAngle(i, f.spokes);
    double r = 0;
    if (f.perSpoke) {
      advance(w.angle1);
      colour = rgb(f.colour(w.angle1), f.transparency);
    }
    for (int64_t j = 1; j <= kSteps; ++j) {
      if (!f.perSpoke) {
        advance(w.angle1);
        colour = rgb(f.colour(w.angle1), f.transparency);
      }
      g.DrawingColor = colour;
      r = stepBy[static_cast<size_t>(j)] + r;
      double v = u;
      switch (f.angle) {
        case DotAngle::Counter:
          v = static_cast<double>(w.angle1);
          break;
        case DotAngle::SpokeIndex:
          v = static_cast<double>(i);
          break;
        case DotAngle::SpokeIndexPlusStep:
          v = static_cast<double>(wrapAdd(i, j));
          break;
        case DotAngle::U:
          break;
      }
      const double cosV = Cos(v);
      const double sinV = Sin(v);
      switch (f.dots) {
        case Dots::Reciprocal:
          g.FillOval(cx - r / cosV, cy - r / sinV, dotfield::kDotSize, dotfield::kDotSize);
          g.FillOval(cx - r / sinV, cy - r / cosV, dotfield::kDotSize, dotfield::kDotSize);
          break;
        case Dots::Polar:
          g.FillOval(cx + r * cosV, cy + r * sinV, dotfield::kDotSize, dotfield::kDotSize);
          g.FillOval(cx + r * sinV, cy + r * cosV, dotfield::kDotSize, dotfield::kDotSize);
          break;
        case Dots::Single:
          g.FillOval(r * cosV + cx, r * sinV + cy, dotfield::kDotSize, dotfield::kDotSize);
          break;
      }
    }
  }
  endFrame(w);
}

template <Letter L>
Channels letter(int64_t a1) {
  return letterChannels(L, a1);
}
// Pulsating Plasma 3's own triple: (255s + 245, 255s + 255, 255c + 255).
Channels pulsating3(int64_t a1) {
  const double a = static_cast<double>(a1);
  return {Int(255 * Sin(a) + 245), Int(255 * Sin(a) + 255), Int(255 * Cos(a) + 255)};
}

using enum DotAngle;
using enum Dots;
const DoubleRadiusField kCelestialPetals{
    .spokes = 128, .angle = U, .dots = Polar, .colour = letter<Letter::P>, .transparency = 230};
const DoubleRadiusField kPlasma3{
    .spokes = 128, .angle = U, .dots = Reciprocal, .colour = letter<Letter::P>, .transparency = 230};
const DoubleRadiusField kPlasma4{.spokes = 128,
                                 .angle = U,
                                 .exponentFromX = true,
                                 .dots = Reciprocal,
                                 .colour = letter<Letter::P>,
                                 .transparency = 230};
const DoubleRadiusField kPlasma5{.spokes = 256,
                                 .angle = U,
                                 .exponentFromX = true,
                                 .lessStep = true,
                                 .dots = Reciprocal,
                                 .colour = letter<Letter::M>,
                                 .transparency = 230};
const DoubleRadiusField kPlasma6{.spokes = 256,
                                 .angle = U,
                                 .exponentFromX = true,
                                 .lessStep = true,
                                 .dots = Reciprocal,
                                 .perSpoke = true,
                                 .colour = letter<Letter::P>,
                                 .transparency = 230};
// The dot angle is the counter itself: consecutive steps turn by one radian.
const DoubleRadiusField kPulsatingPlasma{.spokes = 256,
                                         .angle = Counter,
                                         .exponentFromX = true,
                                         .lessStep = true,
                                         .dots = Reciprocal,
                                         .colour = letter<Letter::M>,
                                         .transparency = 230};
const DoubleRadiusField kPulsatingPlasma2{.spokes = 256,
                                          .angle = SpokeIndex,
                                          .exponentFromX = true,
                                          .lessStep = true,
                                          .dots = Reciprocal,
                                          .colour = letter<Letter::M>,
                                          .transparency = 230};
const DoubleRadiusField kPulsatingPlasma3{.spokes = 256,
                                          .angle = SpokeIndexPlusStep,
                                          .exponentFromX = true,
                                          .lessStep = true,
                                          .dots = Reciprocal,
                                          .colour = pulsating3,
                                          .transparency = 230};
const DoubleRadiusField kSpinningBlades{
    .spokes = 128, .angle = U, .dots = Single, .colour = letter<Letter::V>, .transparency = 240};

}  // namespace

void DrawCelestialPetals(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kCelestialPetals); }
void DrawPlasma3(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPlasma3); }
void DrawPlasma4(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPlasma4); }
void DrawPlasma5(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPlasma5); }
void DrawPlasma6(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPlasma6); }
void DrawPulsatingPlasma(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPulsatingPlasma); }
void DrawPulsatingPlasma2(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPulsatingPlasma2); }
void DrawPulsatingPlasma3(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kPulsatingPlasma3); }
void DrawSpinningBlades(EffectState& w, Graphics& g, double x) { drawDoubleRadiusField(w, g, x, kSpinningBlades); }
