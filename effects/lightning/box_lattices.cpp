// Box grids: the whole picture covered with a regular grid of small squares
// or dots in one call, after which the call ends the frame. The 80's 2 takes
// random colours and a frame-value-sized grid; Boxy Scroll and its dot twin
// step a counter colour along `angle1`, one step per box.
#include <cstdint>

#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/lightning/Lattices.h"
#include "platform/Numeric.h"

void DrawThe80s_2(EffectState& w, Graphics& g, double x) {
  // s is both the side of every square and where the grid starts (at -s).
  const int64_t s = Int(x);
  // A frame value that is not a finite whole-number-sized value gives the
  // most negative whole number, whose negation is itself: the grid would run
  // from there in steps of 100 for ever. Every square of that grid lies at a
  // non-finite place or wholly above and left of the picture, so drawing
  // none of them changes nothing that can be seen.
  if (s != kMinWhole) {
    for (int64_t i = wrapNeg(s); double(i) <= g.Width(); i = wrapAdd(i, 100)) {
      for (int64_t j = wrapNeg(s); double(j) <= g.Height(); j = wrapAdd(j, 100)) {
        g.DrawingColor = randomRGB(w, 1, 255, 235);
        // The first square sits at the untruncated frame value, the second at
        // half the whole-number side.
        g.FillRectangle(double(i) + x, double(j) + x, double(s), double(s));
        g.DrawingColor = randomRGB(w, 1, 255, 235);
        g.FillRectangle(double(i) + double(s) / 2, double(j) + double(s) / 2, double(s), double(s));
      }
    }
  }
  endFrame(w);
}

namespace {

using ShapeOp = void (Graphics::*)(double, double, double, double);

// One box per grid cell, column by column, each a step further along the
// counter colour of `angle1`. The colour channels are truncated first and
// passed on outside 0..255 as they come.
void drawCounterGrid(EffectState& w, Graphics& g, int64_t pitch, double transparency, ShapeOp op) {
  for (int64_t i = 1; double(i) <= g.Width(); i += pitch) {
    for (int64_t j = 1; double(j) <= g.Height(); j += pitch) {
      w.angle1 = wrapAdd(w.angle1, 1);
      const double n = double(w.angle1);
      g.DrawingColor = counterColour(n, cosine(55), sine(155, 85), sine(255, 255), transparency);
      (g.*op)(double(i), double(j), 10, 10);
    }
  }
  endFrame(w);
}

}  // namespace

void DrawBoxyScroll(EffectState& w, Graphics& g, double) {
  drawCounterGrid(w, g, 10, 235, &Graphics::FillRectangle);
}

void X_DrawStarfish_18(EffectState& w, Graphics& g, double) {
  drawCounterGrid(w, g, 20, 230, &Graphics::FillOval);
}
