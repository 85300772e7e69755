// Dragon folds: every call steps `angle1` along a ping-pong sweep, takes a
// start point from the value it found, and regrows the fold of the segment
// from there to the picture centre, plotting both ends of every leaf segment.
// Members differ in the sweep, the start point's y, the fold divisor, the leaf
// depth and the colour (and whether it is computed at every node or leaf).
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/PingPong.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

using FoldFn = void (*)(EffectState&, Graphics&, int64_t, int64_t, int64_t, int64_t, int64_t, double);

struct DragonSweep {
  int64_t lo, hi;
  bool equalAreaY;  // the start point's y offset uses the equal-area radius
  FoldFn fold;
};

enum class ColourAt { EveryNodeAsDrawing, EveryNode, Leaf };

struct FoldRule {
  double divisor;
  int64_t leafDepth;
  ColourAt colourAt;
  Color (*colour)(double a1);
};


void dragonEffect(EffectState& w, Graphics& g, double x, const DragonSweep& m) {
  endChannel(w);
  const double W = g.Width(), H = g.Height();
  const double cx = W / 2, cy = H / 2;
  const double R = Sqrt(cx * cy / pi);
  const double a = double(w.angle1);
  const double ca = Cos(a), sa = Sin(a);
  pingPong(w.angle1, w.reverse, m.lo, m.hi);
  const int64_t sx = Int(cx + ca * a);
  const int64_t sy = m.equalAreaY ? Int(cy + sa * R) : Int(cy + sa * a);
  m.fold(w, g, sx, sy, Int(cx), Int(cy), 20, x);
}

template <const FoldRule& R, FoldFn Self>
void foldNode(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t depth,
              double x) {
  Color k{};
  if (R.colourAt != ColourAt::Leaf) {
    k = R.colour(double(w.angle1));
    if (R.colourAt == ColourAt::EveryNodeAsDrawing) g.DrawingColor = k;
  }
  if (depth > R.leafDepth) {
    const int64_t fx = Int(double(wrapAdd(x1, x2)) / 2 + double(wrapSub(y2, y1)) / R.divisor);
    const int64_t fy = Int(double(wrapAdd(y1, y2)) / 2 - double(wrapSub(x2, x1)) / R.divisor);
    Self(w, g, x2, y2, fx, fy, depth - 1, x);
    Self(w, g, x1, y1, fx, fy, depth - 1, x);
    return;
  }
  if (R.colourAt == ColourAt::Leaf) k = R.colour(double(w.angle1));
  w.surf->Pixel(x1, y1, k);
  w.surf->Pixel(x2, y2, k);
}

// Counter colours of the fold subroutines; channels outside 0..255 are the
// colour constructor's business.
Color colourRec(double a1) {
  return counterColour(a1, sine(255, 255), cosine(255, 100), cosine(255, 255), 230);
}
Color colourRec2(double a1) {
  return counterColour(a1, cosine(255, 255), sine(255, 255), signWave(255, 255), 175);
}
Color colourRec3(double a1) {
  return counterColour(a1, sine(255, 255), cosine(255, 255), cosine(100, 100), 75);
}
Color colourRec5(double a1) {
  return counterColour(a1, signWave(255, 255), cosine(255, 255), sine(255, 255), 175);
}

constexpr FoldRule kRec{2, 10, ColourAt::EveryNodeAsDrawing, &colourRec};
constexpr FoldRule kRec2{4, 10, ColourAt::EveryNode, &colourRec2};
constexpr FoldRule kRec3{8, 10, ColourAt::Leaf, &colourRec3};
constexpr FoldRule kRec4{4, 12, ColourAt::Leaf, &colourRec};
constexpr FoldRule kRec5{2, 10, ColourAt::EveryNode, &colourRec5};

}  // namespace

void DragonFractalRec(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                      int64_t depth, double x) {
  foldNode<kRec, &DragonFractalRec>(w, g, x1, y1, x2, y2, depth, x);
}
void DragonFractalRec2(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x) {
  foldNode<kRec2, &DragonFractalRec2>(w, g, x1, y1, x2, y2, depth, x);
}
void DragonFractalRec3(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x) {
  foldNode<kRec3, &DragonFractalRec3>(w, g, x1, y1, x2, y2, depth, x);
}
void DragonFractalRec4(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x) {
  foldNode<kRec4, &DragonFractalRec4>(w, g, x1, y1, x2, y2, depth, x);
}
void DragonFractalRec5(EffectState& w, Graphics& g, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                       int64_t depth, double x) {
  foldNode<kRec5, &DragonFractalRec5>(w, g, x1, y1, x2, y2, depth, x);
}

void DragonFractal(EffectState& w, Graphics& g, double x) {
  dragonEffect(w, g, x, {0, 12000, false, &DragonFractalRec});
}
void DragonFractal2(EffectState& w, Graphics& g, double x) {
  dragonEffect(w, g, x, {0, 12000, false, &DragonFractalRec2});
}
void DragonFractal3(EffectState& w, Graphics& g, double x) {
  dragonEffect(w, g, x, {0, 12000, false, &DragonFractalRec3});
}
void DragonFractal4(EffectState& w, Graphics& g, double x) {
  dragonEffect(w, g, x, {0, 337, true, &DragonFractalRec4});
}
void DragonFractal5(EffectState& w, Graphics& g, double x) {
  dragonEffect(w, g, x, {-375, 375, true, &DragonFractalRec5});
}
