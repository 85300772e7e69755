// Space Cannon 2 and 3 and the Cosmic Atoms: 128 spokes of 32 steps on the
// 3.4 step from radius 0, one dot per step. They differ only in the wobble
// function, the functions of the spoke angle that carry the wobble into the
// dot (Sqrt(u) on both axes, or (Cos(u), Sin(u))), and the colour, taken
// once per spoke or once per dot.
#include "effects/common/CounterColour.h"
#include "effects/radial_dot_fields/OneDotField.h"
#include "effects/radial_dot_fields/RayFields.h"

using namespace dotfield;

namespace {

constexpr DotFieldLayout kFan128{.firstSpoke = 1, .lastSpoke = 128, .spokeDivisor = 128, .firstStep = 1,
                               .startRadius = 0};

int64_t sinWobble(const DotStep& s) { return wobble(s.r, Sin(s.ph), 5); }
int64_t tanWobble(const DotStep& s) { return wobble(s.r, Tan(s.ph), 5); }
int64_t tanSqrtWobble(const DotStep& s) { return wobble(s.r, Tan(Sqrt(s.ph)), 5); }
int64_t tanLogWobble(const DotStep& s) { return wobble(s.r, Tan(Log(s.ph)), 5); }
// r*Sign(Tan(ph)) is a whole number, then divided by 5 as a Double.
int64_t signTanWobble(const DotStep& s) {
  return Int(static_cast<double>(wrapMul(s.r, Sign(Tan(s.ph)))) / 5);
}

// Off the spoke along the diagonal, by w*Sqrt(u) on both axes.
int64_t sqrtX(const DotStep& s) { return Int(s.cx + s.r * Cos(s.u) - s.w * Sqrt(s.u)); }
int64_t sqrtY(const DotStep& s) { return Int(s.cy + s.r * Sin(s.u) + s.w * Sqrt(s.u)); }

// (r - w)*Cos(u) across and (r + w)*Sin(u) down, summed term by term as written.
int64_t atomX(const DotStep& s) { return Int(s.cx + s.r * Cos(s.u) - s.w * Cos(s.u)); }
int64_t atomY(const DotStep& s) { return Int(s.cy + s.r * Sin(s.u) + s.w * Sin(s.u)); }

Color cannonColour(double a, int64_t transparency) {
  return counterColour(a, cosine(255, 245), cosine(255, 155), cosine(255, 255), transparency);
}

constexpr OneDotField kSpaceCannon2{
    .layout = kFan128, .wobble = sinWobble, .dotX = sqrtX, .dotY = sqrtY,
    .colour = [](EffectState&, double a) { return cannonColour(a, 240); },
    .atSpokeStart = SpokeStart::AdvanceAndColour, .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kSpaceCannon3{
    .layout = kFan128, .wobble = tanWobble, .dotX = sqrtX, .dotY = sqrtY,
    .colour = [](EffectState&, double a) { return cannonColour(a, 145); },
    .atSpokeStart = SpokeStart::AdvanceAndColour, .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kCosmicAtom1{
    .layout = kFan128, .wobble = tanWobble, .dotX = atomX, .dotY = atomY,
    .colour = [](EffectState&, double a) { return cannonColour(a, 175); },
    .atSpokeStart = SpokeStart::AdvanceAndColour, .beforeDot = BeforeDot::SetColour};

constexpr OneDotField kCosmicAtom2{
    .layout = kFan128, .wobble = tanWobble, .dotX = atomX, .dotY = atomY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, sine(255, 255), sine(255, 255), signWave(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::Nothing, .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kCosmicAtom3{
    .layout = kFan128, .wobble = tanSqrtWobble, .dotX = atomX, .dotY = atomY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255), cosine(50, 100), cosine(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::Nothing, .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kCosmicAtom4{
    .layout = kFan128, .wobble = tanLogWobble, .dotX = atomX, .dotY = atomY,
    .colour = [](EffectState&, double a) { return counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 200); },
    .atSpokeStart = SpokeStart::Nothing, .beforeDot = BeforeDot::AdvanceNewColour};

constexpr OneDotField kCosmicAtom5{
    .layout = kFan128, .wobble = signTanWobble, .dotX = atomX, .dotY = atomY,
    .colour = [](EffectState&, double a) { return counterColour(a, cosine(255, 100), flat(0), cosine(255, 255), 200); },
    .atSpokeStart = SpokeStart::Nothing, .beforeDot = BeforeDot::AdvanceNewColour};

}  // namespace

void DrawSpaceCannon2(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpaceCannon2); }
void DrawSpaceCannon3(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kSpaceCannon3); }
void DrawCosmicAtom_01(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kCosmicAtom1); }
void DrawCosmicAtom_02(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kCosmicAtom2); }
void DrawCosmicAtom_03(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kCosmicAtom3); }
void DrawCosmicAtom_04(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kCosmicAtom4); }
void DrawCosmicAtom_05(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kCosmicAtom5); }
