// Sticks paths and their variants: each call walks k from the frame value x
// down to a lower bound in steps of 1, places one point per k around the
// centre, and joins every odd-Int(k) point to the next point by a stick (an
// odd Int(k) moves, an even one draws). One path per call, stroked once in
// the master colour jitter. Members differ in the point formula and in
// where they set the colour and the pen.
#include <cmath>

#include "effects/common/ColourRules.h"
#include "effects/common/LoopCaps.h"
#include "effects/common/PassEnds.h"
#include "effects/path_figures/PathFigures.h"

namespace {


struct Point {
  double x, y;
};

enum class PenAt { None, BeforeLoop, BeforeStroke };

struct Sticks {
  double lower = 1;             // k runs while k >= lower
  bool colourFirst = false;     // colour before the loop (else just before the stroke)
  PenAt penAt = PenAt::None;
  double pen = 0;               // NaN: the pen size is x / 100
  bool penOneAfter = false;     // pen size back to 1 after the stroke
  bool closed = false;
  bool needsPositiveX = false;  // x <= 0 returns at once, touching nothing
  bool endsFrame = false;       // no further call this frame after the stroke
};

double penSize(const Sticks& s, double x) { return std::isnan(s.pen) ? x / 100 : s.pen; }

struct LineStep {
  void operator()(GraphicsPath& path, Point p, double) const { path.AddLineToPoint(p.x, p.y); }
};

// The template: colour, path, pen, the loop over k, the stroke, the counters.
// `point(k, odd)` gives P(k); `even(path, P, k)` is the step of an even Int(k).
template <class PointAt, class EvenStep = LineStep>
void sticksPath(EffectState& w, Graphics& g, double x, const Sticks& s, PointAt point,
                EvenStep even = {}) {
  if (s.needsPositiveX && x <= 0) return;
  if (s.colourFirst) g.DrawingColor = masterColourJitter(w);
  GraphicsPath path;
  if (s.penAt == PenAt::BeforeLoop) g.PenSize = penSize(s, x);
  int64_t points = 0;
  for (double k = x; k >= s.lower && points <= kFrameValueCap; k = k - 1, ++points) {
    const bool odd = Int(k) % 2 > 0;
    const Point p = point(k, odd);
    if (odd) path.MoveToPoint(p.x, p.y);
    else even(path, p, k);
  }
  if (!s.colourFirst) g.DrawingColor = masterColourJitter(w);
  if (s.penAt == PenAt::BeforeStroke) g.PenSize = penSize(s, x);
  g.DrawPath(path, s.closed);
  if (s.penOneAfter) g.PenSize = 1;
  if (s.endsFrame) {
    endFrame(w);
  }
}

constexpr double kXOver100 = NAN;

// Each member's settings; what a row leaves out keeps the default above.
// Sticks 4 and 5 differ only in their points, and so do Sticks 9 and 11.
const Sticks kSticks1{.lower = 1, .colourFirst = true, .penAt = PenAt::BeforeLoop, .pen = kXOver100};
const Sticks kSticks2{.lower = 0, .colourFirst = true, .penAt = PenAt::BeforeLoop, .pen = kXOver100};
const Sticks kSticks3{.lower = 1, .penAt = PenAt::BeforeStroke, .pen = kXOver100, .penOneAfter = true};
const Sticks kSticks4And5{.lower = 1, .penAt = PenAt::BeforeStroke, .pen = 1};
const Sticks kSticks6{.lower = 1};
const Sticks kSticks7{.lower = 1, .penAt = PenAt::BeforeStroke, .pen = 0.4, .penOneAfter = true};
const Sticks kSticks8{.lower = 0, .closed = true};
const Sticks kSticks9And11{.lower = 0, .closed = true, .endsFrame = true};
const Sticks kSticks10{.lower = 1, .colourFirst = true, .closed = true};

const Sticks kFerris{
    .lower = 1, .colourFirst = true, .penAt = PenAt::BeforeLoop, .pen = 1, .needsPositiveX = true};
const Sticks kChaotic{.lower = 1, .colourFirst = true, .needsPositiveX = true};
const Sticks kEngage{.lower = 1, .penAt = PenAt::BeforeLoop, .pen = kXOver100};
const Sticks kFramework{.lower = 0, .penAt = PenAt::BeforeStroke, .pen = 1, .closed = true};
const Sticks kKamaHama{.lower = 1, .colourFirst = true, .penAt = PenAt::BeforeLoop, .pen = 0.4};
const Sticks kKamaHama2{.lower = 1, .penAt = PenAt::BeforeLoop, .pen = 1};

// Sticks 8 and 9: the spiral of a running sum; `mirror` is the sign of dx.
void runningSumSticks(EffectState& w, Graphics& g, double x, const Sticks& s, double mirror) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  double sum = 0;
  sticksPath(w, g, x, s, [&](double k, bool) {
    sum = sum + (k / x) * 0.01;
    const double angle = (k / x) * x;
    return Point{cx + mirror * Sin(angle) * sum * x, cy + Cos(angle) * sum * x};
  });
}

}  // namespace

void DrawSticks_01(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks1, [&](double k, bool) {
    return Point{cx + Cos(k) * x * k, cy + Sin(k) * x * k};
  });
}

void DrawSticks_02(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks2, [&](double k, bool) {
    return Point{cx + (Cos(k) * x + k), cy + (Sin(k) * x + k)};
  });
}

void DrawSticks_03(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks3, [&](double k, bool) {
    return Point{cx + Cos(k + x) * x * k, cy + Sin(k + x) * x * k};
  });
}

void DrawSticks_04(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks4And5, [&](double k, bool) {
    return Point{cx + Cos(k * x) * x, cy + Sin(k * x) * x};
  });
}

void DrawSticks_05(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks4And5, [&](double k, bool odd) {
    const double t = odd ? x + k : x - k;
    return Point{cx + Cos(t) * x, cy + Sin(t) * x};
  });
}

void DrawSticks_06(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks6, [&](double k, bool) {
    return Point{cx + Cos(k * x) * k, cy + Sin(k * x) * k};
  });
}

void DrawSticks_07(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kSticks7, [&](double k, bool) {
    return Point{cx + Cos(x / 100 * k) * x, cy + Sin(x / 100 * k) * x};
  });
}

void DrawSticks_08(EffectState& w, Graphics& g, double x) { runningSumSticks(w, g, x, kSticks8, -1); }

void DrawSticks_09(EffectState& w, Graphics& g, double x) { runningSumSticks(w, g, x, kSticks9And11, 1); }

// An Archimedes 1.0009 spiral sampled at whole-number angles; every point
// leaves its angle in `angle2`.
void DrawSticks_10(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const int64_t c = Int(pi * Sqrt(0.6) + x / 1000);
  sticksPath(w, g, x, kSticks10, [&](double k, bool) {
    const int64_t a = Int(1.0009 * k + x / double(c));
    w.angle2 = a;
    const double rho = (1 + 1.0009 * double(a)) * (double(c) / 2);
    return Point{cx + rho * Cos(double(a)), cy + rho * Sin(double(a))};
  });
}

// Every point raises `angle1` first and takes its angle from it.
void DrawSticks_11(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  double sum = 0;
  sticksPath(w, g, x, kSticks9And11, [&](double k, bool) {
    w.angle1 = wrapAdd(w.angle1, 1);
    sum = sum + (k / x) * 0.03;
    const double angle = double(w.angle1) * x;
    const double sign = double(Sign(sum));
    return Point{cx + Cos(angle) * sign * k, cy + Sin(angle) * sign * k};
  });
}

void DrawFerris(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kFerris, [&](double k, bool odd) {
    if (odd) return Point{cx + x * Cos(k), cy + x * Sin(k + 1)};
    return Point{cx + x * Cos(k - 1), cy + x * Sin(k)};
  });
}

// The only member whose centre is truncated to whole numbers; sine across,
// cosine down.
void DrawFerris2(EffectState& w, Graphics& g, double x) {
  const double cx = double(Int(g.Width() / 2)), cy = double(Int(g.Height() / 2));
  sticksPath(w, g, x, kFerris, [&](double k, bool odd) {
    const double t = odd ? k + 1 : k;
    return Point{cx + x * Sin(t), cy + x * Cos(t)};
  });
}

namespace {
Point chaoticPoint(double cx, double cy, double x, double k, bool odd) {
  if (odd) return Point{cx + x * Cos(k), cy + x * Sin(k + x)};
  return Point{cx + x * Cos(k - x), cy + x * Sin(k)};
}
}  // namespace

void DrawChaotic(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kChaotic, [&](double k, bool odd) { return chaoticPoint(cx, cy, x, k, odd); });
}

// The Chaotic points, each joined to the centre by a line of its own; no path.
void DrawChaotic2(EffectState& w, Graphics& g, double x) {
  if (x <= 0) return;
  g.DrawingColor = masterColourJitter(w);
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  int64_t points = 0;
  for (double k = x; k >= 1 && points <= kFrameValueCap; k = k - 1, ++points) {
    const Point p = chaoticPoint(cx, cy, x, k, Int(k) % 2 > 0);
    g.DrawLine(p.x, p.y, cx, cy);
  }
}

void DrawEngage(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kEngage, [&](double k, bool) {
    return Point{cx + Cos(x) * x * k, cy + Sin(x) * x * k};
  });
}

void DrawFramework(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kFramework, [&](double k, bool odd) {
    if (odd) return Point{cx + Cos(k) * x, cy + Sin(k) * x};
    return Point{cx + Cos(k * x) * x, cy + Sin(k * x) * x};
  });
}

// The even points sit on the small circle of radius 1/x, mirrored through
// the centre; x = 0 gives an infinite and a NaN coordinate, passed on.
void DrawInterlock(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(w, g, x, kFramework, [&](double k, bool odd) {
    if (odd) return Point{cx + Cos(k) * x, cy + Sin(k) * x};
    return Point{cx - Cos(k * x) / x, cy - Sin(k * x) / x};
  });
}

// Cubic curves in place of the sticks: both control points are the end
// point's picture coordinates divided by k, pulling toward the top left.
void DrawKamaHama(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(
      w, g, x, kKamaHama,
      [&](double k, bool) { return Point{cx + Cos((x / 100) * k) * x, cy + Sin((x / 100) * k) * x}; },
      [](GraphicsPath& path, Point p, double k) {
        path.AddCurveToPoint(p.x / k, p.y / k, p.x / k, p.y / k, p.x, p.y);
      });
}

// As above with the control points multiplied by k: far outside the picture.
void DrawKamaHama_2(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  sticksPath(
      w, g, x, kKamaHama2,
      [&](double k, bool) { return Point{cx + Cos(k * x) * x, cy + Sin(k * x) * x}; },
      [](GraphicsPath& path, Point p, double k) {
        path.AddCurveToPoint(p.x * k, p.y * k, p.x * k, p.y * k, p.x, p.y);
      });
}
