// Snap vines: a random curling vine grown from the top left corner, mirrored
// into the other corners. The oval vine fills two ovals per step, the pixel
// vines plot four pixels; the pairs differ in colour, turn and side angles.
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/recursive_figures/VineStep.h"
#include "platform/Picture.h"
#include "platform/Random.h"

// Read through the pointer at every drawing step, so reassigning it affects every vine built on
// vineStep. A fixed 0.03 goes straight on in a first routine, whose limit is 0.02, but forks in a
// second one, whose limit is 0.05.
double (*vineUniform)() = &Rnd;

namespace {

// All four angles are stored in radians. The digits in the turn names are tenths of a degree,
// while kSide50 counts whole degrees.
constexpr double kTurn15 = 0.02617993877991494;   // 1.5 degrees
constexpr double kTurn25 = 0.04363323129985824;   // 2.5 degrees
constexpr double kTurn45 = 0.07853981633974483;   // 4.5 degrees
constexpr double kSide50 = 0.8726646259971648;    // 50 degrees

Color ovalColour(double h) {
  return counterColour(h, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
}
Color branchColour(double h) {
  return counterColour(h, sine(255, 255), cosine(255, 255), cosine(100, 100), 240);
}
Color dragonColour(double h) {
  return counterColour(h, flat(0), cosine(255, 100), cosine(255, 255), 240);
}
Color gardenColour(double h) {
  return counterColour(h, sine(255, 255), cosine(255, 255), cosine(255, 255), 240);
}
Color crestColour(double h) {
  return counterColour(h, sine(255, 255), cosine(255, 100), cosine(255, 255), 155);
}

double turn15(double) { return kTurn15; }
double turn25(double) { return kTurn25; }
double turn45(double) { return kTurn45; }
double headingAsDegrees(double h) { return pi * h / 180; }
double side50(double, double) { return kSide50; }
// The fork narrows as the vine thins: size 25 opens 25 degrees to each side, size 2 only 2
// degrees.
double sizeAsDegrees(double s, double) { return s * pi / 180; }
double sideHeadingAsDegrees(double, double h) { return pi * h / 180; }

// Takes its colour from g.DrawingColor, which the step has already set for this pair. The mirror
// subtracts s as well as px because the oval extends to the right of its x: at width 400, px 10
// and s 25, the copy spans 365 to 390.
void ovalMarks(EffectState&, Graphics& g, double s, double px, double py, Color, bool) {
  g.FillOval(px, py, s, s);
  g.FillOval(g.Width() - px - s, py, s, s);
}

// Mirrored across both centre lines; each difference is taken in Doubles,
// then truncated. No test keeps the plots inside the picture.
void pixelMarks(EffectState& w, Graphics& g, double, double px, double py, Color k, bool) {
  // The size never reaches the plots; it only sets their spacing, s / 2 along the heading, so the
  // dots start 12.5 pixels apart and close up as the vine thins.
  w.surf->Pixel(Int(px), Int(py), k);
  w.surf->Pixel(Int(g.Width() - px), Int(py), k);
  w.surf->Pixel(Int(px), Int(g.Height() - py), k);
  w.surf->Pixel(Int(g.Width() - px), Int(g.Height() - py), k);
}

// The initialisers are positional and must follow the field order of VinePair. The last flag is
// false here, so the second routine forks into first, second, first.
const VinePair kOvalVine{&ovalColour, &turn15, &side50, &ovalMarks, true, 1, false,
                         &DrawSnapBranch1, &DrawSnapBranch2};
const VinePair kBranchVine{&branchColour, &turn25, &side50, &pixelMarks, false, 1, false,
                           &DrawPixelBranch1, &DrawPixelBranch2};
const VinePair kDragonVine{&dragonColour, &turn15, &sizeAsDegrees, &pixelMarks, false, 1, false,
                           &DrawPixelDragonRec1, &DrawPixelDragonRec2};
// With the last flag true, both routines of this pair fork into second, first, second.
const VinePair kGardenVine{&gardenColour, &headingAsDegrees, &sizeAsDegrees, &pixelMarks, false, 1, true,
                           &DrawPixelGarden1, &DrawPixelGarden2};
const VinePair kCrestVine{&crestColour, &turn45, &sideHeadingAsDegrees, &pixelMarks, false, 1, true,
                          &DrawPixelCrestRec1, &DrawPixelCrestRec2};

// Without forks, a threshold of 1 gives 321 drawing steps, since 25 * 0.99^320 is still just above
// 1. Every child is smaller than its parent, which bounds the recursion depth.
void growVine(EffectState& w, Graphics& g, VineStepFn start) {
  start(w, g, kVineStartSize, kVineStartHeading, 0, 0);
}

}  // namespace

// Recursion returns here through the pair's function pointers, not directly from the template to
// itself. A straight step stays in the same routine, so its curl keeps its direction until a fork.
void DrawSnapBranch1(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kOvalVine, false>(w, g, s, h, px, py);
}
void DrawSnapBranch2(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kOvalVine, true>(w, g, s, h, px, py);
}
void DrawPixelBranch1(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kBranchVine, false>(w, g, s, h, px, py);
}
void DrawPixelBranch2(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kBranchVine, true>(w, g, s, h, px, py);
}
void DrawPixelDragonRec1(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kDragonVine, false>(w, g, s, h, px, py);
}
void DrawPixelDragonRec2(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kDragonVine, true>(w, g, s, h, px, py);
}
void DrawPixelGarden1(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kGardenVine, false>(w, g, s, h, px, py);
}
void DrawPixelGarden2(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kGardenVine, true>(w, g, s, h, px, py);
}
void DrawPixelCrestRec1(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kCrestVine, false>(w, g, s, h, px, py);
}
void DrawPixelCrestRec2(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kCrestVine, true>(w, g, s, h, px, py);
}

void DrawSnapDragon(EffectState& w, Graphics& g) {
  // The whole vine is grown recursively before the pass end runs, once per call.
  growVine(w, g, &DrawSnapBranch1);
  endFrame(w);
}
// Grows the oval vine from its second step routine.
void DrawSnapDragon2(EffectState& w, Graphics& g) {
  growVine(w, g, &DrawSnapBranch2);
  endFrame(w);
}
void DrawPixelBranch(EffectState& w, Graphics& g) {
  growVine(w, g, &DrawPixelBranch1);
  lastChannel(w);
}
void DrawPixelDragon(EffectState& w, Graphics& g) {
  growVine(w, g, &DrawPixelDragonRec1);
  lastChannel(w);
}
void DrawPixelGarden(EffectState& w, Graphics& g) {
  growVine(w, g, &DrawPixelGarden1);
  lastChannel(w);
}
void DrawPixelCrest(EffectState& w, Graphics& g) {
  growVine(w, g, &DrawPixelCrestRec1);
  lastChannel(w);
}
