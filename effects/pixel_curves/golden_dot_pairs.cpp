// Golden dot pairs: a step i from 0 up to the frame value draws two 4 by 4
// marks at the same distance r from the centre, at angles that are i times an
// irrational ratio (golden, bronze or plastic), alone or plus or minus i. The
// distance follows Sign, Sin or Cos of the step, so a call's marks lie on a
// ring or a rosette whose size is the frame value. No bounds test.
#include <cstdint>

#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/RandomCMY.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"

namespace {

constexpr double kBronze = 3.302775638;
constexpr double kPlastic = 1.324717957244746;

enum class Mark { Fill, Outline, Square };

void mark(Graphics& g, Mark kind, double X, double Y) {
  const double x = static_cast<double>(Int(X)), y = static_cast<double>(Int(Y));
  switch (kind) {
    case Mark::Fill: g.FillOval(x, y, 4, 4); break;
    case Mark::Outline: g.DrawOval(x, y, 4, 4); break;
    case Mark::Square: g.FillRectangle(x, y, 4, 4); break;
  }
}

// The angles of step i, each in exactly its written form.
struct Angles {
  double t0, t1, t2;
};
Angles golden(double i) { return {i * phi, i + i * phi, i * phi - i}; }

// Distances: Sign(i) * e is a whole-number product; the others Doubles.
double signRing(int64_t i, int64_t e) { return static_cast<double>(wrapMul(Sign(double(i)), e)); }
double sinRose(int64_t i, int64_t e) { return static_cast<double>(e) * Sin(static_cast<double>(i)); }
double cosRose(int64_t i, int64_t e) { return static_cast<double>(e) * Cos(static_cast<double>(i)); }

// Steps i = 0, 1, ... while i <= bound; a negative or NaN bound runs none.
// pair(i) draws the step's two marks.
template <class Pair>
void steps(double bound, Pair&& pair) {
  for (int64_t i = 0; static_cast<double>(i) <= bound; i = wrapAdd(i, 1)) pair(i);
}

// The members with the golden angles around the centre: mark 1 and mark 2
// from r and the angles, both in the call's colour drawn before the loop.
template <class Dist, class Corners>
void goldenPair(EffectState& w, Graphics& g, double x, Mark kind, double transparency, Dist&& dist,
                Corners&& corners) {
  g.DrawingColor = randomCMY(w, transparency);
  const int64_t e = Int(x);
  steps(x, [&](int64_t i) {
    const double r = dist(i, e);
    const Angles t = golden(static_cast<double>(i));
    corners(g, t, r, static_cast<double>(i), [&](double X, double Y) { mark(g, kind, X, Y); });
  });
}

}  // namespace

void DrawCircus(EffectState& w, Graphics& g, double x) {
  g.DrawingColor = randomCMY(w);
  const int64_t e = Int(x);
  // Two rings whose centres creep towards each other by a pixel per step.
  steps(2 * x, [&](int64_t step) {
    const double i = static_cast<double>(step);
    const double r = signRing(step, e);
    const double tc = i * kBronze;
    mark(g, Mark::Fill, g.Width() - 200 - Cos(tc) * r - i, g.Height() / 2 + Sin(tc) * r);
    mark(g, Mark::Fill, 200 + Cos(tc) * r + i, g.Height() / 2 + Sin(tc) * r);
  });
}

void DrawBOMB1(EffectState& w, Graphics& g, double x) {
  goldenPair(w, g, x, Mark::Outline, 0, sinRose, [](Graphics& g, Angles t, double r, double, auto&& m) {
    m(g.Width() / 2 + Cos(t.t0) * r, g.Height() / 2 + Sin(t.t0) * r);
    m(g.Width() / 2 + Sin(t.t0) * r, g.Height() / 2 + Cos(t.t0) * r);
  });
}

void DrawNeuron(EffectState& w, Graphics& g, double x) {
  goldenPair(w, g, x, Mark::Fill, 0, sinRose, [](Graphics& g, Angles t, double r, double i, auto&& m) {
    m(g.Width() / 2 + Cos(t.t0) * r + i, g.Height() / 2 + Sin(t.t0) * r - i);
    m(g.Width() / 2 + Sin(t.t0) * r - i, g.Height() / 2 + Cos(t.t0) * r + i);
  });
}

void DrawQCode(EffectState& w, Graphics& g, double x) {
  goldenPair(w, g, x, Mark::Square, 0, signRing, [](Graphics& g, Angles t, double r, double, auto&& m) {
    m(g.Width() / 2 + Cos(t.t1) * r, g.Height() / 2 + Sin(t.t2) * r);
    m(g.Width() / 2 + Sin(t.t2) * r, g.Height() / 2 + Cos(t.t1) * r);
  });
}

void DrawSpiderWeb(EffectState& w, Graphics& g, double x) {
  goldenPair(w, g, x, Mark::Fill, 0, cosRose, [](Graphics& g, Angles t, double r, double, auto&& m) {
    m(g.Width() / 2 + Cos(t.t2) * r, g.Height() / 2 + Sin(t.t2) * r);
    m(g.Width() / 2 + Sin(t.t1) * r, g.Height() / 2 + Cos(t.t1) * r);
  });
}

void DrawBomb3(EffectState& w, Graphics& g, double x) {
  goldenPair(w, g, x, Mark::Fill, 0, sinRose, [](Graphics& g, Angles t, double r, double, auto&& m) {
    m(g.Width() / 2 + Cos(t.t2) * r, g.Height() / 2 + Sin(t.t2) * r);
    m(g.Width() / 2 + Sin(t.t2) * r, g.Height() / 2 + Cos(t.t2) * r);
  });
}

void AAA9(EffectState& w, Graphics& g, double x) {
  goldenPair(w, g, x, Mark::Fill, 140, signRing, [](Graphics& g, Angles t, double r, double, auto&& m) {
    m(g.Width() / 2 + Cos(t.t1) * r, g.Height() / 2 + Sin(t.t1) * r);
    m(g.Width() / 2 + Sin(t.t2) * r, g.Height() / 2 + Cos(t.t2) * r);
  });
}

void DrawBomb2(EffectState&, Graphics& g, double x) {
  const double L = jitterLevel(x);
  const int64_t e = Int(x);
  steps(x, [&](int64_t step) {
    // The blue channel is the step itself, past 255 for long calls.
    g.DrawingColor = Color::RGB(Int(7.5 * L), Int(3 * L), static_cast<double>(step), 0);
    const double r = cosRose(step, e);
    const Angles t = golden(static_cast<double>(step));
    mark(g, Mark::Fill, g.Width() / 2 + Cos(t.t2) * r, g.Height() / 2 + Sin(t.t2) * r);
    mark(g, Mark::Fill, g.Width() / 2 + Sin(t.t2) * r, g.Height() / 2 + Cos(t.t2) * r);
  });
}

void DrawStellar(EffectState& w, Graphics& g, double x) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  g.DrawingColor = counterColour(a, signWave(255, 255), cosine(255, 100), sine(255, 255), 0);
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
  const double sx = Sin(x);
  steps(x, [&](int64_t step) {
    const double i = static_cast<double>(step);
    const double r = i * sx;
    const double T1 = i + i * kPlastic, T2 = i * kPlastic - i;
    mark(g, Mark::Fill, g.Width() / 2 + Cos(T1) * r, g.Height() / 2 + Sin(T1) * r);
    mark(g, Mark::Fill, g.Width() / 2 + Sin(T2) * r, g.Height() / 2 + Cos(T2) * r);
  });
  g.ShadowBrush.reset();
}
