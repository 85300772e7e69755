/*
 * Draws one dot per step of a dot field, feeding the shared walk in drawDotField from a
 * OneDotField record of formulas, colour rule and counter.
 */
#include "effects/radial_dot_fields/OneDotField.h"

namespace dotfield {

namespace {
struct OneDotMember {
  const OneDotField& f;
  // Kept between calls, so a colour taken at the spoke start lasts for all its dots.
  Color current = Color::RGB(0, 0, 0);

  void takeColour(DotStep& s) {
    current = f.colour(s.state, static_cast<double>(s.state.*f.counter));
  }
  void spokeStart(DotStep& s) {
    if (f.atSpokeStart == SpokeStart::Nothing) return;
    advance(s.state.*f.counter);
    if (f.atSpokeStart == SpokeStart::AdvanceAndColour) takeColour(s);
  }
  int64_t wobble(const DotStep& s) const { return f.wobble(s); }
  void dots(DotStep& s) {
    const int64_t X = f.dotX(s);
    const int64_t Y = f.dotY(s);
    // AdvanceSetColour moves the counter but keeps the colour: Spinner 1 draws from Randy once per
    // spoke.
    if (f.beforeDot != BeforeDot::SetColour) advance(s.state.*f.counter);
    if (f.beforeDot == BeforeDot::AdvanceNewColour) takeColour(s);
    s.g.DrawingColor = current;
    fillDot(s.g, X, Y);
  }
};
}  // namespace

void drawOneDotField(EffectState& w, Graphics& g, Centre centre, const OneDotField& field) {
  drawDotField(w, g, field.layout, centre, OneDotMember{field});
}

}  // namespace dotfield
