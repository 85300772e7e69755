// Centre spinners: one shape per call at the picture's centre, turned by an
// angle from the frame value, its colour running on with angle1, so the 128
// calls of a frame lay their copies over each other at scattered angles.
#include "effects/common/CounterColour.h"
#include "effects/common/TextStampShapes.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"

namespace {

// Steps angle1 and returns its new value, read as radians.
double nextPhase(EffectState& w) {
  w.angle1 = wrapAdd(w.angle1, 1);
  return double(w.angle1);
}

}  // namespace

void DrawQuorvax(EffectState& w, Graphics& g, double x) {
  const double a = nextPhase(w);
  TextShape shape = wordShape("QUORVAX");
  shape.Rotation = pi * x / 2;
  stampWord(g, shape, g.Width() / 2, g.Height() / 2, 10,
            counterColour(a, flat(0), cosine(255, 100), cosine(255, 255), 0));
}

void DrawLMR_Spinner(EffectState& w, Graphics& g, double x) {
  const double a = nextPhase(w);
  const Color c = counterColour(a, cosine(55), sine(155, 85), sine(255, 255), 230);
  TextShape shape = wordShape("Lumorith");
  shape.FontSize = 8;
  shape.Rotation = pi * x / 2;
  stampWord(g, shape, g.Width() / 2, g.Height() / 2, 7, c);
}

// The quarter arc keeps the position of a new shape and is displaced onto
// the centre; its size is the frame value itself, negative half the time.
void DrawScanning(EffectState& w, Graphics& g, double x) {
  const double a = nextPhase(w);
  ArcShape arc;
  arc.Scale = 2;
  arc.Height = x;
  arc.Width = x;
  arc.Rotation = x / 2;
  arc.ArcAngle = 1.57;
  arc.StartAngle = -1.57;
  arc.BorderOpacity = 100;
  arc.BorderColor = counterColour(a, sine(255, 255), cosine(255, 100), cosine(255, 255), 155);
  arc.BorderWidth = 2.75;
  arc.FillOpacity = 50;
  arc.FillColor = arc.BorderColor;
  g.DrawObject(arc, g.Width() / 2, g.Height() / 2);
}
