// Rectangle ripples: a fan of spokes about the centre, each a run of steps
// that push a running radius outwards and fill a 10 x 10 (or 16 x 16) shape at
// the step angle, most of them with a mirror shape whose sine and cosine are
// swapped (the reflection in the diagonal through the centre). The colour
// follows `angle1`, which every step (or spoke) advances, so colours and,
// where the angle holds the counter, the figure itself move from frame to
// frame. One call draws the whole figure and ends the frame's passes.
#include "effects/common/ColourRules.h"
#include "effects/common/LoopCaps.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

constexpr double K = 3.5 * pi;  // the usual ripple step, 10.995574287564276
constexpr double kK4 = pi * 4;
constexpr double kK27 = pi * 2.7;
constexpr double kPhi35 = phi * 3.5;

// What a member's formulas can see of the step being drawn.
struct Step {
  int64_t i, j;    // spoke and step, from 1
  int64_t angle1;  // the counter after this step's increment
  double a;        // the same as a Double
  double x;        // the frame value
  double a0phi;    // the counter at the spoke's start, times phi
};

enum class Tint { PerStep, PerSpoke, RandomPerStep };
enum class Placement { Mirrored, FirstOnly, HangingTree };
using ShapeOp = void (Graphics::*)(double, double, double, double);

struct Ripple {
  double spokes;            // a fixed spoke count, or 0 when x is the count
  int64_t steps;
  bool radiusFromSpoke;     // the spoke starts at radius i instead of 0
  double (*advance)(const Step&);
  double (*angle)(const Step&);
  Tint tint;
  CounterColourRule colour;  // the transparency also serves the random colour
  ShapeOp shape;
  double size;
  Placement placement;
};

void drawRipple(EffectState& w, Graphics& g, double x, const Ripple& m) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double N = m.spokes > 0 ? m.spokes : Min(x, static_cast<double>(kFrameValueCap));
  Step st{0, 0, 0, 0, x, 0};
  // The bound is compared as a Double: a frame value below 1 (or NaN) draws no spoke.
  for (int64_t i = 1; double(i) <= N; ++i) {
    st.i = i;
    double s = m.radiusFromSpoke ? double(i) : 0;
    st.a0phi = double(w.angle1) * phi;
    if (m.tint == Tint::PerSpoke) {
      w.angle1 = wrapAdd(w.angle1, 1);
      g.DrawingColor = m.colour.at(double(w.angle1));
    }
    for (int64_t j = 1; j <= m.steps; ++j) {
      st.j = j;
      if (m.tint != Tint::PerSpoke) {
        w.angle1 = wrapAdd(w.angle1, 1);
        // The random colour's draws come after the counter's increment.
        g.DrawingColor = m.tint == Tint::PerStep ? m.colour.at(double(w.angle1))
                                                 : randomRGB(w, 1, 255, m.colour.transparency);
      }
      st.angle1 = w.angle1;
      st.a = double(w.angle1);
      s = s + m.advance(st);
      const double q = m.angle(st);
      switch (m.placement) {
        case Placement::Mirrored:
          (g.*m.shape)(cx + s * Cos(q), cy + s * Sin(q), m.size, m.size);
          (g.*m.shape)(cx + s * Sin(q), cy + s * Cos(q), m.size, m.size);
          break;
        case Placement::FirstOnly:
          (g.*m.shape)(cx + s * Cos(q), cy + s * Sin(q), m.size, m.size);
          break;
        case Placement::HangingTree: {
          // Hangs from the top edge: the height plays no part.
          const double y = 5 + s * Log(q);
          (g.*m.shape)(cx + s * Cos(q), y, m.size, m.size);
          (g.*m.shape)(cx + s * Sin(q), y, m.size, m.size);
          break;
        }
      }
    }
  }
  endFrame(w);
}

// Ripple steps.
double stepK(const Step&) { return K; }
double stepK4(const Step&) { return kK4; }
double stepK27(const Step&) { return kK27; }
double stepPhi35(const Step&) { return kPhi35; }
double stepDrain(const Step& s) { return K - double(s.i); }  // negative from spoke 11 on
double stepGrowing(const Step& s) { return pi * double(s.j); }
double stepNone(const Step&) { return 0; }

// Step angles; sums of whole numbers are formed as whole numbers first.
double angleSpiral(const Step& s) { return double(2 * s.i) * pi / 128 + double(s.j); }
double angleCounterSpoke(const Step& s) { return double(wrapAdd(s.angle1, s.i)); }
double angleTwiceSpoke(const Step& s) { return double(2 * s.i); }
double angleRadiate2(const Step& s) { return double(s.i) + double(2 * s.i) * pi / 128; }
double angleFloret4(const Step& s) { return s.a + double(2 * s.i) * phi / s.x; }
double angleFloret5(const Step& s) { return s.a + double(s.i) * s.x * phi / s.x; }
double angleSpokeStart(const Step& s) { return s.a + s.a0phi; }
double angleCounterStep(const Step& s) { return double(wrapAdd(s.angle1, s.j)); }
double angleSpokeStep(const Step& s) { return double(s.i + s.j); }
double angleOverFlow(const Step& s) { return double(s.i + Sign(s.a)); }
double angleDataDisk(const Step& s) { return double(wrapAdd(s.i * s.j, s.angle1)); }
double angleRippler(const Step& s) { return double(wrapAdd(Sign(s.a), s.angle1)); }

constexpr ShapeOp kSquare = &Graphics::FillRectangle;
constexpr ShapeOp kCircle = &Graphics::FillOval;

constexpr CounterColourRule kThunder{cosine(45), sine(150, 85), sine(100, 255), 230};
constexpr CounterColourRule dusk(int64_t t) { return {kSin255Up, kCos255Mid, kCos255Up, t}; }     // sin, cos+100, cos
constexpr CounterColourRule violet(int64_t t) { return {kCos255Up, kSin255Up, kCos255Up, t}; }    // cos, sin, cos
constexpr CounterColourRule amber(int64_t t) { return {kCos255Up, kCos255Up, kSin255Up, t}; }     // cos, cos, sin
constexpr CounterColourRule rose(int64_t t) { return {kSin255Up, kCos255Up, kCos255Up, t}; }      // sin, cos, cos

using enum Tint;
using enum Placement;

const Ripple kWaterPetal{128, 32, false, stepK, angleSpiral, PerStep, waterColour(240), kSquare, 10, Mirrored};
const Ripple kThunderstruck{128, 32, false, stepK, angleSpiral, PerSpoke, kThunder, kSquare, 10, FirstOnly};
const Ripple kDownTheDrain{128, 32, false, stepDrain, angleSpiral, PerSpoke, waterColour(230), kSquare, 10,
                           FirstOnly};
const Ripple kSwiringTree{128, 19, false, stepK, angleSpiral, PerStep, dusk(230), kCircle, 10, HangingTree};
const Ripple kRipples{128, 42, false, stepK, angleCounterSpoke, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kRipples2{128, 34, false, stepK, angleCounterSpoke, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kRadiate{128, 32, false, stepK, angleTwiceSpoke, PerStep, violet(230), kSquare, 10, Mirrored};
const Ripple kRadiate2{128, 32, false, stepK, angleRadiate2, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kWaterHole{128, 32, false, stepK, angleCounterSpoke, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kFloret{80, 40, false, stepK, angleCounterSpoke, PerStep, amber(235), kSquare, 10, Mirrored};
const Ripple kFloret2{256, 28, false, stepK, angleCounterSpoke, RandomPerStep, rose(235), kSquare, 10, Mirrored};
const Ripple kFloret3{512, 28, false, stepK, angleCounterSpoke, PerStep, rose(250), kSquare, 10, Mirrored};
const Ripple kFloret4{0, 28, false, stepK, angleFloret4, PerStep, violet(240), kCircle, 10, Mirrored};
const Ripple kFloret5{0, 28, false, stepK, angleFloret5, PerStep, dusk(235), kCircle, 10, Mirrored};
const Ripple kFloret6{0, 28, false, stepK4, angleSpokeStart, PerStep, waterColour(175), kCircle, 10, Mirrored};
const Ripple kFloret7{0, 28, true, stepK4, angleSpokeStart, PerStep, dusk(230), kCircle, 10, Mirrored};
const Ripple kFloret8{512, 28, true, stepK, angleCounterSpoke, PerStep, rose(250), kSquare, 10, Mirrored};
const Ripple kFloret9{256, 28, true, stepK, angleCounterSpoke, RandomPerStep, rose(235), kSquare, 10, Mirrored};
const Ripple kRipples3{128, 42, false, stepK27, angleCounterStep, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kRadiate3{128, 32, false, stepK, angleSpokeStep, PerStep, violet(230), kSquare, 10, Mirrored};
const Ripple kOverFlow{256, 28, true, stepK, angleOverFlow, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kOverFlow2{256, 28, true, stepPhi35, angleOverFlow, PerStep, waterColour(230), kSquare, 10, Mirrored};
const Ripple kFabricOfTime{256, 28, true, stepGrowing, angleOverFlow, PerStep, waterColour(230), kSquare, 16,
                           Mirrored};
const Ripple kDataDisk{128, 42, false, stepK27, angleDataDisk, PerStep, dusk(230), kSquare, 10, Mirrored};
const Ripple kRippler{256, 28, true, stepNone, angleRippler, PerStep, waterColour(230), kSquare, 16, Mirrored};
const Ripple kRippler2{256, 28, true, stepPhi35, angleRippler, PerStep, waterColour(200), kSquare, 10, Mirrored};

}  // namespace

void DrawWaterPetal(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kWaterPetal); }
void DrawThunderstruck(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kThunderstruck); }
void DrawDownTheDrain(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kDownTheDrain); }
void DrawSwiringTree(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kSwiringTree); }
void DrawRipples(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRipples); }
void DrawRipples2(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRipples2); }
void DrawRadiate(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRadiate); }
void DrawRadiate2(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRadiate2); }
void DrawWaterHole(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kWaterHole); }
void DrawFloret(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret); }
void DrawFloret2(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret2); }
void DrawFloret3(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret3); }
void DrawFloret4(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret4); }
void DrawFloret5(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret5); }
void DrawFloret6(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret6); }
void DrawFloret7(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret7); }
void DrawFloret8(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret8); }
void DrawFloret9(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFloret9); }
void DrawRipples3(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRipples3); }
void DrawRadiate3(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRadiate3); }
void DrawOverFlow(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kOverFlow); }
void DrawOverFlow2(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kOverFlow2); }
void DrawFabricOfTIme(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kFabricOfTime); }
void DrawDataDisk(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kDataDisk); }
void DrawRippler(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRippler); }
void DrawRippler2(EffectState& w, Graphics& g, double x) { drawRipple(w, g, x, kRippler2); }
