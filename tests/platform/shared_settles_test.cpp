// What a settle shares among the worker threads: ovals too thin for the
// batch's sampler wait with the batch instead of having every waiting blend
// done first, thick strokes, whose pixels far outnumber their edge
// sub-rows, are blended by bands of rows, and a whole-picture fill before
// the blends is done by their bands. Overlapping translucent shapes
// must still be blended in drawing order: the picture is plain Cairo's, and
// the same on any number of threads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

constexpr int64_t kWidth = 400, kHeight = 300;

// Passes of a spiral of dots, each starting from a dot a few hundredths of
// a pixel across (thinner than the batch takes) and growing: every pass's
// first dots come while the last pass's dots still wait. Outlines and
// fills, opaque and translucent, overlapping near the centre; a pixel read
// between passes must see every dot drawn before it.
void spirals(PixelCanvas& c) {
  Graphics& g = c.g;
  Random r(168);
  for (int pass = 0; pass < 6; ++pass) {
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 90, pass % 2 ? 140 : 0);
    g.PenSize = 0.5 + 0.5 * pass;
    // One pass fills the batch of first sightings more than once: its
    // ovals are rasterised on the workers while later ones are drawn.
    const int n = pass == 3 ? 9000 : 300 + 40 * pass;
    for (int i = 1; i <= n; ++i) {
      const double radius = 140 * std::sqrt(double(i) / n), angle = 2.399963 * i;
      // From 1/100 of a pixel up, through the batch's lower limit of 1/32.
      const double size = i <= 12 ? 0.01 * i : 12.0 * i / n;
      const double x = kWidth / 2 + radius * std::cos(angle), y = kHeight / 2 + radius * std::sin(angle);
      for (int again = 0; again <= (i % 50 == 0); ++again) {  // a few drawn twice at once
        if (pass % 3 == 1 && i > 6)
          g.FillOval(x, y, size, size * 0.8);
        else
          g.DrawOval(x, y, size, size);
      }
      if (pass == 3 && i == 6000) {
        RGBSurface& s = c.pic.RGBSurface();
        s.Pixel(kWidth / 2 + 5, kHeight / 2, s.Pixel(kWidth / 2, kHeight / 2 + 4));
      }
    }
    if (pass == 2) {
      RGBSurface& s = c.pic.RGBSurface();
      const Color read = s.Pixel(kWidth / 2 + 3, kHeight / 2);
      s.Pixel(kWidth / 2 - 3, kHeight / 2, Color::RGB(read.g, read.b, read.r, 0));
    }
  }
}

// Thick translucent curves across the picture, each crossing the ones
// before it, with a few small shapes between them: one settle with far more
// pixels to blend than its polygons' work suggests.
void thickCurves(PixelCanvas& c) {
  Graphics& g = c.g;
  Random r(242);
  for (int k = 0; k < 48; ++k) {
    GraphicsPath path;
    path.MoveToPoint(r.Number() * kWidth, r.Number() * kHeight);
    for (int piece = 0; piece < 4; ++piece)
      path.AddCurveToPoint(r.Number() * kWidth, r.Number() * kHeight, r.Number() * kWidth,
                                 r.Number() * kHeight, r.Number() * kWidth, r.Number() * kHeight);
    g.DrawingColor = Color::RGB(double(30 + 4 * k), double(200 - 3 * k), double(r.InRange(0, 255)), k % 4 ? 110 : 0);
    g.PenSize = 10;
    g.DrawPath(path, false);
    if (k % 8 == 3) {
      g.DrawingColor = Color::RGB(255, 255, 255, 90);
      g.FillOval(r.Number() * kWidth, r.Number() * kHeight, 9, 7);
      g.FillRectangle(r.Number() * kWidth, r.Number() * kHeight, 13.5, 6.25);
    }
  }
}

// Whole-picture fills, each followed by enough translucent discs to share
// out their rows: the fill is done by the bands, row by row, before their
// blends.
void fillsThenDiscs(PixelCanvas& c) {
  Graphics& g = c.g;
  for (int fill = 0; fill < 2; ++fill) {
    g.DrawingColor = Color::RGB(40 + 100 * fill, 90, 160 - 60 * fill);
    g.FillRectangle(0, 0, kWidth, kHeight);
    for (int k = 0; k < 30; ++k) {
      g.DrawingColor = Color::RGB(double(8 * k), 255 - double(5 * k), 20, 240 - fill * 100);
      g.FillOval(10.5 + 9 * k, 7.25 + 5 * k, 120, 120);
    }
  }
}

}  // namespace

TEST(SharedSettles, ScenesMatchCairoOnAnyThreads) {
  struct Case {
    const char* name;
    void (*scene)(PixelCanvas&);
  };
  for (const Case& k : {Case{"spirals of dots from nothing", spirals}, Case{"thick translucent curves", thickCurves},
                       Case{"whole fills, then discs", fillsThenDiscs}}) {
    auto draw = [&](int threads, bool fast) { return drawnWith(threads, fast, kWidth, kHeight, k.scene); };
    const std::vector<uint32_t> plain = draw(1, false);
    EXPECT_EQ(PixelCanvas::maxDiff(draw(1, true), plain), 0) << k.name;
    for (int threads : {2, 3, 8}) EXPECT_EQ(PixelCanvas::maxDiff(draw(threads, true), plain), 0) << k.name << ", " << threads << " threads";
  }
}
