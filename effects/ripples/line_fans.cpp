// Line fans: one to four translucent lines per call among the centre and two
// points P and Q that the counter, one radian further every call, places on
// or near the circle of the equal-area radius. 128 calls a frame build a fan
// or a web that moves on from frame to frame.
#include "effects/common/ColourRules.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

struct Pt { double x, y; };

struct Fan {
  double cx, cy, R;
  double A;   // the counter after this call's increment
  double A2;  // twice the counter, formed as a whole number
  Pt C() const { return {cx, cy}; }
  Pt around(double ux, double uy) const { return {cx + R * ux, cy + R * uy}; }
  static Pt shift(Pt p, double R, double ux, double uy) { return {p.x + R * ux, p.y + R * uy}; }
};

enum class End { C, P, Q };
struct Segment { End from, to; };

struct LineFan {
  Pt (*P)(const Fan&);
  Pt (*Q)(const Fan&, Pt P);
  Segment lines[4];
  int count;
  bool counterColour;  // E Wheel 2; the rest draw a random colour from `Randy`
};

void drawFan(EffectState& w, Graphics& g, const LineFan& m) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Fan f{cx, cy, Sqrt(cy * cx / pi), double(w.angle1), double(wrapAdd(w.angle1, w.angle1))};
  if (m.counterColour) {
    g.DrawingColor = CounterColourRule{kCos255Up, kSin255Up, kCos255Up, 230}.at(f.A);
  } else {
    g.DrawingColor = randomRGB(w, 1, 255, 200);
  }
  const Pt p = m.P(f);
  const Pt q = m.Q(f, p);
  auto end = [&](End e) { return e == End::C ? f.C() : (e == End::P ? p : q); };
  // No pen size is set: the lines keep whatever the drawing context holds.
  for (int k = 0; k < m.count; ++k) {
    const Pt a = end(m.lines[k].from), b = end(m.lines[k].to);
    g.DrawLine(a.x, a.y, b.x, b.y);
  }
}

Pt onCircle(const Fan& f) { return f.around(Cos(f.A), Sin(f.A)); }
Pt onDiagonal(const Fan& f) { return f.around(Sin(f.A), Sin(f.A)); }
Pt doubleAngle(const Fan& f, Pt) { return f.around(Cos(f.A2), Sin(f.A2)); }
Pt tilted(const Fan& f, Pt) { return f.around(Sin(f.A + f.cy), Cos(f.A + f.cx)); }
Pt narrow(const Fan& f, Pt) { return f.around(Sin(f.A + f.cy), Sin(f.A + f.cx)); }
Pt fixedOffset(const Fan& f, Pt p) { return Fan::shift(p, f.R, Sin(f.cx), Cos(f.cy)); }
Pt swapped(const Fan& f, Pt p) { return Fan::shift(p, f.R, Sin(f.A), Cos(f.A)); }
Pt eyeOffset(const Fan& f, Pt p) { return Fan::shift(p, f.R, Sin(f.A + f.cx), Cos(f.A + f.cy)); }

using enum End;

const LineFan kFrame{onCircle, tilted, {{P, Q}, {Q, P}}, 2, false};
const LineFan kEWheel{onCircle, doubleAngle, {{C, Q}, {P, Q}}, 2, false};
const LineFan kEWheel2{onCircle, doubleAngle, {{Q, P}, {P, Q}}, 2, true};
const LineFan kConcave{onCircle, fixedOffset, {{Q, C}, {P, Q}}, 2, false};
const LineFan kWarpage{onDiagonal, narrow, {{P, C}, {Q, C}, {P, Q}, {P, C}}, 4, false};
const LineFan kWarpage2{onDiagonal, swapped, {{P, Q}}, 1, false};
const LineFan kUFO2{onCircle, swapped, {{P, Q}}, 1, false};
const LineFan kUFO3{onCircle, swapped, {{P, C}, {Q, C}, {P, Q}}, 3, false};
const LineFan kCelestialEye{onCircle, eyeOffset, {{Q, C}, {P, Q}}, 2, false};

}  // namespace

void DrawFrame(EffectState& w, Graphics& g, double) { drawFan(w, g, kFrame); }
void DrawEWheel(EffectState& w, Graphics& g, double) { drawFan(w, g, kEWheel); }
void DrawEWheel2(EffectState& w, Graphics& g, double) { drawFan(w, g, kEWheel2); }
void DrawConcave(EffectState& w, Graphics& g, double) { drawFan(w, g, kConcave); }
void DrawWarpage(EffectState& w, Graphics& g, double) { drawFan(w, g, kWarpage); }
void DrawWarpage2(EffectState& w, Graphics& g, double) { drawFan(w, g, kWarpage2); }
void DrawUFO2(EffectState& w, Graphics& g, double) { drawFan(w, g, kUFO2); }
void DrawUFO3(EffectState& w, Graphics& g, double) { drawFan(w, g, kUFO3); }
void DrawCelestialEye(EffectState& w, Graphics& g, double) { drawFan(w, g, kCelestialEye); }
