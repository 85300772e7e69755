// Stained glass: a cross-shaped cluster of translucent ovals around the
// centre. Each node draws its own random CMY colour, an oval once its size is
// 40 or less, and four half-size children while its size exceeds 8.
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/recursive_figures/RecursiveFigures.h"

namespace {

// The cluster quadruples with every level, so the frame value alone would let
// a huge (or infinite) size recurse without end. Frame values stay below
// about 860 (100 times the generator's largest normal value), which needs 8
// levels; the limit of 9 keeps every picture up to a size of 2048 unchanged.
constexpr int kMaxLevel = 8;

void stainNode(EffectState& w, Graphics& g, double cx, double cy, double s, int level) {
  g.DrawingColor = randomCMY(w, 240);
  if (!(s > 40)) g.FillOval(cx, cy, s, s);
  if (s > 8 && level < kMaxLevel) {
    const double h = s / 2;
    stainNode(w, g, cx + h, cy, h, level + 1);
    stainNode(w, g, cx - h, cy, h, level + 1);
    stainNode(w, g, cx, cy + h, h, level + 1);
    stainNode(w, g, cx, cy - h, h, level + 1);
  }
}

}  // namespace

void StainGlass(EffectState& w, Graphics& g, double cx, double cy, double s) {
  stainNode(w, g, cx, cy, s, 0);
}

void DrawStainGlass(EffectState& w, Graphics& g, double x) {
  StainGlass(w, g, g.Width() / 2, g.Height() / 2, x);
  endChannel(w);
}
