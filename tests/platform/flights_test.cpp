// Blends left to the worker threads while the drawing thread goes on (a
// full queue, a full batch of gathered polygons or of first-sight ovals, a
// polygon large enough to be shared out by bands) are in the picture before anything reads or draws it, in drawing order:
// the picture does not depend on the thread count and is Cairo's.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Numeric.h"
#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

TEST(Flights, LandBeforeThePictureIsTouched) {
  auto scene = [](PixelCanvas& c) {
    Graphics& g = c.g;
    RGBSurface& s = c.pic.RGBSurface();
    Random r(5);
    auto colour = [&] {
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 60, double(r.InRange(20, 240)));
    };
    for (int round = 0; round < 3; ++round) {
      // Cached shapes by the thousand: the queue fills and flies.
      for (int k = 0; k < 5000; ++k) {
        colour();
        const double x = double(r.InRange(0, 380)), y = double(r.InRange(0, 280));
        if (k % 3 == 0)
          g.FillOval(x, y, 12, 12);
        else if (k % 3 == 1)
          g.DrawLine(x, y, x + 9, y + 4);
        else
          g.FillRectangle(x, y, 7, 3);
      }
      // A pixel read and written while a flight may be on.
      const Color p = s.Pixel(200, 150);
      s.Pixel(201, 150, Color::RGB(p.g, p.b, p.r, 0));
      // Slanted lines across the picture: gathered polygons, batches of them.
      for (int k = 0; k < 600; ++k) {
        colour();
        const double x = double(r.InRange(0, 400)), y = double(r.InRange(0, 300));
        g.DrawLine(x, y, x + 150.5 - double(k % 300), y + 90.25);
        if (k % 97 == 0) s.Pixel(Int(x), Int(y), Color::RGB(250, 10, double(k % 256), 0));
      }
      // Small ovals each at a new place: first sightings, batches of them.
      for (int k = 0; k < 4500; ++k) {
        colour();
        const double d = 3 + double(k % 9);
        g.FillOval(double(r.InRange(0, 3900)) / 10, double(r.InRange(0, 2900)) / 10, d, d);
      }
      // Drawn by Cairo itself, between flights.
      colour();
      g.FillOval(-30.5, 40.25, 90, 70);
    }
  };
  auto draw = [&](int threads, bool fast) { return drawnWith(threads, fast, 400, 300, scene); };
  const std::vector<uint32_t> alone = draw(1, true);
  EXPECT_EQ(draw(4, true), alone);
  EXPECT_EQ(draw(8, true), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}

// Webs of full-height strands, each too large to wait with other shapes:
// its bands fly while the next shape is built. Whatever comes next (a
// pixel read or plotted, a rectangle, a shape Cairo draws, gathered lines,
// another web) must find it in the picture, and the web must find the
// picture as everything before it left it.
TEST(Flights, LargePolygonsLandBeforeThePictureIsTouched) {
  constexpr int64_t kWidth = 400, kHeight = 300;
  auto scene = [](PixelCanvas& c) {
    Graphics& g = c.g;
    RGBSurface& s = c.pic.RGBSurface();
    Random r(11);
    auto web = [&] {
      GraphicsPath path;
      for (int k = 0; k < 420; ++k) {
        path.MoveToPoint(r.Number() * kWidth, -3);
        path.AddLineToPoint(r.Number() * kWidth, kHeight + 3);
      }
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 120, double(r.InRange(0, 255)), double(r.InRange(40, 200)));
      g.PenSize = 1 + double(r.InRange(0, 2));
      g.DrawPath(path);
    };
    for (int round = 0; round < 2; ++round) {
      web();
      const Color p = s.Pixel(kWidth / 2, kHeight / 2);
      s.Pixel(kWidth / 2 + 1, kHeight / 2, Color::RGB(p.g, p.b, p.r, 0));
      web();
      g.DrawingColor = Color::RGB(20, 200, 90, 130);
      g.FillRectangle(50.5, 40.25, 200, 120);
      web();
      web();  // one flight lands as the next takes off
      g.DrawingColor = Color::RGB(240, 30, 60, 150);
      g.FillOval(-30.5, 40.25, 90, 70);  // drawn by Cairo itself
      web();
      for (int k = 0; k < 40; ++k) {
        g.DrawingColor = Color::RGB(double(6 * k), 90, 200, 100);
        g.DrawLine(double(10 * k), 5, double(10 * k) + 60.5, 250.25);
        s.Pixel(int(10 * k), 7, Color::RGB(250, 10, double(k), 0));
      }
      web();
    }
  };
  auto draw = [&](int threads, bool fast) { return drawnWith(threads, fast, kWidth, kHeight, scene); };
  const std::vector<uint32_t> alone = draw(1, true);
  for (int threads : {2, 4, 8}) EXPECT_EQ(draw(threads, true), alone) << threads << " threads";
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}

}  // namespace
