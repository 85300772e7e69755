// God's Ratio 2, a lattice of offsets scaled by the golden ratio squared and
// plotted five times (from the centre and inward from each corner), and
// Hologram 4, a chain of short segments thrown about the centre row by the
// tangent of the step number.
#include "effects/common/PixelGuards.h"
#include "effects/common/RandomCMY.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

void DrawGodsRatio2(EffectState& w, Graphics& g, double x) {
  // Unlike the usual jitter level: x enters divided by 3 and 15 is not subtracted.
  const double v = Max(0, Min(x / 3 + Round(Rnd() * 30), 100));
  const Color c = whiteMinus(v, 2.5, 2.5, 0.01);
  const double W = g.Width(), H = g.Height();
  const int64_t cx = Int(W / 2), cy = Int(H / 2);
  const Pixels px = pixelsOf(w, g);
  auto plot = [&](int64_t X, int64_t Y) {
    if (insideFromOne(PictureSize{W, H}, X, Y)) px.set(X, Y, c);
  };
  for (int64_t e = 1; static_cast<double>(e) <= W; e += 50) {
    for (int64_t m = 1; static_cast<double>(m) <= H; m += 50) {
      const double a = Cos(x / static_cast<double>(e)) * phi * static_cast<double>(e) * phi;
      const double b = Sin(x / static_cast<double>(m)) * phi * static_cast<double>(m) * phi;
      plot(Int(static_cast<double>(cx) + a), Int(static_cast<double>(cy) + b));
      plot(Int(W - a), Int(H - b));
      plot(Int(a), Int(b));
      plot(Int(W - a), Int(b));
      plot(Int(a), Int(H - b));
    }
  }
}

// Steps b = 4, 5, ... up to x: even steps add a line, odd steps start a new
// piece under a pixel to the right, so the chain runs from even point to even
// point. Only x below 4 gives an empty path.
void DrawHologram4(EffectState& w, Graphics& g, double x) {
  GraphicsPath path;
  double X = 0, Y = 0;
  for (double b = 4; b <= x; b += 1) {
    const double H = g.Height();
    if (static_cast<int64_t>(b) % 2 == 0) {
      X = Log(b) * b;
      Y = H / 2 + Tan(b) * x / 15;
      path.AddLineToPoint(X, Y);
    } else {
      X = Log(b) * (b - 1);
      Y = H / 2 + Tan(b - 1) * x / 15;
      path.MoveToPoint(X, Y);
    }
    // Beyond 2^53 a step of 1 no longer moves b: stop instead of spinning.
    if (b + 1 == b) break;
  }
  g.DrawingColor = randomCMY(w, 245);
  g.DrawLine(5, 1, X, Y);
  g.DrawLine(5, 1, 5, Y);
  g.DrawPath(path, false);
}
