// Spoke wheels, rows and tangent circles: 128 spokes of 32 dots on the plain
// spoke angle, no wobble across the spoke. Spiral Wheel is the bare wheel;
// Machine keeps only the cosine of the spoke angle, so each step's dots lie
// on one row; the Wormholes centre on a third of the width and shift every
// spoke right by its radius, so each step's dots lie on a circle whose
// leftmost point is the centre and the 32 circles all touch there.
#include "effects/spoke_fields/SpokeField.h"
#include "effects/spoke_fields/SpokeRays.h"

using namespace spokefield;

namespace {

struct Wheel {
  bool thirdOfWidth;   // centre (Int(W/3), Int(H/2)) instead of the picture's centre
  bool perSpoke;       // the counter advances once per spoke, before its steps
  void (*dot)(Step& s, int64_t& X, int64_t& Y);
  Letter letter;
  int64_t transparency;
};

struct WheelMember {
  const Wheel& f;

  void spokeStart(Step& s) {
    if (f.perSpoke) advance(s.state.angle1);
  }
  void step(Step& s) {
    if (!f.perSpoke) advance(s.state.angle1);
    int64_t X = 0, Y = 0;
    f.dot(s, X, Y);
    colourDot(s, letterColour(f.letter, s.state.angle1, f.transparency), X, Y);
  }
};

void drawWheel(EffectState& w, Graphics& g, const Wheel& wheel) {
  Centre centre = pictureCentre(g);
  if (wheel.thirdOfWidth) centre.cx = Int(g.Width() / 3);
  drawSpokeField(w, g, centre, Layout{}, WheelMember{wheel});
}

void bareSpoke(Step& s, int64_t& X, int64_t& Y) {
  s.r = maxStep(s.r, pi, s.p);
  X = Int(static_cast<double>(s.cx) + static_cast<double>(s.r) * Cos(s.u));
  Y = Int(static_cast<double>(s.cy) + static_cast<double>(s.r) * Sin(s.u));
}

// The 3.4 step, and the radial dot fields' wobble Int((r*Tan(h))/5) with
// h = (2*j*pi/32 + 2*c) + r/99. Y is whole-number arithmetic: Sign(u) is 1,
// so the row of a step is cy + r + w.
void machineRow(Step& s, int64_t& X, int64_t& Y) {
  s.r = maxStep(s.r, 3.4, s.p);
  const int64_t w =
      dotfield::wobble(s.r, Tan(dotfield::plainWobblePhase(dotfield::stepAngle(s.j), s.c, s.r)), 5);
  X = Int(static_cast<double>(s.cx) + static_cast<double>(s.r) * Cos(s.u) - static_cast<double>(w) * Cos(s.u));
  Y = wrapAdd(wrapAdd(wrapMul(s.r, Sign(s.u)), s.cy), wrapMul(w, Sign(s.u)));
}

void tangentCircle(Step& s, int64_t& X, int64_t& Y) {
  s.r = maxStep(s.r, pi, s.p);
  X = Int(static_cast<double>(s.cx) + static_cast<double>(s.r) * Cos(s.u) +
          static_cast<double>(wrapMul(s.r, Sign(s.u))));
  Y = Int(static_cast<double>(s.cy) + static_cast<double>(s.r) * Sin(s.u));
}

const Wheel kSpiralWheel{false, false, bareSpoke, Letter::G, 200};
const Wheel kMachine{false, false, machineRow, Letter::G, 200};
const Wheel kWormhole3{true, false, tangentCircle, Letter::G, 230};
const Wheel kWormhole4{true, true, tangentCircle, Letter::V, 240};

}  // namespace

void DrawSpiralWheel(EffectState& w, Graphics& g, double) { drawWheel(w, g, kSpiralWheel); }
void DrawMachine(EffectState& w, Graphics& g, double) { drawWheel(w, g, kMachine); }
void DrawWormhole3(EffectState& w, Graphics& g, double) { drawWheel(w, g, kWormhole3); }
void DrawWormhole4(EffectState& w, Graphics& g, double) { drawWheel(w, g, kWormhole4); }
