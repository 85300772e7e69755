// Ray fields on the spoke angle: 128 spokes of 32 dots on the pi step, each
// dot placed from the radius, the wobble and functions of an angle made from
// the spoke angle (u, u + i, u*j or u + j). Members differ in that angle, the
// wobble function, the dot terms, the colour and where the counter advances.
//
// Every angle here is positive, so each Sign term is 1; the dot terms keep
// them all the same, products first, summed left to right, truncated once.
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/spoke_fields/SpokeField.h"
#include "effects/spoke_fields/SpokeRays.h"

using namespace spokefield;

namespace {

enum class Advance {
  PerSpoke,        // +1 and a new colour at every spoke
  PerDot,          // +1 and a new colour at every dot
  TwoPerDot,       // +2 and a new colour at every dot
  RandomPerSpoke,  // no counter; three draws from Randy at every spoke
};

struct RayField {
  double (*angle)(const Step&);  // v
  double (*F)(double);           // the wobble function; nullptr: no wobble
  bool spokeStepAngle;           // the wobble argument uses 2*i*pi/32 in place of 2*j*pi/32
  int64_t (*dotX)(const Step&, double v, int64_t w);
  int64_t (*dotY)(const Step&, double v, int64_t w);
  Color (*colour)(EffectState&, int64_t a1);
  Advance advance;
};

double onU(const Step& s) { return s.u; }
double onUPlusI(const Step& s) { return s.u + static_cast<double>(s.i); }
double onUTimesJ(const Step& s) { return s.u * static_cast<double>(s.j); }
double onUPlusJ(const Step& s) { return s.u + static_cast<double>(s.j); }

double sinOf(double v) { return Sin(v); }
double cosOf(double v) { return Cos(v); }

struct RayMember {
  const RayField& f;
  Color colour{};

  void newColour(EffectState& w) { colour = f.colour(w, w.angle1); }
  void spokeStart(Step& s) {
    if (f.advance == Advance::PerSpoke) {
      advance(s.state.angle1);
      newColour(s.state);
    } else if (f.advance == Advance::RandomPerSpoke) {
      newColour(s.state);
    }
  }
  void step(Step& s) {
    if (f.advance == Advance::PerDot || f.advance == Advance::TwoPerDot) {
      s.state.angle1 = wrapAdd(s.state.angle1, f.advance == Advance::TwoPerDot ? 2 : 1);
      newColour(s.state);
    }
    s.r = maxStep(s.r, pi, s.p);
    int64_t w = 0;
    if (f.F != nullptr) {
      // Christmas Tree Lights sums its argument as (2*c + 2*i*pi/32) + r/i.
      const double argument =
          f.spokeStepAngle ? (static_cast<double>(wrapMul(2, s.c)) + static_cast<double>(wrapMul(2, s.i)) * pi / 32) +
                                 static_cast<double>(s.r) / static_cast<double>(s.i)
                           : wobbleArgument(s.j, s.c, s.r, s.i);
      w = wobbleOver(s.r, f.F(argument), s.j);
    }
    const double v = f.angle(s);
    colourDot(s, colour, f.dotX(s, v, w), f.dotY(s, v, w));
  }
};

void drawRayField(EffectState& w, Graphics& g, const RayField& field) {
  drawSpokeField(w, g, pictureCentre(g), Layout{}, RayMember{field});
}

// Dot terms. `cx + r*A(v)` is a Double sum; a product with Sign is a whole
// number that joins the sum as written.
double radialX(const Step& s, double a) { return static_cast<double>(s.cx) + static_cast<double>(s.r) * a; }
double radialY(const Step& s, double a) { return static_cast<double>(s.cy) + static_cast<double>(s.r) * a; }
double times(int64_t w, double b) { return static_cast<double>(w) * b; }
double times(int64_t w, int64_t sign) { return static_cast<double>(wrapMul(w, sign)); }

// The wobble moves the dot down by w*Sqrt(v), and right by w*Sqrt(v) or by
// w*Sign(v).
int64_t sqrtDownY(const Step& s, double v, int64_t w) { return Int(radialY(s, Sin(v)) + times(w, Sqrt(v))); }
int64_t sqrtAcrossX(const Step& s, double v, int64_t w) { return Int(radialX(s, Cos(v)) + times(w, Sqrt(v))); }
int64_t signAcrossX(const Step& s, double v, int64_t w) { return Int(radialX(s, Cos(v)) + times(w, Sign(v))); }
// Spokes running straight down (r*Sign(v) = r), the wobble taken off along
// Sign(u) and Sqrt(u).
int64_t hangingX(const Step& s, double v, int64_t w) { return Int(radialX(s, Cos(v)) - times(w, Sign(s.u))); }
int64_t hangingY(const Step& s, double v, int64_t w) {
  return Int(radialY(s, static_cast<double>(Sign(v))) - times(w, Sqrt(s.u)));
}
// The bare spoke: no wobble.
int64_t bareX(const Step& s, double v, int64_t) { return Int(radialX(s, Cos(v))); }
int64_t bareY(const Step& s, double v, int64_t) { return Int(radialY(s, Sin(v))); }

template <Letter L, int64_t T>
Color letter(EffectState&, int64_t a1) {
  return letterColour(L, a1, T);
}

// v = u, so its wobble terms Sqrt(u) are the Sqrt(v) of the shared dot terms.
const RayField kIllusion7{onU, sinOf, false, sqrtAcrossX, sqrtDownY, letter<Letter::O, 245>, Advance::PerSpoke};

const RayField kStarfish{
    onUPlusI, sinOf, false,
    [](const Step& s, double v, int64_t w) { return Int(radialX(s, Cos(v)) + times(w, Sign(s.u))); },
    [](const Step& s, double v, int64_t w) { return Int(radialY(s, Sin(v)) + times(w, Sqrt(s.u))); },
    letter<Letter::O, 245>, Advance::PerSpoke};

// Random spoke colours: red, green and blue each from 1 to 255, in that order.
const RayField kDistantGalaxy{onUTimesJ, sinOf, false, signAcrossX, sqrtDownY,
                              [](EffectState& st, int64_t) { return randomRGB(st, 1, 255, 235); },
                              Advance::RandomPerSpoke};

const RayField kStarfish2{onUPlusI, cosOf, false, sqrtAcrossX, sqrtDownY, letter<Letter::F, 235>, Advance::PerSpoke};
const RayField kStarfish3{onUPlusI, sinOf, false, hangingX, hangingY, letter<Letter::M, 235>, Advance::PerSpoke};
const RayField kBrushWheel{onU, nullptr, false, bareX, bareY, letter<Letter::F, 235>, Advance::PerSpoke};
const RayField kOortCloud{onUTimesJ, signOf, false, signAcrossX, sqrtDownY, letter<Letter::N, 235>, Advance::PerDot};
const RayField kTimeCompass{onUTimesJ, nullptr, false, bareX, bareY, letter<Letter::N, 235>, Advance::PerDot};

// Tan(u*j) near the poles throws X beyond the whole-number range: Int gives
// the most negative whole number and the dot is drawn with it.
const RayField kSpool{
    onUTimesJ, nullptr, false,
    [](const Step& s, double v, int64_t) { return Int(radialX(s, Tan(v)) + static_cast<double>(Sign(v))); },
    [](const Step& s, double v, int64_t) { return Int(radialY(s, Sqrt(v)) + static_cast<double>(Sign(v))); },
    letter<Letter::F, 220>, Advance::PerDot};

// Its own triple (255s + 225, 255c + 125, 255c + 155); two counts per dot,
// so after an effect change the counter only takes odd values.
const RayField kChristmasTreeLights{
    onUPlusJ, sinOf, true, hangingX, hangingY,
    [](EffectState&, int64_t a1) {
      const double a = static_cast<double>(a1);
      return counterColour(a, sine(255, 225), cosine(255, 125), cosine(255, 155), 165);
    },
    Advance::TwoPerDot};

const RayField kSpikeShell{
    onUPlusJ, sinOf, false, signAcrossX,
    [](const Step& s, double v, int64_t w) { return Int(radialY(s, static_cast<double>(Sign(v))) + times(w, Sqrt(v))); },
    letter<Letter::M, 215>, Advance::PerDot};

const RayField kTimeTunnel{onUPlusJ, signOf, false, sqrtAcrossX, sqrtDownY, letter<Letter::M, 245>, Advance::PerDot};
const RayField kPalmTree{onUPlusI, signOf, false, sqrtAcrossX, sqrtDownY, letter<Letter::E, 230>, Advance::PerDot};

}  // namespace

void DrawIllusion7(EffectState& w, Graphics& g, double) { drawRayField(w, g, kIllusion7); }
void DrawStarfish(EffectState& w, Graphics& g, double) { drawRayField(w, g, kStarfish); }
void DrawDistantGalaxy_01(EffectState& w, Graphics& g, double) { drawRayField(w, g, kDistantGalaxy); }
void DrawStarfish_02(EffectState& w, Graphics& g, double) { drawRayField(w, g, kStarfish2); }
void DrawStarfish_03(EffectState& w, Graphics& g, double) { drawRayField(w, g, kStarfish3); }
void DrawBrushWheel(EffectState& w, Graphics& g, double) { drawRayField(w, g, kBrushWheel); }
void DrawOortCloud(EffectState& w, Graphics& g, double) { drawRayField(w, g, kOortCloud); }
void DrawTimeCompass(EffectState& w, Graphics& g, double) { drawRayField(w, g, kTimeCompass); }
void DrawSpool(EffectState& w, Graphics& g, double) { drawRayField(w, g, kSpool); }
void DrawChristmasTreeLights(EffectState& w, Graphics& g, double) { drawRayField(w, g, kChristmasTreeLights); }
void DrawSpikeShell(EffectState& w, Graphics& g, double) { drawRayField(w, g, kSpikeShell); }
void DrawTimeTunnel(EffectState& w, Graphics& g, double) { drawRayField(w, g, kTimeTunnel); }
void DrawPalmTree(EffectState& w, Graphics& g, double) { drawRayField(w, g, kPalmTree); }
