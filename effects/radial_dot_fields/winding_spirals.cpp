// Winding dot spirals: two-armed dot spirals of 80 spokes without a spoke
// angle. The radial direction of step j is j radians (the spokes wind about
// five times round the centre), or angle1 itself in The Mixer and Dancing
// Flower; the wobble lies along an angle taken from angle1, and the spoke
// phase grows by 1 per spoke, so the spokes differ only in wobble and colour.
// Bouquet Sprial sets single pixels and takes its radius from the frame value.
#include "effects/common/DotField.h"
#include "effects/radial_dot_fields/Wheels.h"

using dotfield::DotStep;
using namespace wheels;

namespace {

constexpr int64_t kSpokes = 20 * 4;
constexpr double kThreeHalvesPi = 4.71238898038469;  // loses its fraction at every step: r = 4j

enum class Radius {
  Step34,         // r := Int(r + 3.4*m)
  PiTimesStep,    // r := Int(r + pi*h)
  FromFrame,      // r := Int(pi*q), q = 2j*((pi/x)*j), set anew at every step
  ThreeHalvesPi,  // r := Int(r + 4.71238898038469)
};
enum class Phase {
  Plain,       // (h + 2c) + r/99
  FromFrame,   // (q + 2c) + r/100
  OneAndHalf,  // (1.5 + 2c) + r/99
};
// Where angle1 advances, and which angles the dots take from it.
enum class Winding {
  PerSpoke,      // advances at the spoke start; radial direction j, both wobble angles a
  PerStep,       // advances at every step start; radial direction j, wobble angles j + angle1 and angle1
  AlongCounter,  // advances at the spoke start; radial direction and both wobble angles a
};

struct WindingShape {
  Radius radius;
  Phase phase;
  double (*F)(double);  // wobble function
  double D;             // wobble divisor
  Winding winding;
  bool startAtSpokeIndex;  // start radius i instead of 0
  bool pixels;             // single pixels through surf instead of dots
  CounterColourRule colour;
};

struct WindingMember {
  const WindingShape& shape;
  double x;
  const PixelPlot* pixelPlot;  // the pixel member's plot
  double q = 0;  // the frame-value radius base of the current step
  Color spokeColour{};

  void spokeStart(DotStep& s) {
    if (shape.winding != Winding::PerStep) dotfield::advance(s.state.angle1);
    // Colour from the counter as it stands now; in the per-step members that
    // is the value the previous spoke's last step left.
    spokeColour = shape.colour.at(static_cast<double>(s.state.angle1));
    s.g.DrawingColor = spokeColour;  // set even by the member that draws only pixels
  }
  void stepStart(DotStep& s) {
    if (shape.winding == Winding::PerStep) dotfield::advance(s.state.angle1);
  }
  int64_t radius(const DotStep& s) {
    switch (shape.radius) {
      case Radius::Step34:
        return dotfield::radiusStep(s.r, dotfield::k34Step, s.j);
      case Radius::PiTimesStep:
        return Int(static_cast<double>(s.r) + pi * s.h);
      case Radius::FromFrame: {
        // x = 0 makes pi/x infinite: radius and wobble become the most
        // negative whole number and every pixel lands far outside.
        const double j = static_cast<double>(s.j);
        q = static_cast<double>(wrapMul(2, s.j)) * ((pi / x) * j);
        return Int(pi * q);
      }
      case Radius::ThreeHalvesPi:
        break;
    }
    return Int(static_cast<double>(s.r) + kThreeHalvesPi);
  }
  double wobblePhase(const DotStep& s) {
    const double twoC = static_cast<double>(wrapMul(2, s.c));
    switch (shape.phase) {
      case Phase::FromFrame:
        return (q + twoC) + static_cast<double>(s.r) / 100;
      case Phase::OneAndHalf:
        return (1.5 + twoC) + static_cast<double>(s.r) / 99;
      case Phase::Plain:
        break;
    }
    return dotfield::plainWobblePhase(s.h, s.c, s.r);
  }
  int64_t wobble(const DotStep& s) { return dotfield::wobble(s.r, shape.F(s.ph), shape.D); }
  void dots(DotStep& s) {
    const int64_t counter = s.state.angle1;
    double theta = static_cast<double>(s.j);
    double psi1 = static_cast<double>(counter);
    const double psi2 = static_cast<double>(counter);
    if (shape.winding == Winding::AlongCounter) theta = static_cast<double>(counter);
    if (shape.winding == Winding::PerStep) psi1 = static_cast<double>(wrapAdd(s.j, counter));
    const Dot first = addingDot(s, Cos(theta), Cos(psi1), Sin(theta), Sin(psi1));
    plot(s, first);
    const Dot second = subtractingDot(s, Cos(theta), Cos(psi2), Sin(theta), Sin(psi2));
    plot(s, second);
  }
  void plot(DotStep& s, const Dot& d) {
    if (shape.pixels) {
      (*pixelPlot)(d.X, d.Y, spokeColour);
    } else {
      fillDot(s.g, d);
    }
  }
};

void drawWinding(EffectState& w, Graphics& g, double x, const WindingShape& shape,
                 const PixelPlot* pixelPlot = nullptr) {
  const dotfield::DotFieldLayout layout{.firstSpoke = 1,
                                    .lastSpoke = kSpokes,
                                    .spokeDivisor = 0,  // no spoke angle
                                    .firstStep = 1,
                                    .startRadius = 0,
                                    .startAtSpokeIndex = shape.startAtSpokeIndex,
                                    .K = dotfield::k34Step,
                                    .spokePhase = dotfield::SpokePhase::PlusOne};
  dotfield::drawDotField(w, g, layout, dotfield::pictureCentre(g), WindingMember{shape, x, pixelPlot});
}

double cosOf(double v) { return Cos(v); }
double tanOf(double v) { return Tan(v); }
// Zero or negative wobble phases (x < 0) give -inf or NaN: that step's two
// pixels go to the most negative whole number, far outside the picture.
double logOf(double v) { return Log(v); }

const WindingShape kClover{Radius::Step34, Phase::Plain, cosOf, 5, Winding::PerSpoke, false, false,
                           colours::kClover};
const WindingShape kSpinnerSpiral{Radius::PiTimesStep, Phase::Plain, cosOf, 5, Winding::PerStep, false, false,
                                  colours::kSpinnerSpiral};
const WindingShape kSparkling{Radius::PiTimesStep, Phase::Plain, cosOf, 5, Winding::PerStep, true, false,
                              colours::kSparkling};
const WindingShape kBouquet{Radius::FromFrame, Phase::FromFrame, logOf, 10, Winding::PerStep, false, true,
                            colours::kBouquet};
const WindingShape kDazzling{Radius::ThreeHalvesPi, Phase::OneAndHalf, tanOf, 5, Winding::PerSpoke, false, false,
                             colours::kDazzling};
const WindingShape kMixer{Radius::ThreeHalvesPi, Phase::OneAndHalf, tanOf, 5, Winding::AlongCounter, false, false,
                          colours::kMixer};
const WindingShape kDancingFlower{Radius::ThreeHalvesPi, Phase::OneAndHalf, cosOf, 5, Winding::AlongCounter, false,
                                  false, colours::kDancingFlower};

}  // namespace

void DrawCloverSprial(EffectState& w, Graphics& g, double x) { drawWinding(w, g, x, kClover); }
void DrawSpinnerSprial(EffectState& w, Graphics& g, double x) { drawWinding(w, g, x, kSpinnerSpiral); }
void DrawSparklingSpiral(EffectState& w, Graphics& g, double x) { drawWinding(w, g, x, kSparkling); }
void DrawBouquetSprial(EffectState& w, Graphics& g, double x) {
  RGBSurface& surf = *w.surf;
  // A pixel outside the picture, down to the most negative whole number, changes nothing.
  const PixelPlot plot = [&surf](int64_t X, int64_t Y, Color colour) { surf.Pixel(X, Y, colour); };
  drawWinding(w, g, x, kBouquet, &plot);
}
void drawBouquetSprialInto(EffectState& w, Graphics& g, double x, const PixelPlot& plot) {
  drawWinding(w, g, x, kBouquet, &plot);
}
void DrawDazzlingSpiral(EffectState& w, Graphics& g, double x) { drawWinding(w, g, x, kDazzling); }
void DrawTheMixer(EffectState& w, Graphics& g, double x) { drawWinding(w, g, x, kMixer); }
void DrawDancingFlower(EffectState& w, Graphics& g, double x) { drawWinding(w, g, x, kDancingFlower); }
