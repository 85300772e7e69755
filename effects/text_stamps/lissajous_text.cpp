// Lissajous text: one stamp of the brand word per call on a fixed path about
// the centre, bobbing by a cosine and rushing sideways by a tangent of
// angle2, which sweeps up and down in steps of 10. The frame value is unused;
// members differ in colour and in how often they run per frame.
#include "effects/common/CounterColour.h"
#include "effects/common/PassEnds.h"
#include "effects/common/PingPong.h"
#include "effects/common/TextStampShapes.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"

namespace {

void lissajousStamp(EffectState& w, Graphics& g, Color (*colour)(double a)) {
  TextShape shape = wordShape("QUORVAX");
  w.angle1 = wrapAdd(w.angle1, 1);
  const double a = double(w.angle1);
  const double W = g.Width(), H = g.Height();
  const double b = double(w.angle2);
  const double Y = H / 2 + 50 * Cos((b * 3.302775638) / 180);
  const double X = W / 2 + 50 * Tan((b * phi) / 180);
  stampWord(g, shape, X, Y, 10, colour(a));
  // By 10, turning below 2 and above 199999; the top point is drawn twice.
  pingPong(w.angle2, w.reverse, 1, 200000, Turn::Beyond, 10);
}

}  // namespace

void DrawQuorvax2(EffectState& w, Graphics& g, double) {
  endFrame(w);
  lissajousStamp(w, g, [](double a) {
    return counterColour(a, sine(255, 255), cosine(255, 255), cosine(100, 100), 0);
  });
}

void DrawQuorvax3(EffectState& w, Graphics& g, double) {
  endChannel(w);
  lissajousStamp(w, g, [](double a) {
    return counterColour(a, sine(255, 255), cosine(255, 255), cosine(255, 255), 100);
  });
}

void DrawQuorvax4(EffectState& w, Graphics& g, double) {
  lastChannel(w);
  lissajousStamp(w, g, [](double a) {
    return counterColour(a, cosine(255, 255), cosine(255, 100), sine(255, 255), 100);
  });
}
