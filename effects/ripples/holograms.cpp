// Hologram Lissajous figures: a few points on Lissajous-like paths of a
// counter that moves by 10 per call, each angle the counter times a multiplier
// over 180. The holograms tether their points to anchors near the top or
// bottom edge; the pixel waves plot free pixels on a ping-pong counter.
#include <array>

#include "effects/common/PingPong.h"
#include "effects/common/RandomCMY.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

namespace {

constexpr double kWaveRate = 3.302775638;
constexpr double kPlasticRate = 1.324717957244746;

// The counter as an angle: c times the multiplier, over 180, in radians.
double turn(int64_t c, double k) { return double(c) * k / 180; }

// One tethered point of Hologram 2 and 3: plotted as a pixel in the colour
// the previous step left, then a new colour for the tether, drawn only when
// the point is not below the anchors' row.
Color tetheredPoint(EffectState& w, Graphics& g, Color c, double anchorX, int64_t X, int64_t Y) {
  w.surf->Pixel(X, Y, c);
  c = randomCMY(w, 251);
  g.DrawingColor = c;
  const double anchorY = g.Height() - 10;
  if (double(Y) <= anchorY) g.DrawLine(anchorX, anchorY, double(X), double(Y));
  return c;
}

// Hologram 2 and 3 differ only in the row of a point with amplitude k.
using RowRule = double (*)(double H, double k, int64_t c);

void drawTriplet(EffectState& w, Graphics& g, RowRule row) {
  const double W = g.Width(), H = g.Height();
  const double across = Cos(turn(w.angle1, phi));
  Color c = randomCMY(w, 100);
  c = tetheredPoint(w, g, c, W / 2, Int(W / 2 + 50 * across), Int(row(H, 50, w.angle1)));
  c = tetheredPoint(w, g, c, 400, Int(400 + 50 * across), Int(row(H, 35, w.angle1)));
  tetheredPoint(w, g, c, W - 400, Int(W - 400 + 50 * across), Int(row(H, 35, w.angle1)));
  w.angle1 = wrapAdd(w.angle1, 10);
}

}  // namespace

void DrawHologram(EffectState& w, Graphics& g) {
  const double W = g.Width(), H = g.Height();
  // Both points take their x from the height, not the width.
  int64_t X = Int(H / 1.7 + 50 * Cos(turn(w.angle1, phi)));
  int64_t Y = Int(H / 2 + 50 * Sin(turn(w.angle1, pi)));
  g.DrawingColor = randomCMY(w, 145);
  g.FillOval(double(X), double(Y), 20, 20);
  w.angle1 = wrapAdd(w.angle1, 10);
  g.DrawingColor = randomCMY(w, 250);
  g.DrawLine(double(X), double(Y), W / 2, 2);
  g.DrawingColor = randomCMY(w, 145);
  X = Int(200 + H / 1.1 + 50 * Sin(turn(w.angle1, pi)));
  Y = Int(H / 2 + 100 * Cos(turn(w.angle1, phi)));
  g.FillOval(double(X), double(Y), 20, 20);
  g.DrawingColor = randomCMY(w, 250);
  g.DrawLine(double(X), double(Y), W / 2, H - 10);
}

void DrawHologram2(EffectState& w, Graphics& g, double) {
  drawTriplet(w, g, [](double H, double k, int64_t c) { return H / 2 - k * Tan(turn(c, pi)); });
}

void DrawHologram3(EffectState& w, Graphics& g) {
  // The logarithm takes the phi angle: negative below 1, minus infinity at a
  // counter of 0, which only a start effect's first call can see.
  drawTriplet(w, g, [](double H, double k, int64_t c) { return H / 1.4 - k * Log(turn(c, phi)); });
}

void DrawWaves(EffectState& w, Graphics& g, double) {
  const double W = g.Width(), H = g.Height();
  const Color c = randomCMY(w, 1);
  const std::array<double, 9> rows = {H / 2, H / 3, 75, 125, 175, 300, 425, 500, 575};
  for (double b : rows)
    w.surf->Pixel(Int(W / 2 + 50 * Tan(turn(w.angle2, phi))), Int(b + 50 * Cos(turn(w.angle2, kWaveRate))),
                  c);
  // Down by 10 while reversed, up by 10 otherwise, turning at or beyond 1
  // and 200000.
  pingPong(w.angle2, w.reverse, 1, 200000, Turn::Beyond, 10);
}

void DrawPixizzlers(EffectState& w, Graphics& g) {
  const double W = g.Width();
  const Color c = randomCMY(w, 0);
  struct Plot { int64_t s; double b; };
  for (const Plot p : {Plot{1, 150}, Plot{-1, 300}, Plot{1, 450}, Plot{-1, 600}}) {
    const int64_t sc = wrapMul(p.s, w.angle2);  // the sign goes on the counter first
    w.surf->Pixel(Int(W / 2 + 50 * Tan(turn(sc, phi))), Int(p.b + 50 * Cos(turn(sc, kPlasticRate))), c);
  }
  pingPong(w.angle2, w.reverse, 1, 200000, Turn::Beyond, 10);
}

void DrawWaves2(EffectState& w, Graphics& g, double) {
  const double W = g.Width(), H = g.Height();
  const Color c = randomCMY(w, 1);
  w.surf->Pixel(Int(W / 2 + 75 * Tan(turn(w.angle1, kWaveRate))), Int((H / 2) * Cos(turn(w.angle1, phi))), c);
  w.angle1 = wrapAdd(w.angle1, 10);
}
