// Web rings: n concentric rings around the centre, each a thread from the
// centre and n + 1 curves that sag toward the centre between points spaced
// evenly on its circle, every ring turned a radian further than the one
// inside it. One path per call, stroked once (closed) in the colour set last.
#include "effects/common/PassEnds.h"
#include "effects/path_figures/PathFigures.h"

namespace {

constexpr double kDegrees = 0.017453292519943295;

enum class Tint { None, Cyan, Magenta };  // the second colour some members set per ring

struct Web {
  int64_t rings;
  Tint tint;
};

// `ringSteps(path, k, r)` runs the ring's own steps before its points.
template <class RingSteps>
void web(EffectState& w, Graphics& g, int64_t n, RingSteps ringSteps) {
  GraphicsPath path;
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double m = Min(cx, cy);
  const double bigR = m * 0.9;
  for (int64_t k = 0; k <= n - 1; ++k) {
    const double r = double(k + 1) * bigR / double(n);
    ringSteps(path, k, r, cx, cy);
    for (int64_t j = 0; j <= n; ++j) {
      // `angle1` is read anew for every point; the ring steps have raised it.
      const double theta = double(j) * (360 / double(n)) * kDegrees + double(w.angle1);
      path.AddQuadraticCurveToPoint(cx, cy, cx + r * Cos(theta), cy + r * Sin(theta));
    }
  }
  g.DrawPath(path, true);
}

Color blueRing(int64_t k) { return Color::RGB(double(255 - 20 * k), 0, 255, 0); }

void webbing(EffectState& w, Graphics& g, const Web& m) {
  lastChannel(w);
  web(w, g, m.rings, [&](GraphicsPath& path, int64_t k, double, double cx, double cy) {
    g.DrawingColor = blueRing(k);
    if (m.tint == Tint::Cyan) g.DrawingColor = Color::RGB(0, double(255 - 10 * k), double(255 - 10 * k), 0);
    if (m.tint == Tint::Magenta) g.DrawingColor = Color::RGB(double(255 - 10 * k), 0, double(255 - 10 * k), 0);
    path.MoveToPoint(cx, cy);
    w.angle1 = wrapAdd(w.angle1, 1);
  });
}

}  // namespace

void DrawWebbing2(EffectState& w, Graphics& g) { webbing(w, g, {12, Tint::None}); }
void DrawWebbing3(EffectState& w, Graphics& g) { webbing(w, g, {13, Tint::Cyan}); }
void DrawWebbing4(EffectState& w, Graphics& g) { webbing(w, g, {11, Tint::Magenta}); }
void DrawWebbing5(EffectState& w, Graphics& g) { webbing(w, g, {10, Tint::None}); }
void DrawWebbing6(EffectState& w, Graphics& g) { webbing(w, g, {9, Tint::None}); }
void DrawWebbing7(EffectState& w, Graphics& g) { webbing(w, g, {8, Tint::None}); }
void DrawWebbing8(EffectState& w, Graphics& g) { webbing(w, g, {7, Tint::None}); }
void DrawWebbing9(EffectState& w, Graphics& g) { webbing(w, g, {6, Tint::None}); }
void DrawWebbing10(EffectState& w, Graphics& g) { webbing(w, g, {5, Tint::None}); }
void DrawWebbing11(EffectState& w, Graphics& g) { webbing(w, g, {4, Tint::None}); }

// Every ring also gets two cubic curves ending at the fixed point (0, 360),
// the middle of the left edge of the 1280 by 720 picture; ring 0's first
// curve is added to a path that has no current point yet.
void DrawWebbing(EffectState& w, Graphics& g) {
  endFrame(w);
  web(w, g, 12, [&](GraphicsPath& path, int64_t k, double r, double cx, double cy) {
    w.angle1 = wrapAdd(w.angle1, 1);
    g.DrawingColor = Color::RGB(0, 0, double(255 - 10 * k), 0);
    path.AddCurveToPoint(cx - r, cy - r, r * 2, r * 2, 0, 360);
    g.DrawingColor = blueRing(k);
    path.AddCurveToPoint(cx - r * 0.5, cy - r * 0.5, r * 0.5 * 2, r * 0.5 * 2, 0, 360);
    path.MoveToPoint(cx, cy);
  });
}
