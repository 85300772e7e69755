// Power spirals: 128 spokes on the pi step whose direction comes from the
// animation counter instead of the spoke angle. The counter moves one step
// per spoke, before the spoke's colour: a ping-pong sweep in the swept
// spirals (Scrubbers, Creatures, Twisters) and the Jumpers, an increment in
// the Cutters. So the 128 spokes of a frame carry 128 successive counter
// values and the next frame goes on from the last.
//
// The Twisters stand on the bottom line Int(H) and bend every spoke by
// dividing the counter by the step index; the fire colour of Twister 2 and 3a
// takes one Rnd draw per spoke.
#include "effects/common/PingPong.h"
#include "effects/common/JitterLevel.h"
#include "effects/spoke_fields/PowerSpirals.h"
#include "effects/spoke_fields/SpokeField.h"

using namespace spokefield;

namespace {

// The Cutters' counter: no turning values at all.
constexpr Sweep kCountUp{1, 0};

enum class Origin {
  Centre,    // (Int(W/2), Int(H/2))
  Bottom,    // (Int(W/2), Int(H))
  Raised,    // (Int(W/2), Int(H - 200))
  TopEdge,   // (Int(W/2), 1): H is never read
};

struct PowerSpiral {
  Sweep sweep;  // kCountUp: no sweep, the counter counts up by one
  Origin origin;
  Layout layout;
  int64_t (*wobble)(const Step& s);
  int64_t (*dotX)(const Step& s, double a1, int64_t w);
  int64_t (*dotY)(const Step& s, double a1, int64_t w);
  Color (*colour)(int64_t i, int64_t a1);

  bool sweeps() const { return sweep.high >= sweep.low; }
};

Centre originOf(const Graphics& g, Origin origin) {
  const int64_t cx = Int(g.Width() / 2);
  switch (origin) {
    case Origin::Bottom:
      return {cx, Int(g.Height())};
    case Origin::Raised:
      return {cx, Int(g.Height() - 200)};
    case Origin::TopEdge:
      return {cx, 1};
    case Origin::Centre:
      break;
  }
  return {cx, Int(g.Height() / 2)};
}

struct SpiralMember {
  const PowerSpiral& f;
  double a1 = 0;
  Color colour{};

  void spokeStart(Step& s) {
    if (f.sweeps()) {
      pingPong(s.state.angle1, s.state.reverse, f.sweep.low, f.sweep.high);
    } else {
      advance(s.state.angle1);
    }
    a1 = static_cast<double>(s.state.angle1);
    colour = f.colour(s.i, s.state.angle1);
  }
  void step(Step& s) {
    s.r = maxStep(s.r, pi, s.p);
    const int64_t w = f.wobble(s);
    colourDot(s, colour, f.dotX(s, a1, w), f.dotY(s, a1, w));
  }
};

void drawPowerSpiral(EffectState& w, Graphics& g, const PowerSpiral& spiral) {
  drawSpokeField(w, g, originOf(g, spiral.origin), spiral.layout, SpiralMember{spiral});
}

double D(int64_t v) { return static_cast<double>(v); }

// Wobbles. The swept spirals take the step index itself in place of the
// frame's step angle: F((j + 2*c) + r/i).
double sweptArgument(const Step& s) { return D(wrapAdd(s.j, wrapMul(2, s.c))) + D(s.r) / D(s.i); }
int64_t signWobble(const Step& s) { return wobbleOver(s.r, signOf(sweptArgument(s)), s.j); }
int64_t sqrtWobble(const Step& s) { return wobbleOver(s.r, Sqrt(sweptArgument(s)), s.j); }
int64_t logWobble(const Step& s) { return wobbleOver(s.r, Log(sweptArgument(s)), s.j); }
// The Jumpers and Cutters 2 keep the frame's argument, with Sign: w = Int(r/j).
int64_t frameSignWobble(const Step& s) {
  return wobbleOver(s.r, signOf(wobbleArgument(s.j, s.c, s.r, s.i, 32)), s.j);
}
int64_t fortyStepSignWobble(const Step& s) {
  return wobbleOver(s.r, signOf(wobbleArgument(s.j, s.c, s.r, s.i, 40)), s.j);
}
int64_t noWobble(const Step&) { return 0; }

// Colours, one per spoke.
template <Letter L, int64_t T>
Color letter(int64_t, int64_t a1) {
  return letterColour(L, a1, T);
}
// &hDFD1D3CF: transparency 223, red 209, green 211, blue 207.
Color twisterGrey(int64_t, int64_t) { return Color::RGB(209, 211, 207, 223); }
// The fire colour: the jitter level with the spoke index for the frame value,
// d from 0 to 100, red 5.5*d and green 3*d (both pass 255), no blue.
template <int64_t T>
Color fire(int64_t i, int64_t) {
  const double d = jitterLevel(static_cast<double>(i));
  return Color::RGB(Int(5.5 * d), Int(3 * d), 0, T);
}

// Dots of the spirals about the centre: across by Cos(a1), down by Sign(a1).
int64_t centreX(const Step& s, double a1, int64_t w) {
  return Int(D(s.cx) + D(s.r) * Cos(a1) - D(wrapMul(w, Sign(static_cast<double>(s.i)))));
}
int64_t centreY(const Step& s, double a1, int64_t w) {
  return Int(D(wrapAdd(s.cy, wrapMul(s.r, Sign(a1)))) - D(w) * Sqrt(D(s.i)));
}
// Twister 2 and 3a: the spokes hang below the bottom line, pulled up by w*Sqrt(j).
int64_t belowY(const Step& s, double, int64_t w) {
  return Int(D(wrapAdd(s.cy, wrapMul(s.r, Sign(D(s.j))))) - D(w) * Sqrt(D(s.j)));
}

// Jumper dots: the wobble taken off along Sign(a1) and Sqrt(a1).
int64_t jumperX(const Step& s, double a1, int64_t w) {
  return Int(D(s.cx) + D(s.r) * Cos(a1) - D(wrapMul(w, Sign(a1))));
}
int64_t jumperSinY(const Step& s, double a1, int64_t w) {
  return Int(D(s.cy) + D(s.r) * Sin(a1) - D(w) * Sqrt(a1));
}

const PowerSpiral kScrubbers{{1, 6200}, Origin::Centre, {}, signWobble, centreX, centreY, letter<Letter::V, 230>};
const PowerSpiral kCreature{{1, 6200}, Origin::Centre, {}, sqrtWobble, centreX, centreY, letter<Letter::E, 225>};
// Tan(i) in place of Sqrt(i): spokes where |Tan(i)| is large fly far below.
const PowerSpiral kCreature2{
    {1, 6200}, Origin::Centre, {}, logWobble, centreX,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(wrapAdd(s.cy, wrapMul(s.r, Sign(a1)))) - D(w) * Tan(D(s.i)));
    },
    letter<Letter::M, 230>};

const PowerSpiral kTwister{
    {1, 6200}, Origin::Bottom, {}, sqrtWobble,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(s.cx) + D(s.r) * Cos(a1 / D(s.j)) - D(wrapMul(w, Sign(D(s.i)))));
    },
    [](const Step& s, double a1, int64_t w) {
      return Int(D(wrapSub(s.cy, wrapMul(s.r, Sign(a1 / D(s.j))))) - D(w) * Sqrt(D(s.i)));
    },
    twisterGrey};

const PowerSpiral kTwister2{
    {1, 6500}, Origin::Bottom, {}, sqrtWobble,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(s.cx) + D(s.r) * Cos(a1 / D(s.j)) - D(wrapMul(w, Sign(D(s.j)))));
    },
    belowY, fire<125>};

const PowerSpiral kTwister3{
    {1, 7000}, Origin::Bottom, {}, sqrtWobble,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(s.cx) + D(s.r) * Cos(a1 / D(s.j)) - D(wrapMul(w, Sign(D(s.j)))) + D(s.j));
    },
    [](const Step& s, double, int64_t w) {
      return Int(D(wrapSub(s.cy, wrapMul(s.r, Sign(D(s.j))))) - D(w) * Sqrt(D(s.j)) + D(s.i));
    },
    letter<Letter::V, 230>};

const PowerSpiral kTwister3a{
    {1, 10000}, Origin::Bottom, {}, sqrtWobble,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(s.cx) + D(s.r) * Tan(a1 / D(s.j)) - D(wrapMul(w, Sign(D(s.j)))));
    },
    belowY, fire<100>};

// Jumper 1 alone stands on the spoke angle: across by Cos(u + i), down by Sign(u + i) = 1.
const PowerSpiral kJumper1{
    {0, 3200}, Origin::Centre, {}, frameSignWobble,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(s.cx) + D(s.r) * Cos(s.u + D(s.i)) - D(wrapMul(w, Sign(a1))));
    },
    [](const Step& s, double a1, int64_t w) {
      return Int(D(wrapAdd(s.cy, wrapMul(s.r, Sign(s.u + D(s.i))))) - D(w) * Sqrt(a1));
    },
    letter<Letter::M, 235>};

const PowerSpiral kJumper2{
    {10, 3200}, Origin::Centre, {}, frameSignWobble, jumperX,
    [](const Step& s, double a1, int64_t w) {
      return Int(D(wrapAdd(s.cy, wrapMul(s.r, Sign(a1)))) - D(w) * Sqrt(a1));
    },
    letter<Letter::V, 230>};

const PowerSpiral kJumper3{{10, 3200}, Origin::Raised, {}, frameSignWobble, jumperX, jumperSinY, letter<Letter::M, 235>};
const PowerSpiral kJumper4{{1, 8000}, Origin::Raised, {.startAtSpokeIndex = true}, frameSignWobble, jumperX, jumperSinY,
                           letter<Letter::P, 235>};

// Cutters: start radius i, no sweep; the angle i + a1 is a whole-number sum.
const PowerSpiral kCutters{
    kCountUp, Origin::Centre, {.startAtSpokeIndex = true}, noWobble,
    [](const Step& s, double, int64_t) {
      return Int(D(s.cx) + D(s.r) * Sin(D(wrapAdd(s.i, s.state.angle1))));
    },
    [](const Step& s, double, int64_t) {
      return Int(D(s.cy) + D(s.r) * Cos(D(wrapAdd(s.i, s.state.angle1))));
    },
    letter<Letter::P, 235>};

const PowerSpiral kCutters1{
    kCountUp, Origin::Centre, {.steps = 30, .startAtSpokeIndex = true}, noWobble,
    [](const Step& s, double a1, int64_t) { return Int(D(s.cx) + D(s.r) * Cos(Sqrt(a1) - D(s.i))); },
    [](const Step& s, double a1, int64_t) { return Int(D(s.cy) + D(s.r) * Sin(Sqrt(a1) - D(s.i))); },
    letter<Letter::M, 235>};

// Hangs from the top edge at any picture height; the wobble along (Cos(j), Sin(j)).
const PowerSpiral kCutters2{
    kCountUp, Origin::TopEdge, {.steps = 40, .startAtSpokeIndex = true}, fortyStepSignWobble,
    [](const Step& s, double a1, int64_t w) { return Int(D(s.cx) + D(s.r) * Cos(a1) + D(w) * Cos(D(s.j))); },
    [](const Step& s, double a1, int64_t w) {
      return Int(D(wrapAdd(wrapMul(s.r, Sign(a1)), s.cy)) + D(w) * Sin(D(s.j)));
    },
    letter<Letter::V, 230>};

}  // namespace

void DrawScrubbers(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kScrubbers); }
void DrawCreature(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kCreature); }
void DrawCreature2(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kCreature2); }
void DrawTwister(EffectState& w, Graphics& g) { drawPowerSpiral(w, g, kTwister); }
void DrawTwister2(EffectState& w, Graphics& g) { drawPowerSpiral(w, g, kTwister2); }
void DrawTwister3(EffectState& w, Graphics& g) { drawPowerSpiral(w, g, kTwister3); }
void DrawTwister3a(EffectState& w, Graphics& g) { drawPowerSpiral(w, g, kTwister3a); }
void DrawJumper1(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kJumper1); }
void DrawJumper2(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kJumper2); }
void DrawJumper3(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kJumper3); }
void DrawJumper4(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kJumper4); }
void DrawCutters(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kCutters); }
void DrawCutters1(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kCutters1); }
void DrawCutters2(EffectState& w, Graphics& g, double) { drawPowerSpiral(w, g, kCutters2); }
