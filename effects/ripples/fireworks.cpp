// Firework cycles: one step of a launch-then-burst cycle per call. `angle2`
// times the launch (plus 1 every call) and `angle1` the burst (plus 1 every
// burst call); the call in which the burst timer passes its limit still draws
// and then starts the next cycle. The burst radius 4 pi - `angle1` turns
// negative from the 13th burst call on, so later marks fly out on the side
// opposite their direction angle.
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/JitterLevel.h"
#include "effects/ripples/Ripples.h"
#include "effects/ripples/Shared.h"

using namespace ripples;

namespace {

constexpr double kFourPi = 4 * pi;
constexpr int64_t kLaunchEnd = 2000;  // `angle2` from here on is the burst
constexpr double kLaunchLead = 1325;  // how far beyond the edge a launch starts

double turnOf(double x) { return x * 2 * pi / 128; }

bool inLaunch(const EffectState& w) { return w.angle2 < kLaunchEnd; }

// The burst step's radius, after advancing the burst timer.
double burstRadius(EffectState& w) {
  w.angle1 = wrapAdd(w.angle1, 1);
  return kFourPi - double(w.angle1);
}

void endCycleAfter(EffectState& w, int64_t limit) {
  if (w.angle1 > limit) {
    w.angle1 = 0;
    w.angle2 = 0;
  }
}

// The fixed angle of the steady schemes, 5 pi / 12.
constexpr double kSteady = 1.3089969389957472;

// The colour of scheme `pick`, with the draws its row names.
Color schemeColour(EffectState& w, int64_t pick, double x) {
  const double n2 = double(w.angle2), n1 = double(w.angle1);
  auto level = [x] { return jitterLevel(x, 1); };
  switch (pick) {
    case 1: return counterColour(n2, sine(255, 245), cosine(255, 255), cosine(255, 255), 100);
    case 2: return waterColour(100).at(n1);
    case 3: return CounterColourRule{kCos255Up, kSin255Up, kCos255Up, 100}.at(n1);
    case 4: return randomRGB(SystemRandom(), 1, 255, 100);
    case 5: return CounterColourRule{kSin255Up, kCos255Up, kCos255Up, 100}.at(kSteady);
    case 6: return CounterColourRule{kSin255Up, kCos255Mid, kCos255Up, 100}.at(kSteady);
    case 7: return masterColourJitter(w, -255, 255, 0);
    case 8: { const double v = level(); return Color::RGB(0, 5.5 * v, 1.9 * v, 0); }
    case 9: { const double v = level(); return Color::RGB(255 - 1.9 * v, 255 - 2.9 * v, 255 - 1.2 * v, 0); }
    case 10: return counterColour(kSteady, sine(255, 255), cosine(255, 255), cosine(100, 100), 100);
    case 11: return counterColour(n2, sine(255, 255), cosine(255, 255), cosine(100, 100), 100);
    case 12: { const double v = level(); return Color::RGB(255 - 1.8 * v, 255 - 2.5 * v, 255 - v, 0); }
    case 13: { const double v = level(); return Color::RGB(255 - 2.1 * v, 255 - 0.8 * v, 255 - 1.2 * v, 0); }
    case 14: { const double v = level(); return Color::RGB(255 - 6.1 * v, 255 - 2.3 * v, 255 - 1.2 * v, 0); }
    case 15: { const double v = level(); return Color::RGB(255 - 1.8 * v, 255 - 2.5 * v, 255 - 10 * v, 0); }
    case 16: return Color::RGB(255, 0, 0, 0);
    case 17: return Color::RGB(0, 255, 0, 0);
    case 18: return Color::RGB(0, 0, 255, 0);
    case 19: return HSV(x / 100, x / 100, x / 100, 100);
    default: return Color::RGB(0, 0, 0, 0);  // a scheme never picked leaves the colour black
  }
}

// The one or two 7 x 7 marks of burst pattern `pattern` at radius d.
void burstMarks(Graphics& g, int64_t pattern, double cx, double cy, double d, double a, double x,
                int64_t angle1) {
  const double n = double(angle1);
  auto mark = [&g](double px, double py) { g.FillOval(px, py, 7, 7); };
  auto mirrored = [&](double t) {
    mark(cx + d * Cos(t), cy + d * Sin(t));
    mark(cx + d * Sin(t), cy + d * Cos(t));
  };
  switch (pattern) {
    case 1: mirrored(a + n); break;
    case 2: mark(cx + d * Cos(n), cy + d * Sin(n)); break;
    case 3: mirrored(n); break;
    case 4: mark(cx + d * Tan(n), cy + d * Cos(n)); break;
    case 5: mirrored(d / 10); break;
    case 6: mirrored(x); break;
    case 7: mirrored(n / 100); break;
    case 8: {
      const double t = a * x;
      mark(cx + d * Cos(t), cy + d * Tan(t));
      mark(cx + d * Sin(t), cy + d * Tan(t));
      break;
    }
    default: break;
  }
}

}  // namespace

void DrawLightTheFuse(EffectState& w, Graphics& g, double x) {
  const double cx = g.Width() / 2, cy = g.Height() / 2, a = turnOf(x);
  w.angle2 = wrapAdd(w.angle2, 1);
  // Both colours take their `Rnd` draw in every call, whatever the phase.
  const double u = jitterLevel(x, 1);
  const Color spark = Color::RGB(5.5 * u, 3 * u, 0, 150);
  g.DrawingColor = spark;
  const double wv = jitterLevel(x, 5);
  const Color flash = Color::CMY(wv / 135, wv / 75.2, wv / 65.5, 0);
  if (inLaunch(w)) {
    const double L = g.Width() + kLaunchLead - double(w.angle2);  // the burning end of the fuse
    if (L > cx) {
      g.DrawingColor = Color::RGB(152, 118, 84, 0);
      g.PenSize = 2;  // not set back: later effects stroke with it
      g.DrawLine(cx, cy + 4, L, cy + 4);
    }
    g.DrawingColor = spark;
    if (L > cx) {
      g.FillRectangle(L, cy, 10, 10);
      g.DrawingColor = Color::RGB(255, 0, 0, 0);
      g.FillRectangle(cx, cy, 10, 10);  // the bomb
    }
  } else {
    g.DrawingColor = flash;
    const double d = burstRadius(w);
    const double t = a + x;
    g.FillRectangle(cx + d * Cos(t), cy + d * Sin(t), 10, 10);
    g.DrawingColor = spark;
    g.FillRectangle(cx + d * Sin(t), cy + d * Cos(t), 10, 10);
  }
  endCycleAfter(w, 2000);
}

void DrawFireworksShow(EffectState& w, Graphics& g, double x) {
  // The centre is read before this call may move it.
  const double cx = double(w.rnd_X), cy = double(w.rnd_y), a = turnOf(x);
  w.angle2 = wrapAdd(w.angle2, 1);
  if (w.pick_new_color) {
    // Two cycles in a row never share a scheme; the pattern may repeat.
    do {
      w.rnd_pick = SystemRandom().InRange(1, 19);
    } while (w.rnd_pick == w.last_pick);
    w.last_pick = w.rnd_pick;
    w.rnd_explosive = SystemRandom().InRange(1, 8);
    w.pick_new_color = false;
  }
  // Computed in every call, before the burst timer moves: schemes 2 and 3
  // see the previous call's burst timer.
  const Color c = schemeColour(w, w.rnd_pick, x);
  const double W = g.Width(), H = g.Height();
  if (inLaunch(w)) {
    // The rocket: rows at or below the bottom edge change nothing.
    const double y = H + kLaunchLead - double(w.angle2);
    if (double(w.rnd_y) < y) w.surf->Pixel(w.rnd_X, Int(y), Color::RGB(255, 255, 255, 1));
  } else {
    g.DrawingColor = c;
    const double d = burstRadius(w);
    burstMarks(g, w.rnd_explosive, cx, cy, d, a, x, w.angle1);
  }
  if (w.angle1 > 400) {
    endCycleAfter(w, 400);
    w.pick_new_color = true;
    w.rnd_X = SystemRandom().InRange(int64_t(100), Int(W - 100));
    w.rnd_y = SystemRandom().InRange(Int(H / 2 - 250), Int(H / 2 + 100));
  }
}
