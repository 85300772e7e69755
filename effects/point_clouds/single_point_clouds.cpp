// Single-point clouds: one pixel per sweep step, one colour per call. The
// members differ only in the length rule, the angle divisor D, the two
// brackets of the point, the colour, the pixel guard and the pass-counter
// write; S = 150 throughout.
#include "effects/common/PassEnds.h"
#include "effects/common/RandomCMY.h"
#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"

using namespace cloud;

namespace {

// FixedBySize runs the same steps at each x, so x only winds the figure; GrowsWithX also adds
// points as x rises and plots none for x < 0.
enum class Length { GrowsWithX, FixedBySize };

// The brackets are plain function pointers, so a lambda given for one must capture nothing.
struct OnePoint {
  Length length;
  // The angle reached at the end of the sweep is proportional to D: at the same x, 20 winds the
  // figure twice as far as 10.
  double D;
  // The brackets: X = Int(Wc * bx), Y = Int(Hc * by).
  double (*bx)(const Step&);
  double (*by)(const Step&);
  // Needed where a bracket can leave 0..2, as with Log or Tan.
  bool guard;
  int64_t bandAdd;  // 0: no write
};

template <class MakeColour>
void drawOnePoint(EffectState& w, Graphics& g, double x, const OnePoint& m, MakeColour&& colour) {
  const Sizes z = wholeSizes(g);
  // With width plus height 2000, the fixed length is 40 * 2000 = 80000, which steps of 150 turn
  // into 534 points, k = 0 included.
  const int64_t N = m.length == Length::GrowsWithX ? LengthGrowsWithX(x, 2.5, z) : LengthFixedBySize(40, z);
  // Called once, ahead of the sweep and even when that is empty, so all points of a call share one
  // colour.
  const Color c = colour();
  plotCloud(pixelsOf(w, g), N, x, z, SweepTerms{.S = 150, .D = m.D}, m.guard, c,
            [&](const Step& t, const Sizes& s) { return Point{at(s.Wc, m.bx(t)), at(s.Hc, m.by(t))}; });
  if (m.bandAdd != 0) skipBands(w, m.bandAdd);
}

// Brackets shared by several members.
double minusSinOfHSinK(const Step& t) { return 1 - t.s * Sin(t.h * Sin(t.k)); }
// Not interchangeable with the sine of the product above: for s = 1, h = pi and Sin(k) = 0.5 this
// gives 1, the other 0.
double minusSinHSinK(const Step& t) { return 1 - t.s * Sin(t.h) * Sin(t.k); }
// The raw counter k is taken as radians. A step of 150 is 23 full turns plus about 5.49, so
// neighbouring steps land far apart.
double plusCosHCosK(const Step& t) { return 1 + t.s * Cos(t.h) * Cos(t.k); }

}  // namespace

void DrawGeomagnetic(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::FixedBySize, 20, minusSinOfHSinK, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return hsvRamp(jitterLevel(x), 100, 75, 50.5); });
}

void DrawGeomagnetic2(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::FixedBySize, 20,
                          [](const Step& t) { return 1 + t.s * Sin(t.h) * Sin(t.k); }, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return hsvRamp(jitterLevel(x), 110.75, 8.25, 3.75); });
}

void DrawSpiralZone(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 2, minusSinOfHSinK, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return hsvRamp(jitterLevel(x), 120.05, 115.09, 45.5); });
}

// Sign(k) is 1 after the first step, which leaves Tan(h): X runs off the picture near each odd
// multiple of pi / 2, and the guard drops those points.
void DrawComet(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10,
                          [](const Step& t) { return 1 - t.s * Tan(t.h * Sign(t.k)); }, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return whiteMinus(jitterLevel(x), 2.5, 2.5, 1.2); });
}

void DrawFireFly(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10, minusSinOfHSinK,
                          [](const Step& t) { return 1 + t.s * Cos(t.h * Cos(t.k)); }, true, 2};
  drawOnePoint(w, g, x, m, [&] { return fireRamp(jitterLevel(x), 5.5, 3); });
}

// Log(h) puts points above the centre row while h < 1 and below it afterwards. At s = 0.9 and h =
// 4 the Y bracket is about 2.25, past the bottom edge. The first step, 0 times minus infinity, is
// NaN and never lands.
void DrawDome(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10, minusSinHSinK,
                          [](const Step& t) { return 1 + t.s * Log(t.h) * Sign(t.k); }, true, 0};
  drawOnePoint(w, g, x, m, [&] { return hsvRamp(jitterLevel(x), 100, 75.2, 65.5); });
}

// No pixel guard: its products stay within -1..1, so every point but the
// NaN one of a zero-length sweep lands in the picture, column 0 and row 0 too.
void DrawBlades(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10, minusSinHSinK,
                          [](const Step& t) { return 1 + t.s * Cos(t.h) * Sin(t.k); }, false, 0};
  drawOnePoint(w, g, x, m, [&] { return randomCMY(w); });
}

// Log(h) is 0 at h = 1, so the figure narrows to the centre column there and widens again with the
// sides swapped.
void DrawSuperNova2(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10,
                          [](const Step& t) { return 1 - t.s * Log(t.h) * Sin(t.k); }, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return fireRamp(jitterLevel(x), 6.5, 3); });
}

void DrawDome2(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10, minusSinHSinK,
                          [](const Step& t) { return 1 + t.s * Cos(t.h) * Sign(t.k); }, true, 2};
  drawOnePoint(w, g, x, m, [&] { return whiteMinus(jitterLevel(x), 4.5, 1.5, 0.4); });
}

// Differs from DrawGeomagnetic in the length rule and slightly in colour; the brackets and D are
// the same.
void DrawGeomagnetic3(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 20, minusSinOfHSinK, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return hsvRamp(jitterLevel(x), 100, 75.2, 65.5); });
}

void DrawGeomagnetic4(EffectState& w, Graphics& g, double x) {
  static const OnePoint m{Length::GrowsWithX, 10, minusSinHSinK, plusCosHCosK, true, 0};
  drawOnePoint(w, g, x, m, [&] { return fireRamp(jitterLevel(x), 5.5, 3); });
}
