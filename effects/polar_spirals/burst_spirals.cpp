// Burst spirals and wing curves: a loop over a step value e (across the
// picture's width or height, or down from the frame value), the curve
// parameter f = e / x, a radius that is a running sum of f or the step value
// or x itself, and two or four points per step mirrored about an anchor, all
// in one colour per call (per step in Ultranova). The members differ in the
// loop, the radius, the two functions of f, the point order and the tests.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/common/PassEnds.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"

using polar::plot;

namespace {

const Color kOpaqueBlack = Color::RGB(0, 0, 0, 0);

// What a point must pass before it is plotted.
enum class Test {
  None,         // every point goes to the pixel surface
  Bounds,       // 1 <= X < W and 1 <= Y < H
  BoundsMargin, // the bounds, and the first point of a step also needs X > 3
  MarginOnly,   // no bounds; the first point of a step needs X > 3
};

struct PointPlotter {
  EffectState& w;
  Graphics& g;
  Test test;

  void operator()(double Xd, double Yd, Color c, bool first) const {
    const int64_t X = Int(Xd), Y = Int(Yd);
    const bool margin = !first || X > 3;
    switch (test) {
      case Test::None: break;
      case Test::Bounds:
        if (!insideFromOne(g, X, Y)) return;
        break;
      case Test::BoundsMargin:
        if (!(margin && insideFromOne(g, X, Y))) return;
        break;
      case Test::MarginOnly:
        if (!margin) return;
        break;
    }
    plot(w, X, Y, c);
  }
  // (cx - u, cy + v), (cx + u, cy + v), (cx + u, cy - v), (cx - u, cy - v).
  void quad(double cx, double cy, double u, double v, Color c) const {
    (*this)(cx - u, cy + v, c, true);
    (*this)(cx + u, cy + v, c, false);
    (*this)(cx + u, cy - v, c, false);
    (*this)(cx - u, cy - v, c, false);
  }
  // The left point, then the right one, at the same height.
  void pair(double cx, double u, double y, Color c) const {
    (*this)(cx - u, y, c, true);
    (*this)(cx + u, y, c, false);
  }
};

// Upward: e from `start` while e <= bound(g), the bound read before every
// step (the picture's width or height). Downward: while e >= `last`.
template <class Bound, class Body>
void upward(Graphics& g, double start, double step, Bound bound, Body body) {
  for (double e = start; e <= bound(g); e += step) body(e);
}
template <class Body>
void downward(double start, double last, double step, Body body) {
  for (double e = start; e >= last; e -= step) body(e);
}
double widthOf(const Graphics& g) { return g.Width(); }
double heightOf(const Graphics& g) { return g.Height(); }

// The peak colour rule of the family: a random CMY colour from 0..hi, then
// `LastPeek` = 2x.
Color peakTwice(EffectState& w, double x, int64_t hi = 1) {
  peakColour(w, x, 0, hi);
  w.LastPeek = x + x;
  return w.LastColor;
}

void closingMark(EffectState& w) { plot(w, int64_t{0}, int64_t{0}, kOpaqueBlack); }

}  // namespace

// ---------------------------------------------------------------- four-point bursts round the centre

void DrawDetonation(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double m = jitterLevel(x, 5);
  // Components above 1 go to the colour as computed (it clamps them).
  const Color c = Color::CMY(m / 135, m / 75.2, m / 65.5, 0);
  const PointPlotter pts{w, g, Test::Bounds};
  double s = 0;
  downward(g.Width(), 1, 10, [&](double e) {
    const double f = e / x;
    s = s + f * 0.01;
    pts.quad(cx, cy, Sqrt(f) * s, Cos(f) * s, c);
  });
}

void DrawExplosiveWave(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = peakTwice(w, x);
  const PointPlotter pts{w, g, Test::BoundsMargin};
  double s = 0;
  downward(500, 1, 4, [&](double e) {
    const double f = e / x;
    s = s + f * (0.01 + e / 1000);
    pts.quad(cx, cy, Sqrt(f) * s, Cos(f) * s, c);
  });
  closingMark(w);
  skipBands(w, 1);
}

void DrawRainbowRoad(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = peakTwice(w, x, Int(x / 10));
  const PointPlotter pts{w, g, Test::Bounds};
  upward(g, 1, 8, widthOf, [&](double e) {
    const double f = e / x;
    const double u = Sqrt(f) * x, v = static_cast<double>(Sign(f)) * x;
    // The rows above the centre first: the quad with v turned round.
    pts.quad(cx, cy, u, -v, c);
  });
  skipBands(w, 2);
}

// ---------------------------------------------------------------- wing curves

namespace {

enum class Height { Below, Above };  // y = cy + v or cy - v

template <class Loop, class Radius>
void wingCurve(EffectState& w, Graphics& g, double x, Loop loop, Radius radius, Height h, Test test) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = peakTwice(w, x);
  const PointPlotter pts{w, g, test};
  double s = 0;
  loop([&](double e) {
    const double f = e / x;
    const double r = radius(s, f, e);
    const double u = Sqrt(f) * r, v = Cos(f) * r;
    pts.pair(cx, u, h == Height::Below ? cy + v : cy - v, c);
  });
}

}  // namespace

void DrawRopeWings(EffectState& w, Graphics& g, double x) {
  wingCurve(
      w, g, x, [&](auto body) { upward(g, 1, 2, widthOf, body); },
      [x](double& s, double f, double) { return s = s + f * (x / 100); }, Height::Below, Test::BoundsMargin);
  closingMark(w);
  skipBands(w, 1);
}

void DrawRopeWings2(EffectState& w, Graphics& g, double x) {
  wingCurve(
      w, g, x, [&](auto body) { upward(g, 1, 2, widthOf, body); }, [](double&, double, double e) { return e; },
      Height::Above, Test::BoundsMargin);
  closingMark(w);
}

void DrawWingCoils(EffectState& w, Graphics& g, double x) {
  const double start = g.Width();
  wingCurve(
      w, g, x, [&](auto body) { downward(start, 1, 2, body); },
      [](double& s, double f, double) { return s = s + f * phi; }, Height::Below,
      Test::BoundsMargin);
  closingMark(w);
}

void DrawWaveTunnel(EffectState& w, Graphics& g, double x) {
  wingCurve(
      w, g, x, [&](auto body) { upward(g, 1, 8, widthOf, body); }, [x](double&, double, double) { return x; },
      Height::Above, Test::Bounds);
  closingMark(w);
}

void DrawSignWave(EffectState& w, Graphics& g, double x) {
  wingCurve(
      w, g, x, [&](auto body) { upward(g, 1, 2, widthOf, body); },
      [&w](double& s, double f, double) {
        // The counter moves at every step, before the step's points.
        w.angle1 = wrapAdd(w.angle1, 1);
        return s = s + f * 0.01;
      },
      Height::Above, Test::None);
}

// ---------------------------------------------------------------- bursts of the second share

void DrawFirecracker(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double v = jitterLevel(x, 5);
  const Color c = HSV(v / 110.75, v / 8.25, v / 3.75, 0);
  const PointPlotter pts{w, g, Test::Bounds};
  double S = 0;
  downward(g.Width(), 1, 10, [&](double e) {
    const double f = e / x;
    S = S + 0.01 * f;
    pts.quad(cx, cy, Sin(f) * S, Cos(f) * S, c);
  });
}

void DrawUltraNova(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double v = jitterLevel(x, 5);
  const PointPlotter pts{w, g, Test::None};
  double S = 0;
  downward(g.Width(), 1, 12, [&](double e) {
    const double f = e / x;
    S = S + 0.01 * f;
    const Color c = Color::RGB(7.5 * v, 3 * v, e, 0);  // blue follows the loop counter
    pts.quad(cx, cy, Tan(f) * S, Cos(f) * S, c);
  });
}

void DrawFireCracker2(EffectState& w, Graphics& g, double x) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = static_cast<double>(w.angle1);
  const Color c = counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 250);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const PointPlotter pts{w, g, Test::Bounds};
  downward(g.Width(), 1, 10, [&](double e) {
    const double f = e / x;
    const double r = (f * 0.01) * 50;
    pts.quad(cx, cy, Sin(f) * r, Cos(f) * r, c);
  });
}

void DrawHourGlass(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = peakTwice(w, x);
  const PointPlotter pts{w, g, Test::Bounds};
  downward(g.Height(), 0, 4, [&](double e) {
    const double f = e / x;
    // The upper half moves down by x, the lower half up by x.
    pts(cx - Sin(f) * e, cy - Sqrt(f) * e + x, c, true);
    pts(cx + Sin(f) * e, cy - Sqrt(f) * e + x, c, false);
    pts(cx + Sin(f) * e, cy + Sqrt(f) * e - x, c, false);
    pts(cx - Sin(f) * e, cy + Sqrt(f) * e - x, c, false);
  });
  skipBands(w, 1);
  plot(w, int64_t{0}, int64_t{0}, kOpaqueBlack);
  plot(w, int64_t{0}, int64_t{10}, kOpaqueBlack);
}

namespace {

Color waterColour(double x, double redGreen) {
  const double v = jitterLevel(x, 1);
  return Color::RGB(255 - redGreen * v, 255 - redGreen * v, 255 - 0.01 * v, 0);
}

// The Tan / Sqrt pair of Midnight Ocean and the second loop of Waterfall 2.
void oceanCurve(const PointPlotter& pts, Graphics& g, double x, double cx, double cy, Color c) {
  double S = 0;
  upward(g, 1, 2, widthOf, [&](double e) {
    const double f = e / x;
    S = S + 0.01 * f;
    pts.pair(cx, Tan(f) * S, cy + Sqrt(f) * S, c);
  });
}

// A faint white disc at a random place; the bounds are truncated first and
// may come greater first.
void faintDisc(EffectState& w, Graphics& g, double transparency, double x0, double x1, double y0, double y1,
               double width, double height) {
  g.DrawingColor = Color::RGB(255, 255, 255, transparency);
  const int64_t X = w.Randy.InRange(Int(x0), Int(x1));
  const int64_t Y = w.Randy.InRange(Int(y0), Int(y1));
  g.FillOval(static_cast<double>(X), static_cast<double>(Y), width, height);
}

}  // namespace

void DrawWaterFall(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const Color c = waterColour(x, 3.2);
  const PointPlotter pts{w, g, Test::None};
  double S = 0;
  upward(g, 1, 2, widthOf, [&](double e) {
    const double f = e / x;
    S = S + 0.01 * f;
    pts.pair(cx, Sqrt(f) * S, cy + Tan(f) * S, c);
  });
}

void DrawOcean(EffectState& w, Graphics& g, double x) {
  const double W = g.Width(), H = g.Height();
  const Color c = waterColour(x, 3.2);
  oceanCurve(PointPlotter{w, g, Test::MarginOnly}, g, x, W / 2, H / 4, c);
  faintDisc(w, g, 249, g.Width() / 2 - 10, g.Width() / 2 - 30, g.Height() / 4 - 40, g.Height() / 4 - 60, 40, 40);
}

void DrawWaterfall2(EffectState& w, Graphics& g, double x) {
  const Color c = waterColour(x, 3.2);
  const PointPlotter pts{w, g, Test::None};
  const double cx1 = g.Width() / 2;
  upward(g, 1, 1, heightOf, [&](double e) {
    const double f = e / x;
    const double y = Pow(Sqrt(e), f);
    pts.pair(cx1, Sqrt(e) * f, y, c);
  });
  faintDisc(w, g, 253, g.Width() / 2 - 200, g.Width() / 2, g.Height() - 75, g.Height() - 175, 200, 225);
  oceanCurve(pts, g, x, g.Width() / 2, g.Height() - 25, c);
  skipBands(w, 1);
}

void DrawWaterfall3(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2;
  const Color c = waterColour(x, 1.2);
  const PointPlotter pts{w, g, Test::None};
  double S = 0;
  upward(g, 1, 1, widthOf, [&](double e) {
    const double f = e / x;
    S = S + f / 0.09;
    pts.pair(cx, Sqrt(f) * S, Tan(f) * S, c);
  });
  faintDisc(w, g, 253, g.Width() / 2 - 1000, g.Width() / 2 + 800, g.Height() - 25, g.Height() - 200, 800, 800);
}

void DrawVolcano(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2;
  const Color c = peakTwice(w, x);
  const PointPlotter pts{w, g, Test::BoundsMargin};
  double S = 0;
  downward(x, 0, 1, [&](double e) {
    const double f = e / x;
    S = S + f * x;
    pts.pair(cx, Sqrt(f) * S, Cos(f) * S, c);
  });
}
