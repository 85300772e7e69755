// Helix and ring polylines, two figures no effect number reaches: a double
// helix of discs across the picture, and concentric rings each drawn as a
// chain of 100 lines that goes i + 1 times round its circle, turned by the
// counter, which every ring advances.
#include "effects/common/Angles.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomColours.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

// One row of 20 x 20 discs every 10 pixels, the width and height read again
// for every disc; `phase` is added after the division.
void helixRow(Graphics& g, double phase) {
  for (int64_t c = 0; double(c) <= g.Width(); c += 10) {
    const int64_t y = Int(g.Height() / 2 + Sin(2 * pi * double(c) / 100 + phase) * 20);
    g.FillOval(double(c), double(y), 20, 20);
  }
}

void drawRings(EffectState& w, Graphics& g, int64_t rings, Color (*ringColour)(int64_t i)) {
  const double cx = g.Width() / 2, cy = g.Height() / 2;
  for (int64_t i = 0; i <= rings - 1; ++i) {
    const double r = double(i * 25);
    g.DrawingColor = ringColour(i);
    double px = cx + r * Cos(double(i)), py = cy + r * Sin(double(i));
    w.angle1 = wrapAdd(w.angle1, 1);
    for (int64_t j = 1; j <= 100; ++j) {
      const double h = twoPi / 100 * double(j) * double(i + 1) + double(w.angle1);
      const double qx = cx + r * Cos(h), qy = cy + r * Sin(h);
      g.DrawLine(px, py, qx, qy);
      px = qx;
      py = qy;
    }
  }
  lastChannel(w);
}

}  // namespace

void DrawDNAHelix(EffectState&, Graphics& g, double) {
  g.DrawingColor = Color::RGB(255, 0, 0, 230);
  helixRow(g, 0);
  g.DrawingColor = Color::RGB(0, 0, 255, 230);
  helixRow(g, pi);
}

void DrawRadial(EffectState& w, Graphics& g) {
  // Yellow at the centre to orange at the rim.
  drawRings(w, g, 15, [](int64_t i) { return Color::RGB(255, double(255 - 10 * i), 0, 0); });
}

void DrawRadial2(EffectState& w, Graphics& g) {
  drawRings(w, g, 20, [](int64_t) { return randomRGB(SystemRandom(), 50, 255, 230); });
}
