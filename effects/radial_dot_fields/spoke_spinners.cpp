// The spoke spinners: each spoke a wavy arm of 10x10 dots on the 3.4 step,
// the plain dot turned by the spoke angle (Wormhole: a square-root wobble
// pushed straight down). The geometry never changes; the colours cycle with
// `angle1`, except Spinner 1's, which are random per spoke.
#include "effects/radial_dot_fields/Spinners.h"

#include "effects/common/CounterColour.h"
#include "effects/radial_dot_fields/OneDotField.h"

using namespace dotfield;

namespace {

int64_t sinWobble(const DotStep& s) { return wobble(s.r, Sin(s.ph), 5); }
int64_t sqrtWobble(const DotStep& s) { return wobble(s.r, Sqrt(s.ph), 5); }

// Wormhole pushes every dot down by w, except on spoke 0 where Sign(0) is 0;
// the product is a whole number added as a Double.
int64_t wormholeY(const DotStep& s) {
  return Int((s.cy + s.r * Sin(s.u)) + static_cast<double>(wrapMul(s.w, Sign(s.u))));
}

// Red, green and blue each drawn 1 to 255 from `Randy`, in that order: later
// frame values come from the same generator, so the order matters.
Color spinner1Colour(EffectState& w, double) {
  const int64_t red = w.Randy.InRange(1, 255);
  const int64_t green = w.Randy.InRange(1, 255);
  const int64_t blue = w.Randy.InRange(1, 255);
  return Color::RGB(red, green, blue, 200);
}

constexpr OneDotField kSpinner1{
    .layout = {.firstSpoke = 1, .lastSpoke = 128, .spokeDivisor = 128, .firstStep = 1, .startRadius = 1},
    .wobble = sinWobble, .dotX = plainX, .dotY = plainY,
    .colour = spinner1Colour,
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::AdvanceSetColour};

constexpr OneDotField kSpinner2{
    .layout = {.firstSpoke = 0, .lastSpoke = 32, .spokeDivisor = 32, .firstStep = 0, .startRadius = 0},
    .wobble = sinWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255, 255), cosine(255, 100), sine(255, 255), 0);
    },
    .atSpokeStart = SpokeStart::Nothing,
    .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kSpinner3{
    .layout = {.firstSpoke = 1, .lastSpoke = 128, .spokeDivisor = 128, .firstStep = 1, .startRadius = 1},
    .wobble = sinWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kSpinner4{
    .layout = {.firstSpoke = 1, .lastSpoke = 32, .spokeDivisor = 32, .firstStep = 1, .startRadius = 1},
    .wobble = sinWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, sine(255, 255), cosine(255, 100), cosine(255, 255), 155);
    },
    .atSpokeStart = SpokeStart::Nothing,
    .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kSpinner5{
    .layout = {.firstSpoke = 0, .lastSpoke = 384, .spokeDivisor = 384, .firstStep = 0, .startRadius = 1},
    .wobble = sinWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255, 255), cosine(255, 100), sine(255, 255), 240);
    },
    .atSpokeStart = SpokeStart::Advance,
    .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kSpinner6{
    .layout = {.firstSpoke = 1, .lastSpoke = 32, .spokeDivisor = 32, .firstStep = 1, .startRadius = 0},
    .wobble = sinWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kWormHole{
    .layout = {.firstSpoke = 0, .lastSpoke = 384, .spokeDivisor = 384, .firstStep = 0, .startRadius = 1,
             .spokePhase = SpokePhase::Unchanged},
    .wobble = sqrtWobble, .dotX = plainX, .dotY = wormholeY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255, 100), sine(255, 100), cosine(255, 100), 240);
    },
    .atSpokeStart = SpokeStart::Advance,
    .beforeDot = BeforeDot::AdvanceNewColour};

}  // namespace

void DrawSpinner1(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner1); }
void DrawSpinner2(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner2); }
void DrawSpinner3(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner3); }
void DrawSpinner4(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner4); }
void DrawSpinner5(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner5); }
void DrawSpinner6(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner6); }

// Wormhole's centre sits a quarter of the height from the top.
void DrawWormHole(EffectState& w, Graphics& g, double) {
  const double W = g.Width();
  const double H = g.Height();
  drawOneDotField(w, g, Centre{Int(W / 2), Int(H / 4)}, kWormHole);
}
