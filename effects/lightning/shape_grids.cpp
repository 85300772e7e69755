// Shape and scale tile grids: a whole grid per call in new random colours,
// then the pass counters. Magical, The 80's and Pizzaz take origin and size
// from the frame value; Chainmail and Bubbles lay two 80-pixel ovals per cell;
// the Dragon Scales draw bolts along cell diagonals; Carbonation puts one
// bubble per pixel column near the bottom edge.
#include <cstdint>

#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/lightning/Lightning.h"
#include "effects/lightning/TileLoops.h"
#include "effects/lightning/bolts.h"
#include "platform/Numeric.h"

namespace {

// Magical and The 80's: from -s in steps of 100, two ovals of size s per cell,
// the first offset by the untruncated x, the second by half the truncated s.
void ovalPairsSizedByX(EffectState& w, Graphics& g, double x, double transparency) {
  const int64_t s = Int(x);
  const double fs = static_cast<double>(s);
  const double h = fs / 2;
  forEachCell<int64_t>(g, wrapNeg(s), 100, [&](int64_t i, int64_t j) {
    g.DrawingColor = randomCMY(w, transparency);
    const double fi = static_cast<double>(i), fj = static_cast<double>(j);
    g.FillOval(fi + x, fj + x, fs, fs);
    g.FillOval(fi + h, fj + h, fs, fs);
  });
  endChannel(w);
}

// Chainmail and Bubbles: two 80 by 80 ovals per 80-pixel cell, the second
// moved by half a cell.
template <class Oval>
void ovalPairs(EffectState& w, Graphics& g, Oval oval) {
  forEachCell<int64_t>(g, -80, 80, [&](int64_t i, int64_t j) {
    g.DrawingColor = randomCMY(w, 240);
    const double fi = static_cast<double>(i), fj = static_cast<double>(j);
    oval(fi, fj);
    oval(fi + 40, fj + 40);
  });
  endChannel(w);
}

}  // namespace

void DrawMagical(EffectState& w, Graphics& g, double x) { ovalPairsSizedByX(w, g, x, 240); }

void DrawThe80s(EffectState& w, Graphics& g, double x) { ovalPairsSizedByX(w, g, x, 0); }

void DrawPizzaz(EffectState& w, Graphics& g, double x) {
  forEachCell<int64_t>(g, Int(-x), 100, [&](int64_t i, int64_t j) {
    g.DrawingColor = randomCMY(w, 240);
    g.FillRectangle(static_cast<double>(i) + x / 2, static_cast<double>(j) + x / 2, x, x);
  });
  endChannel(w);
}

void DrawChainmail(EffectState& w, Graphics& g, double /*x*/) {
  ovalPairs(w, g, [&](double left, double top) { g.DrawOval(left, top, 80, 80); });
}

void DrawBubbles(EffectState& w, Graphics& g, double /*x*/) {
  ovalPairs(w, g, [&](double left, double top) { g.FillOval(left, top, 80, 80); });
}

void DrawDragonScale(EffectState& w, Graphics& g, double /*x*/) {
  forEachCell<int64_t>(g, -80, 80, [&](int64_t i, int64_t j) {
    // The straight diagonals are barely visible; in the first cell after an
    // effect change they take the pen size the previous effect left.
    g.DrawingColor = randomCMY(w, 250);
    const double fi = static_cast<double>(i), fj = static_cast<double>(j);
    g.DrawLine(fi + 80, fj, fi, fj + 80);
    g.DrawLine(fi + 80, fj + 80, fi, fj);
    const Color c = randomCMY(w, 240);
    g.DrawingColor = c;
    ColorLightning(w, g, i, j, i + 80, j + 80, 50, c);
    ColorLightning(w, g, i + 80, j, i, j + 80, 50, c);
  });
  endChannel(w);
  skipChannels(w, 1);
}

void DrawDragonScale2(EffectState& w, Graphics& g, double /*x*/) {
  forEachCell<int64_t>(g, -80, 80, [&](int64_t i, int64_t j) {
    const Color c = randomCMY(w, 240);
    g.DrawingColor = c;
    ColorLightning(w, g, i, j, i + 80, j + 80, 40, c);
  });
  endChannel(w);
}

void DrawDragonScale3(EffectState& w, Graphics& g, double /*x*/) {
  forEachCell<int64_t>(g, -60, 60, [&](int64_t i, int64_t j) {
    const Color c = randomCMY(w, 240);
    g.DrawingColor = c;
    ColorLightning(w, g, i + 60, j, i, j + 60, 30, c);
    ColorLightning(w, g, i + 60, j + 60, i, j, 30, c);
  });
  endChannel(w);
}

void DrawCarbonation(EffectState& w, Graphics& g, double x) {
  for (int64_t c = 1; static_cast<double>(c) <= g.Width(); ++c) {
    g.DrawingColor = Color::RGB(255, 255, 255, 240);
    // The first bound is the bottom edge; where x * Sin(c) is positive the
    // second is smaller, and only those reversed draws give visible bubbles.
    const int64_t lo = Int(g.Height());
    const int64_t hi = Int(g.Height() - (Sin(static_cast<double>(c)) * x) * 2.5);
    const int64_t y = w.Randy.InRange(lo, hi);
    g.DrawOval(static_cast<double>(c), static_cast<double>(y), 10, 10);
  }
  skipChannels(w, 3);
}
