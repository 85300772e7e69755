// Four-dot plasma frames: 128 spokes of 32 steps on the pi step, no wobble;
// every step has four candidate dots made of the sine and the tangent of the
// spoke angle, each drawn only when it lies on its own side of a centre line.
// Plasma and Plasma 2 use opposite tests, so together they draw every
// candidate exactly once; Reverse Plasma is Plasma coloured per spoke.
#include "effects/spoke_fields/SpokeField.h"
#include "effects/spoke_fields/SpokeRays.h"

using namespace spokefield;

namespace {

struct FourDotPlasma {
  bool perSpoke;  // the counter advances once per spoke instead of once per step
  bool inner;     // the tests of Plasma 2: strictly on the near side of each line
  Letter letter;
};

struct PlasmaMember {
  const FourDotPlasma& f;
  double sinU = 0, tanU = 0;
  Color colour{};

  void spokeStart(Step& s) {
    sinU = Sin(s.u);
    tanU = Tan(s.u);
    if (f.perSpoke) {
      advance(s.state.angle1);
      colour = letterColour(f.letter, s.state.angle1, 200);
    }
  }
  // Plasma's tests are >= (dots 1 and 2) and <= (dots 3 and 4); Plasma 2
  // draws exactly what they reject.
  void dotIf(Step& s, int64_t X, int64_t Y, bool plasmaDraws) {
    if (plasmaDraws != f.inner) fillDot(s.g, X, Y);
  }
  void step(Step& s) {
    if (!f.perSpoke) {
      advance(s.state.angle1);
      colour = letterColour(f.letter, s.state.angle1, 200);
    }
    s.g.DrawingColor = colour;
    s.r = maxStep(s.r, pi, s.p);
    const double cx = static_cast<double>(s.cx);
    const double cy = static_cast<double>(s.cy);
    const double r = static_cast<double>(s.r);
    int64_t X = Int(cx + r * sinU), Y = Int(cy + r * tanU);
    dotIf(s, X, Y, Y >= s.cy);
    X = Int(cx + r * tanU), Y = Int(cy + r * sinU);
    dotIf(s, X, Y, X >= s.cx);
    X = Int(cx - r * sinU), Y = Int(cy - r * tanU);
    dotIf(s, X, Y, Y <= s.cy);
    X = Int(cx - r * tanU), Y = Int(cy - r * sinU);
    dotIf(s, X, Y, X <= s.cx);
  }
};

void drawFourDotPlasma(EffectState& w, Graphics& g, const FourDotPlasma& plasma) {
  drawSpokeField(w, g, pictureCentre(g), Layout{}, PlasmaMember{plasma});
}

const FourDotPlasma kPlasma{false, false, Letter::V};
const FourDotPlasma kReversePlasma{true, false, Letter::V};
const FourDotPlasma kPlasma2{false, true, Letter::P};

}  // namespace

void DrawPlasma(EffectState& w, Graphics& g, double) { drawFourDotPlasma(w, g, kPlasma); }
void DrawReversePlasma(EffectState& w, Graphics& g, double) { drawFourDotPlasma(w, g, kReversePlasma); }
void DrawPlasma2(EffectState& w, Graphics& g, double) { drawFourDotPlasma(w, g, kPlasma2); }
