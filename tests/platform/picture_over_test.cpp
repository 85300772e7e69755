// Pictures drawn one to one at whole pixels (platform/PictureOver), done by
// the layer, against the same drawing done by Cairo alone: every byte the
// same, wherever the picture lands and on any number of threads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Blend.h"
#include "platform/PictureOver.h"
#include "platform/PixelMath.h"
#include "tests/platform/InstructionLevels.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// A mostly clear source, as a layer built up for the frame is: long clear
// runs, opaque and translucent (premultiplied) pixels scattered, and a
// gradient so a pixel taken one place off shows.
void paintSource(Picture& src, uint64_t seed) {
  paintPixels(src, seed, [](int64_t x, int64_t y, uint64_t k) {
    const bool clearRun = (x / 40 + y / 7) % 3 == 0;
    const uint64_t kind = clearRun ? 0 : k % 8;
    return kind <= 3 ? 0 : kind == 4 ? 255u : uint32_t(1 + (k >> 8) % 254);
  });
}

// Shapes on both pictures that the layer keeps waiting before the picture
// is drawn: the picture must be drawn over them, and must carry its own.
void drawShapes(Graphics& g, double w, double h) {
  g.DrawingColor = Color::RGB(220, 90, 30, 140);
  for (int i = 0; i < 12; ++i) g.FillOval(w * (i % 4) / 4 + 3.25, h * (i / 4) / 3 + 2.5, 14, 11);
}

void paintBackground(PixelCanvas& c) {
  paintRowGradient(c);
  drawShapes(c.g, c.g.Width(), c.g.Height());
}

struct Placement {
  const char* what;
  int64_t canvasW, canvasH, srcW, srcH;
  double dx, dy, dw, dh, sx, sy, sw, sh;
};

struct Outcome {
  int diff;
  Route route;  // the layer's, on the last draw
};

// Draws the placement on a canvas through the layer and through Cairo alone.
Outcome drawnBothWays(const Placement& p, const std::function<void(Graphics&)>& setUp = {}) {
  std::vector<uint32_t> result[2];
  Route route = Route::Cairo;
  for (int plain = 0; plain < 2; ++plain) {
    Picture src(p.srcW, p.srcH);
    paintSource(src, uint64_t(p.canvasW * 7 + p.srcW));
    drawShapes(src.Graphics(), double(p.srcW), double(p.srcH));
    PixelCanvas c(p.canvasW, p.canvasH);
    if (plain) c.cairo().setRoutes(Routes::none());
    paintBackground(c);
    if (setUp) setUp(c.g);
    c.g.DrawPicture(src, p.dx, p.dy, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh);
    if (!plain) route = c.cairo().lastRoute();
    result[plain] = pixelsOf(c.pic);
  }
  return {PixelCanvas::maxDiff(result[0], result[1]), route};
}

}  // namespace

TEST(PictureOver, RowsGivePixmansBytes) {
  // Every kind of pair, in rows of every length around the vector widths and
  // starting anywhere: each instruction-set level against the plain formula.
  std::vector<uint32_t> src(200), dst(200);
  uint64_t k = 12345;
  auto next = [&] {
    k = k * 6364136223846793005u + 1442695040888963407u;
    return uint32_t(k >> 33);
  };
  for (int round = 0; round < 200; ++round) {
    for (size_t i = 0; i < src.size(); ++i) {
      const uint32_t r = next(), kind = r % 5;
      const uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : r >> 8 & 255;
      auto ch = [&](uint32_t v) { return (v & 255) * a / 255; };
      // Runs of clear pixels past the widest test, and some lone ones.
      src[i] = (i / 37 + size_t(round)) % 4 == 0 ? 0 : a << 24 | ch(r >> 3) << 16 | ch(r >> 11) << 8 | ch(r >> 19);
      dst[i] = next() | (round % 2 ? 0xff000000u : 0);
    }
    const size_t start = size_t(round) % 9, n = size_t(round * 7) % (src.size() - start);
    std::vector<uint32_t> want = dst;
    for (size_t i = start; i < start + n; ++i) want[i] = over(src[i], dst[i]);
    for (isa::Level level : levelsHere()) {
      const AtLevel at(level);
      std::vector<uint32_t> got = dst;
      blend::overRow(src.data() + start, got.data() + start, int64_t(n));
      EXPECT_EQ(got, want) << "round " << round << ", " << nameOf(level);
    }
  }
}

TEST(PictureOver, PlacementsMatchCairoOnAnyNumberOfThreads) {
  const std::vector<Placement> cases = {
      {"inside", 240, 180, 100, 70, 30, 40, 100, 70, 0, 0, 100, 70},
      {"past the left side", 240, 180, 100, 70, -37, 40, 100, 70, 0, 0, 100, 70},
      {"past the right side", 240, 180, 100, 70, 190, 40, 100, 70, 0, 0, 100, 70},
      {"past the top", 240, 180, 100, 70, 30, -50, 100, 70, 0, 0, 100, 70},
      {"past the bottom", 240, 180, 100, 70, 30, 150, 100, 70, 0, 0, 100, 70},
      {"negative place, past two sides", 240, 180, 100, 70, -49, -50, 100, 70, 0, 0, 100, 70},
      {"larger than the frame, past every side", 240, 180, 300, 260, -20, -41, 300, 260, 0, 0, 300, 260},
      {"cut at the source's right and bottom", 240, 180, 100, 70, 12, 9, 60, 33, 0, 0, 60, 33},
      {"a row and a column", 240, 180, 100, 70, 239, 179, 100, 70, 0, 0, 100, 70},
      {"one pixel wide", 240, 180, 1, 70, 5, 5, 1, 70, 0, 0, 1, 70},
      {"frame sized", 240, 180, 240, 180, 0, 0, 240, 180, 0, 0, 240, 180},
  };
  for (int threads : {1, 4}) {
    ThreadCount count(threads);
    for (const auto& p : cases) {
      const Outcome o = drawnBothWays(p);
      EXPECT_EQ(o.diff, 0) << p.what << ", " << threads << " threads";
      EXPECT_EQ(o.route, Route::PictureOver) << p.what;
    }
  }
}

TEST(PictureOver, OtherPlacementsStayWithCairo) {
  struct Case {
    Placement p;
    std::function<void(Graphics&)> setUp;
  };
  const std::vector<Case> cases = {
      {{"a fraction of a pixel off", 240, 180, 100, 70, 30.5, 40, 100, 70, 0, 0, 100, 70}, {}},
      {{"scaled", 240, 180, 100, 70, 30, 40, 101, 70, 0, 0, 100, 70}, {}},
      {{"source box past the source", 240, 180, 100, 70, 30, 40, 110, 70, 0, 0, 110, 70}, {}},
      {{"source box from inside the source", 240, 180, 100, 70, 12, 9, 60, 33, 17, 21, 60, 33}, {}},
      {{"source box at a fraction", 240, 180, 100, 70, 30, 40, 50, 30, 0.5, 0, 50, 30}, {}},
      {{"shadowed", 240, 180, 100, 70, 30, 40, 100, 70, 0, 0, 100, 70},
       [](Graphics& g) { g.ShadowBrush = ShadowBrush{4, 4, Color::RGB(0, 0, 0), 2}; }},
      {{"without antialiasing", 240, 180, 100, 70, 30, 40, 100, 70, 0, 0, 100, 70},
       [](Graphics& g) { g.AntiAliased = false; }},
  };
  for (const auto& k : cases) {
    const Outcome o = drawnBothWays(k.p, k.setUp);
    EXPECT_EQ(o.diff, 0) << k.p.what;
    EXPECT_NE(o.route, Route::PictureOver) << k.p.what;
  }
}

// A layer drawn, laid on the frame and cleared, again and again, as an
// effect keeps one picture for every call: each round must see the last
// round's clear and its own shapes.
TEST(PictureOver, ReusedClearedPictureMatchesCairo) {
  std::vector<uint32_t> result[2];
  for (int plain = 0; plain < 2; ++plain) {
    Picture layer(160, 120);
    PixelCanvas c(200, 150);
    if (plain) {
      c.cairo().setRoutes(Routes::none());
      static_cast<CairoGraphics&>(layer.Graphics()).setRoutes(Routes::none());
    }
    paintBackground(c);
    for (int round = 0; round < 5; ++round) {
      Graphics& lg = layer.Graphics();
      lg.DrawingColor = Color::RGB(40.0 * round, 200, 255 - 30.0 * round, 20);
      for (int k = 0; k < 7; ++k) lg.FillOval(40 + 9.3 * k + round, 30 + 5.1 * k, 50, 50);
      c.g.DrawPicture(layer, -20 + 11 * round, 40 - 13 * round);
      layer.clearToTransparent();
    }
    result[plain] = pixelsOf(c.pic);
  }
  EXPECT_EQ(PixelCanvas::maxDiff(result[0], result[1]), 0);
}
