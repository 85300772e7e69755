// Bolt effects: figures drawn straight with the midpoint displacement bolts,
// a bolt along the middle, a bolt near the bottom, a shard at the centre, bolts
// and crossed halves from the centre, and shards that drift with the pen
// position. None writes a pass counter: 128 calls build up each frame.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/PixelGuards.h"
#include "effects/lightning/Lightning.h"
#include "effects/lightning/bolts.h"
#include "platform/Numeric.h"

namespace {

// Plots one pixel of colour c when it lies within 1 .. W-1 and 1 .. H-1.
void plotInside(EffectState& w, const Graphics& g, int64_t px, int64_t py, Color c) {
  if (insideFromOne(g, px, py)) w.surf->Pixel(px, py, c);
}

// The peak colour rule with CMY components 0 or 1, then `LastPeek` = x + x.
Color peakColourDoubled(EffectState& w, double x) {
  peakColour(w, x);
  w.LastPeek = x + x;
  return w.LastColor;
}

}  // namespace

void DrawLightning(EffectState& w, Graphics& g, double x, int64_t /*band*/) {
  Lightning(w, g, 0, Int(g.Height() / 2), Int(g.Width()), Int(g.Height() / 2), Int(2 * x));
}

void DrawWave(EffectState& w, Graphics& g, double x, int64_t /*band*/) {
  const int64_t px = w.Randy.InRange(0, Int(g.Width()));
  const int64_t py = w.Randy.InRange(0, Int(g.Height()));
  // The colour is drawn only for a point inside, so the test decides how far
  // `Randy` advances.
  if (insideFromOne(g, px, py)) {
    const int64_t red = w.Randy.InRange(0, 256);
    const int64_t green = w.Randy.InRange(0, 256);
    const int64_t blue = w.Randy.InRange(0, 256);
    w.surf->Pixel(px, py, Color::RGB(static_cast<double>(red), static_cast<double>(green),
                                     static_cast<double>(blue), 0));
  }
  ColorLightning(w, g, Int(x), Int(g.Height() - x), Int(g.Width() - x), Int(g.Height() - x), Int(x),
                 w.MasterColor);
}

void DrawNucleus(EffectState& w, Graphics& g, double x) {
  const Color k = peakColourDoubled(w, x);
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  Lightning(w, g, cx, cy, cx, cy, Int(x));
  g.DrawingColor = k;

  // Four points on the circle of radius |x| * pi about the centre; the centre
  // is not truncated before the offset is added.
  const double o = x / pi;
  const double hw = g.Width() / 2, hh = g.Height() / 2;
  plotInside(w, g, Int(hw + Cos(o) * x * pi), Int(hh + Sin(o) * x * pi), k);
  plotInside(w, g, Int(hw + Sin(o) * x * pi), Int(hh + Cos(o) * x * pi), k);
  plotInside(w, g, Int(hw - Sin(o) * x * pi), Int(hh - Cos(o) * x * pi), k);
  plotInside(w, g, Int(hw - Cos(o) * x * pi), Int(hh - Sin(o) * x * pi), k);

  const int64_t ox = w.Randy.InRange(Int(g.Width() / 2 - x), Int(g.Width() / 2 + x));
  g.DrawOval(static_cast<double>(ox), g.Height() / 2, 5, 5);
}

namespace {

using ColourBolt = void (*)(EffectState&, Graphics&, int64_t, int64_t, int64_t, int64_t, int64_t, Color);

// Four bolts of displacement Int(x) from the centre to the points x in from
// each corner: top left, top right, bottom left, bottom right, in that order.
void boltsToCorners(EffectState& w, Graphics& g, double x, Color k, ColourBolt bolt) {
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  const int64_t d = Int(x);
  bolt(w, g, cx, cy, Int(x), Int(x), d, k);
  bolt(w, g, cx, cy, Int(g.Width() - x), Int(x), d, k);
  bolt(w, g, cx, cy, Int(x), Int(g.Height() - x), d, k);
  bolt(w, g, cx, cy, Int(g.Width() - x), Int(g.Height() - x), d, k);
}

}  // namespace

void DrawFlux(EffectState& w, Graphics& g, double x) {
  const Color k = peakColourDoubled(w, x);
  boltsToCorners(w, g, x, k, ColorLightning);
  // The top left region gets a second, independent bolt.
  ColorLightning(w, g, Int(g.Width() / 2), Int(g.Height() / 2), Int(x), Int(x), Int(x), k);
}

void DrawShards(EffectState& w, Graphics& g, double x) {
  // Its own peak rule: the lower bound Int(x / 100) makes 100 <= x < 200 black
  // and reverses the range from 200 on.
  peakColour(w, x, Int(x / 100), 1);
  const Color k = w.LastColor;
  w.LastPeek = w.LastPeek + x;

  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  w.lastx = w.lastx + 1;
  w.lasty = w.lasty + 1;
  if (w.lastx > g.Width()) w.lastx = 1;
  if (w.lasty > g.Height()) w.lasty = 1;
  const double a = static_cast<double>(Int(w.lastx)), b = static_cast<double>(Int(w.lasty));
  const double T = Tan(x);
  const int64_t d = Int(x);
  const double fcx = static_cast<double>(cx), fcy = static_cast<double>(cy);
  const double W = g.Width(), H = g.Height();

  colorShard(w, g, Int(fcx - T * a), Int(fcy - T * b), d, k);
  colorShard(w, g, Int(fcx + T * a), Int(fcy + T * b), d, k);
  colorShard(w, g, Int(0 - T * a), Int(0 - T * b), d, k);
  colorShard(w, g, Int(W - T * a), Int(H - T * b), d, k);
  colorShard(w, g, Int(0 - T * a), Int(H + T * b), d, k);
  colorShard(w, g, Int(W - T * a), Int(0 + T * b), d, k);
}

void DrawPandemonium(EffectState& w, Graphics& g, double x) {
  const Color k = peakColourDoubled(w, x);
  if (x <= 18) return;
  boltsToCorners(w, g, x, k, ColorConfetti);
}
