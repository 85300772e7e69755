// Pixel lines: one pixel per step of a loop across the picture's width, with
// no bounds test. Candles and Party hang a run of pixels from a base point
// thrown across the picture by the frame value, offset by 7 Tan and 7 Log of
// a growing angle; Stitches and Water Dam are column curves of a sine-cubed
// and a sine-squared-log wave.
#include <cstdint>

#include "effects/common/Angles.h"
#include "effects/common/ColourRules.h"
#include "effects/pixel_curves/PixelCurves.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/Random.h"

namespace {

// The angle of step i is k * angleStep with k = i \ 2 + 1, so every k but
// the first and the last comes twice.
void hangingRun(EffectState& w, Graphics& g, double x, double angleStep) {
  const Color c = masterColourJitter(w, -255, 255);
  const double W = g.Width();
  // The base row is not finite for x <= 0: nothing of the run shows then.
  const double bx = static_cast<double>(Int(W / 2 + Tan(x * pi) * x));
  const double by = static_cast<double>(Int(Log(x * pi) * x + 1));
  for (int64_t i = 1; static_cast<double>(i) <= W; ++i) {
    const double theta = static_cast<double>(i / 2 + 1) * angleStep;
    w.surf->Pixel(Int(bx + Tan(theta) * 7), Int(by + Log(theta) * 7), c);
  }
}

}  // namespace

void DrawCandles(EffectState& w, Graphics& g, double x) {
  // Whole turns: Tan leaves a tiny residue of either sign, so the flame is
  // one or two columns wide.
  hangingRun(w, g, x, twoPi);
}

void DrawParty(EffectState& w, Graphics& g, double x) { hangingRun(w, g, x, (pi * x) / 180); }

void DrawStitches(EffectState& w, Graphics& g, double x) {
  const Color c = HSV(x / 100, x / 100, x / 100, 0);
  const double W = g.Width();
  const double cy = static_cast<double>(Int(g.Height() / 2));
  const double shift = Log(x);
  for (int64_t col = 0; static_cast<double>(col) <= W; ++col) {
    const double cd = static_cast<double>(col);
    w.surf->Pixel(Int(shift + cd), Int(cy + Pow(Sin(cd), 2) * Sin(cd) * x), c);
  }
}

void DrawWaterDam(EffectState& w, Graphics& g, double x) {
  const double v = Max(75, Min(x, 100));
  // One call in eleven takes the fixed blue; the draw comes from the
  // process-wide generator, not from the window's.
  const Color c = SystemRandom().InRange(0, 10) == 2 ? Color::RGB(30, 144, 255, 0)
                                                      : Color::RGB(0, Int(255 - 3 * v), Int(255 - 0.2 * v), 0);
  const double W = g.Width();
  for (int64_t row = 0; row <= 5; ++row) w.surf->Pixel(w.Randy.InRange(1, Int(W)), row, c);
  // The first column has a NaN row (0 times Log(0)) for every x.
  const double shift = Log(x) - 10;
  for (int64_t col = 0; static_cast<double>(col) <= W + 10; ++col) {
    const double cd = static_cast<double>(col);
    w.surf->Pixel(Int(shift + cd), Int(10 + Pow(Sin(cd), 2) * Log(cd) * x), c);
  }
}
