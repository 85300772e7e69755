// Polygons crossed by two edges a sub-row (a slanted line's quadrilateral)
// are rasterised by LineRaster: the same bytes as the general scan
// converter, and, drawn as lines, the same pixels as plain Cairo.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Random.h"
#include "platform/Shapes.h"
#include "platform/Workers.h"
#include "platform/raster/LineRaster.h"
#include "platform/raster/ScanConverter.h"
#include "tests/platform/PixelCanvas.h"
#include "tests/platform/raster/CoverageGrid.h"

namespace {

// The polygon's coverage on a w x h picture, from either rasteriser: render
// hands two-edge polygons to LineRaster, the general walk never does.
std::vector<uint8_t> coverage(ScanConverter& sc, int64_t w, int64_t h, bool general) {
  return coverageGrid(sc, w, h, !general);
}

Geom polygon(std::initializer_list<double> xy) {
  Geom g;
  const double* p = xy.begin();
  g.moveTo(p[0], p[1]);
  for (size_t i = 2; i + 1 < xy.size(); i += 2) g.lineTo(p[i], p[i + 1]);
  g.close();
  return g;
}

}  // namespace

// Convex outlines of every kind, placed on sub-pixel and whole-pixel
// corners, cut by the picture's sides, thin enough that their two sides
// share an x for rows on end: each is rasterised by both and compared byte
// for byte. Outlines crossed by more than two edges a row are left to the
// general rasteriser (and so match too).
TEST(LineRaster, SameBytesAsTheScanConverter) {
  constexpr int64_t w = 96, h = 72;
  struct Case {
    const char* what;
    Geom outline;
    bool taken;
  } cases[] = {
      {"triangle", polygon({10.3, 4.7, 60.1, 30.2, 22.9, 55.5}), true},
      {"line quadrilateral, pen 1", polygon({10.2, 10.6, 80.7, 41.1, 80.2, 42.0, 9.7, 11.5}), true},
      {"whole-pixel ends, pen 1", polygon({5.29, 3.71, 70.29, 60.71, 69.71, 61.29, 4.71, 4.29}), true},
      {"nearly flat, long rows", polygon({-5.5, 20.25, 101.5, 23.75, 101.5, 24.75, -5.5, 21.25}), true},
      {"nearly upright", polygon({40.1, -3.0, 41.3, 80.0, 42.3, 80.0, 41.1, -3.0}), true},
      {"across every side", polygon({-30.0, 10.0, 50.0, -40.0, 130.0, 60.0, 40.0, 110.0}), true},
      {"reaching past the left side", polygon({-30.0, 10.0, 20.0, 12.0, -4.0, 50.0}), true},
      {"reaching past the right side", polygon({70.0, 10.0, 130.0, 12.0, 120.0, 50.0}), true},
      {"sliver thinner than a sub-row", polygon({3.0, 3.0, 90.0, 60.0, 90.0, 60.05, 3.0, 3.05}), true},
      {"sides sharing an x", polygon({20.0, 5.0, 20.5, 60.0, 20.52, 60.0, 20.0, 5.0}), true},
      {"corners on sub-row boundaries", polygon({8.0, 8.0, 50.0, 8.0 + 1.0 / 15, 30.0, 40.0 + 2.0 / 15}), true},
      {"two triangles side by side", [] {
         Geom g = polygon({5.0, 5.0, 30.0, 10.0, 10.0, 40.0});
         g.moveTo(50.0, 5.0);
         g.lineTo(80.0, 10.0);
         g.lineTo(60.0, 40.0);
         g.close();
         return g;
       }(),
       false},
      {"star", polygon({48.0, 2.0, 58.0, 66.0, 8.0, 24.0, 88.0, 24.0, 38.0, 66.0}), false},
  };
  for (const Case& k : cases) {
    ScanConverter sc;
    sc.reset(w, h);
    ASSERT_TRUE(sc.addFill(k.outline, 0.1)) << k.what;
    LineRaster line;
    EXPECT_EQ(line.take(sc), k.taken) << k.what;
    const auto fast = coverage(sc, w, h, false), general = coverage(sc, w, h, true);
    EXPECT_EQ(fast, general) << k.what;
    int lit = 0;
    for (uint8_t v : fast) lit += v != 0;
    EXPECT_GT(lit, 0) << k.what;
  }
}

// Thousands of random parallelograms and triangles of every size, slope and
// place, both ways round, on pixel, half-pixel and arbitrary corners.
TEST(LineRaster, RandomOutlinesSameBytes) {
  constexpr int64_t w = 64, h = 48;
  Random r(5);
  ScanConverter sc;
  LineRaster line;
  int taken = 0;
  for (int i = 0; i < 3000; ++i) {
    const double grid = i % 3 == 0 ? 1 : (i % 3 == 1 ? 0.5 : 1.0 / 256);
    auto at = [&](double lo, double hi) { return std::round((lo + r.Number() * (hi - lo)) / grid) * grid; };
    const double x1 = at(-20, 84), y1 = at(-20, 68), x2 = at(-20, 84), y2 = at(-20, 68);
    const double across = i % 5 == 0 ? at(0, 0.1) : at(0, 4);
    const double len = std::hypot(x2 - x1, y2 - y1) + 1e-9;
    const double ox = -(y2 - y1) / len * across, oy = (x2 - x1) / len * across;
    Geom g = i % 4 == 3 ? polygon({x1, y1, x2, y2, at(-20, 84), at(-20, 68)})
                        : polygon({x1 + ox, y1 + oy, x2 + ox, y2 + oy, x2 - ox, y2 - oy, x1 - ox, y1 - oy});
    if (i % 2) {  // the other way round
      Geom back;
      back.moveTo(g.steps[0].a[0], g.steps[0].a[1]);
      for (size_t s = g.steps.size() - 2; s >= 1; --s) back.lineTo(g.steps[s].a[0], g.steps[s].a[1]);
      back.close();
      g = back;
    }
    sc.reset(w, h);
    if (!sc.addFill(g, 0.1) || sc.empty()) continue;
    taken += line.take(sc);
    ASSERT_EQ(coverage(sc, w, h, false), coverage(sc, w, h, true)) << "outline " << i;
  }
  EXPECT_GT(taken, 2000);
}

// Drawn as lines, against plain Cairo: lengths from a pixel to across the
// picture, every slope, sub-pixel and whole-pixel ends, pens 1 to 4,
// translucent and opaque, across the sides and from far outside. Opaque
// lines are mixed where they cross within a level of Cairo's own mixing.
TEST(LineRaster, LinesMatchPlainCairo) {
  struct Case {
    const char* what;
    double reach, maxLength, pen, grid;
    int transparency, tolerance;
  } cases[] = {
      {"short, sub-pixel ends, pen 1", -10, 30, 1, 1.0 / 64, 150, 0},
      {"across the picture, whole pixels, pen 1", 40, 500, 1, 1, 120, 0},
      {"across the picture, whole pixels, opaque", 40, 500, 1, 1, 0, 1},
      {"half pixels, pen 2", 30, 300, 2, 0.5, 100, 0},
      {"pen 3, opaque", 60, 400, 3, 1.0 / 8, 0, 1},
      {"pen 4, translucent", 60, 400, 4, 1, 200, 0},
      {"thin pen 0.3", 20, 300, 0.3, 1.0 / 16, 60, 0},
      {"ends far outside", 3000, 6000, 1, 1, 140, 0},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain([&](Graphics& g) {
      Random r(17);
      g.PenSize = k.pen;
      for (int i = 0; i < 300; ++i) {
        auto at = [&](double lo, double hi) { return std::round((lo + r.Number() * (hi - lo)) / k.grid) * k.grid; };
        const double x1 = at(-k.reach, 320 + k.reach), y1 = at(-k.reach, 240 + k.reach);
        double dx = at(-k.maxLength, k.maxLength), dy = at(-k.maxLength, k.maxLength);
        if (i % 5 == 0) dy = k.grid * double(1 + i % 3);  // nearly flat
        if (i % 5 == 1) dx = k.grid * double(1 + i % 3);  // nearly upright
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                    k.transparency);
        g.DrawLine(x1, y1, x1 + dx, y1 + dy);
      }
    });
    EXPECT_LE(diff, k.tolerance) << k.what;
  }
}

// Lines and filled outlines gathered together and rasterised side by side,
// each by its own rasteriser, are blended in the order they were drawn:
// interleaved, overlapping and translucent, they leave the picture plain
// Cairo makes.
TEST(LineRaster, KeepsDrawingOrderWithGatheredShapes) {
  const int threads = workers::count();
  workers::setCount(4);
  const int diff = fastVersusPlain([](Graphics& g) {
    Random r(3);
    for (int i = 0; i < 200; ++i) {
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 100);
      const double x = 100 + r.Number() * 120, y = 70 + r.Number() * 100;
      if (i % 2) {
        g.PenSize = 3;
        g.DrawLine(x - 90, y - 60, x + 90, y + 61);
      } else {
        GraphicsPath tri;
        tri.MoveToPoint(x, y);
        tri.AddLineToPoint(x + 30.5, y + 7.25);
        tri.AddLineToPoint(x + 9.75, y + 25.5);
        g.FillPath(tri);
      }
    }
  });
  workers::setCount(threads);
  EXPECT_EQ(diff, 0);
}
