// The small boxes' rasteriser must sample a polygon exactly as the scan
// converter does. Its edge set-up divides by the edge's height: these cases
// reach the largest quotients a box allows, leftward and rightward slopes
// (negative and positive remainders), edges a 256th from upright or flat,
// and quotients a hair either side of a whole number.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/Random.h"
#include "platform/raster/ExactDivision.h"
#include "platform/raster/ScanConverter.h"
#include "platform/raster/SmallPolygon.h"

namespace {

using Point = ScanConverter::Point;

// A closed polygon's coverage on a side x side picture, from the scan
// converter and from the small boxes' rasteriser, box at the picture's corner.
struct Both {
  std::vector<uint8_t> general, small;
  bool smallDrawn = false;
};

// Closed polygons together, each ring's last point joined to its first.
Both coverRings(const std::vector<std::vector<Point>>& rings, int side) {
  Both b;
  b.general.assign(size_t(side) * size_t(side), 0);
  b.small = b.general;
  ScanConverter sc;
  sc.reset(side, side);
  static SmallPolygon poly;
  poly.reset(0, 0, side, side);
  for (const std::vector<Point>& ring : rings)
    for (size_t i = 0; i < ring.size(); ++i) {
      const Point p1 = ring[i], p2 = ring[(i + 1) % ring.size()];
      sc.addEdge(p1, p2, 1);
      poly.addEdge(p1, p2, 1);
    }
  auto into = [side](std::vector<uint8_t>& out) {
    return [&out, side](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
      for (int64_t x = x0; x < x1; ++x) out[size_t(y) * size_t(side) + size_t(x)] = cov[x - x0];
    };
  };
  sc.renderHere(into(b.general));
  b.smallDrawn = poly.usable();
  if (b.smallDrawn) poly.render(into(b.small));
  return b;
}

Both cover(const std::vector<Point>& ring, int side) { return coverRings({ring}, side); }

int firstDifference(const Both& b) {
  for (size_t i = 0; i < b.general.size(); ++i)
    if (b.general[i] != b.small[i]) return int(i);
  return -1;
}

}  // namespace

TEST(SmallPolygon, SamplesAsTheScanConverter) {
  constexpr int kSide = SmallPolygon::kMaxSide;
  constexpr int64_t kFar = int64_t(kSide) * 256 - 1;  // the last 256th inside the box
  struct Case {
    const char* what;
    std::vector<Point> ring;
  };
  const Case cases[] = {
      {"the box's full height, corner to corner", {{0, 0}, {kFar, kFar}, {0, kFar}}},
      {"the same leaning left", {{kFar, 0}, {kFar, kFar}, {0, kFar}}},
      {"a 256th from upright, the box's height", {{100, 0}, {101, kFar}, {5000, kFar / 2}}},
      {"a 256th from flat, the box's width", {{0, 300}, {kFar, 301}, {kFar / 2, 9000}}},
      {"thin sliver across the box", {{0, 0}, {kFar, kFar - 1}, {kFar, kFar}}},
      {"both slopes in one outline", {{kFar / 2, 0}, {kFar, kFar / 3}, {kFar / 2, kFar}, {0, kFar / 3}}},
      {"steps of a whole pixel per row", {{0, 0}, {30 * 256, 30 * 256}, {0, 30 * 256}}},
      {"a third of a pixel per row", {{7, 3}, {7 + 1000, 3 + 3000}, {7, 3 + 3000}}},
  };
  for (const Case& c : cases) {
    const Both b = cover(c.ring, kSide);
    ASSERT_TRUE(b.smallDrawn) << c.what;
    EXPECT_EQ(firstDifference(b), -1) << c.what;
  }
}

// Random triangles and quadrilaterals anywhere in boxes of every size up to
// the largest, self-crossing ones included.
TEST(SmallPolygon, RandomPolygonsSampleAsTheScanConverter) {
  Random r(29);
  for (int i = 0; i < 600; ++i) {
    const int side = int(r.InRange(1, SmallPolygon::kMaxSide));
    const int64_t far = int64_t(side) * 256 - 1;
    std::vector<Point> ring(size_t(3 + i % 2));
    for (Point& p : ring) p = {int64_t(r.Number() * double(far)), int64_t(r.Number() * double(far))};
    const Both b = cover(ring, side);
    ASSERT_TRUE(b.smallDrawn) << "polygon " << i;
    ASSERT_EQ(firstDifference(b), -1) << "polygon " << i << " on a box of " << side;
  }
}

// Outlines with a hole (an oval's stroke is one): rows through the hole
// cross two spans, whose four edges are walked together until they change
// places or one ends. Holes turning the other way, and the same way (the
// winding then never returns to zero between them), upright sides
// included.
TEST(SmallPolygon, RingsSampleAsTheScanConverter) {
  auto square = [](int64_t x0, int64_t y0, int64_t x1, int64_t y1, bool reversed) {
    std::vector<Point> r{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (reversed) std::reverse(r.begin(), r.end());
    return r;
  };
  const Both upright = coverRings({square(100, 200, 9000, 8000, false), square(3000, 2500, 6000, 5000, true)}, 40);
  ASSERT_TRUE(upright.smallDrawn);
  EXPECT_EQ(firstDifference(upright), -1);
  Random r(36);
  for (int i = 0; i < 600; ++i) {
    const int side = int(r.InRange(4, SmallPolygon::kMaxSide));
    const double centre = side * 128.0, reach = side * 128.0 - 1;
    const int corners = int(r.InRange(3, 12));
    std::vector<Point> outer, inner;
    for (int k = 0; k < corners; ++k) {
      const double a = 6.283185307179586 * (k + 0.8 * r.Number()) / corners;
      const double ro = reach * (0.6 + 0.4 * r.Number()), ri = ro * (0.1 + 0.8 * r.Number());
      outer.push_back({int64_t(centre + ro * std::cos(a)), int64_t(centre + ro * std::sin(a))});
      inner.push_back({int64_t(centre + ri * std::cos(a)), int64_t(centre + ri * std::sin(a))});
    }
    if (i % 3 != 0) std::reverse(inner.begin(), inner.end());
    const Both b = coverRings({outer, inner}, side);
    ASSERT_TRUE(b.smallDrawn) << "ring " << i;
    ASSERT_EQ(firstDifference(b), -1) << "ring " << i << " on a box of " << side;
  }
}

// The edge set-up's division through doubles must give C++'s quotient and
// remainder without a correction, over the whole range an edge in a box
// can ask for: the tallest edges' divisors, the largest quotients, and
// dividends one either side of a whole multiple, of either sign.
TEST(SmallPolygon, DividesAsIntegersAcrossTheBoxesRange) {
  constexpr int64_t kLargestDivisor = (int64_t(1) << 28) - 1;
  constexpr int64_t kLargestQuotient = (int64_t(1) << 25) - 1;
  auto check = [](int64_t a, int64_t b) {
    const ScanConverter::QuoRem got = exactdivision::divideNear(a, b, double(b));
    ASSERT_EQ(got.quo, a / b) << a << " / " << b;
    ASSERT_EQ(got.rem, a % b) << a << " % " << b;
  };
  const int64_t divisors[] = {1,          2,          7680,       3 * 7680,         128 * 256 * 7680,
                              120 * 256 * 7680 - 7680, kLargestDivisor, kLargestDivisor - 1, (int64_t(1) << 27) + 1};
  const int64_t quotients[] = {0, 1, 2, 3, 1000, (int64_t(1) << 23) - 1, int64_t(1) << 24, kLargestQuotient - 1,
                               kLargestQuotient};
  for (int64_t b : divisors)
    for (int64_t n : quotients)
      for (int64_t d : {int64_t(-1), int64_t(0), int64_t(1)})
        for (int64_t sign : {int64_t(1), int64_t(-1)}) {
          const int64_t a = sign * (n * b + d);
          if (std::llabs(a / b) <= kLargestQuotient) check(a, b);
        }
  // And at random: every divisor size, quotients of every size.
  Random r(7);
  for (int i = 0; i < 200000; ++i) {
    const int64_t b = 1 + int64_t(r.Number() * double(kLargestDivisor));
    const int64_t a = int64_t((r.Number() * 2 - 1) * double(kLargestQuotient) * double(b));
    if (std::llabs(a / b) <= kLargestQuotient) check(a, b);
  }
}
