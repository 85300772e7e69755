// Flower rosettes: seven 100 by 100 shapes around an anchor, pushed apart or
// together by the frame value so that the figure breathes from call to call.
// Four members lay rosettes on a fixed grid; the first draws one rosette near
// the centre through a transparent picture of its own.
#include <cstdint>
#include <memory>

#include "effects/common/ColourRules.h"
#include "effects/common/PassEnds.h"
#include "effects/lightning/Lattices.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"

namespace {

constexpr double kPetal = 100;  // width and height of every shape

using ShapeOp = void (Graphics::*)(double, double, double, double);

// The seven shapes by their top-left corners around the anchor (a, b). The
// diagonal spread is 0.45 x, wider than a regular hexagon's 0.433 x: the
// rosette is meant to be slightly stretched sideways.
void drawRosette(Graphics& g, double a, double b, double x, ShapeOp op) {
  const double h = 0.5 * x, d = 0.45 * x, v = 0.25 * x;
  const double left[7] = {a, a, a - d, a + d, a - d, a + d, a};
  const double top[7] = {b, b - h, b - v, b - v, b + v, b + v, b + h};
  for (int k = 0; k < 7; ++k) (g.*op)(left[k], top[k], kPetal, kPetal);
}

struct GridMember {
  int64_t step;          // of both grid counters
  bool colourPerAnchor;  // a new colour before each rosette, or one per call
  double transparency;
  ShapeOp op;
};

// Rosettes at (100 i, 100 j) for i = 0..12 and j = 0..7: a fixed grid that
// does not follow the size of the drawing argument.
void drawRosetteGrid(EffectState& w, Graphics& g, double x, const GridMember& m) {
  if (!m.colourPerAnchor) g.DrawingColor = randomRGB(w, 1, 255, m.transparency);
  for (int64_t i = 0; i <= 12; i += m.step) {
    for (int64_t j = 0; j <= 7; j += m.step) {
      if (m.colourPerAnchor) g.DrawingColor = randomRGB(w, 1, 255, m.transparency);
      drawRosette(g, 100.0 * double(i), 100.0 * double(j), x, m.op);
    }
  }
  lastChannel(w);
}

// The single rosette is drawn into a transparent 1024 by 720 picture first,
// so that whatever falls outside that picture is cut off. One picture serves
// every call, cleared back to transparent after use: the same as starting
// from a new picture each time, without making one 32 times a frame.
constexpr int64_t kRosettePictureW = 1024, kRosettePictureH = 720;

Picture& rosettePicture() {
  static std::unique_ptr<Picture> pic;
  if (!pic) pic = std::make_unique<Picture>(kRosettePictureW, kRosettePictureH);
  return *pic;
}

}  // namespace

void DrawFlowerOfLife_01(EffectState& w, Graphics& g, double x) {
  Picture& pic = rosettePicture();
  Graphics& pg = pic.Graphics();
  pg.DrawingColor = randomRGB(w, 1, 255, 235);
  const double W = g.Width(), H = g.Height();
  drawRosette(pg, W / 2, H / 2, x, &Graphics::FillOval);
  g.DrawPicture(pic, W / 2 - double(pic.Width()) / 2 - 177, H / 2 - double(pic.Height()) / 2 - 50);
  pic.clearToTransparent();
  endChannel(w);
}

void DrawFlowerOfLife_02(EffectState& w, Graphics& g, double x) {
  drawRosetteGrid(w, g, x, {1, false, 0, &Graphics::DrawOval});
}

void DrawFlowerOfLife_03(EffectState& w, Graphics& g, double x) {
  drawRosetteGrid(w, g, x, {2, false, 0, &Graphics::DrawOval});
}

void DrawFlowerOfLife_04(EffectState& w, Graphics& g, double x) {
  drawRosetteGrid(w, g, x, {2, false, 235, &Graphics::FillOval});
}

void DrawFlowerOfLife_05(EffectState& w, Graphics& g, double x) {
  drawRosetteGrid(w, g, x, {2, true, 100, &Graphics::DrawRectangle});
}
