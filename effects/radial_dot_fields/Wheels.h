#pragma once
// The anchored dot fans and the two-armed members of the radial dot fields:
// the dot wheels on the 3.4 step and on the pi step and the winding dot
// spirals. All of them run the radial dot field frame (effects/common/DotField.h) once per
// frame; what they share beyond it is here: counter colours given as tables,
// and the coordinate sums of a dot pair whose second dot negates the radius
// term but keeps the wobble term.
#include <cstdint>
#include <functional>

#include "effects/common/CounterColour.h"
#include "effects/common/DotField.h"
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Numeric.h"
#include "state/EffectState.h"

// Anchored dot fans: fixed centres, Sqrt of the spoke angle, drop shadow.
void DrawStation(EffectState& w, Graphics& g, double x);
void DrawRibs(EffectState& w, Graphics& g, double x);
void DrawTrophy(EffectState& w, Graphics& g, double x);

// Dot wheels on the 3.4 step.
void DrawHypernova(EffectState& w, Graphics& g, double x);
void DrawUFO(EffectState& w, Graphics& g, double x);
void DrawCandyWheel(EffectState& w, Graphics& g, double x);
void DrawCandyWheel2(EffectState& w, Graphics& g, double x);
void DrawCandyWheel3(EffectState& w, Graphics& g, double x);
void DrawCompass(EffectState& w, Graphics& g, double x);
void DrawCompass2(EffectState& w, Graphics& g, double x);

// Dot wheels on the pi step.
void DrawWormHole5(EffectState& w, Graphics& g, double x);
void DrawWormHole6(EffectState& w, Graphics& g, double x);
void DrawWormHole7(EffectState& w, Graphics& g, double x);
void DrawWormHole8(EffectState& w, Graphics& g, double x);
void DrawSpinningWormholes(EffectState& w, Graphics& g, double x);
void DrawCandycopia(EffectState& w, Graphics& g, double x);
void DrawCandyCanes(EffectState& w, Graphics& g, double x);

// Winding dot spirals.
void DrawCloverSprial(EffectState& w, Graphics& g, double x);
void DrawSpinnerSprial(EffectState& w, Graphics& g, double x);
void DrawSparklingSpiral(EffectState& w, Graphics& g, double x);
void DrawBouquetSprial(EffectState& w, Graphics& g, double x);
// Bouquet Sprial with its pixels handed to `plot` instead of `surf`, so that a
// test can see every pixel, also those outside the picture.
using PixelPlot = std::function<void(int64_t X, int64_t Y, Color colour)>;
void drawBouquetSprialInto(EffectState& w, Graphics& g, double x, const PixelPlot& plot);
void DrawDazzlingSpiral(EffectState& w, Graphics& g, double x);
void DrawTheMixer(EffectState& w, Graphics& g, double x);
void DrawDancingFlower(EffectState& w, Graphics& g, double x);

namespace wheels {

// The rules of effects/common/CounterColour.h under the names the wheel tests
// use: a wheel's colour at counter a, with its channels as computed (510,
// -43, ...) before Color::RGB truncates and clamps them.
using ::Channel;
using ::CounterColourRule;
using ::Wave;
using CounterColour = ::CounterChannels;

inline CounterColour counterColour(const CounterColourRule& rule, int64_t a) {
  return rule.channels(static_cast<double>(a));
}

// The member colours, named for the channels they use.
namespace colours {
constexpr CounterColourRule kStation{{Wave::Sin, 255, 255}, {Wave::Sin, 255, 255}, {Wave::Sign, 255, 255}, 155};
constexpr CounterColourRule kRibs{{Wave::Sign, 255, 255}, {Wave::Cos, 255, 100}, {Wave::Cos, 255, 255}, 155};
constexpr CounterColourRule kTrophy{{Wave::Sin, 255, 255}, {Wave::Cos, 255, 100}, {Wave::Sign, 255, 255}, 155};

constexpr CounterColourRule kHypernova{{Wave::Sign, 255, 255}, {Wave::Cos, 255, 255}, {Wave::Sin, 255, 255}, 155};
constexpr CounterColourRule kUFO{{Wave::Sin, 255, 255}, {Wave::Cos, 255, 255}, {Wave::Sign, 255, 255}, 200};
constexpr CounterColourRule kCandyWheel{{Wave::Sign, 255, 255}, {Wave::Cos, 255, 255}, {Wave::Sin, 255, 255}, 175};
constexpr CounterColourRule kCandyWheel2{{Wave::Flat, 0, 0}, {Wave::Cos, 255, 100}, {Wave::Cos, 255, 255}, 200};
constexpr CounterColourRule kCandyWheel3{{Wave::Sin, 255, 245}, {Wave::Cos, 255, 255}, {Wave::Cos, 255, 255}, 175};
constexpr CounterColourRule kCompass{{Wave::Sin, 255, 245}, {Wave::Cos, 255, 255}, {Wave::Cos, 255, 255}, 230};
constexpr CounterColourRule kCompass2{{Wave::Flat, 0, 0}, {Wave::Cos, 255, 100}, {Wave::Cos, 255, 255}, 100};

constexpr CounterColourRule kWormhole{{Wave::Cos, 55, 0}, {Wave::Sin, 155, 85}, {Wave::Sin, 255, 255}, 175};
constexpr CounterColourRule kCandycopia{{Wave::Sin, 255, 245}, {Wave::Cos, 255, 255}, {Wave::Cos, 255, 255}, 230};

constexpr CounterColourRule kClover{{Wave::Cos, 55, 75}, {Wave::Sin, 155, 255}, {Wave::Cos, 255, 255}, 175};
constexpr CounterColourRule kSpinnerSpiral{{Wave::Cos, 55, 0}, {Wave::Sin, 155, 85}, {Wave::Sin, 255, 255}, 150};
constexpr CounterColourRule kSparkling{{Wave::Sin, 255, 245}, {Wave::Cos, 255, 255}, {Wave::Cos, 255, 255}, 175};
constexpr CounterColourRule kBouquet{{Wave::Sin, 255, 245}, {Wave::Cos, 255, 255}, {Wave::Cos, 255, 255}, 200};
constexpr CounterColourRule kDazzling = kClover;
constexpr CounterColourRule kMixer{{Wave::Cos, 55, 0}, {Wave::Sin, 155, 85}, {Wave::Sin, 255, 255}, 175};
constexpr CounterColourRule kDancingFlower{{Wave::Cos, 255, 255}, {Wave::Sin, 255, 255}, {Wave::Cos, 255, 255}, 175};
}  // namespace colours

// Coordinate sums of the two-armed dots. A coordinate is
//   Int((centre +- radial) + wobble term)
// summed left to right in Doubles and truncated once. The radial part is
// r times a Double direction, or r times a Sign, in which case centre +- r*Sign
// is a whole number that only then meets the Double wobble term.
inline double centrePlus(int64_t centre, int64_t r, double dir) {
  return static_cast<double>(centre) + static_cast<double>(r) * dir;
}
inline double centreMinus(int64_t centre, int64_t r, double dir) {
  return static_cast<double>(centre) - static_cast<double>(r) * dir;
}
inline double centrePlus(int64_t centre, int64_t r, int64_t sign) {
  return static_cast<double>(wrapAdd(centre, wrapMul(r, sign)));
}
inline double centreMinus(int64_t centre, int64_t r, int64_t sign) {
  return static_cast<double>(wrapSub(centre, wrapMul(r, sign)));
}
// ... - w*B (across) and ... + w*D (down).
inline int64_t minusWobble(double base, int64_t w, double dir) {
  return Int(base - static_cast<double>(w) * dir);
}
inline int64_t plusWobble(double base, int64_t w, double dir) {
  return Int(base + static_cast<double>(w) * dir);
}

// Whole-number dot position.
struct Dot {
  int64_t X, Y;
  bool operator==(const Dot&) const = default;
};

// The two dots of a two-armed dot spiral: the adding dot at
//   Int((cx + r*A) - w*B), Int((cy + r*C) + w*D)
// and the subtracting dot at
//   Int((cx - r*A) - w*B), Int((cy - r*C) + w*D).
// A and C are Doubles or Signs (whole numbers); B and D are Doubles.
template <class A, class C>
inline Dot addingDot(const dotfield::DotStep& s, A a, double b, C c, double d) {
  return {minusWobble(centrePlus(s.cx, s.r, a), s.w, b), plusWobble(centrePlus(s.cy, s.r, c), s.w, d)};
}
template <class A, class C>
inline Dot subtractingDot(const dotfield::DotStep& s, A a, double b, C c, double d) {
  return {minusWobble(centreMinus(s.cx, s.r, a), s.w, b), plusWobble(centreMinus(s.cy, s.r, c), s.w, d)};
}
inline void fillDot(Graphics& g, const Dot& d) { dotfield::fillDot(g, d.X, d.Y); }

// Sets the drawing colour from the counter after advancing it: the spoke
// start of the wheels and the before-the-dot slot of the fans.
inline void advanceAndColour(EffectState& w, Graphics& g, const CounterColourRule& rule) {
  dotfield::advance(w.angle1);
  g.DrawingColor = rule.at(static_cast<double>(w.angle1));
}

}  // namespace wheels
