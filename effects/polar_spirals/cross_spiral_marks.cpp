// Cross spirals: one step per whole unit of the frame value, each laying
// four or six marks symmetrically round the centre at offsets u = A(h) * r
// and v = B(h) * r from a step angle h and a step radius r. The marks are
// 2 by 2 dots or single pixels, in one random CMY colour per call; Angel and
// Filament end every call with a faint disc beside the centre.
#include <cstdint>

#include "effects/common/RandomCMY.h"
#include "effects/common/SignOf.h"
#include "effects/polar_spirals/Plots.h"
#include "effects/polar_spirals/PolarSpirals.h"
#include "platform/Numeric.h"

using polar::plot;

namespace {

// A fractional x carries into one run only: for 3.5, Down visits 3.5, 2.5 and 1.5, while Up visits
// 1, 2 and 3. Below 1 neither visits a step.
enum class Run { Down, Up };  // s = x, x - 1, ... while s >= 1; or s = 1, 2, ... while s <= x
enum class Radius { RunningSum, HTimesX, TenS, S };
enum class Layout { MirrorQuartet, MirrorSextet, QuarterTurn, Diagonal };
enum class Mark { Dot, Pixel };
enum class Disc { None, RandomColour, White };

// One recipe per effect. The constants below fill it by position, so the field order must match
// theirs. A and B receive the angle h, not the step s.
struct CrossSpiral {
  Run run;
  double (*h)(double s);
  Radius radius;
  double (*A)(double);
  double (*B)(double);
  Layout layout;
  Mark mark;
  double transparency;
  Disc disc;
};

void crossSpiral(EffectState& w, Graphics& g, double x, const CrossSpiral& m) {
  const double W = g.Width(), H = g.Height();
  const double cx = W / 2, cy = H / 2;
  const Color c = randomCMY(w, m.transparency);
  g.DrawingColor = c;
  // Dots take their colour from g.DrawingColor and pixels take it from c, which is why both are
  // set. The point is the corner of the dot's box, not its middle.
  auto mark = [&](double dx, double dy) {
    const int64_t X = Int(cx + dx), Y = Int(cy + dy);
    if (m.mark == Mark::Dot) g.FillOval(static_cast<double>(X), static_cast<double>(Y), 2, 2);
    else plot(w, X, Y, c);
  };
  // Held outside the step so that the radius carries over from one step to the next.
  double sum = 0;
  auto step = [&](double s) {
    const double h = m.h(s);
    double r = 0;
    switch (m.radius) {
      // For Angel at x = 3, h is s / pi and r grows through 2.86, 4.77 and 5.73 as s falls from 3
      // to 1.
      case Radius::RunningSum: r = sum = sum + h * x; break;
      case Radius::HTimesX: r = h * x; break;
      case Radius::TenS: r = 10 * s; break;
      case Radius::S: r = s; break;
    }
    const double u = m.A(h) * r, v = m.B(h) * r;
    switch (m.layout) {
      case Layout::MirrorQuartet:
      case Layout::MirrorSextet:
        // The quartet mirrors left to right only; the sextet adds the (v, u) pair again across the
        // centre row.
        mark(-u, v), mark(u, v), mark(-v, u), mark(v, u);
        if (m.layout == Layout::MirrorSextet) mark(-v, -u), mark(v, -u);
        break;
      // Turning (u, -v) by 90 degrees three times gives the other three marks.
      case Layout::QuarterTurn: mark(-u, v), mark(u, -v), mark(v, u), mark(-v, -u); break;
      case Layout::Diagonal: mark(-u, -v), mark(u, v), mark(-v, -u), mark(v, u); break;
    }
  };
  if (m.run == Run::Down) {
    for (double s = x; s >= 1; s -= 1) step(s);
  } else {
    for (double s = 1; s <= x; s += 1) step(s);
  }
  // A disc does not depend on the steps: with x below 1 no mark is laid, but the disc is still
  // drawn.
  if (m.disc == Disc::None) return;
  g.DrawingColor = m.disc == Disc::RandomColour ? randomCMY(w, 251) : Color::RGB(255, 255, 255, 245);
  // Both ranges come greater bound first.
  const int64_t a = w.Randy.InRange(Int(W / 2 - 10), Int(W / 2 - 30));
  // With W and H at 400 the bounds are 170 to 190 across and 140 to 160 down, so the disc spans
  // the centre column and ends at or above the centre row.
  const int64_t b = w.Randy.InRange(Int(H / 2 - 40), Int(H / 2 - 60));
  g.FillOval(static_cast<double>(a), static_cast<double>(b), 40, 40);
}

double overPi(double s) { return s / pi; }
double overPhi(double s) { return s / phi; }
// Gives s back except for rounding, so h here is practically the step itself in radians.
double roundTripPhi(double s) { return (s / phi) * phi; }
double squareRoot(double v) { return Sqrt(v); }
double cosine(double v) { return Cos(v); }
double tangent(double v) { return Tan(v); }

const CrossSpiral kAngel{Run::Down, overPi, Radius::RunningSum, squareRoot, cosine, Layout::MirrorQuartet,
                         Mark::Dot, 0, Disc::RandomColour};
const CrossSpiral kCrossSprial{Run::Down, roundTripPhi, Radius::RunningSum, squareRoot, cosine,
                               Layout::MirrorSextet, Mark::Dot, 50, Disc::None};
const CrossSpiral kCrossroads{Run::Down, overPhi, Radius::HTimesX, squareRoot, cosine, Layout::QuarterTurn,
                              Mark::Dot, 0, Disc::None};
const CrossSpiral kFilament{Run::Down, overPi, Radius::TenS, signOf, cosine, Layout::MirrorQuartet,
                            Mark::Pixel, 125, Disc::White};
// Neither h nor r uses x, so a larger frame value keeps the earlier offsets and adds marks for
// further steps.
const CrossSpiral kHallWay{Run::Up, overPi, Radius::S, signOf, cosine, Layout::MirrorQuartet, Mark::Pixel, 200,
                           Disc::None};
// The tangent has no bound, so v can throw marks far beyond the step radius.
const CrossSpiral kSpiderFlower{Run::Up, overPhi, Radius::S, signOf, tangent, Layout::Diagonal, Mark::Pixel, 200,
                                Disc::None};
const CrossSpiral kHypnotize{Run::Down, overPhi, Radius::S, signOf, cosine, Layout::Diagonal, Mark::Pixel, 0,
                             Disc::None};

}  // namespace

void DrawAngel(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kAngel); }
void DrawCrossSprial(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kCrossSprial); }
void DrawCrossroads(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kCrossroads); }
void DrawFilament(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kFilament); }
void DrawHallWay(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kHallWay); }
void DrawSpiderFlower(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kSpiderFlower); }
void DrawHypnotize(EffectState& w, Graphics& g, double x) { crossSpiral(w, g, x, kHypnotize); }
