// A field of dots met again all at once has only a frame's share of masks
// made; the others are drawn as first sightings once more and get their
// masks in the frames after. Every frame's picture must be plain Cairo's
// all the same, on any number of worker threads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Random.h"
#include "platform/Workers.h"
#include "platform/Routes.h"
#include "tests/platform/PixelCanvas.h"

namespace {

struct Dot {
  double x, y, w, h, pen;  // pen 0: filled
  Color colour;
};

// More dots than a frame makes masks for: outlines and fills at sub-pixel
// places, every tenth drawn twice in a frame (a mask worth making at once),
// some across the picture's sides (masks made in part, never put off).
std::vector<Dot> dotField(int64_t w, int64_t h) {
  Random r(41);
  std::vector<Dot> dots;
  const size_t n = kMasksPerFrame * 5 / 2;
  for (size_t i = 0; i < n; ++i) {
    Dot d;
    d.w = 1.5 + r.Number() * 9;
    d.h = 1.5 + r.Number() * 9;
    d.x = r.Number() * double(w + 20) - 10;
    d.y = r.Number() * double(h + 20) - 10;
    d.pen = i % 3 ? 0 : 0.5 + double(r.InRange(0, 4)) / 2;
    d.colour = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 200, i % 2 ? 150 : 0);
    dots.push_back(d);
  }
  return dots;
}

void drawDot(Graphics& g, const Dot& d) {
  g.DrawingColor = d.colour;
  if (d.pen > 0) {
    g.PenSize = d.pen;
    g.DrawOval(d.x, d.y, d.w, d.h);
  } else {
    g.FillOval(d.x, d.y, d.w, d.h);
  }
}

TEST(PutOffMasks, EveryFrameIsCairosPicture) {
  constexpr int64_t kW = 480, kH = 360;
  const std::vector<Dot> dots = dotField(kW, kH);
  const int before = workers::count();
  for (int threads : {2, 4}) {
    workers::setCount(threads);
    PixelCanvas fast(kW, kH), plain(kW, kH);
    plain.cairo().setRoutes(Routes::none());
    for (int frame = 0; frame < 4; ++frame) {
      int drawnAgainAsFirstSight = 0;
      for (PixelCanvas* c : {&fast, &plain}) {
        c->clear();
        for (size_t i = 0; i < dots.size(); ++i) {
          drawDot(c->g, dots[i]);
          drawnAgainAsFirstSight += frame > 0 && c == &fast && c->cairo().lastRoute() == Route::FirstSight;
          if (i % 10 == 0) drawDot(c->g, dots[(i * 7) % dots.size()]);
        }
      }
      // Every dot is met again in the second frame: those past the frame's
      // share of masks are drawn as first sightings once more.
      if (frame == 1) {
        EXPECT_GT(drawnAgainAsFirstSight, 0) << threads << " threads";
      }
      // Reading the picture ends the frame.
      EXPECT_EQ(PixelCanvas::maxDiff(fast.snapshot(), plain.snapshot()), 0)
          << threads << " threads, frame " << frame + 1;
    }
  }
  workers::setCount(before);
}

}  // namespace
