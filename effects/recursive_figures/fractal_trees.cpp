// Fractal trees: from the root at the middle of the bottom edge every node
// forks in two, turned by the branch offset one way and then the other, with
// the length shrunk by 1/(2 cos 0.726...), until a length below 2 makes a
// leaf that marks two points. The trunk and branches are never drawn. Members
// differ in the branch offset, the step, the leaf marks and the pass counters.
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/recursive_figures/RecursiveFigures.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

using TreeFn = void (*)(EffectState&, Graphics&, double, double, double, double, double);

struct TreeRule {
  double (*offset)(double x, double length);
  double (*step)(double x, double length);
  void (*leaf)(EffectState& w, Graphics& g, double X, double Y, double length, double angle);
  bool writesBand;  // a forking node ends its channel after making it the last
};

void pixelLeaf(EffectState& w, double X, double Y, double length, double angle, Color k) {
  w.surf->Pixel(Int(X), Int(Y), k);
  w.surf->Pixel(Int(X - length * Sin(angle)), Int(Y - length * Cos(angle)), k);
}

void randomPixelLeaf(EffectState& w, Graphics&, double X, double Y, double length, double angle) {
  pixelLeaf(w, X, Y, length, angle, randomRGB(w, 1, 255, 0));
}

void counterPixelLeaf(EffectState& w, Graphics&, double X, double Y, double length, double angle) {
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a1 = double(w.angle1);
  const Color k = counterColour(a1, sine(255, 255), cosine(255, 255), cosine(255, 255), 240);
  pixelLeaf(w, X, Y, length, angle, k);
}

// The second oval uses the leaf's own length, not the frame value's step.
void ovalLeaf(EffectState& w, Graphics& g, double X, double Y, double length, double angle) {
  g.DrawingColor = randomRGB(w, 1, 255, 240);
  g.FillOval(X, Y, 5, 5);
  g.FillOval(X - length * Sin(angle), Y - length * Cos(angle), 5, 5);
}

double lengthStep(double, double length) { return length; }
double frameStep(double x, double) { return x; }

const TreeRule kFracking1{[](double x, double) { return Log(x); }, &lengthStep, &randomPixelLeaf, true};
const TreeRule kFracking2{[](double x, double length) { return length + Log(x); }, &lengthStep,
                          &counterPixelLeaf, false};
const TreeRule kFracking3{[](double x, double length) { return Log(length) + x; }, &lengthStep,
                          &randomPixelLeaf, false};
const TreeRule kCelebration{[](double x, double) { return x; }, &frameStep, &ovalLeaf, true};

// The lengths of the levels do not depend on x: from the dispatch's 360 the
// tree forks 13 times along every path. A length that is not a finite number
// (never passed by the dispatch) is taken as a leaf, so it cannot fork forever.
template <const TreeRule& R, TreeFn Self>
void treeNode(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle) {
  if (length < 2 || !std::isfinite(length)) {
    R.leaf(w, g, X, Y, length, angle);
    return;
  }
  const double c = Cos(0.726171956045037);
  const double d = R.offset(x, length);
  const double step = R.step(x, length);
  Self(w, g, x, X - step * Sin(angle), Y - step * Cos(angle), length / (2 * c), angle + d);
  Self(w, g, x, X - step * Sin(angle), Y - step * Cos(angle), length / (2 * c), angle - d);
  lastChannel(w);
  if (R.writesBand) endChannel(w);
}

}  // namespace

void DrawFracking1(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle) {
  treeNode<kFracking1, &DrawFracking1>(w, g, x, X, Y, length, angle);
}
void DrawFracking2(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle) {
  treeNode<kFracking2, &DrawFracking2>(w, g, x, X, Y, length, angle);
}
void DrawFracking3(EffectState& w, Graphics& g, double x, double X, double Y, double length, double angle) {
  treeNode<kFracking3, &DrawFracking3>(w, g, x, X, Y, length, angle);
}
void DrawCelebration(EffectState& w, Graphics& g, double x, double X, double Y, double length,
                     double angle) {
  treeNode<kCelebration, &DrawCelebration>(w, g, x, X, Y, length, angle);
}
