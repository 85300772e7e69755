// Ray fields that bend the even fan of 128 spokes into other figures:
// Chopper turns each spoke to the angle Tan(u), Space Tower lays every spoke
// along the one direction Sign(u) = 1 radian, and Sweepers flattens each step
// into a horizontal row and draws every dot seven times side by side. The
// colour is taken once per spoke and set before every dot.
#include <array>

#include "effects/common/CounterColour.h"
#include "effects/radial_dot_fields/OneDotField.h"
#include "effects/radial_dot_fields/RayFields.h"

using namespace dotfield;

namespace {

constexpr DotFieldLayout kFan128{.firstSpoke = 1, .lastSpoke = 128, .spokeDivisor = 128, .firstStep = 1,
                               .startRadius = 0};

int64_t tanWobble(const DotStep& s) { return wobble(s.r, Tan(s.ph), 5); }

// Tan(u) as a direction: spokes i and i + 64 share it. At u = pi/2 and 3*pi/2
// the argument is about 1.6e16 and 5.4e15; Cos and Sin take it as it is.
int64_t chopperX(const DotStep& s) { return Int((s.cx + s.r * Cos(Tan(s.u))) - s.w * Cos(s.u)); }
int64_t chopperY(const DotStep& s) { return Int((s.cy + s.r * Sin(Tan(s.u))) + s.w * Sin(s.u)); }

// The whole number Sign(u) taken as an angle in radians.
int64_t towerX(const DotStep& s) {
  return Int((s.cx + s.r * Cos(static_cast<double>(Sign(s.u)))) - s.w * Cos(s.u));
}
int64_t towerY(const DotStep& s) {
  return Int((s.cy + s.r * Sin(static_cast<double>(Sign(s.u)))) + s.w * Sin(s.u));
}

constexpr OneDotField kChopper{
    .layout = kFan128, .wobble = tanWobble, .dotX = chopperX, .dotY = chopperY,
    .colour = [](EffectState&, double a) { return counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 200); },
    .atSpokeStart = SpokeStart::AdvanceAndColour, .beforeDot = BeforeDot::SetColour};

// The one member on the second animation counter.
constexpr OneDotField kSpaceTower{
    .layout = kFan128, .wobble = tanWobble, .dotX = towerX, .dotY = towerY,
    .colour = [](EffectState&, double a) {
      return counterColour(a, cosine(255), cosine(50, 100), cosine(255, 255), 200);
    },
    .atSpokeStart = SpokeStart::AdvanceAndColour, .beforeDot = BeforeDot::SetColour,
    .counter = &EffectState::angle2};

// Sweepers: four colours per spoke that differ only in transparency, and
// seven dots per step on one row, each after setting its colour.
struct SweepersMember {
  static constexpr std::array<int64_t, 4> kTransparency{145, 215, 245, 252};
  struct Copy {
    int colour;      // index into the spoke's four colours
    int64_t offset;  // added to the whole number X
  };
  static constexpr std::array<Copy, 7> kCopies{
      {{0, 0}, {1, 300}, {2, 500}, {3, 200}, {1, -300}, {2, -500}, {3, -200}}};

  std::array<Color, 4> colours{};

  void spokeStart(DotStep& s) {
    advance(s.state.angle1);
    const double a = static_cast<double>(s.state.angle1);
    for (size_t k = 0; k < kTransparency.size(); ++k)
      colours[k] = counterColour(a, cosine(255, 245), cosine(255, 155), cosine(255, 255), kTransparency[k]);
  }
  int64_t wobble(const DotStep& s) const { return dotfield::wobble(s.r, ATan(s.ph), 5); }
  void dots(DotStep& s) const {
    // w*Sign(u) is a whole number subtracted as a Double; Y is whole-number
    // arithmetic throughout, so each step is one row: cy + r + w.
    const int64_t X = Int((s.cx + s.r * Cos(s.u)) - static_cast<double>(wrapMul(s.w, Sign(s.u))));
    const int64_t Y = wrapAdd(wrapAdd(s.cy, wrapMul(s.r, Sign(s.u))), wrapMul(s.w, Sign(s.u)));
    for (const Copy& copy : kCopies) {
      s.g.DrawingColor = colours[static_cast<size_t>(copy.colour)];
      fillDot(s.g, wrapAdd(X, copy.offset), Y);
    }
  }
};

}  // namespace

void DrawChopper(EffectState& w, Graphics& g, double) { drawOneDotField(w, g, pictureCentre(g), kChopper); }
void DrawSpaceTower_01(EffectState& w, Graphics& g, double) {
  drawOneDotField(w, g, pictureCentre(g), kSpaceTower);
}
void DrawSweepers(EffectState& w, Graphics& g, double) {
  drawDotField(w, g, kFan128, pictureCentre(g), SweepersMember{});
}
