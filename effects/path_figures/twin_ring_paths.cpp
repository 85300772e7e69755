// Twin ring spirals: in every step of one long loop a ray leaves the centre
// at an angle that grows with the step, and two points sit on it at two
// fractions of the half-sizes, one growing and one shrinking, so an outward
// and an inward elliptical spiral interleave. Members plot them, fill small
// squares at them, or join them into one path stroked once per call.
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/LoopCaps.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/path_figures/PathFigures.h"

namespace {

using path_figures::polylinePoint;

struct Pt {
  double x, y;
};

enum class Bound { Area, Perimeter };  // A = (W/2)(H/2) or L = 50(W/2 + H/2)

struct Ring {
  Bound bound;
  int64_t step;
  double turns;     // D = bound / turns
  double turnSign;  // +1 or -1: the sign of `angle1` in the ray angle
};

const Ring kAreaRing{Bound::Area, 100, 100, -1};
const Ring kCellRing{Bound::Area, 500, 100, -1};
const Ring kNetRing{Bound::Perimeter, 400, 25, 1};
const Ring kWeb2Ring{Bound::Perimeter, 100, 25, 1};
const Ring kWeb3Ring{Bound::Perimeter, 150, 25, 1};

// P(f): the point at fraction f of the half-sizes on the ray at angle b.
Pt onRay(double W, double H, double f, double b) {
  return {(1 + f * Cos(b)) * W / 2, (1 + f * Sin(b)) * H / 2};
}

// Raises `angle1`, then calls step(P1, P2, t) for every step of the loop,
// where t is the growing fraction; the two fractions come from `fractions`.
template <class Fractions, class Step>
void twinRings(EffectState& w, const Graphics& g, const Ring& ring, Fractions fractions, Step step) {
  const double W = g.Width(), H = g.Height();
  w.angle1 = wrapAdd(w.angle1, 1);
  const double bound = ring.bound == Bound::Area ? (W / 2) * (H / 2) : 50 * (W / 2 + H / 2);
  const double d = bound / ring.turns;
  const double turn = ring.turnSign * double(w.angle1);
  // The bound follows the picture's size; the cap only keeps an absurdly
  // large context from holding the frame for ever.
  int64_t points = 0;
  for (int64_t i = 0; !(double(i) > bound) && points < kPictureStepCap; i += ring.step, ++points) {
    const double b = 2 * double(i) * pi / d + turn;
    const double t = double(i) / bound;
    double f1, f2;
    fractions(t, f1, f2);
    step(onRay(W, H, f1, b), onRay(W, H, f2, b));
  }
}

void growShrink(double t, double& f1, double& f2) {
  f1 = t;
  f2 = 1 - t;
}
void beyondShrink(double t, double& f1, double& f2) {
  f1 = 1 + t;
  f2 = 1 - t;
}

// A zigzag through both spirals in one colour, stroked once.
template <class Fractions>
void polylineRings(EffectState& w, Graphics& g, const Ring& ring, Fractions fractions, Color c) {
  GraphicsPath path;
  twinRings(w, g, ring, fractions, [&](Pt p1, Pt p2) {
    polylinePoint(path, p1.x, p1.y);
    polylinePoint(path, p2.x, p2.y);
  });
  g.DrawingColor = c;
  g.DrawPath(path, false);
}

}  // namespace

// Pixel plots; every step's colour is also set on `g`, which the plots ignore.
void DrawPetals4(EffectState& w, Graphics& g, double) {
  twinRings(w, g, kAreaRing, growShrink, [&](Pt p1, Pt p2) {
    const Color c = randomCMY(w, 1);
    g.DrawingColor = c;
    w.surf->Pixel(Int(p1.x), Int(p1.y), c);
    w.surf->Pixel(Int(p2.x), Int(p2.y), c);
  });
  endFrame(w);
}

void DrawPetals3(EffectState& w, Graphics& g, double) {
  twinRings(
      w, g, kAreaRing,
      [](double t, double& f1, double& f2) {
        f1 = (1 + t) / 2;
        f2 = (1 - t) / 2;
      },
      [&](Pt p1, Pt p2) {
        g.DrawingColor = randomRGB(SystemRandom(), 1, 255, 1);
        g.FillRectangle(p1.x, p1.y, 5, 5);
        g.FillRectangle(p2.x, p2.y, 5, 5);
      });
  endFrame(w);
}

// A colour per step, but the path takes only the last one.
void DrawSeal(EffectState& w, Graphics& g, double) {
  GraphicsPath path;
  twinRings(w, g, kAreaRing, growShrink, [&](Pt p1, Pt p2) {
    g.DrawingColor = randomCMY(w, 50);
    polylinePoint(path, p1.x, p1.y);
    polylinePoint(path, p2.x, p2.y);
  });
  g.DrawPath(path, false);
  lastChannel(w);
}

// A fan of segments from the centre to the points of both spirals.
void DrawSeal2(EffectState& w, Graphics& g, double) {
  GraphicsPath path;
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  twinRings(w, g, kAreaRing, growShrink, [&](Pt p1, Pt p2) {
    g.DrawingColor = randomCMY(w, 1);
    path.AddLineToPoint(p1.x, p1.y);
    path.MoveToPoint(cx, cy);
    path.AddLineToPoint(p2.x, p2.y);
    path.MoveToPoint(cx, cy);
  });
  g.DrawPath(path, false);
  endFrame(w);
}

void DrawPetals6(EffectState& w, Graphics& g, double) {
  polylineRings(w, g, kAreaRing, beyondShrink, randomRGB(SystemRandom(), 1, 255, 1));
  endFrame(w);
}

// Rays from the centre to the outer spiral, which reaches past the edges.
void DrawPetals7(EffectState& w, Graphics& g, double) {
  GraphicsPath path;
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  twinRings(w, g, kAreaRing, beyondShrink, [&](Pt p1, Pt p2) {
    g.DrawingColor = randomRGB(SystemRandom(), 100, 255, 1);
    polylinePoint(path, p1.x, p1.y);
    path.AddLineToPoint(p2.x, p2.y);
    path.MoveToPoint(cx, cy);
  });
  g.DrawPath(path, false);
  endFrame(w);
}

// A quadratic step whose control point is its end point: a straight segment
// from the previous inner point to this step's outer point.
void DrawSpiralingCell(EffectState& w, Graphics& g, double) {
  const Color c = randomCMY(w, 2);
  GraphicsPath path;
  twinRings(w, g, kCellRing, growShrink, [&](Pt p1, Pt p2) {
    path.AddQuadraticCurveToPoint(p1.x, p1.y, p1.x, p1.y);
    path.MoveToPoint(p2.x, p2.y);
  });
  g.DrawingColor = c;
  g.DrawPath(path, false);
  lastChannel(w);
}

void DrawPetals8(EffectState& w, Graphics& g, double) {
  polylineRings(w, g, kNetRing, growShrink, randomCMY(w, 0));
  endChannel(w);
}

void DrawPetals9(EffectState& w, Graphics& g, double) {
  polylineRings(w, g, kWeb2Ring, growShrink, randomCMY(w, 0));
  endFrame(w);
}

void DrawPetals10(EffectState& w, Graphics& g, double) {
  polylineRings(w, g, kWeb3Ring, growShrink, randomRGB(w, 1, 255, 0));
  endFrame(w);
}

namespace {
constexpr int64_t kSliceBound = 143360;
constexpr double kSliceW = 1024, kSliceH = 768;

// The fixed reference frame: the same figure on any size of `g`.
Pt slicePoint(double f, double b) {
  return {250 + (kSliceW / 2.5) * (1 + f * Cos(b)), 50 + (kSliceH / 2.5) * (1 + f * Sin(b))};
}
}  // namespace

// The frame value sets how fast the two spirals close in; x = 0 gives
// infinite coordinates, which the layer draws as nothing.
void DrawSlices(EffectState& w, Graphics& g, double x) {
  endFrame(w);
  GraphicsPath path;
  w.angle1 = wrapAdd(w.angle1, 1);
  const double d = double(kSliceBound) / 40;
  for (int64_t i = 1; i <= kSliceBound; i += 275) {
    const double b = 2 * double(i) * pi / d + double(w.angle1);
    const double t = double(40 * i) / (double(kSliceBound) * x);
    g.DrawingColor = counterColour(b, cosine(255, 255), cosine(255, 255), sine(255, 255), 155);
    const Pt p1 = slicePoint(t, b), p2 = slicePoint(1 - t, b);
    polylinePoint(path, p1.x, p1.y);
    polylinePoint(path, p2.x, p2.y);
  }
  g.DrawPath(path, true);
}

// Reached by no effect: one spiral of pixel plots winding inwards.
void DrawStargate2(EffectState& w, Graphics& g, double x) {
  const double v = jitterLevel(x);
  const int64_t red = Int(255 - 3.5 * v);
  const int64_t green = Int(255 - 2 * v);
  const int64_t blue = Int(255 - 1.07 * v);
  const Color c = Color::RGB(double(red), double(green), double(blue), 240);
  g.DrawingColor = c;
  w.angle1 = wrapAdd(w.angle1, 1);
  const double W = g.Width(), H = g.Height();
  const double area = (W / 2) * (H / 2);
  const double d = area / 40;
  int64_t points = 0;
  for (int64_t i = 1; !(double(i) > area) && points < kPictureStepCap; i += 275, ++points) {
    const double b = 2 * double(i) * pi / d + double(w.angle1);
    const Pt p = onRay(W, H, 1 - 40 * double(i) / (area * x), b);
    w.surf->Pixel(Int(p.x), Int(p.y), c);
  }
  endChannel(w);
}
