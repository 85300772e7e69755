// Power-spiral paths: 128 arms of 32 points laid out by a power law, all
// joined into one path polyline and stroked once per frame. The radius steps
// by an amount computed from Pow(2*j*(32 - j), E); a sign term and a twist
// bend the arms. Colours come from the process-wide generator.
#include "effects/common/PassEnds.h"
#include "effects/common/PingPong.h"
#include "effects/common/RandomColours.h"
#include "effects/path_figures/PathFigures.h"

namespace {

using path_figures::polylinePoint;

constexpr double kSteps = 32;
constexpr double kFactor = 4;

double powerStep(int64_t j, double exponent) {
  return Pow(double(2 * (j * (32 - j))), exponent);
}

struct Bizarre {
  double exponent;
  double offset;  // the centre moves by this on both axes
  int64_t high;   // the sweep's upper turning value
};

// The Bizarre family: eight directions turned by `angle1`, radius steps of
// at most 1.75*pi that go backwards where the power term is below 10.
void bizarre(EffectState& w, Graphics& g, const Bizarre& m) {
  const double W = g.Width(), H = g.Height();
  GraphicsPath path;
  pingPong(w.angle1, w.reverse, 0, m.high);
  g.DrawingColor = randomRGB(SystemRandom(), 1, 255, 1);
  const double cx = W / 2 + m.offset, cy = H / 2 + m.offset;
  const int64_t arms = int64_t(kSteps * kFactor);
  const double directions = kSteps / kFactor;
  int64_t c = 0;
  for (int64_t i = 1; i <= arms; ++i) {
    double s = 0;
    for (int64_t j = 1; j <= 32; ++j) {
      const double p = powerStep(j, m.exponent);
      s = s + Min(1, p - 10) * 1.75 * pi;
      // 2*j*pi multiplied by 32, not divided: the term stays above 170 and t is 1.
      const double t = double(Sign(2 * double(j) * pi * 32 + double(2 * c) + s / double(i)));
      const double q = s * t / double(j);
      const double u = 2 * double(i) * pi / directions + double(w.angle1);
      const double twist = q * Sqrt(u + double(i));
      polylinePoint(path, s * Cos(u) + cx - twist, s * Sin(u) + cy - twist);
    }
    c = Int(double(c) + 1.0 / 60);
  }
  g.DrawPath(path, false);
  endFrame(w);
}

}  // namespace

// 128 arms in 128 directions; every arm raises `angle1` and draws a colour,
// so only the last arm's colour strokes the path.
void DarwWhatISThis(EffectState& w, Graphics& g, double) {
  const double W = g.Width(), H = g.Height();
  GraphicsPath path;
  const int64_t arms = int64_t(kSteps * kFactor);
  int64_t c = 0;
  for (int64_t i = 1; i <= arms; ++i) {
    const double a = 2 * double(i) * pi / double(arms);
    double s = 0;
    w.angle1 = wrapAdd(w.angle1, 1);
    g.DrawingColor = randomRGB(SystemRandom(), 1, 255, 1);
    for (int64_t j = 1; j <= 32; ++j) {
      const double p = powerStep(j, 0.43);
      s = s + 3.4 * Max(1, p - 10);
      const double t = double(Sign(Tan(2 * double(j) * pi / 32 + double(w.angle1) + double(2 * c) + s / 99)));
      const double wobble = s * (t / 5);
      polylinePoint(path, s * Cos(a) + W / 2 - wobble * Cos(a), s * Sin(a) + H / 2 + wobble * Sin(a));
    }
    c = Int(double(c) + 1.0 / 60);
  }
  g.DrawPath(path, false);
  endFrame(w);
}

void DrawTheWhisk(EffectState& w, Graphics& g, double) { bizarre(w, g, {0.43, -100, 200}); }
void DrawTheBizarre(EffectState& w, Graphics& g, double) { bizarre(w, g, {0.53, 0, 50}); }
void DrawTheBizarre2(EffectState& w, Graphics& g, double) { bizarre(w, g, {0.38, -150, 50}); }
void DrawTheBizarre3(EffectState& w, Graphics& g, double) { bizarre(w, g, {0.4, -150, 50}); }
void DrawTheBizarre4(EffectState& w, Graphics& g, double) { bizarre(w, g, {0.9, 0, 50}); }
