// A polygon cut to the picture keeps a stretch of the picture's right side
// for every edge that passes it. The scan converter leaves those stretches
// out of its walk; the bytes must be those of the walk with them: the same
// rows worked whole, the same ties broken the same way, a winding left
// open at the side running to it. Each polygon here is rasterised both
// ways and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Random.h"
#include "platform/raster/ScanConverter.h"
#include "tests/platform/PixelCanvas.h"

namespace {

constexpr int64_t kW = 160, kH = 120;

// A number on a grid of `grid` pixels, so that edges end on sub-rows, rows
// and the picture's side.
double on(Random& r, double lo, double hi, double grid) {
  return std::round((lo + r.Number() * (hi - lo)) / grid) * grid;
}

std::vector<uint8_t> coverage(ScanConverter& sc, bool leave, int64_t w, int64_t h, bool banded) {
  const bool kept = ScanConverter::leavesRightSide();
  ScanConverter::setLeavesRightSide(leave);
  std::vector<uint8_t> out(size_t(w * h), 0);
  auto put = [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    for (int64_t x = x0; x < x1; ++x) out[size_t(y * w + x)] = cov[x - x0];
  };
  if (banded)
    sc.render(put);
  else
    sc.renderGeneral(put);
  ScanConverter::setLeavesRightSide(kept);
  return out;
}

// A thin parallelogram along the line through (w, y) at slope dx/dy, from
// `before` pixels left of the side x = w to `past` beyond it, its other
// long side `across` pixels lower: both long sides cross the side at y and
// y + across.
void acrossTheSide(Geom& g, double w, double y, double dx, double dy, double before, double past, double across) {
  const double len = std::hypot(dx, dy);
  const double ux = dx / len, uy = dy / len;
  const double x0 = w - ux * before, y0 = y - uy * before;
  const double x1 = w + ux * past, y1 = y + uy * past;
  g.moveTo(x0, y0);
  g.lineTo(x1, y1);
  g.lineTo(x1, y1 + across);
  g.lineTo(x0, y0 + across);
  g.close();
}

struct Case {
  const char* what;
  int polygons;
  bool leaves;  // whether the converter can leave the side out of every one
  std::function<void(Random&, Geom&, ScanConverter&)> add;
};

const Case kCases[] = {
    // Thin strands that leave the picture on the right and come back,
    // at every angle, their ends on fifteenths of a pixel.
    {"strands out and back", 30, false,
     [](Random& r, Geom& g, ScanConverter&) {
       for (int i = 0; i < 60; ++i) {
         const double x1 = on(r, kW / 3.0, kW - 1, 1.0 / 15), y1 = on(r, -10, kH + 10, 1.0 / 15);
         const double x2 = on(r, kW + 1, kW + 400, 1.0 / 15), y2 = on(r, -200, kH + 200, 1.0 / 15);
         const double half = r.Number() < 0.5 ? 0.5 : 0.2;
         g.moveTo(x1, y1);
         g.lineTo(x2, y2);
         g.lineTo(x2, y2 + 2 * half);
         g.lineTo(x1, y1 + 2 * half);
         g.close();
       }
     }},
    // Strands crossing the side exactly on a row's boundary or a
    // sub-row's, from nearly upright to nearly flat: where one stops at
    // the side with a row, a row worked whole asks where it would be past
    // the side; a nearly upright one rounds to the side's x itself.
    {"crossing the side on row boundaries", 40, false,
     [](Random& r, Geom& g, ScanConverter&) {
       for (int i = 0; i < 12; ++i) {
         const double y = on(r, 2, kH - 2, r.Number() < 0.7 ? 1 : 1.0 / 15);
         const double dx = r.Number() < 0.3 ? on(r, 0.001, 0.05, 0.001) : on(r, 0.05, 4, 0.01);
         const double dy = r.Number() < 0.5 ? 1 : -1;
         acrossTheSide(g, double(kW), y, dx, dy, on(r, 5, 80, 1), on(r, 5, 300, 1), on(r, 1, 20, 1));
       }
     }},
    // Few wide shapes past the side: rows with no edge starting or ending
    // inside are worked whole, their windings closed only by the side. A
    // corner beyond the side inside a row makes that row sampled, though
    // nothing in the picture starts or ends there.
    {"rows worked whole beside the side", 30, true,
     [](Random& r, Geom& g, ScanConverter&) {
       for (int i = 0; i < 2; ++i) {
         const double y = on(r, 0, kH / 2.0, 1), h = on(r, 20, kH, 1);
         const double x = on(r, 10, kW - 10, 1), lean = on(r, -0.4, 0.4, 0.01);
         g.moveTo(x, y);
         g.lineTo(kW + 50 + 30 * lean, y);
         g.lineTo(kW + 80, y + on(r, 1, h - 1, 1.0 / 15) + 1.0 / 30);
         // A notch whose two edges end together, inside a row.
         const double notch = on(r, 1, h - 1, 1.0 / 15) + 1.0 / 30;
         g.lineTo(kW + 90, y + h / 2);
         g.lineTo(kW + 100, y + notch);
         g.lineTo(kW + 110, y + h / 2);
         g.lineTo(kW + 50, y + h);
         g.lineTo(x + lean * h, y + h);
         g.close();
       }
     }},
};

}  // namespace

TEST(RightSide, LeftOutSameBytesAsWalkedThrough) {
  const uint64_t leftBefore = ScanConverter::rightSidesLeftOut();
  for (const Case& k : kCases) {
    Random r(31);
    int leftOut = 0;
    for (int i = 0; i < k.polygons; ++i) {
      ScanConverter sc;
      sc.reset(kW, kH);
      Geom g;
      k.add(r, g, sc);
      ASSERT_TRUE(sc.addFill(g, 0.1)) << k.what;
      const uint64_t before = ScanConverter::rightSidesLeftOut();
      const std::vector<uint8_t> left = coverage(sc, true, kW, kH, false);
      leftOut += ScanConverter::rightSidesLeftOut() != before;
      ASSERT_EQ(left, coverage(sc, false, kW, kH, false)) << k.what << ", polygon " << i;
    }
    // Where an edge rounds to the side's x the side stays in the walk.
    if (k.leaves)
      EXPECT_EQ(leftOut, k.polygons) << k.what;
    else
      EXPECT_GT(leftOut, 0) << k.what;
  }
  EXPECT_GT(ScanConverter::rightSidesLeftOut(), leftBefore);
}

// Rays from the middle past the side, stroked out and half way back: the
// two legs' edges lie on one line and start at the side's rows together
// with its stretches; the sort that places new edges (Cairo's, which is not
// stable) must break their ties as it does with the stretches among them,
// on one thread and in bands.
TEST(RightSide, RetracedRaysSameAsWalkedThrough) {
  const auto rays = [](Graphics& g) {
    constexpr double W = 1280, H = 720, pi = 3.141592653589793;
    GraphicsPath p;
    for (int i = 0; i < 400; ++i) {
      const double a = (i % 40) * 2 * pi / 40, r = 40 + 9 * i;
      p.MoveToPoint(W / 2, H / 2);
      p.AddLineToPoint(W / 2 + r * std::cos(a), H / 2 + r * std::sin(a));
      p.AddLineToPoint(W / 2 + (r / 2) * std::cos(a), H / 2 + (r / 2) * std::sin(a));
    }
    g.DrawingColor = Color::RGB(90, 200, 255, 60);
    g.PenSize = 1;
    g.DrawPath(p);
  };
  std::vector<uint32_t> through;
  {
    const ThreadCount one(1);
    PixelCanvas c(1280, 720);
    ScanConverter::setLeavesRightSide(false);
    rays(c.g);
    ScanConverter::setLeavesRightSide(true);
    through = c.snapshot();
  }
  for (const int threads : {1, 8}) {
    const ThreadCount count(threads);
    PixelCanvas c(1280, 720);
    const uint64_t before = ScanConverter::rightSidesLeftOut();
    rays(c.g);
    EXPECT_GT(ScanConverter::rightSidesLeftOut(), before) << threads << " threads";
    EXPECT_EQ(PixelCanvas::maxDiff(c.snapshot(), through), 0) << threads << " threads";
  }
}

// Edges that close nothing may leave a winding open at the side; there it
// covers nothing, as before, so their side is never left out.
TEST(RightSide, OpenWindingsKeepTheSide) {
  Random r(5);
  for (int i = 0; i < 40; ++i) {
    ScanConverter sc;
    sc.reset(kW, kH);
    for (int k = 0; k < 60; ++k) {
      const ScanConverter::Point p1{int64_t(on(r, 0, kW + 60, 1.0 / 256) * 256), int64_t(on(r, -20, kH + 20, 1.0 / 15) * 256)};
      const ScanConverter::Point p2{int64_t(on(r, kW - 40, kW + 60, 1.0 / 256) * 256),
                                    int64_t(on(r, -20, kH + 20, 1.0 / 15) * 256)};
      sc.addEdge(p1, p2, r.Number() < 0.5 ? 1 : -1);
    }
    const uint64_t before = ScanConverter::rightSidesLeftOut();
    ASSERT_EQ(coverage(sc, true, kW, kH, false), coverage(sc, false, kW, kH, false)) << "polygon " << i;
    EXPECT_EQ(ScanConverter::rightSidesLeftOut(), before) << "polygon " << i;
  }
}

// A web too large for one thread, a third of it past the side: its bands
// start from the edges running at their tops, the side's among them when
// it is walked through; left out or not, on any number of threads, the
// bytes are the walk's from the top. The strands past the side cross it on
// sub-row boundaries, none steep enough to round to its x there.
TEST(RightSide, BandsSameBytesAsTheWalkFromTheTop) {
  constexpr int64_t kTallW = 200, kTallH = 600;
  Random r(13);
  Geom g;
  for (int i = 0; i < 300; ++i) {
    const double x1 = on(r, 0, kTallW - 20, 0.5), y1 = on(r, -5, kTallH + 5, 1.0 / 15);
    const double x2 = on(r, 0, kTallW - 20, 0.5), y2 = on(r, -5, kTallH + 5, 1.0 / 15);
    g.moveTo(x1, y1);
    g.lineTo(x2, y2);
    g.lineTo(x2 + 0.75, y2 + 0.5);
    g.lineTo(x1 + 0.75, y1 + 0.5);
    g.close();
  }
  for (int i = 0; i < 150; ++i) {
    const double y = on(r, 0, kTallH, r.Number() < 0.5 ? 1 : 1.0 / 15);
    acrossTheSide(g, double(kTallW), y, on(r, 0.1, 4, 0.01), r.Number() < 0.5 ? 1 : -1, on(r, 5, 150, 1),
                  on(r, 5, 300, 1), on(r, 1, 3, 1));
  }
  ScanConverter sc;
  sc.reset(kTallW, kTallH);
  ASSERT_TRUE(sc.addFill(g, 0.1));
  ASSERT_GE(sc.work(), ScanConverter::kBandedWork);
  std::vector<uint8_t> walk;
  {
    const ThreadCount one(1);
    walk = coverage(sc, false, kTallW, kTallH, true);
  }
  for (const int threads : {1, 2, 3, 8})
    for (const bool leave : {false, true}) {
      const ThreadCount count(threads);
      const uint64_t before = ScanConverter::rightSidesLeftOut();
      EXPECT_EQ(coverage(sc, leave, kTallW, kTallH, true), walk) << threads << " threads, side left out: " << leave;
      EXPECT_EQ(ScanConverter::rightSidesLeftOut() != before, leave) << threads << " threads";
    }
}
