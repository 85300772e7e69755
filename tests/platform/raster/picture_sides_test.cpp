// A polygon cut to the picture keeps a stretch of the picture's side for
// every edge that passes it. The scan converter leaves those stretches out
// of its walk; the bytes must be those of the walk with them: the same rows
// worked whole, the same ties broken the same way, a winding left open at
// the right side running to it, the left side's winding counted from the
// start. Each polygon here is rasterised both ways and compared, as drawn
// past the right side and mirrored past the left.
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
#include "tests/platform/raster/CoverageGrid.h"

namespace {

constexpr int64_t kW = 160, kH = 120;

// A number on a grid of `grid` pixels, so that edges end on sub-rows, rows
// and the picture's side.
double on(Random& r, double lo, double hi, double grid) {
  return std::round((lo + r.Number() * (hi - lo)) / grid) * grid;
}

using SideStretches = ScanConverter::SideStretches;

// The walk's way with the sides' stretches while it lives.
class SidesWalked : ScopedSetting<SideStretches> {
 public:
  explicit SidesWalked(SideStretches s)
      : ScopedSetting(&ScanConverter::sideStretches, &ScanConverter::setSideStretches, s) {}
};

std::vector<uint8_t> coverage(ScanConverter& sc, SideStretches how, int64_t w, int64_t h, bool banded) {
  const SidesWalked walked(how);
  return coverageGrid(sc, w, h, banded);
}

// Left out wherever they can be, or walked through.
std::vector<uint8_t> coverage(ScanConverter& sc, bool leave, int64_t w, int64_t h, bool banded) {
  return coverage(sc, leave ? SideStretches::LeftOutWherePossible : SideStretches::Walked, w, h, banded);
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

// The outline mirrored left to right in a picture w wide.
Geom mirrored(const Geom& g, double w) {
  Geom m = g;
  for (auto& step : m.steps) {
    step.a[0] = w - step.a[0];
    if (step.op == Geom::Curve) {
      step.a[2] = w - step.a[2];
      step.a[4] = w - step.a[4];
    }
  }
  return m;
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
    // A band across the whole picture, past both sides: in its middle rows
    // only the sides' stretches run, and the left side's winding covers
    // the row.
    {"bands across the picture", 20, true,
     [](Random& r, Geom& g, ScanConverter&) {
       const double y0 = on(r, -5, kH / 2.0, 1.0 / 15), y1 = y0 + on(r, 3, kH / 2.0, 1.0 / 15);
       g.moveTo(-30, y0);
       g.lineTo(kW + 30, y0 + on(r, 0, 2, 1.0 / 15));
       g.lineTo(kW + 30, y1);
       g.lineTo(-30, y1 + on(r, 0, 2, 1.0 / 15));
       g.close();
       acrossTheSide(g, double(kW), on(r, 2, kH - 2, 1.0 / 15), on(r, 0.5, 4, 0.01), 1, 20, 40, 2);
     }},
};

}  // namespace

TEST(PictureSides, LeftOutSameBytesAsWalkedThrough) {
  for (const bool mirror : {false, true})
    for (const Case& k : kCases) {
      Random r(31);
      int leftOut = 0;
      for (int i = 0; i < k.polygons; ++i) {
        ScanConverter sc;
        sc.reset(kW, kH);
        Geom g;
        k.add(r, g, sc);
        ASSERT_TRUE(sc.addFill(mirror ? mirrored(g, kW) : g, 0.1)) << k.what;
        const uint64_t before = ScanConverter::sidesLeftOut();
        const std::vector<uint8_t> left = coverage(sc, true, kW, kH, false);
        leftOut += ScanConverter::sidesLeftOut() != before;
        ASSERT_EQ(left, coverage(sc, false, kW, kH, false)) << k.what << ", polygon " << i << ", mirrored " << mirror;
      }
      // Where an edge rounds to the side's x the side stays in the walk.
      if (k.leaves)
        EXPECT_EQ(leftOut, k.polygons) << k.what << ", mirrored " << mirror;
      else
        EXPECT_GT(leftOut, 0) << k.what << ", mirrored " << mirror;
    }
}

// By default the stretches are left out only where they are long against
// the polygon's height: finding what the walk needs without them looks at
// every sub-row the polygon reaches. The bytes are the walk's either way.
TEST(PictureSides, LeftOutWhereTheyAreLong) {
  struct Shape {
    const char* what;
    bool leaves;
    std::function<void(Geom&)> add;
  };
  const Shape shapes[] = {
      {"a stroke's end past the side beside a tall bar", false,
       [](Geom& g) {
         acrossTheSide(g, double(kW), 60, 1, 1, 20, 5, 2);
         g.moveTo(10, 1);
         g.lineTo(12, 1);
         g.lineTo(12, kH - 1);
         g.lineTo(10, kH - 1);
         g.close();
       }},
      {"a slanted bar down the side", true,
       [](Geom& g) {
         g.moveTo(kW - 20, 2);
         g.lineTo(kW + 10, 2);
         g.lineTo(kW + 10, kH - 2);
         g.lineTo(kW - 30, kH - 2);
         g.close();
       }},
  };
  for (const Shape& k : shapes)
    for (const bool mirror : {false, true}) {
      Geom g;
      k.add(g);
      ScanConverter sc;
      sc.reset(kW, kH);
      ASSERT_TRUE(sc.addFill(mirror ? mirrored(g, kW) : g, 0.1)) << k.what;
      const uint64_t before = ScanConverter::sidesLeftOut();
      const std::vector<uint8_t> byDefault = coverage(sc, SideStretches::LeftOutWhereWorth, kW, kH, false);
      EXPECT_EQ(ScanConverter::sidesLeftOut() != before, k.leaves) << k.what << ", mirrored " << mirror;
      EXPECT_EQ(byDefault, coverage(sc, SideStretches::Walked, kW, kH, false)) << k.what << ", mirrored " << mirror;
    }
}

// Rays from the middle past both sides, stroked out and half way back: the
// two legs' edges lie on one line and start at the sides' rows together
// with their stretches; the sort that places new edges (Cairo's, which is
// not stable) must break their ties as it does with the stretches among
// them, on one thread and in bands.
TEST(PictureSides, RetracedRaysSameAsWalkedThrough) {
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
    const SidesWalked walked(SideStretches::Walked);
    rays(c.g);
    through = c.snapshot();
  }
  for (const int threads : {1, 8}) {
    const ThreadCount count(threads);
    PixelCanvas c(1280, 720);
    const uint64_t before = ScanConverter::sidesLeftOut();
    rays(c.g);
    EXPECT_GT(ScanConverter::sidesLeftOut(), before) << threads << " threads";
    EXPECT_EQ(PixelCanvas::maxDiff(c.snapshot(), through), 0) << threads << " threads";
  }
}

// Edges that close nothing may leave a winding open at the right side;
// there it covers nothing, as before, so their sides are never left out.
TEST(PictureSides, OpenWindingsKeepTheSides) {
  Random r(5);
  for (int i = 0; i < 40; ++i) {
    ScanConverter sc;
    sc.reset(kW, kH);
    // Few edges down most of the picture have their starts and ends
    // sorted; many are counted sub-row by sub-row, past one side or past
    // both: each way must see it open.
    const int edges = i % 2 == 0 ? 6 : 400;
    const bool bothSides = i % 4 < 2;
    for (int k = 0; k < edges; ++k) {
      const ScanConverter::Point p1{int64_t(on(r, bothSides ? -60 : kW / 2, kW + 60, 1.0 / 256) * 256),
                                    int64_t(on(r, -20, kH + 20, 1.0 / 15) * 256)};
      const ScanConverter::Point p2{int64_t(on(r, kW - 40, kW + 60, 1.0 / 256) * 256),
                                    int64_t(on(r, -20, kH + 20, 1.0 / 15) * 256)};
      sc.addEdge(p1, p2, r.Number() < 0.5 ? 1 : -1);
    }
    const uint64_t before = ScanConverter::sidesLeftOut();
    ASSERT_EQ(coverage(sc, true, kW, kH, false), coverage(sc, false, kW, kH, false)) << "polygon " << i;
    EXPECT_EQ(ScanConverter::sidesLeftOut(), before) << "polygon " << i;
  }
}

// A web too large for one thread, a third of it past the sides: its bands
// start from the edges running at their tops, the sides' among them when
// they are walked through; left out or not, on any number of threads, the
// bytes are the walk's from the top. The strands past a side cross it on
// sub-row boundaries, none steep enough to round to its x there.
TEST(PictureSides, BandsSameBytesAsTheWalkFromTheTop) {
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
    Geom strand;
    acrossTheSide(strand, double(kTallW), y, on(r, 0.1, 4, 0.01), r.Number() < 0.5 ? 1 : -1, on(r, 5, 150, 1),
                  on(r, 5, 300, 1), on(r, 1, 3, 1));
    if (i % 2) strand = mirrored(strand, kTallW);
    g.steps.insert(g.steps.end(), strand.steps.begin(), strand.steps.end());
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
      const uint64_t before = ScanConverter::sidesLeftOut();
      EXPECT_EQ(coverage(sc, leave, kTallW, kTallH, true), walk) << threads << " threads, side left out: " << leave;
      EXPECT_EQ(ScanConverter::sidesLeftOut() != before, leave) << threads << " threads";
    }
}
