// Pixel lattice webs: two nested loops over geometric scales, the outer up
// to the picture's width and the inner up to its height (both read again
// before every step), each lattice point an anchor plus a trigonometric term
// of the frame value times the scale, set as a single pixel.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/common/PixelGuards.h"
#include "effects/lightning/Lattices.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/Random.h"

namespace {

const Color kWhite = Color::RGB(255, 255, 255, 0);

// Column scale from 1 up to the width, row scale from 1 up to the height,
// both doubling; bounds read anew before every comparison.
template <class Visit>
void doublingLattice(Graphics& g, Visit&& visit) {
  for (int64_t p = 1; double(p) <= g.Width(); p = wrapAdd(p, p))
    for (int64_t q = 1; double(q) <= g.Height(); q = wrapAdd(q, q)) visit(p, q);
}

// The pixel webs plot only strictly inside the picture (insideFromOne): row
// and column 0 and the far edges are left alone. A point that fails takes no
// colour draws.
void plotJittered(EffectState& w, Graphics& g, int64_t X, int64_t Y) {
  if (!insideFromOne(g, X, Y)) return;
  w.surf->Pixel(X, Y, masterColourJitter(w));
}

}  // namespace

void DrawFlow(EffectState& w, Graphics& g, double x) {
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  const double sx = Sin(x), cosx = Cos(x);
  doublingLattice(g, [&](int64_t c, int64_t h) {
    plotJittered(w, g, Int(double(cx) - sx * double(c)), Int(double(cy) - cosx * double(h)));
  });
}

void DrawCircle(EffectState& w, Graphics& g, double x) {
  const int64_t cyan = w.Randy.InRange(0, 1);
  const int64_t magenta = w.Randy.InRange(0, 1);
  const int64_t yellow = w.Randy.InRange(0, 1);
  g.DrawingColor = Color::CMY(cyan, magenta, yellow, 0);
  const double d = x / 100 * 1000;
  g.DrawOval(g.Width() / 2 - d / 2, g.Height() / 2 - d / 2, d, d);

  // Double counters growing five-fold; no inside test, the surface ignores
  // what falls outside.
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  const double sx = Sin(x), cosx = Cos(x);
  for (double m = 1; m <= g.Width(); m = m + m * 4)
    for (double t = 1; t <= g.Height(); t = t + t * 4) w.surf->Pixel(Int(cx - sx * m), Int(cy - cosx * t), kWhite);
}

void DrawLazerWeb(EffectState& w, Graphics& g, double x) {
  // From x = 100 the lower bound reaches 1 (black); from 200 it passes the
  // upper bound, which the generator handles.
  peakColour(w, x, Int(x / 100), 1);
  w.LastPeek = w.LastPeek + x;

  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  // The square root of a negative frame value is NaN: the point is skipped.
  const int64_t X = Int(double(cx) + (Cos(x) * Sqrt(x) + phi) * phi);
  const int64_t Y = Int(double(cy) + (Sin(x) * Sqrt(x) + phi) * phi);
  if (insideFromOne(g, X, Y)) w.surf->Pixel(X, Y, kWhite);

  // Four corners; the sign of the tangent decides which two can show.
  const double T = Tan(x);
  doublingLattice(g, [&](int64_t a, int64_t l) {
    const double ta = T * double(a), tl = T * double(l);
    plotJittered(w, g, Int(0 - ta), Int(0 - tl));
    plotJittered(w, g, Int(g.Width() - ta), Int(g.Height() - tl));
    plotJittered(w, g, Int(0 - ta), Int(g.Height() + tl));
    plotJittered(w, g, Int(g.Width() - ta), Int(0 + tl));
  });

  skipBands(w, 2);
}

void DrawGodsRatio(EffectState& w, Graphics& g, double x) {
  // Unlike the usual jitter level: no minus 15, and the frame value thirded.
  const double v = Max(0, Min(x / 3 + Round(Rnd() * 30), 100));
  const Color k = Color::RGB(Int(255 - v * 2.5), Int(255 - v * 2.5), Int(255 - v * 0.01), 0);

  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  doublingLattice(g, [&](int64_t e, int64_t m) {
    const double A = ((Cos(x / double(e)) * phi) * double(e)) * phi;
    const double B = ((Sin(x / double(m)) * phi) * double(m)) * phi;
    const int64_t px[5] = {Int(double(cx) + A), Int(g.Width() - A), Int(0 + A), Int(g.Width() - A), Int(0 + A)};
    const int64_t py[5] = {Int(double(cy) + B), Int(g.Height() - B), Int(0 + B), Int(0 + B), Int(g.Height() - B)};
    for (int k5 = 0; k5 < 5; ++k5)
      if (insideFromOne(g, px[k5], py[k5])) w.surf->Pixel(px[k5], py[k5], k);
  });
}
