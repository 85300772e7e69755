// Pie slices (ArcShape) the layer fills and strokes itself: the arc becomes
// the curves Cairo makes of it, and the picture is plain Cairo's to the
// bit, on one thread and on several.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Numeric.h"
#include "platform/Routes.h"
#include "platform/Shapes.h"
#include "tests/platform/PixelCanvas.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Slice {
  const char* what;
  double x, y, w, h;
  double start, sweep;
  double scale, rotation;
  double border;  // 0: none
  int fillTransparency, borderTransparency;
  double fillOpacity;
};

// Drawn on a 240 x 180 picture.
const Slice kSlices[] = {
    {"quarter, as the scanner draws it", 120.3, 90.6, 70, 70, -1.57, 1.57, 2, 35, 2.75, 0, 155, 50},
    {"quarter, no border", 120, 90, 90, 60, 0.4, pi / 2, 1, 0, 0, 0, 0, 100},
    {"border only", 100.5, 80.25, 120, 90, 0.2, 2.5, 1, 0.3, 3, 0, 60, 0},
    {"full turn", 120.25, 90.75, 150, 110, 1, 2 * pi, 1, 0, 2, 120, 0, 100},
    {"more than a turn", 110, 85, 130, 130, -2, 11, 1, 0, 1.5, 0, 40, 70},
    {"negative sweep", 130.4, 95.2, 140, 100, 0.5, -2.2, 1, 0, 2.5, 90, 30, 100},
    {"negative sweep past a turn", 130.4, 95.2, 140, 100, 0.5, -9, 1, 0.7, 2.5, 90, 30, 100},
    {"negative width and height", 120, 90, -150, -80, 0.3, 1.9, 1, 0, 2, 0, 0, 60},
    {"turned and scaled", 110.7, 80.1, 60, 30, 3, 1.2, 3.5, 2.1, 1.25, 60, 0, 100},
    {"negative scale", 120, 90, 80, 50, 0.1, 1.3, -1.7, 0.4, 2, 0, 100, 80},
    {"tiny", 50.3, 60.8, 0.6, 0.4, 0.2, 1.5, 1, 0, 0.5, 0, 0, 100},
    {"sub-pixel pen", 120.3, 90.6, 100, 80, 0.2, 1.4, 1, 0, 0.2, 200, 0, 100},
    {"reaching past every side", 120, 90, 900, 700, 0.3, 4.5, 1, 0, 4, 100, 20, 100},
    {"centred beyond a corner", -30.5, 200.25, 500, 400, -1.2, 1.1, 1, 0.2, 3, 0, 90, 100},
    {"wholly beside the picture", 600, 90, 100, 80, 0, 1.5, 1, 0, 2, 0, 0, 100},
    {"far away, reaching in", 120 - 4.0e5, 90, 8.0e5 + 200, 300, -0.01, 0.02, 1, 0, 2, 0, 0, 100},
    {"thick border", 120, 90, 100, 80, 0.9, 2.1, 1, 0, 30, 150, 50, 100},
    {"huge border", 120, 90, 40, 30, 0.9, 2.1, 1, 0, 1.0e6, 150, 200, 100},
};

void draw(Graphics& g, const Slice& k, double dx = 0, double dy = 0) {
  ArcShape a;
  a.X = k.x;
  a.Y = k.y;
  a.Width = k.w;
  a.Height = k.h;
  a.StartAngle = k.start;
  a.ArcAngle = k.sweep;
  a.Scale = k.scale;
  a.Rotation = k.rotation;
  a.BorderWidth = k.border;
  // Fill and border in different colours: each must keep its own.
  a.FillColor = Color::RGB(250, 170, 40, k.fillTransparency);
  a.FillOpacity = k.fillOpacity;
  a.BorderColor = Color::RGB(60, 140, 250, k.borderTransparency);
  a.BorderOpacity = 90;
  g.DrawObject(a, dx, dy);
}

// The slice twice, the second over the first, as effects lay them.
void twice(Graphics& g, const Slice& k) {
  draw(g, k);
  draw(g, k, 7.25, -5.5);
}

}  // namespace

TEST(PieSlices, MatchCairoOnOneThreadAndOnSeveral) {
  for (const Slice& k : kSlices) {
    SCOPED_TRACE(k.what);
    const auto scene = [&](PixelCanvas& c) { twice(c.g, k); };
    const std::vector<uint32_t> plain = drawnWith(1, false, 240, 180, scene);
    for (int threads : {1, 4}) {
      EXPECT_EQ(PixelCanvas::maxDiff(drawnWith(threads, true, 240, 180, scene), plain), 0) << threads << " threads";
    }
  }
}

// A frame of the scanner: 128 quarters growing and turning over each other
// about the centre, half of them with negative sizes, each filled and then
// bordered, so the order of fills and borders shows wherever one is late.
TEST(PieSlices, AFrameOfOverlappingSlicesMatchesCairo) {
  const auto scene = [](PixelCanvas& c) {
    for (int i = 0; i < 128; ++i) {
      const double x = (i % 2 ? -1 : 1) * (3.0 + i * 1.7);
      ArcShape a;
      a.Scale = 2;
      a.Width = x;
      a.Height = x;
      a.Rotation = x / 2;
      a.ArcAngle = 1.57;
      a.StartAngle = -1.57;
      a.BorderColor = Color::RGB(i * 2, 255 - i, 100 + i, 155);
      a.BorderWidth = 2.75;
      a.FillOpacity = 50;
      a.FillColor = a.BorderColor;
      c.g.DrawObject(a, c.g.Width() / 2, c.g.Height() / 2);
    }
  };
  const std::vector<uint32_t> plain = drawnWith(1, false, 320, 240, scene);
  for (int threads : {1, 2, 8}) {
    EXPECT_EQ(PixelCanvas::maxDiff(drawnWith(threads, true, 320, 240, scene), plain), 0) << threads << " threads";
  }
}

namespace {

// What the last part of a slice (its border, or its fill without one) was
// drawn by, with the routes on.
Route lastPart(const std::function<void(Graphics&)>& setup, const Slice& k) {
  PixelCanvas c(240, 180);
  setup(c.g);
  draw(c.g, k);
  return c.cairo().lastRoute();
}

}  // namespace

// The cases the routes do not take stay with Cairo, and the picture is
// still Cairo's.
TEST(PieSlices, TakeThePathRoutesAndLeaveTheRestToCairo) {
  const Slice bordered = kSlices[0];
  const Slice fillOnly = kSlices[1];
  const auto none = [](Graphics&) {};
  const auto aliased = [](Graphics& g) { g.AntiAliased = false; };
  const auto fast = [](Graphics& g) { g.AntiAliasMode = 0; };
  const auto best = [](Graphics& g) { g.AntiAliasMode = 2; };
  const auto shadowed = [](Graphics& g) { g.ShadowBrush = ShadowBrush{5, 4, Color::RGB(250, 250, 250, 90), 3}; };
  const Slice huge = {"huge", 120, 90, 4.0e7, 3.0e7, 0.1, 1.2, 1, 0, 2, 0, 0, 100};
  const Slice overflowing = {"overflowing", 120, 90, 1.0e308, 1.0e308, 0.1, 1.2, 10, 0, 2, 0, 0, 100};
  const Slice notANumber = {"NaN angle", 120, 90, 100, 80, kNaN, 1.2, 1, 0, 2, 0, 0, 100};
  const Slice infinite = {"infinite height", 120, 90, 100, kInf, 0.1, 1.2, 1, 0, 2, 0, 0, 100};
  struct Case {
    const char* what;
    std::function<void(Graphics&)> setup;
    Slice slice;
    std::optional<Route> route;  // none: nothing is drawn, no route asked
  } cases[] = {
      {"bordered", none, bordered, Route::PathStroke},
      {"fill only", none, fillOnly, Route::PathFill},
      {"best antialiasing", best, bordered, Route::PathStroke},
      {"antialiasing off", aliased, bordered, Route::Cairo},
      {"fast antialiasing", fast, fillOnly, Route::Cairo},
      {"shadowed", shadowed, bordered, Route::Cairo},
      {"huge", none, huge, Route::Cairo},
      {"overflowing", none, overflowing, Route::Cairo},
      {"NaN angle", none, notANumber, std::nullopt},
      {"infinite height", none, infinite, std::nullopt},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.route) {
      EXPECT_EQ(lastPart(k.setup, k.slice), *k.route);
    }
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          k.setup(g);
          twice(g, k.slice);
          g.ShadowBrush.reset();
        },
        240, 180, 1);
    EXPECT_EQ(diff, 0);
  }
}

// With the path routes switched off a slice is Cairo's, as any path; with
// one of them off, fill and border go different ways and must still be
// laid in order, the border over the fill.
TEST(PieSlices, GoToCairoWithThePathRoutesOff) {
  struct Case {
    const char* what;
    Routes routes;
    Route last;
  } cases[] = {
      {"both off", Routes::all().without(Route::PathFill).without(Route::PathStroke), Route::Cairo},
      {"strokes off", Routes::all().without(Route::PathStroke), Route::Cairo},
      {"fills off", Routes::all().without(Route::PathFill), Route::PathStroke},
  };
  const Slice& k = kSlices[0];
  const std::vector<uint32_t> plain = drawnWith(1, false, 240, 180, [&](PixelCanvas& c) { twice(c.g, k); });
  for (const Case& r : cases) {
    SCOPED_TRACE(r.what);
    Route last = Route::Nothing;
    const std::vector<uint32_t> drawn = drawnWith(4, true, 240, 180, [&](PixelCanvas& c) {
      c.cairo().setRoutes(r.routes);
      twice(c.g, k);
      last = c.cairo().lastRoute();
    });
    EXPECT_EQ(last, r.last);
    EXPECT_EQ(PixelCanvas::maxDiff(drawn, plain), 0);
  }
}
