// Simple shapes: one figure, or one row of falling letters, per call. Party
// Box, Attack, Snow and Matrixing are dispatched; the centre lines, the
// confetti oval, the transporter diamond, the orb pixel and the speed needle
// are the same kind of one-figure routine but no effect number reaches them.
#include <cstdint>
#include <string>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/lightning/Lattices.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

const Color kWhite = Color::RGB(255, 255, 255, 0);
const Color kGreen = Color::RGB(0, 255, 0, 0);
const Color kBlack = Color::RGB(0, 0, 0, 0);
const Color kRed = Color::RGB(255, 0, 0, 0);

// The peak colour rule as these routines use it: 0..1 components unless
// given, then the doubled frame value left in `LastPeek`, and `LastColor`
// becomes the drawing colour whether or not it changed.
void peakColourAndDraw(EffectState& w, Graphics& g, double x, int64_t lo = 0, int64_t hi = 1) {
  peakColour(w, x, lo, hi);
  w.LastPeek = x + x;
  g.DrawingColor = w.LastColor;
}

}  // namespace

void DrawSquare(EffectState& w, Graphics& g, double x, int64_t /*band*/) {
  g.DrawingColor = randomRGB(w, 0, 255, 0);
  const int64_t left = w.Randy.InRange(0, Int(g.Width() - x));
  const int64_t top = w.Randy.InRange(0, Int(g.Height() - x));
  g.DrawRectangle(double(left), double(top), x, x);
}

void DrawAttack(EffectState& w, Graphics& g, double x) {
  peakColourAndDraw(w, g, x);
  const int64_t left = Int(g.Width() / 2 - x / 2);
  const int64_t top = Int(g.Height() / 2 - x / 2);
  // The corner is that of a square of side x, the size the tangent of x.
  g.DrawOval(double(left), double(top), Tan(x), Tan(x));
}

void DrawSnow(EffectState& w, Graphics& g, double x) {
  g.DrawingColor = kWhite;
  const int64_t left = w.Randy.InRange(0, Int(g.Width() - x));
  g.FillOval(double(left), 1, x / 100 * 90, x / 100 * 10);
  if (!(x > 0)) return;
  const int64_t fx = w.Randy.InRange(Int(x), Int(g.Width() - x));
  const int64_t fy = w.Randy.InRange(1, Int(g.Height()));
  const double s = 2 + x / 100 * 2;
  g.DrawOval(double(fx), double(fy), s, s);
}

void DrawMatrixBG(EffectState& w, Graphics& g, double x) {
  static const char* const kWord[] = {"Q", "U", "O", "R", "V", "A", "X"};
  g.FontSize = 3;
  // The first bound is the greater: the generator draws between the two.
  const int64_t top = w.Randy.InRange(Int(g.Height()), 0);
  for (int64_t c = 1; double(c) <= g.Width() - 1; c += 18) {
    const int64_t pick = w.Randy.InRange(1, Int(g.Width() - 1));
    if (double(pick) == Round(x)) {
      g.DrawingColor = kWhite;
      for (int64_t k = 1; k <= 7; ++k) g.DrawText(kWord[k - 1], double(c), double(top) + 4 * double(k - 1));
    } else {
      g.DrawingColor = kGreen;
    }
    const int64_t code = w.Randy.InRange(65, 90);
    const int64_t ly = w.Randy.InRange(0, Int(g.Height()));
    g.DrawText(std::string(1, char(code)), double(c), double(ly));
  }
  skipBands(w, 2);
}

void DrawDX(EffectState& w, Graphics& g, double x) {
  peakColourAndDraw(w, g, x);
  const double W = g.Width(), H = g.Height();
  const double ends[8][2] = {{x, x},         {W - x, x},         {x, H - x},         {W - x, H - x},
                             {W / 2 - x, x}, {W / 2 + x, x},     {W / 2 - x, H - x}, {W / 2 + x, H - x}};
  for (const auto& e : ends) g.DrawLine(g.Width() / 2, g.Height() / 2, e[0], e[1]);
}

void DrawConfetti(EffectState& w, Graphics& g, double x) {
  peakColourAndDraw(w, g, x);
  const int64_t ox = w.Randy.InRange(Int(x), Int(g.Width() - x));
  const int64_t oy = w.Randy.InRange(2, Int(g.Height()));
  g.DrawOval(double(ox), double(oy), x / 100 * 10, x / 100 * 10);
}

void DrawTransporter(EffectState& w, Graphics& g, double x) {
  if (x == 0) return;
  g.DrawingColor = kWhite;
  g.DrawLine(83, 150, 167, 100);
  g.DrawLine(167, 100, 250, 150);
  g.DrawLine(83, 150, 167, 200);
  g.DrawLine(167, 200, 250, 150);
  // Components above 1 from x = 20 on go to the colour unchanged (it clamps).
  const double d = x / 10;
  peakColourAndDraw(w, g, x, 0, Int(d));
  g.DrawLine(83, 150 - x, 0, 150 - x);
  g.DrawLine(250, 150 - x, g.Width(), 150 - x);
}

void _DrawORB(EffectState& w, Graphics& g, double x) {
  // No bounds test: a negative frame value gives NaN, and the surface
  // ignores the resulting far-away pixel.
  const int64_t px = Int(g.Width() / 2 + (Cos(x) * Sqrt(x) + phi) * phi * 5);
  const int64_t py = Int(g.Height() / 2 - 25 + (Sin(x) * Sqrt(x) + phi) * phi * 5);
  w.surf->Pixel(px, py, kWhite);
}

void DrawSpeedMeter(EffectState&, Graphics& g, double x) {
  const int64_t cx = Int(g.Width() / 2);
  g.DrawingColor = kBlack;
  g.FillRectangle(0, 0, g.Width(), g.Height());
  g.DrawingColor = kRed;
  g.DrawLine(double(cx), g.Height() - 1, 1 + 20 * x, g.Height() - 150);
}
