// The word vine: the oval vine's step with two stamps of the brand word in
// place of the two ovals, the font size following the step's size, so the
// words shrink along the vine. It draws while the size exceeds 4.
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/TextStampShapes.h"
#include "effects/recursive_figures/VineStep.h"

namespace {

Color headingColour(double h) {
  return counterColour(h, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
}
double turn15(double) { return 0.02617993877991494; }
double side50(double, double) { return 0.8726646259971648; }

// Each step makes its own shape. The second routine's mirrored word stands
// one size further left than the first routine's.
void wordMarks(EffectState&, Graphics& g, double s, double px, double py, Color k, bool second) {
  TextShape shape = wordShape("QUORVAX");
  // The font size follows the step's size and is set before each stamp.
  shape.FontSize = s;
  stampWord(g, shape, px, py, 10, k);
  shape.FontSize = s;
  stampWord(g, shape, second ? g.Width() - px - s : g.Width() - px, py, 10, k);
}

const VinePair kWordVine{&headingColour, &turn15, &side50, &wordMarks, false, 4, false,
                         &DrawQuorvaxDragonRec1, &DrawQuorvaxDragonRec2};

}  // namespace

void DrawQuorvaxDragonRec1(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kWordVine, false>(w, g, s, h, px, py);
}
void DrawQuorvaxDragonRec2(EffectState& w, Graphics& g, double s, double h, double px, double py) {
  vineStep<kWordVine, true>(w, g, s, h, px, py);
}

void DrawQuorvaxDragon(EffectState& w, Graphics& g) {
  DrawQuorvaxDragonRec1(w, g, kVineStartSize, kVineStartHeading, 0, 0);
  endFrame(w);
}
