// The 3.4-step ray fields with their own dot formulas: the radius and the
// wobble reach the dot through functions of the spoke angle other than the
// plain turn. Two groups share everything else: spokes 0 to 384 with a
// colour per dot (Space Cannon, Wormhole 2, Octo Pixel) and short fans of
// spokes 1 to N with a colour per spoke (Spider, Spinner 7 to 9).
//
// On the axis spokes Sin(u) and Tan(u) are tiny nonzero Doubles (Sin(2*pi)
// is -2.4e-16), so each coordinate is summed exactly as written before it is
// truncated; products with Sign are whole numbers.
#include "effects/radial_dot_fields/RayFields.h"

#include "effects/common/CounterColour.h"
#include "effects/radial_dot_fields/OneDotField.h"

using namespace dotfield;

namespace {

// Spokes 0 to 384 of 33 steps from radius 1; the spoke phase is never touched.
constexpr DotFieldLayout kLongFan{.firstSpoke = 0, .lastSpoke = 384, .spokeDivisor = 384, .firstStep = 0,
                                .startRadius = 1, .spokePhase = SpokePhase::Unchanged};
// Spokes 1 to N of 32 steps from radius 0.
constexpr DotFieldLayout shortFan(int64_t N) {
  return {.firstSpoke = 1, .lastSpoke = N, .spokeDivisor = N, .firstStep = 1, .startRadius = 0};
}

int64_t sinWobble(const DotStep& s) { return wobble(s.r, Sin(s.ph), 5); }
int64_t sqrtWobble(const DotStep& s) { return wobble(s.r, Sqrt(s.ph), 5); }
int64_t tanWobble(const DotStep& s) { return wobble(s.r, Tan(s.ph), 5); }
// r*Sign(ph) is a whole number, divided by 5 as a Double.
int64_t signWobble(const DotStep& s) { return Int(static_cast<double>(wrapMul(s.r, Sign(s.ph))) / 5); }

// Whole-number products with Sign(u), added to the Double sums as written.
double wSignU(const DotStep& s) { return static_cast<double>(wrapMul(s.w, Sign(s.u))); }

// Space Cannon: w to the left of the spoke point, at the height of r + w along it.
int64_t spaceCannonX(const DotStep& s) { return Int(s.cx + s.r * Cos(s.u) - wSignU(s)); }
int64_t spaceCannonY(const DotStep& s) { return Int(s.cy + s.r * Sin(s.u) + s.w * Sin(s.u)); }

// Wormhole 2: w below the spoke point and w*Tan(u) to the left.
int64_t wormhole2X(const DotStep& s) { return Int(s.cx + s.r * Cos(s.u) - s.w * Tan(s.u)); }
int64_t wormhole2Y(const DotStep& s) { return Int(s.cy + s.r * Sin(s.u) + wSignU(s)); }

// Octo Pixel: every dot of a step on one row, spread sideways by Tan(u).
int64_t octoPixelX(const DotStep& s) { return Int(s.cx + s.r * Tan(s.u) - s.w * Tan(s.u)); }
int64_t octoPixelY(const DotStep& s) {
  return wrapAdd(wrapAdd(wrapMul(s.r, Sign(s.u)), s.cy), wrapMul(s.w, Sign(s.u)));
}

// Spider: the radial part of X does not turn with the spoke; r*Sign(u) + cx
// is a whole number.
int64_t spiderX(const DotStep& s) {
  return Int(static_cast<double>(wrapAdd(wrapMul(s.r, Sign(s.u)), s.cx)) - s.w * Sqrt(s.u));
}

constexpr OneDotField kSpaceCannon{
    .layout = kLongFan,
    .wobble = sinWobble, .dotX = spaceCannonX, .dotY = spaceCannonY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, sine(255, 255), sine(255, 255), signWave(255, 255), 240);
    },
    .atSpokeStart = SpokeStart::Advance,
    .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kWormhole2{
    .layout = kLongFan,
    .wobble = signWobble, .dotX = wormhole2X, .dotY = wormhole2Y,
    .colour = [](EffectState&, double a) {
      return counterColour(a, sine(255, 100), cosine(255, 100), sine(255, 100), 240);
    },
    .atSpokeStart = SpokeStart::Advance,
    .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kOctoPixel{
    .layout = {.firstSpoke = 0, .lastSpoke = 384, .spokeDivisor = 384, .firstStep = 0, .startRadius = 1,
             .K = kFanStep, .spokePhase = SpokePhase::Unchanged},
    .wobble = signWobble, .dotX = octoPixelX, .dotY = octoPixelY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 240);
    },
    .atSpokeStart = SpokeStart::Advance,
    .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kAlphaSpider{
    .layout = shortFan(32),
    .wobble = sqrtWobble, .dotX = spiderX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255, 255), cosine(255, 255), cosine(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kSpinner7{
    .layout = shortFan(128),
    .wobble = sqrtWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) { return counterColour(a, cosine(255, 100), flat(0), cosine(255, 255), 200); },
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kSpinner8{
    .layout = shortFan(32),
    .wobble = tanWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) { return counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 200); },
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kSpinner9{
    .layout = shortFan(32),
    .wobble = sqrtWobble, .dotX = plainX, .dotY = plainY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255), cosine(50, 100), cosine(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::AdvanceAndColour,
    .beforeDot = BeforeDot::SetColour};

}  // namespace

void DrawSpaceCannon(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpaceCannon); }
void DrawWormhole2(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kWormhole2); }
void DrawOctoPixel(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kOctoPixel); }
void DrawAlphaSpider(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kAlphaSpider); }
void DrawSpinner7(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner7); }
void DrawSpinner8(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner8); }
void DrawSpinner9(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpinner9); }
