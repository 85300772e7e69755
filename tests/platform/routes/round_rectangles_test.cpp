// Round-rectangle outlines the layer strokes itself: their corners become
// the curves Cairo makes of the arcs, and the picture is plain Cairo's. The
// layer's own route is told from Cairo's by the context's antialiasing:
// only a call handed to Cairo sets it.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/Workers.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// The route shares its rasterising out: it is taken with worker threads,
// however many the machine has.
// A setting no drawing in these tests asks for.
constexpr cairo_antialias_t kUnasked = CAIRO_ANTIALIAS_SUBPIXEL;

enum class Route { Layer, Cairo, Either };

struct RoundRect {
  const char* what;
  double x, y, w, h, aw, ah;
  double pen;
  int antialias;  // the context's mode, or kOff
  Route route;
};

constexpr int kOff = -1;

void draw(Graphics& g, const RoundRect& k) {
  g.PenSize = k.pen;
  g.AntiAliased = k.antialias != kOff;
  g.AntiAliasMode = k.antialias == kOff ? 1 : k.antialias;
  g.DrawRoundRectangle(k.x, k.y, k.w, k.h, k.aw, k.ah);
}

// Draws the case on a fresh canvas with the layer's routes and reports
// whether the context was left untouched (the layer drew it).
bool drawnByLayer(const RoundRect& k) {
  PixelCanvas c(320, 240);
  cairo_set_antialias(c.cairo().cairo(), kUnasked);
  c.g.DrawingColor = Color::RGB(250, 180, 60);
  draw(c.g, k);
  (void)c.snapshot();
  return cairo_get_antialias(c.cairo().cairo()) == kUnasked;
}

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

const RoundRect kOutlines[] = {
    {"ordinary", 30.5, 20.25, 180, 120, 40, 30, 1, 1, Route::Layer},
    {"thin corners", 40, 30, 200, 150, 3, 1, 1.5, 1, Route::Layer},
    {"radius 0", 30, 20, 180, 120, 0, 0, 1.5, 1, Route::Cairo},
    {"one radius 0", 30, 20, 180, 120, 40, 0, 1.5, 1, Route::Cairo},
    {"radius larger than the box", 60.3, 40.7, 150, 100, 900, -700, 1.5, 1, Route::Layer},
    {"negative radius", 30, 20, 180, 120, -60, -25, 1.5, 1, Route::Layer},
    {"width 0", 100, 20, 0, 120, 30, 30, 1.5, 1, Route::Cairo},
    {"height 0", 30, 100, 180, 0, 30, 30, 1.5, 1, Route::Cairo},
    {"negative width and height", 250.5, 200.5, -180, -150, 50, 50, 1.5, 1, Route::Layer},
    {"sub-pixel", 100.3, 100.6, 0.7, 0.45, 0.3, 0.2, 1.5, 1, Route::Either},
    {"sub-pixel corners on a large box", 20.1, 20.2, 250, 180, 0.004, 0.004, 1.5, 1, Route::Either},
    {"far outside the picture", 5.0e4, -3.0e4, 200, 150, 40, 40, 1.5, 1, Route::Layer},
    {"partly outside", -80.5, -60.25, 200, 150, 90, 70, 1.5, 1, Route::Layer},
    // Cut to the picture, only the straight sides are left: boxes to Cairo.
    {"beyond Cairo's coordinates", -3.0e9, 30, 6.0e9, 150, 4.0e8, 60, 1.5, 1, Route::Cairo},
    {"huge corner through the picture", 160 - 4.0e7, 120 - 2.0e7, 4.0e7, 4.0e7, 4.0e7, 4.0e7, 1.5, 1,
     Route::Layer},
    {"thick pen", 40, 30, 220, 160, 80, 60, 24, 1, Route::Layer},
    {"pen 0 is a hairline", 30, 20, 180, 120, 40, 30, 0, 1, Route::Either},
    {"huge pen", 100, 80, 60, 40, 20, 20, 1.0e6, 1, Route::Either},
    {"antialiasing off", 30.5, 20.25, 180, 120, 40, 30, 1.5, kOff, Route::Cairo},
    {"fast antialiasing", 30.5, 20.25, 180, 120, 40, 30, 1.5, 0, Route::Cairo},
    {"best antialiasing", 30.5, 20.25, 180, 120, 40, 30, 1.5, 2, Route::Layer},
    {"NaN radius", 30, 20, 180, 120, nan, 30, 1.5, 1, Route::Either},
    {"infinite width", 30, 20, inf, 120, 30, 30, 1.5, 1, Route::Either},
};

void expectMatchesCairo(const RoundRect& k) {
  for (int transparency : {0, 140}) {
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          g.DrawingColor = Color::RGB(250, 180, 60, transparency);
          draw(g, k);
          // A second shape over the first, as effects draw them by the hundred.
          g.DrawingColor = Color::RGB(40, 120, 250, 200);
          RoundRect moved = k;
          moved.x += 7.25;
          moved.y += 5.5;
          draw(g, moved);
        },
        320, 240, 1);
    EXPECT_EQ(diff, 0) << k.what << ", transparency " << transparency;
  }
  if (k.route != Route::Either) {
    EXPECT_EQ(drawnByLayer(k), k.route == Route::Layer) << k.what;
  }
}

}  // namespace

TEST(RoundRectangles, OutlinesMatchCairo) {
  const ThreadCount threads(4);
  for (const auto& k : kOutlines) expectMatchesCairo(k);
}

// Shadows stay with Cairo's drawing, which casts them.
TEST(RoundRectangles, ShadowedOutlinesMatchCairo) {
  const ThreadCount threads(4);
  const int diff = fastVersusPlain(
      [](Graphics& g) {
        g.ShadowBrush = ShadowBrush{6, 4, Color::RGB(0, 0, 0, 60), 3};
        g.DrawingColor = Color::RGB(200, 220, 90, 100);
        g.PenSize = 2;
        g.DrawRoundRectangle(40.5, 30.5, 200, 150, 50, 40);
        g.ShadowBrush.reset();
      },
      320, 240, 1);
  EXPECT_EQ(diff, 0);
}

namespace {

// A frame of rounded frames as the golden-orbit effects draw them: 128
// translucent outlines of half the picture, their corners following a
// counter through sizes far larger than the frame and negative ones.
void framesOfFrames(PixelCanvas& c) {
  Graphics& g = c.g;
  const double W = g.Width(), H = g.Height();
  for (int i = 0; i < 128; ++i) {
    const double a = -3000 + i * 47.0;
    g.DrawingColor = Color::RGB(std::floor(127 + 127 * std::sin(a)), std::floor(127 + 127 * std::cos(a)),
                                double(40 + i), 200);
    const double left = std::floor(W / 4 + std::cos(a) * W / 5), top = std::floor(H / 4 + std::sin(a) * H / 5);
    const double corner = i % 4 == 0 ? a : (i % 4 == 1 ? 113.4 : (i % 4 == 2 ? 2 * 113.4 : 0.5 * a));
    g.DrawRoundRectangle(left, top, W / 2, H / 2, corner, corner);
  }
}

}  // namespace

TEST(RoundRectangles, AFrameOfOutlinesIsCairosOnAnyThreads) {
  const auto plain = drawnWith(1, false, 640, 360, framesOfFrames);
  const auto two = drawnWith(2, true, 640, 360, framesOfFrames);
  const auto eight = drawnWith(8, true, 640, 360, framesOfFrames);
  EXPECT_EQ(PixelCanvas::maxDiff(two, plain), 0);
  EXPECT_EQ(two, eight);
  EXPECT_EQ(drawnWith(1, true, 640, 360, framesOfFrames), two);
}
