// Scattered text stamps: many stamps per call placed with a random source.
// QUORVAX 9 throws point-symmetric pairs along one line through the centre,
// L.M.R 4 sows a golden-spiral disc, L.M.R 5 stands a word on every column.
#include "effects/common/Angles.h"
#include "effects/common/ColourRules.h"
#include "effects/common/CounterColour.h"
#include "effects/common/LoopCaps.h"
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/text_stamps/OncePerFrame.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"
#include "platform/Random.h"

void DrawQuorvax9(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "QUORVAX");
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = double(w.angle1);
  const Color c = counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 250);
  for (int pair = 0; pair < 100; ++pair) {
    const double u = Rnd();
    const double d = x * 0.06283185307179587;
    const double r = x + u * x;
    shape.Rotation = pi * d / 2;
    stampWord(g, shape, g.Width() / 2 - Cos(d) * r, g.Height() / 2 - Sin(d) * r, 10, c);
    stampWord(g, shape, g.Width() / 2 + Cos(d) * r, g.Height() / 2 + Sin(d) * r, 10, c);
  }
}

// A call with x below 1 returns before its pass-counter write, so a frame
// runs on to the next group of four calls until one has x of 1 or more.
void DrawLMR4(EffectState& w, Graphics& g, double x) {
  TextShape shape;
  shape.FontName = "Arial";
  shape.Bold = true;
  shape.FontSize = 42;
  if (x < 1) return;
  const int64_t n = Int(x * 5);
  const Color c = randomCMY(w, 245);
  const int64_t cx = Int(g.Width() / 2), cy = Int(g.Height() / 2);
  const double p = (Sqrt(5) + 1) / 2;
  for (int64_t i = 0; i <= n && i <= 5 * kFrameValueCap; ++i) {
    const double r = Pow(double(i), p) / (double(n) / 2);
    const double u = twoPi * p * double(i);
    shape.Value = "Lumorith";
    stampWord(g, shape, double(cx) + r * Cos(u), double(cy) + r * Sin(u), c);
  }
  lastChannel(w);
}

// Each column's height is drawn between the bottom edge and a bound that
// swings with the sine of the column; where x Sin(a) > 0 the first bound is
// the greater, and the generator draws between the two.
void DrawLMR5(EffectState& w, Graphics& g, double x) {
  TextShape shape = oncePerFrameShape(w, "L.M.R", 42);
  shape.Rotation = pi * x / 2;
  for (int64_t a = 1; double(a) <= g.Width(); ++a) {
    const int64_t hi = Int(g.Height() - Pow(double(Sign(double(a))), 2) * Sin(double(a)) * x * 2.5);
    const int64_t Y = w.Randy.InRange(Int(g.Height()), hi);
    const Color c = randomRGB(w, 1, 255, 0);
    stampWord(g, shape, double(a), double(Y), c);
  }
}
