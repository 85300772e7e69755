// Large polygons drawn with worker threads wait with the shapes after them,
// even when nothing waited before, and are rasterised whole, the largest
// first, side by side; the largest of all are still shared out by bands at
// once. Whatever the order they are made in, every pixel must see the
// blends in drawing order: the picture is plain Cairo's, and the same on
// any number of threads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Numeric.h"
#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

constexpr int64_t kWidth = 480, kHeight = 320;

// A path that grows by one thick curve from top to bottom and is stroked
// again after each, in a new translucent colour: each stroke covers the
// ones before it, so blends done out of turn show. Only after the first
// strokes do small ovals wait between them.
void growingStrokes(PixelCanvas& c, Random& r, int strokes, int quietStrokes) {
  Graphics& g = c.g;
  GraphicsPath path;
  for (int k = 0; k < strokes; ++k) {
    const double top = r.Number() * kWidth, bottom = r.Number() * kWidth;
    path.MoveToPoint(top, 1);
    path.AddQuadraticCurveToPoint(r.Number() * kWidth, 1, bottom, double(kHeight) - k);
    if (k >= quietStrokes) {
      g.DrawingColor = Color::RGB(255, 255, 255, double(60 + k));
      g.FillOval(r.Number() * kWidth, r.Number() * kHeight, 5 + k, 5 + k);
    }
    g.DrawingColor = Color::RGB(double(24 + 7 * k), double(57 + 3 * k), double(200 - 5 * k), double(120 + 3 * k));
    g.PenSize = 10;
    g.DrawPath(path, false);
  }
}

// A web of full-height strands, too large to wait with the others.
void largeWeb(PixelCanvas& c, Random& r) {
  Graphics& g = c.g;
  GraphicsPath web;
  for (int k = 0; k < 420; ++k) {
    web.MoveToPoint(r.Number() * kWidth, -3);
    web.AddLineToPoint(r.Number() * kWidth, kHeight + 3);
  }
  g.DrawingColor = Color::RGB(250, 120, 30, 90);
  g.PenSize = 1;
  g.DrawPath(web);
}

void scene(PixelCanvas& c) {
  Random r(29);
  growingStrokes(c, r, 30, 12);
  // Read in the middle: what waits must be in the picture first.
  RGBSurface& s = c.pic.RGBSurface();
  const Color read = s.Pixel(kWidth / 2, kHeight / 2);
  s.Pixel(kWidth / 2 + 1, kHeight / 2, Color::RGB(read.b, read.r, read.g, 0));
  growingStrokes(c, r, 8, 8);  // nothing else waits among these
  largeWeb(c, r);              // after large strokes still waiting
  growingStrokes(c, r, 20, 4);
  largeWeb(c, r);
}

}  // namespace

TEST(WholePolygons, LargeStrokesInAnyOrderOfMakingMatchCairoOnAnyThreads) {
  auto draw = [](int threads, bool fast) { return drawnWith(threads, fast, kWidth, kHeight, scene); };
  const std::vector<uint32_t> alone = draw(1, true);
  for (int threads : {2, 3, 8}) EXPECT_EQ(draw(threads, true), alone) << threads << " threads";
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}
