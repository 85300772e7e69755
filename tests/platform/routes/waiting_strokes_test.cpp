// Strokes of a few curves wait with the other blends and are stroked on
// the worker threads when the waiting blends are done; strokes too large to
// gather on their own wait too once other blends wait. Either way every
// pixel must see the same blends in the same order as when each is drawn
// at once: the picture is plain Cairo's, and the same on any number of
// threads.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Numeric.h"
#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

constexpr double kW = 480, kH = 320;
constexpr int64_t kWidth = 480, kHeight = 320;

// A point inside the picture, its two values drawn in order.
void inside(Random& r, double& x, double& y) {
  x = r.Number() * kW;
  y = r.Number() * kH;
}

// One path of the scene: curves leaving the picture on every side and
// coming back, loops and cusps out there and inside, joins to lines, open
// and closed.
void farPath(GraphicsPath& p, Random& r, int i, bool& closed) {
  double ax, ay, bx, by;
  inside(r, ax, ay);
  inside(r, bx, by);
  const double u = r.Number(), v = r.Number(), w = r.Number();
  closed = i % 5 == 4;
  p.MoveToPoint(ax, ay);
  switch (i % 6) {
    case 0:  // far out anywhere
      p.AddCurveToPoint(u * 2e5 - 1e5, v * 2e5 - 1e5, w * 2e5 - 1e5, u * 2e5 - 1e5, bx, by);
      break;
    case 1: {  // out past one side, chosen in turn, and back
      const int side = (i / 6) % 4;
      const double far = 3e4 + u * 5e4;
      const double cx = side == 0 ? -far : side == 1 ? kW + far : v * kW;
      const double cy = side == 2 ? -far : side == 3 ? kH + far : w * kH;
      p.AddCurveToPoint(cx, cy, cx + (v - 0.5) * 2e4, cy + (w - 0.5) * 2e4, bx, by);
      break;
    }
    case 2:  // a loop: the control points cross over
      p.AddCurveToPoint(ax + 4e4 * (u - 0.5), ay - 3e4, bx - 4e4 * (u - 0.5), by - 3e4, ax + v * 30, ay + w * 30);
      break;
    case 3:  // a cusp, halfway out
      p.AddCurveToPoint(ax + 6e4 * (u - 0.5), ay + 6e4 * (v - 0.5), ax, ay + 6e4 * (v - 0.5), bx, by);
      break;
    case 4:  // lines out and a curve back, joined
      p.AddLineToPoint(-2e4 * u, ay + 50);
      p.AddCurveToPoint(-5e4, -4e4 * v, kW + 5e4, kH + 4e4 * w, kW + 10, by);
      p.AddLineToPoint(bx, by);
      break;
    default:  // a quadratic curve within sight, and one swinging out
      p.AddQuadraticCurveToPoint(u * kW, v * kH, bx, by);
      p.AddQuadraticCurveToPoint(w * 6e4 - 3e4, -3e4, ax, ay);
      break;
  }
}

// The scene: far curves among small ovals, pixel plots, filled far curves,
// paths of many points and large webs that wait or are drawn at once,
// paths Cairo strokes itself, and a pixel read in the middle.
void scene(PixelCanvas& c) {
  Graphics& g = c.g;
  Random r(57);
  for (int i = 0; i < 420; ++i) {
    GraphicsPath p;
    bool closed = false;
    farPath(p, r, i, closed);
    g.PenSize = 1 + i % 4;
    g.DrawingColor = Color::RGB(double(40 + i % 200), double(255 - i % 160), double(90 + i % 7 * 20), double(i % 3 * 70));
    g.DrawPath(p, closed);
    double x, y;
    inside(r, x, y);
    if (i % 7 == 0) g.FillOval(x, y, 9.5, 7.25);
    if (i % 11 == 0) c.pic.RGBSurface().Pixel(Int(x), Int(y), Color::RGB(250, 20, double(i % 256), 0));
    if (i % 13 == 0) g.FillPath(p);
    if (i % 37 == 0) {
      // A web of long strands, large enough to be shared out by itself.
      GraphicsPath web;
      for (int k = 0; k < 24; ++k) {
        web.MoveToPoint(r.Number() * kW, -5);
        web.AddLineToPoint(r.Number() * kW, kH + 5);
      }
      g.PenSize = 2;
      g.DrawPath(web);
    }
    if (i % 41 == 0) {
      // A polyline of many points, stroked at once.
      GraphicsPath line;
      line.MoveToPoint(x, y);
      for (int k = 0; k < 30; ++k) line.AddLineToPoint(r.Number() * kW, r.Number() * kH);
      g.DrawPath(line);
    }
    if (i % 53 == 0) {
      // Upright and flat: Cairo strokes it as boxes.
      GraphicsPath box;
      box.MoveToPoint(x, y);
      box.AddLineToPoint(x + 40, y);
      box.AddLineToPoint(x + 40, y + 30);
      g.DrawPath(box);
      // Too thin a pen to draw anything.
      g.PenSize = 0.01;
      g.DrawPath(p);
    }
    if (i == 200) {
      RGBSurface& s = c.pic.RGBSurface();
      const Color read = s.Pixel(Int(x), Int(y));
      s.Pixel(Int(x) + 1, Int(y), Color::RGB(read.g, read.b, read.r, 0));
    }
  }
}

}  // namespace

TEST(WaitingStrokes, FarCurvesAmongOtherBlendsMatchCairoOnAnyThreads) {
  auto draw = [](int threads, bool fast) { return drawnWith(threads, fast, kWidth, kHeight, scene); };
  const std::vector<uint32_t> alone = draw(1, true);
  EXPECT_EQ(draw(4, true), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}
