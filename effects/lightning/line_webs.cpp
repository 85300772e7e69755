// Line and dot lattice webs: a column scale and a row scale grow from 1 up to
// bounds taken from the drawing argument (read again before every step), and
// every lattice point lies at the picture's centre or corners offset by a
// trigonometric or square-root term times the scale. Three members join the
// points with lines, two mark them as dots.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/common/PixelGuards.h"
#include "effects/lightning/Lattices.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

// A line lattice: fx and fy scale the column and row offsets from the centre;
// next and bound give each scale's growth and its limit. Every line runs from
// the new lattice point back to a trailing point that takes the previous
// column's x and the previous row's y, so the lines form staggered rungs
// between neighbouring columns rather than one connected path.
struct LineLattice {
  double fx, fy;
  int64_t (*next)(int64_t);
  double (*colBound)(const Graphics&);
  double (*rowBound)(const Graphics&);
};

void drawLineLattice(Graphics& g, const LineLattice& L) {
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  int64_t ax = cx, ay = cy;
  int64_t X = 0;
  for (int64_t S = 1; double(S) <= L.colBound(g); S = L.next(S)) {
    for (int64_t Z = 1; double(Z) <= L.rowBound(g); Z = L.next(Z)) {
      X = Int(double(cx) - L.fx * double(S));
      const int64_t Y = Int(double(cy) - L.fy * double(Z));
      g.DrawLine(double(X), double(Y), double(ax), double(ay));
      ay = Y;
    }
    ax = X;
  }
}

int64_t tripled(int64_t s) { return wrapAdd(s, wrapMul(2, s)); }
int64_t fivefold(int64_t s) { return wrapAdd(s, wrapMul(4, s)); }
int64_t plus65(int64_t s) { return wrapAdd(s, 65); }
double widthOver1_5(const Graphics& g) { return g.Width() / 1.5; }
double heightOver1_5(const Graphics& g) { return g.Height() / 1.5; }
double width(const Graphics& g) { return g.Width(); }
double height(const Graphics& g) { return g.Height(); }

// One random pixel in a master colour jitter (when it passes the effect's own
// test), then the line colour, a second jitter. Five or eight draws in all.
template <class Test>
void jitterPixelThenLineColour(EffectState& w, Graphics& g, Test&& passes) {
  const int64_t px = w.Randy.InRange(0, Int(g.Width()));
  const int64_t py = w.Randy.InRange(0, Int(g.Height()));
  if (passes(px, py)) w.surf->Pixel(px, py, masterColourJitter(w));
  g.DrawingColor = masterColourJitter(w);
}

}  // namespace

void DrawPowerCore(EffectState& w, Graphics& g, double x) {
  jitterPixelThenLineColour(w, g, [&](int64_t px, int64_t py) { return insideFromOne(g, px, py); });
  drawLineLattice(g, {Sin(x), Cos(x), &tripled, &widthOver1_5, &heightOver1_5});
}

void DrawSpaceBridge(EffectState& w, Graphics& g, double x) {
  jitterPixelThenLineColour(w, g, [&](int64_t px, int64_t py) { return insideFromZero(g, px, py); });
  drawLineLattice(g, {Tan(x), Tan(x), &fivefold, &width, &height});
}

void DrawWeb(EffectState& w, Graphics& g, double x) {
  peakColour(w, x);
  w.LastPeek = x + x;
  g.DrawingColor = w.LastColor;
  drawLineLattice(g, {Cos(x), Sin(x), &plus65, &width, &height});
}

void DrawNuclearAtom(EffectState& w, Graphics& g, double x) {
  // With the frame factor 26 the lower bound is 0 unless the frame value
  // passes 100 in size; from 100 the colour is black, from 200 the range is
  // reversed and the generator handles it.
  const double v = x / 100;
  const int64_t cyan = w.Randy.InRange(Int(v), 1);
  const int64_t magenta = w.Randy.InRange(Int(v), 1);
  const int64_t yellow = w.Randy.InRange(Int(v), 1);
  const Color colour = Color::CMY(cyan, magenta, yellow, 0);
  w.angle1 = wrapAdd(w.angle1, 1);

  // Scales 1, 28, 82, 190, ...: each next one is h + (h + 26). Each column's
  // x and each row's y swing on their own phase of `angle1`.
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  auto next = [](int64_t h) { return wrapAdd(h, wrapAdd(h, 26)); };
  for (int64_t h = 1; double(h) <= g.Width(); h = next(h)) {
    for (int64_t u = 1; double(u) <= g.Height(); u = next(u)) {
      const int64_t px = Int(double(cx) - Cos(double(wrapAdd(w.angle1, h))) * phi * double(h));
      const int64_t py = Int(double(cy) - Sin(double(wrapAdd(w.angle1, u))) * phi * double(u));
      g.DrawingColor = colour;
      // A line from a point to itself: the layer draws it as a dot.
      g.DrawLine(double(px), double(py), double(px), double(py));
    }
  }
}

void DrawNeuroGrid(EffectState& w, Graphics& g, double x) {
  peakColour(w, x, Int(x / 100), 1);
  const Color dot = w.LastColor;
  w.LastPeek = w.LastPeek + x;

  // Mirrored into the four quadrants. A negative frame value makes every
  // square root NaN, which fails the test: such a call plots nothing.
  for (int64_t b = 1; double(b) <= g.Width(); b = wrapAdd(b, b)) {
    for (int64_t e = 1; double(e) <= g.Height(); e = wrapAdd(e, e)) {
      const double A = Sqrt(x / double(b)) * phi * double(b) * phi;
      const double C = Sqrt(x / double(e)) * phi * double(e) * phi;
      const int64_t px[4] = {Int(g.Width() - A), Int(A), Int(g.Width() - A), Int(A)};
      const int64_t py[4] = {Int(g.Height() - C), Int(C), Int(C), Int(g.Height() - C)};
      for (int k = 0; k < 4; ++k)
        if (insideFromZero(g, px[k], py[k])) w.surf->Pixel(px[k], py[k], dot);
    }
  }
  skipBands(w, 1);
}
