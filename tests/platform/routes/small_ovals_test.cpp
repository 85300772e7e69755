// Small ovals seen for the first time are rasterised by the layer itself:
// their coverage must be Cairo's, size by size, pen by pen and sub-pixel
// phase by phase, and a picture of scattered one-off ovals must be plain
// Cairo's picture.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/CairoPath.h"
#include "platform/FastRaster.h"
#include "platform/Geometry.h"
#include "platform/Random.h"
#include "platform/SmallOvals.h"
#include "platform/raster/SmallPolygon.h"
#include "tests/platform/PixelCanvas.h"

namespace {

constexpr double kTurn = 2 * 3.14159265358979323846;
constexpr int kPad = 8;

// Coverage of the oval at (x, y) (w x h) on a box of bw x bh pixels, by
// Cairo and by the layer's own rasteriser; pen 0 fills.
struct Coverages {
  std::vector<uint8_t> cairo, own;
  bool ownDrawn = false;
};

Coverages coverages(OvalCurves& curves, double x, double y, double w, double h, double pen) {
  const int bw = int(std::ceil(x + w)) + kPad, bh = int(std::ceil(y + h)) + kPad;
  Coverages c;
  Geom geom;
  geom.arc(x + w / 2, y + h / 2, w / 2, h / 2, 0, kTurn);
  geom.close();
  FastRaster::renderCoverage(geom, bw, bh, CAIRO_ANTIALIAS_DEFAULT, c.cairo, pen);
  c.own.assign(c.cairo.size(), 0);
  static SmallPolygon poly;
  poly.reset(0, 0, bw, bh);
  const OvalCurves::Shape& shape = curves.of(w / 2, h / 2);
  if (pen > 0) {
    PathStroker stroker;
    stroker.begin(bw, bh, pen, kTolerance);
    writeOvalPath(stroker, shape, x + w / 2, y + h / 2);
    c.ownDrawn = shape.usable && stroker.stroke(poly) && poly.usable();
  } else {
    c.ownDrawn = curves.fill(poly, shape, x + w / 2, y + h / 2);
  }
  if (c.ownDrawn)
    poly.render([&](int64_t row, int64_t x0, int64_t x1, const uint8_t* cov) {
      std::copy(cov, cov + (x1 - x0), &c.own[size_t(row) * size_t(bw) + size_t(x0)]);
    });
  return c;
}

int maxDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int d = 0;
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
  return d;
}

// Sub-pixel phases: whole pixels, a half, the rounding ties of 24.8 fixed
// point (half a 256th), and values close to a whole pixel either side.
const double kPhases[] = {0, 0.5, 0.5 / 256, 1.5 / 256, 0.25, 0.3183, 0.7071, 0.999, 255.5 / 256};

}  // namespace

TEST(SmallOvals, FilledCoverageIsCairos) {
  OvalCurves curves;
  int worst = 0, compared = 0;
  for (double w = 0.75; w <= 24; w += 0.85)
    for (double aspect : {1.0, 0.55, 1.7})
      for (double fx : kPhases)
        for (double fy : {0.0, 0.5 / 256, 0.37, 0.81}) {
          const double h = w * aspect;
          const Coverages c = coverages(curves, kPad + fx, kPad + fy, w, h, 0);
          ASSERT_TRUE(c.ownDrawn) << w << " x " << h;
          worst = std::max(worst, maxDiff(c.own, c.cairo));
          ++compared;
        }
  EXPECT_EQ(worst, 0) << "over " << compared << " ovals";
}

// Ovals of one size at many phases: most of them find their flattened
// outline among those kept from ovals before them.
TEST(SmallOvals, OneSizeAtManyPhasesIsCairos) {
  OvalCurves curves;
  for (double size : {10.0, 20.0, 3.5}) {
    int worst = 0;
    for (int i = 0; i < 400; ++i) {
      const double fx = (i % 20) / 20.0 + i * 0.000731, fy = (i / 20) / 20.0 + i * 0.000419;
      const Coverages c = coverages(curves, kPad + fx, kPad + fy, size, size, 0);
      ASSERT_TRUE(c.ownDrawn);
      worst = std::max(worst, maxDiff(c.own, c.cairo));
    }
    EXPECT_EQ(worst, 0) << size;
  }
}

TEST(SmallOvals, OutlineCoverageIsCairos) {
  OvalCurves curves;
  struct Case {
    double pen;
    double maxSize;
  } cases[] = {{1, 20}, {1.5, 16}, {2, 16}, {3, 12}, {4, 12}, {0.3, 10}};
  for (const Case& k : cases) {
    int worst = 0;
    for (double w = 0.5; w <= k.maxSize; w += 0.7)
      for (double aspect : {1.0, 0.6})
        for (double fx : kPhases)
          for (double fy : {0.0, 0.5 / 256, 0.62}) {
            const Coverages c = coverages(curves, kPad + fx, kPad + fy, w, w * aspect, k.pen);
            ASSERT_TRUE(c.ownDrawn) << "pen " << k.pen << ", " << w;
            worst = std::max(worst, maxDiff(c.own, c.cairo));
          }
    EXPECT_EQ(worst, 0) << "pen " << k.pen;
  }
}

// The curves kept per size are the arc's own to the bit (a last bit can
// move a point's fixed-point rounding), for radii around both changes in
// the arc's number of pieces, a size seen again included.
TEST(SmallOvals, CurvesAreTheArcsOwn) {
  OvalCurves curves;
  int compared = 0;
  for (double r = 0.05; r < 420; r = r * 1.07 + 0.01)
    for (double aspect : {1.0, 0.37, 1.9, 1.0}) {
      const double rx = r, ry = r * aspect;
      const OvalCurves::Shape& s = curves.of(rx, ry);
      Geom arc;
      appendArcCurves(arc, 0, 0, rx, ry, 0, kTurn, false, kTolerance);
      std::vector<double> expected;
      for (const Geom::Step& st : arc.steps) {
        if (st.op == Geom::Curve || expected.empty()) {
          const int points = st.op == Geom::Curve ? 3 : 1;
          expected.insert(expected.end(), st.a, st.a + 2 * points);
        }
      }
      ASSERT_TRUE(s.usable) << rx << " x " << ry;
      ASSERT_EQ(size_t(2 * (1 + 3 * s.curves)), expected.size()) << rx << " x " << ry;
      for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(std::memcmp(&s.p[i / 2][i % 2], &expected[i], sizeof(double)), 0)
            << rx << " x " << ry << ", coordinate " << i;
      ++compared;
    }
  EXPECT_GT(compared, 300);
}

// The shapes the rasteriser must turn away, leaving them to Cairo: a polygon
// reaching beyond its box, and an oval flat in one direction (its arc is
// lines there, not curves).
TEST(SmallOvals, WhatItCannotDrawIsRefused) {
  OvalCurves curves;
  SmallPolygon poly;
  poly.reset(0, 0, 10, 10);
  EXPECT_TRUE(curves.fill(poly, curves.of(3, 3), 5, 5));
  poly.reset(0, 0, 10, 10);
  EXPECT_FALSE(curves.fill(poly, curves.of(3, 3), 8.5, 5)) << "beyond the box's right side";
  poly.reset(20, 20, 10, 10);
  EXPECT_FALSE(curves.fill(poly, curves.of(3, 3), 22, 25)) << "beyond the box's left side";
  EXPECT_FALSE(curves.of(0, 4).usable);
  EXPECT_TRUE(curves.of(3, 3).usable) << "a size seen again comes from the table";
}

// Whole pictures of one-off ovals (every oval at a new place), translucent
// and opaque, in every antialiasing mode, many of them across the picture's
// sides, against plain Cairo. Only the first drawing is compared: a second
// would find the ovals' masks.
TEST(SmallOvals, OneOffOvalsDrawCairosPicture) {
  struct Case {
    const char* what;
    int antialiasMode;
    bool antialiased;
    int transparency;
  } cases[] = {
      {"default antialiasing, translucent", 1, true, 120},
      {"best antialiasing, opaque", 2, true, 0},
      {"fast antialiasing", 0, true, 60},
      {"no antialiasing", 1, false, 30},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          Random r(23);
          g.AntiAliasMode = k.antialiasMode;
          g.AntiAliased = k.antialiased;
          for (int i = 0; i < 1500; ++i) {
            const double x = r.Number() * 340 - 15, y = r.Number() * 260 - 15;
            const double w = 0.5 + r.Number() * 22, h = 0.5 + r.Number() * 22;
            g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                        double(r.InRange(0, 255)), k.transparency);
            if (i % 2) {
              g.PenSize = double(r.InRange(0, 8)) / 2;
              g.DrawOval(x, y, w, h);
            } else {
              g.FillOval(x, y, w, h);
            }
          }
        },
        320, 240, 1);
    EXPECT_EQ(diff, 0) << k.what;
  }
}

// Masks of filled ovals (an oval seen again at its sub-pixel phase) are
// covered by the layer's own filler and sampler: ovals of many sizes and
// phases, each at two whole-pixel places, some across the picture's sides
// (whose masks are made in part), drawn twice so that the masks are used,
// give plain Cairo's picture.
TEST(SmallOvals, FilledMasksDrawCairosPicture) {
  for (const int transparency : {0, 140}) {
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          Random r(31);
          for (int i = 0; i < 300; ++i) {
            const double x = r.Number() * 360 - 30, y = r.Number() * 280 - 30;
            const double w = 0.3 + r.Number() * (i % 10 ? 24 : 90), h = w * (0.4 + r.Number() * 1.2);
            g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 90, double(r.InRange(0, 255)), transparency);
            g.FillOval(x, y, w, h);
            g.FillOval(x + double(r.InRange(-40, 40)), y + double(r.InRange(-30, 30)), w, h);
          }
        },
        320, 240, 2);
    EXPECT_EQ(diff, 0) << "transparency " << transparency;
  }
}
