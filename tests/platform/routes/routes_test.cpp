// The layer's routes switched off one at a time: a route that is off is
// not taken, its shapes go the next way down (in the end to Cairo), and the
// picture stays what plain Cairo draws, to the bit for these scenes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

#include "platform/Routes.h"
#include "platform/Shapes.h"
#include "tests/platform/PixelCanvas.h"

namespace {

struct RouteCase {
  Route route;
  // A small scene whose last shape takes the route when it is on.
  std::function<void(Graphics&)> scene;
};

void wave(GraphicsPath& p) {
  p.MoveToPoint(20.3, 120.6);
  p.AddCurveToPoint(60.1, 20.4, 120.7, 190.2, 200.5, 60.3);
  p.AddLineToPoint(150.2, 150.9);
}

void text(Graphics& g) {
  g.FontName = "Arial";
  g.FontSize = 18;
  g.DrawingColor = Color::RGB(250, 230, 90, 190);
  g.DrawText("QUORVAX", 30, 70);
}

const std::vector<RouteCase>& cases() {
  static const std::vector<RouteCase> all = {
      // The same oval again, moved by whole pixels: its mask.
      {Route::SmallMask,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(200, 120, 40, 150);
         g.FillOval(20.25, 30.5, 12, 9);
         g.FillOval(60.25, 50.5, 12, 9);
       }},
      {Route::FirstSight,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(90, 200, 140, 170);
         g.PenSize = 2;
         g.DrawOval(40.3, 50.7, 14, 10);
       }},
      {Route::LargeOval,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(60, 160, 250, 200);
         g.PenSize = 3;
         g.DrawOval(20.5, 15.25, 200, 150);
       }},
      {Route::StraightLine,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(250, 250, 250, 120);
         g.PenSize = 2;
         g.DrawLine(10.25, 40.5, 200.75, 40.5);
       }},
      {Route::SlantedLine,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(250, 90, 90, 220);
         g.PenSize = 1.5;
         g.DrawLine(10.3, 20.7, 220.1, 150.2);
       }},
      {Route::Box,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(80, 90, 250, 140);
         g.FillRectangle(20.25, 30.5, 100.5, 60.75);
       }},
      // Off, an opaque fill of the whole picture is a box.
      {Route::WholeFill,
       [](Graphics& g) {
         g.DrawingColor = Color::RGB(30, 60, 90);
         g.FillRectangle(-5, -5, 300, 200);
       }},
      {Route::PathStroke,
       [](Graphics& g) {
         GraphicsPath p;
         wave(p);
         g.DrawingColor = Color::RGB(240, 200, 60, 210);
         g.PenSize = 3;
         g.DrawPath(p);
       }},
      {Route::PathFill,
       [](Graphics& g) {
         GraphicsPath p;
         wave(p);
         g.DrawingColor = Color::RGB(120, 240, 160, 180);
         g.FillPath(p);
       }},
      {Route::TextStamp, text},
      {Route::StampShadow,
       [](Graphics& g) {
         g.ShadowBrush = ShadowBrush{6, 6, Color::RGB(0, 0, 0), 3};
         text(g);
       }},
      {Route::ShapeShadow,
       [](Graphics& g) {
         g.ShadowBrush = ShadowBrush{5, 5, Color::RGB(250, 250, 250), 2};
         g.DrawingColor = Color::RGB(200, 40, 40, 230);
         g.FillOval(30.25, 30.75, 14, 14);
         g.FillOval(90.25, 60.75, 14, 14);
       }},
      // A placement met twice running is copied by the layer, without
      // antialiasing.
      {Route::PictureCopy,
       [](Graphics& g) {
         Picture src(50, 40);
         Graphics& s = src.Graphics();
         s.DrawingColor = Color::RGB(250, 120, 10);
         s.FillOval(5, 5, 40, 30);
         g.AntiAliased = false;
         for (int i = 0; i < 2; ++i) g.DrawPicture(src, 30, 40, 100, 80, 0, 0, 50, 40);
       }},
      // Smoothing on, one to one at a whole-pixel place: drawn over by the layer.
      {Route::PictureOver,
       [](Graphics& g) {
         Picture src(50, 40);
         Graphics& s = src.Graphics();
         s.DrawingColor = Color::RGB(250, 120, 10, 90);
         s.FillOval(5, 5, 40, 30);
         g.DrawPicture(src, -10, 150);
       }},
  };
  return all;
}

// The scene's picture with these routes, and the route its last shape took.
std::vector<uint32_t> drawn(const RouteCase& k, Routes routes, Route& last) {
  PixelCanvas c(240, 180);
  c.cairo().setRoutes(routes);
  k.scene(c.g);
  last = c.cairo().lastRoute();
  return c.snapshot();
}

const char* nameOf(Route r) {
  for (const RouteName& n : kRouteNames)
    if (n.route == r) return n.name;
  return "cairo or nothing";
}

}  // namespace

void PrintTo(Route r, std::ostream* os) { *os << nameOf(r); }

TEST(Routes, EachSwitchedOffAloneGoesTheNextWayDown) {
  for (const RouteCase& k : cases()) {
    SCOPED_TRACE(nameOf(k.route));
    Route plainLast, onLast, offLast;
    const std::vector<uint32_t> plain = drawn(k, Routes::none(), plainLast);
    const std::vector<uint32_t> on = drawn(k, Routes::all(), onLast);
    const std::vector<uint32_t> off = drawn(k, Routes::all().without(k.route), offLast);
    EXPECT_EQ(plainLast, Route::Cairo);
    EXPECT_EQ(onLast, k.route) << "the scene takes its route when it is on";
    EXPECT_NE(offLast, k.route) << "went " << nameOf(offLast);
    EXPECT_EQ(PixelCanvas::maxDiff(on, plain), 0);
    EXPECT_EQ(PixelCanvas::maxDiff(off, plain), 0);
  }
}

// Every route that can be switched off has a scene above and a name of its
// own, and switching it off leaves the others on.
TEST(Routes, EveryNamedRouteIsCoveredAndSwitchesAlone) {
  for (const RouteName& n : kRouteNames) {
    SCOPED_TRACE(n.name);
    int scenes = 0, names = 0;
    for (const RouteCase& k : cases()) scenes += k.route == n.route;
    for (const RouteName& m : kRouteNames) names += std::strcmp(m.name, n.name) == 0;
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(names, 1);
    const Routes off = Routes::all().without(n.route);
    EXPECT_FALSE(off.has(n.route));
    EXPECT_TRUE(off.any());
    for (const RouteName& m : kRouteNames) {
      if (m.route == n.route) continue;
      EXPECT_TRUE(off.has(m.route)) << m.name;
    }
    EXPECT_EQ(off.with(n.route), Routes::all());
  }
  EXPECT_FALSE(Routes::none().any());
  EXPECT_TRUE(Routes::none().has(Route::Cairo));
}
