// God's Ratio lattices: two nested loops over a column index i and a row
// index j put a pixel at Sin(x/i) * phi^2 * i across and Sin(x/j) * phi^2 * j
// down from the centre, mirrored into the four quadrants; for a large index
// the offset nears phi^2 * x, so the outer lines gather there. One colour per
// call, white to blue, from a level of the frame value.
#include <cstdint>

#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/Random.h"

namespace {

// The level here takes x / 3 and a random term from 0 to 30, with no -15.
Color latticeColour(double x) {
  const double v = Max(0, Min(x / 3 + Round(Rnd() * 30), 100));
  return Color::RGB(Int(255 - 2.5 * v), Int(255 - 2.5 * v), Int(255 - 0.01 * v), 0);
}

double offsetOf(double x, int64_t index) {
  const double n = static_cast<double>(index);
  return Sin(x / n) * phi * n * phi;
}

// pair(i, j, cx, cy, colour) plots the pixels of one lattice point; the
// bounds are read again before every step.
template <class Next, class Pair>
void lattice(Graphics& g, double x, Next&& next, Pair&& pair) {
  const Color c = latticeColour(x);
  const double cx = static_cast<double>(Int(g.Width() / 2)), cy = static_cast<double>(Int(g.Height() / 2));
  for (int64_t i = 1; static_cast<double>(i) <= g.Width(); i = next(i))
    for (int64_t j = 1; static_cast<double>(j) <= g.Height(); j = next(j)) pair(i, j, cx, cy, c);
}

}  // namespace

void DrawGodsRatio3(EffectState& w, Graphics& g, double x) {
  lattice(g, x, [](int64_t n) { return wrapAdd(n, n); },
          [&](int64_t i, int64_t j, double cx, double cy, Color c) {
            const double A = offsetOf(x, i), B = offsetOf(x, j);
            w.surf->Pixel(Int(cx + A), Int(cy + B), c);
            w.surf->Pixel(Int(cx - A), Int(cy - B), c);
            w.surf->Pixel(Int(cx - A), Int(cy + B), c);
            w.surf->Pixel(Int(cx + A), Int(cy - B), c);
          });
}

void DrawGodsRatio4(EffectState& w, Graphics& g, double x) {
  lattice(g, x, [](int64_t n) { return wrapAdd(n, 50); },
          [&](int64_t i, int64_t j, double cx, double cy, Color c) {
            const double A = offsetOf(x, i), B = offsetOf(x, j);
            w.surf->Pixel(Int(cx + A), Int(cy + B), c);
            // The fifth pixel is measured back from the lower right corner,
            // its column from Cos: a negative x moves only this one.
            const double C = Cos(x / static_cast<double>(i)) * phi * static_cast<double>(i) * phi;
            w.surf->Pixel(Int(g.Width() - C), Int(g.Height() - B), c);
            w.surf->Pixel(Int(cx - A), Int(cy - B), c);
            w.surf->Pixel(Int(cx - A), Int(cy + B), c);
            w.surf->Pixel(Int(cx + A), Int(cy - B), c);
          });
}
