// Pictures drawn without smoothing and whole-picture fills, done by the layer
// (platform/ScaledCopy), against the same drawing done by Cairo alone: the
// samples must be Cairo's nearest ones to the pixel, for every placement.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/Random.h"
#include "platform/ScaledCopy.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// A source of every kind of pixel: opaque, translucent (premultiplied),
// clear, and with a gradient so a sample one pixel off shows. Its upper
// half is opaque, as effects leave their pictures.
void paintSource(Picture& src, uint64_t seed) {
  paintPixels(src, seed, [&](int64_t, int64_t y, uint64_t k) {
    const uint64_t kind = y < src.Height() / 2 ? 1 : k % 6;
    return kind == 0 ? 0 : kind <= 3 ? 255u : uint32_t(1 + (k >> 8) % 254);
  });
}

// A destination that is neither clear nor alike from row to row.
void paintBackground(PixelCanvas& c) {
  paintRowGradient(c);
  c.g.DrawingColor = Color::RGB(200, 10, 40, 120);
  c.g.FillRectangle(0, 0, c.g.Width() / 2, c.g.Height() / 3);
}

struct Placement {
  const char* what;
  int64_t canvasW, canvasH, srcW, srcH;
  double dx, dy, dw, dh, sx, sy, sw, sh;
};

// Draws the placement twice on a canvas through the layer and through Cairo alone;
// returns the largest difference and whether the layer copied it itself.
int copyVersusPlain(const Placement& p, bool& copied, const std::function<void(Graphics&)>& setUp = {}) {
  Picture src(p.srcW, p.srcH);
  paintSource(src, uint64_t(p.canvasW * 7 + p.srcW));
  PixelCanvas fast(p.canvasW, p.canvasH), plain(p.canvasW, p.canvasH);
  plain.cairo().setRoutes(Routes::none());
  const uint64_t before = scaledcopy::copiesMade();
  for (PixelCanvas* c : {&fast, &plain}) {
    paintBackground(*c);
    c->g.AntiAliased = false;
    if (setUp) setUp(c->g);
    // Twice: the layer asks Cairo about a placement met twice running.
    for (int i = 0; i < 2; ++i) c->g.DrawPicture(src, p.dx, p.dy, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh);
  }
  copied = scaledcopy::copiesMade() > before;
  return PixelCanvas::maxDiff(pixelsOf(fast.pic), pixelsOf(plain.pic));
}

void expectCopiedLikeCairo(const std::vector<Placement>& cases) {
  for (const auto& p : cases) {
    bool copied = false;
    EXPECT_EQ(copyVersusPlain(p, copied), 0) << p.what;
    EXPECT_TRUE(copied) << p.what << ": the layer copied it";
  }
}

}  // namespace

TEST(ScaledCopy, PresentationsMatchCairosNearestSamples) {
  expectCopiedLikeCairo({
      // The presentation's letterbox of a 1280 x 720 picture on common canvases.
      {"1920x1080 canvas", 1920, 1080, 1280, 720, 10, 10, 1900, 1060, 0, 0, 1280, 720},
      {"1280x720 canvas", 1280, 720, 1280, 720, 10, 10, 1260, 700, 0, 0, 1280, 720},
      {"1366x768 canvas, half-pixel offset", 1366, 768, 1280, 720, 10.5, 10, 1345, 748, 0, 0, 1280, 720},
      {"800x600 canvas", 800, 600, 1280, 720, 10, 85, 780, 430, 0, 0, 1280, 720},
      {"2560x1440 canvas", 2560, 1440, 1280, 720, 10, 10, 2540, 1420, 0, 0, 1280, 720},
  });
}

TEST(ScaledCopy, OddPlacementsMatchCairosNearestSamples) {
  const double third = 1.0 / 3;
  expectCopiedLikeCairo({
      {"unscaled on whole pixels", 200, 150, 120, 90, 17, 9, 120, 90, 0, 0, 120, 90},
      {"enlarged 2.5x", 320, 240, 100, 70, 3, 4, 250, 175, 0, 0, 100, 70},
      {"shrunk by thirds", 150, 150, 211, 197, 1 + third, 2 - third, 100 + third, 99.75, 0, 0, 211, 197},
      {"quarter-pixel corners", 260, 200, 97, 61, 0.25, 0.75, 233.5, 150.25, 0, 0, 97, 61},
      {"half-pixel sizes", 240, 180, 64, 48, 20.5, 7.5, 127.5, 96.5, 0, 0, 64, 48},
      {"part of the source", 300, 200, 160, 120, 5, 5, 280, 190, 40, 30, 70, 55},
      {"source box beyond the source", 300, 200, 160, 120, 0, 0, 300, 200, -20, -10, 200, 150},
      {"fractional source box", 300, 200, 160, 120, 2, 3, 290, 190, 10.5, 20.25, 100.75, 80.5},
      {"beyond every side of the canvas", 200, 150, 120, 90, -37.5, -20.25, 301, 240, 0, 0, 120, 90},
      {"mostly off to the left", 200, 150, 120, 90, -450, 10, 470, 100, 0, 0, 120, 90},
      {"negative sizes", 200, 150, 120, 90, 180, 140, -160, -120, 0, 0, 120, 90},
      {"one pixel wide", 200, 150, 120, 90, 50, 10, 1, 130, 0, 0, 120, 90},
      {"from a one-pixel source", 120, 90, 1, 1, 10, 10, 100, 70, 0, 0, 1, 1},
      {"huge enlargement", 200, 150, 50, 40, -9000.5, -7000.25, 20000, 15000, 0, 0, 50, 40},
      {"odd canvas, odd ratio", 333, 77, 1280, 720, 10.4, -3.6, 313.3, 97.1, 0, 0, 1280, 720},
  });
}

// What the layer can't copy exactly stays with Cairo, and what it declines
// (or draws nothing for) still matches.
TEST(ScaledCopy, OtherDrawingsStayWithCairo) {
  const Placement p{"", 200, 150, 120, 90, 5.5, 6, 170, 130, 0, 0, 120, 90};
  struct Case {
    const char* what;
    std::function<void(Graphics&)> setUp;
    bool copied;
  } cases[] = {
      {"antialiased (smoothed scaling)", [](Graphics& g) { g.AntiAliased = true; }, false},
      {"shadowed", [](Graphics& g) { g.ShadowBrush = ShadowBrush{4, 3, Color::RGB(0, 0, 0, 100), 5}; }, false},
      {"shadow with a NaN offset casts none",
       [](Graphics& g) { g.ShadowBrush = ShadowBrush{std::nan(""), 3, Color::RGB(0, 0, 0, 100), 5}; }, true},
  };
  for (const auto& k : cases) {
    bool copied = false;
    EXPECT_EQ(copyVersusPlain(p, copied, k.setUp), 0) << k.what;
    EXPECT_EQ(copied, k.copied) << k.what;
  }

  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const Placement odd[] = {
      {"NaN corner", 200, 150, 120, 90, nan, 0, 100, 100, 0, 0, 120, 90},
      {"infinite size", 200, 150, 120, 90, 0, 0, inf, 100, 0, 0, 120, 90},
      {"no source width", 200, 150, 120, 90, 0, 0, 100, 100, 0, 0, 0, 90},
      {"far beyond Cairo's range", 200, 150, 120, 90, -3e7, 0, 6e7, 100, 0, 0, 120, 90},
      {"source box far away", 200, 150, 120, 90, 0, 0, 200, 150, 5e6, 0, 120, 90},
      {"beside the canvas", 200, 150, 120, 90, 250, 0, 100, 100, 0, 0, 120, 90},
  };
  for (const auto& k : odd) {
    bool copied = false;
    EXPECT_EQ(copyVersusPlain(k, copied), 0) << k.what;
  }
}

// A picture drawn onto itself, a destination Cairo takes to be clear, and
// placements that change from draw to draw on one context: each placement
// the layer copies is asked about once, and a picture that moves on every
// draw is left to Cairo until it stays put.
TEST(ScaledCopy, SelfClearAndChangingPlacementsMatchCairo) {
  Picture src(90, 70);
  paintSource(src, 3);
  struct Draw {
    double x, y, w, h;
    bool self = false;
  };
  const std::vector<Draw> repeated = {{10, 10, 160, 120}, {10, 10, 160, 120}, {0.5, 20, 45, 35},
                                      {0.5, 20, 45, 35},  {10, 10, 160, 120}, {10, 10, 160, 120},
                                      {30, 5, 100, 100, true}, {30, 5, 100, 100, true}};
  const std::vector<Draw> moving = {{10, 10, 160, 120}, {11, 10, 160, 120}, {12, 10, 160, 120},
                                    {13, 10, 160, 120}, {13, 10, 160, 120}, {14, 10, 160, 120}};
  struct Case {
    const char* what;
    const std::vector<Draw>& draws;
    bool clearFirst;
    uint64_t copies;
  } cases[] = {
      {"placements drawn twice each, then onto itself", repeated, false, 6},
      // The first draw goes to Cairo, so the layer sees each placement drawn
      // once before the next: it asks only about placements met twice running.
      {"onto a picture Cairo takes to be clear", repeated, true, 3},
      {"a picture moving on every draw", moving, false, 2},
  };
  for (const auto& k : cases) {
    auto scene = [&](bool fast) {
      PixelCanvas c(180, 140);
      if (k.clearFirst) c.pic.clearToTransparent();
      c.cairo().setRoutes(fast ? Routes::all() : Routes::none());
      c.g.AntiAliased = false;
      for (const Draw& d : k.draws) c.g.DrawPicture(d.self ? c.pic : src, d.x, d.y, d.w, d.h, 0, 0, 90, 70);
      return pixelsOf(c.pic);
    };
    const uint64_t before = scaledcopy::copiesMade();
    const std::vector<uint32_t> fast = scene(true);
    EXPECT_EQ(scaledcopy::copiesMade() - before, k.copies) << k.what;
    EXPECT_EQ(PixelCanvas::maxDiff(fast, scene(false)), 0) << k.what;
  }
}

TEST(ScaledCopy, SameOnOneAndFourThreads) {
  Picture src(1280, 720);
  paintSource(src, 9);
  auto present = [&](PixelCanvas& c) {
    paintBackground(c);
    c.g.AntiAliased = false;
    for (int i = 0; i < 2; ++i) c.g.DrawPicture(src, 10.5, 10, 1345, 748, 0, 0, 1280, 720);
  };
  const uint64_t before = scaledcopy::copiesMade();
  EXPECT_EQ(drawnWith(1, true, 1366, 768, present), drawnWith(4, true, 1366, 768, present));
  EXPECT_EQ(scaledcopy::copiesMade() - before, 4u);
}

// Opaque fills over the whole picture are set row by row; whatever waited to
// be blended before them is done first, and fills that don't cover the
// picture or aren't opaque are blended as before.
TEST(ScaledCopy, WholePictureFillsMatchCairo) {
  const double huge = 1e300;
  struct Case {
    const char* what;
    double x, y, w, h;
    Color colour;
  } cases[] = {
      {"the picture's box", 0, 0, 320, 240, Color::RGB(0, 0, 0)},
      {"a larger box, off whole pixels", -0.3, -7.5, 321, 250.25, Color::RGB(12, 200, 255)},
      {"a huge box", -huge, -huge, 2 * huge, 2 * huge, Color::RGB(1, 2, 3)},
      {"negative sizes", 320, 240, -320, -240, Color::RGB(255, 255, 255)},
      {"translucent", 0, 0, 320, 240, Color::RGB(90, 10, 200, 100)},
      {"one row short", 0, 0, 320, 239, Color::RGB(90, 10, 200)},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          g.DrawingColor = Color::RGB(250, 40, 0, 90);
          for (int i = 0; i < 300; ++i) g.FillOval(i % 300 + 0.25, i % 200 + 0.5, 11, 9);
          g.DrawingColor = k.colour;
          g.FillRectangle(k.x, k.y, k.w, k.h);
          g.DrawingColor = Color::RGB(20, 240, 60, 30);
          g.FillOval(100.5, 60.25, 50, 40);
        },
        320, 240);
    EXPECT_EQ(diff, 0) << k.what;
  }
}

// The frame's canvas is filled whole and then covered by the effect's
// picture: the copy takes the fill over and fills only what it does not
// cover opaquely (the letterbox's sides, clear and translucent samples,
// rows and columns no sample reaches). A fill left undone or a pixel filled
// over an opaque sample shows against Cairo.
TEST(ScaledCopy, AFillPutOffIsDoneByTheCopy) {
  const Placement cases[] = {
      {"letterbox, half-pixel offset", 1366, 768, 1280, 720, 10.5, 10, 1345, 748, 0, 0, 1280, 720},
      {"unscaled on whole pixels", 200, 150, 120, 90, 17, 9, 120, 90, 0, 0, 120, 90},
      {"enlarged 2.5x", 320, 240, 100, 70, 3, 4, 250, 175, 0, 0, 100, 70},
      {"part of the source", 300, 200, 160, 120, 5, 5, 280, 190, 40, 30, 70, 55},
      {"beyond every side of the canvas", 200, 150, 120, 90, -37.5, -20.25, 301, 240, 0, 0, 120, 90},
      {"one pixel wide", 200, 150, 120, 90, 50, 10, 1, 130, 0, 0, 120, 90},
  };
  for (const Placement& p : cases) {
    Picture src(p.srcW, p.srcH);
    paintSource(src, 5);
    auto present = [&](PixelCanvas& c) {
      c.g.AntiAliased = false;
      for (const Color fill : {Color::RGB(30, 60, 90), Color::RGB(250, 0, 7)}) {
        c.g.DrawingColor = fill;
        c.g.FillRectangle(0, 0, c.g.Width(), c.g.Height());
        c.g.DrawPicture(src, p.dx, p.dy, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh);
      }
    };
    const uint64_t before = scaledcopy::filledCopiesMade();
    const std::vector<uint32_t> fast = drawnWith(1, true, p.canvasW, p.canvasH, present);
    EXPECT_EQ(scaledcopy::filledCopiesMade() - before, 2u) << p.what;
    EXPECT_EQ(PixelCanvas::maxDiff(fast, drawnWith(1, false, p.canvasW, p.canvasH, present)), 0) << p.what;
    EXPECT_EQ(drawnWith(4, true, p.canvasW, p.canvasH, present), fast) << p.what << ": on four threads";
  }
}

// Whatever else comes after a whole fill finds it done: reads, plots,
// blends, Cairo's own drawing, the picture drawn elsewhere, a copy after a
// blend that waits behind the fill.
TEST(ScaledCopy, AFillPutOffIsDoneBeforeAnythingElseTouchesThePicture) {
  Picture src(60, 40);
  paintSource(src, 8);
  const Color fill = Color::RGB(40, 90, 160);
  struct Case {
    const char* what;
    std::function<void(PixelCanvas&, Picture& other)> after;
  } cases[] = {
      {"nothing", [](PixelCanvas&, Picture&) {}},
      {"a pixel plotted", [](PixelCanvas& c, Picture&) { c.pic.RGBSurface().Pixel(5, 7, Color::RGB(1, 2, 3)); }},
      {"a translucent oval blended",
       [](PixelCanvas& c, Picture&) {
         c.g.DrawingColor = Color::RGB(250, 40, 0, 90);
         c.g.FillOval(10.25, 20.5, 31, 17);
       }},
      {"a shadowed box, drawn by Cairo",
       [](PixelCanvas& c, Picture&) {
         c.g.ShadowBrush = ShadowBrush{4, 3, Color::RGB(0, 0, 0, 100), 5};
         c.g.DrawingColor = Color::RGB(0, 200, 0);
         c.g.FillRectangle(30, 30, 40, 20);
         c.g.ShadowBrush.reset();
       }},
      {"the picture drawn onto another",
       [](PixelCanvas& c, Picture& other) {
         other.Graphics().AntiAliased = false;
         other.Graphics().DrawPicture(c.pic, 3, 2, 90, 60, 0, 0, 120, 90);
       }},
      {"cleared to transparent", [](PixelCanvas& c, Picture&) { c.pic.clearToTransparent(); }},
      {"a copy after a blend that waits",
       [&](PixelCanvas& c, Picture&) {
         c.g.DrawingColor = Color::RGB(250, 40, 0, 90);
         c.g.FillOval(10.25, 20.5, 31, 17);
         c.g.AntiAliased = false;
         c.g.DrawPicture(src, 7, 5, 60, 40, 0, 0, 60, 40);
       }},
  };
  for (const auto& k : cases) {
    auto scene = [&](bool fast, std::vector<uint32_t>& other) {
      PixelCanvas c(120, 90), elsewhere(100, 70);
      for (PixelCanvas* p : {&c, &elsewhere}) p->cairo().setRoutes(fast ? Routes::all() : Routes::none());
      paintRowGradient(c);
      c.g.DrawingColor = fill;
      c.g.FillRectangle(0, 0, 120, 90);
      k.after(c, elsewhere.pic);
      other = pixelsOf(elsewhere.pic);
      return pixelsOf(c.pic);
    };
    std::vector<uint32_t> fastOther, plainOther;
    const std::vector<uint32_t> fast = scene(true, fastOther), plain = scene(false, plainOther);
    EXPECT_EQ(PixelCanvas::maxDiff(fast, plain), 0) << k.what;
    EXPECT_EQ(PixelCanvas::maxDiff(fastOther, plainOther), 0) << k.what << ": the other picture";
  }
  // A read between the fill and the copy sees the fill.
  PixelCanvas c(50, 40);
  c.g.DrawingColor = fill;
  c.g.FillRectangle(0, 0, 50, 40);
  const Color read = c.pic.RGBSurface().Pixel(49, 39);
  EXPECT_EQ(read.r, 40);
  EXPECT_EQ(read.g, 90);
  EXPECT_EQ(read.b, 160);
}

// A copy below the size worth sharing still goes to the worker threads when
// they wrote its source's rows last (blended by bands, they sit in the
// workers' caches), and stays on the drawing thread once it has written the
// source itself; the picture it lands on then knows who wrote it. The
// picture is the same either way (SameOnOneAndFourThreads).
TEST(ScaledCopy, ACopyGoesToTheThreadsThatWroteItsSourceLast) {
  struct Case {
    const char* what;
    int threads;
    std::function<void(PixelCanvas&)> after;
    bool shared;
  } cases[] = {
      {"strokes blended by bands", 4, [](PixelCanvas&) {}, true},
      {"then a pixel plotted", 4,
       [](PixelCanvas& c) {
         c.pic.pixels();  // nothing waits: the pixel is written at once, not by the bands
         c.pic.RGBSurface().Pixel(5, 7, Color::RGB(1, 2, 3));
       },
       false},
      {"then a box drawn by Cairo",
       4,
       [](PixelCanvas& c) {
         c.g.ShadowBrush = ShadowBrush{4, 3, Color::RGB(0, 0, 0, 100), 5};
         c.g.FillRectangle(30, 30, 40, 20);
         c.g.ShadowBrush.reset();
       },
       false},
      {"then a small oval drawn at once", 4,
       [](PixelCanvas& c) {
         c.pic.pixels();  // nothing waits: the oval is blended at once
         c.g.FillOval(10.25, 20.5, 31, 17);
       },
       false},
      {"strokes on one thread", 1, [](PixelCanvas&) {}, false},
  };
  for (const auto& k : cases) {
    const ThreadCount count(k.threads);
    PixelCanvas src(400, 300);
    // Thick translucent strokes across the picture: far more pixels to
    // blend than one thread blends alone.
    Random r(242);
    src.g.PenSize = 10;
    src.g.DrawingColor = Color::RGB(30, 200, 90, 110);
    for (int i = 0; i < 48; ++i) {
      GraphicsPath path;
      path.MoveToPoint(r.Number() * 400, r.Number() * 300);
      for (int piece = 0; piece < 4; ++piece) path.AddLineToPoint(r.Number() * 400, r.Number() * 300);
      src.g.DrawPath(path, false);
    }
    k.after(src);
    src.pic.pixels();
    EXPECT_EQ(src.pic.rowsOnWorkers(), k.shared) << k.what;
    PixelCanvas canvas(400, 300);
    canvas.g.AntiAliased = false;
    // Twice: the layer asks Cairo about a placement met twice running.
    const uint64_t before = scaledcopy::copiesMade();
    for (int i = 0; i < 2; ++i) canvas.g.DrawPicture(src.pic, 0, 0, 400, 300, 0, 0, 400, 300);
    EXPECT_GE(scaledcopy::copiesMade() - before, 1u) << k.what;
    EXPECT_EQ(canvas.pic.rowsOnWorkers(), k.shared) << k.what << ": the copy";
  }
}
