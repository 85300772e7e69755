// Text curves: the product name along one long spiral per call, each stamp
// coloured by its angle, which does not depend on the frame value; the frame
// value sets only the radius scale. Three lay the curve out on the fixed
// 1024 by 768 reference frame, one on the picture's own size. Angle and
// radius fraction are kept in single precision.
#include "effects/common/CounterColour.h"
#include "effects/text_stamps/OncePerFrame.h"
#include "effects/text_stamps/TextStamps.h"
#include "platform/Numeric.h"

namespace {

// The fixed reference frame.
constexpr int64_t kRefW = 1024, kRefH = 768;
constexpr int64_t kRefN = 80 * (kRefW + kRefH);  // 143360
const double kHalfW = double(kRefW) / 2.5;       // 409.6
const double kHalfH = double(kRefH) / 2.5;       // 307.2

struct Curve {
  double K;  // angle factor
  int64_t (*X)(float s, float t);
  int64_t (*Y)(float s, float t);
  bool twin;  // a second stamp at the radius fraction 1 - s
};

TextShape curveShape(EffectState& w) { return oncePerFrameShape(w, "Lumorith", 18); }

Color angleColour(double t) {
  return counterColour(t, cosine(255, 255), cosine(255, 100), sine(255, 255), 155);
}

void referenceCurve(Graphics& g, TextShape& shape, double x, const Curve& cv) {
  const double n = double(kRefN);
  for (int64_t k = 1; k <= kRefN; k += 275) {
    const float t = Single((double(2 * k) * cv.K) / (n / 40));
    const double q = double(40 * k) / (n * x);
    const float s = Single(q);
    const Color c = angleColour(double(t));
    stampWord(g, shape, double(cv.X(s, t)), double(cv.Y(s, t)), c);
    if (cv.twin) {
      const float s2 = Single(1 - q);
      stampWord(g, shape, double(cv.X(s2, t)), double(cv.Y(s2, t)), c);
    }
  }
}

// In every formula s F(t) comes first, then 1 is added, then the half-size
// factor multiplies and the offset is added last.
int64_t ringX(float s, float t) { return Int(250 + kHalfW * (1 + double(s) * Cos(double(t)))); }
int64_t ringY(float s, float t) { return Int(50 + kHalfH * (1 + double(s) * Sin(double(t)))); }
int64_t driftX(float s, float t) { return Int(kHalfW * (1 + double(s) * Sqrt(double(t)))); }
int64_t driftY(float s, float t) { return Int(-100 + kHalfH * (1 + double(s) * Sqrt(double(t)))); }

}  // namespace

void DrawLMR6(EffectState& w, Graphics& g, double x) {
  TextShape shape = curveShape(w);
  referenceCurve(g, shape, x, {pi, &ringX, &ringY, true});
}

void DrawLMR8(EffectState& w, Graphics& g, double x) {
  TextShape shape = curveShape(w);
  const DropShadow shadow(g);
  referenceCurve(g, shape, x, {phi, &driftX, &ringY, false});
}

void DrawLmr10(EffectState& w, Graphics& g, double x) {
  TextShape shape = curveShape(w);
  const DropShadow shadow(g);
  referenceCurve(g, shape, x, {phi, &ringX, &driftY, false});
}

// The twin ring spiral on the picture's own size, every stamp turned alike.
// Red follows the sine here, blue the cosine.
void DrawLMR7(EffectState& w, Graphics& g, double x) {
  TextShape shape = curveShape(w);
  shape.Rotation = (pi * x) / 2;
  const int64_t W = Int(g.Width()), H = Int(g.Height());
  const int64_t n = wrapMul(wrapAdd(W, H), 10);
  for (int64_t k = 1; k <= n; k += 75) {
    const float t = Single((double(2 * k) * pi) / (double(n) / 5));
    const double q = double(5 * k) / (double(n) * x);
    const Color c =
        counterColour(double(t), sine(255, 255), cosine(255, 100), cosine(255, 255), 155);
    for (const float m : {Single(q), Single(1 - q)}) {
      const int64_t X = Int((double(W) / 2) * (1 + double(m) * Cos(double(t))));
      const int64_t Y = Int((double(H) / 2) * (1 + double(m) * Sin(double(t))));
      stampWord(g, shape, double(X), double(Y), c);
    }
  }
}
