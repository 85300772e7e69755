// The scan converter samples a row with many edges by stepping them in
// lanes, one array a field, and a row with few one edge at a time in a list. The two walks
// must give the same bytes: the same spans at every sub-row, and the edges
// left in the same order (ties included), which decides later rows and
// where bands meet. Each polygon here is rasterised both ways and compared.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/Geometry.h"
#include "platform/InstructionSet.h"
#include "platform/Random.h"
#include "platform/raster/Lanes.h"
#include "platform/raster/ScanConverter.h"
#include "tests/platform/PixelCanvas.h"
#include "tests/platform/raster/CoverageGrid.h"

namespace {

constexpr int64_t kW = 160, kH = 120;

std::vector<uint8_t> coverage(ScanConverter& sc) { return coverageGrid(sc, kW, kH); }

// The coverage with the list everywhere and with the lanes everywhere (from
// a single edge on), the lanes at every instruction set level the
// processor has: plain code, AVX2, AVX-512 (SSE2 walks them in plain code).
struct BothWalks {
  std::vector<uint8_t> single;
  std::vector<std::pair<const char*, std::vector<uint8_t>>> laned;
};
BothWalks bothWalks(ScanConverter& sc) {
  using isa::Level;
  const std::optional<size_t> kept = ScanConverter::lanedFrom();
  const Level keptLevel = isa::level();
  BothWalks b;
  ScanConverter::setLanedFrom(std::numeric_limits<size_t>::max());
  b.single = coverage(sc);
  ScanConverter::setLanedFrom(0);
  for (const auto& [level, name] :
       {std::pair{Level::Plain, "plain"}, {Level::Sse2, "SSE2"}, {Level::Avx2, "AVX2"}, {Level::Avx512, "AVX-512"}})
    if (isa::setLevel(level) == level) b.laned.emplace_back(name, coverage(sc));
  isa::setLevel(keptLevel);
  ScanConverter::setLanedFrom(kept);
  return b;
}

// A number on a grid of `grid` pixels, so that edges share ends and x.
double on(Random& r, double lo, double hi, double grid) {
  return std::round((lo + r.Number() * (hi - lo)) / grid) * grid;
}

// A thin spoke leaving (cx, cy) at angle a: a triangle one pixel wide at
// its far end.
void addSpoke(Geom& g, double cx, double cy, double a, double len) {
  const double x2 = cx + len * std::cos(a), y2 = cy + len * std::sin(a);
  const double ox = -std::sin(a) * 0.5, oy = std::cos(a) * 0.5;
  g.moveTo(cx, cy);
  g.lineTo(x2 + ox, y2 + oy);
  g.lineTo(x2 - ox, y2 - oy);
  g.close();
}

// A polygon large enough to be rasterised in bands, drawn on one thread
// (walked from the top) and on two, three, four and eight (bands of every
// height): the same bytes every time.
void expectEveryCutAsTheWalk(const Geom& g, int64_t w, int64_t h) {
  ScanConverter sc;
  sc.reset(w, h);
  ASSERT_TRUE(sc.addFill(g, 0.1));
  ASSERT_GE(sc.work(), ScanConverter::kBandedWork);
  const auto draw = [&](int threads) {
    const ThreadCount count(threads);
    std::vector<uint8_t> out(size_t(w * h), 0);
    sc.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
      for (int64_t x = x0; x < x1; ++x) out[size_t(y * w + x)] = cov[x - x0];
    });
    return out;
  };
  const std::vector<uint8_t> walk = draw(1);
  for (const int threads : {2, 3, 4, 8}) EXPECT_EQ(draw(threads), walk) << threads << " threads";
}

}  // namespace

TEST(LanedRows, SameBytesAsEdgeByEdge) {
  struct Case {
    const char* what;
    int polygons;
    // Adds one polygon's outline, or its edges straight to the converter.
    std::function<void(Random&, Geom&, ScanConverter&)> add;
  } cases[] = {
      // A web of one-segment strokes: thousands of thin quadrilaterals
      // crossing each other, the winding deep in the middle.
      {"web of thin segments", 6,
       [](Random& r, Geom& g, ScanConverter&) {
         for (int i = 0; i < 400; ++i) {
           const double a = r.Number() * 6.283185307179586, b = r.Number() * 6.283185307179586;
           const double x1 = 80 + 70 * std::cos(a), y1 = 60 + 55 * std::sin(a);
           const double x2 = 80 + 70 * std::cos(b), y2 = 60 + 55 * std::sin(b);
           const double len = std::hypot(x2 - x1, y2 - y1) + 1e-9;
           const double ox = -(y2 - y1) / len * 0.5, oy = (x2 - x1) / len * 0.5;
           g.moveTo(x1 + ox, y1 + oy);
           g.lineTo(x2 + ox, y2 + oy);
           g.lineTo(x2 - ox, y2 - oy);
           g.lineTo(x1 - ox, y1 - oy);
           g.close();
         }
       }},
      // Self-crossing stars with corners on whole and half pixels and on
      // sub-row boundaries: many edges start, end and tie inside rows.
      {"stars on a coarse grid", 40,
       [](Random& r, Geom& g, ScanConverter&) {
         const double grid = r.Number() < 0.5 ? 0.5 : 1.0 / 15;
         for (int s = 0; s < 8; ++s) {
           g.moveTo(on(r, -10, kW + 10, grid), on(r, -10, kH + 10, grid));
           const int corners = 3 + int(r.Number() * 30);
           for (int c = 0; c < corners; ++c) g.lineTo(on(r, -10, kW + 10, grid), on(r, -10, kH + 10, grid));
           g.close();
         }
       }},
      // Many upright and nearly upright edges sharing x: long runs of ties
      // whose order only the walk keeps.
      {"upright ties", 20,
       [](Random& r, Geom& g, ScanConverter&) {
         for (int i = 0; i < 120; ++i) {
           const double x = on(r, 10, kW - 10, 1), y = on(r, -5, kH, 0.25), h = on(r, 0.1, 60, 0.25);
           const double lean = r.Number() < 0.5 ? 0 : (r.Number() - 0.5) / 64;
           g.moveTo(x, y);
           g.lineTo(x + lean * h, y + h);
           g.lineTo(x + 2 + lean * h, y + h);
           g.lineTo(x + r.Number() * 3, y);
           g.close();
         }
       }},
      // A few tall edges running from the top, then at a handful of sub-rows
      // dozens of edges starting at once at the list's left end, at its
      // right end and among the tall ones, some at their very x: the lanes
      // grow many places at once, at the front as well as at the back.
      {"edges starting in crowds at either end", 10,
       [](Random& r, Geom& g, ScanConverter&) {
         for (int i = 0; i < 4; ++i) {
           const double x = on(r, 40, kW - 40, 1);
           g.moveTo(x, -2);
           g.lineTo(x + 3, kH + 2);
           g.lineTo(x + 5, kH + 2);
           g.lineTo(x + 2, -2);
           g.close();
         }
         for (int crowd = 0; crowd < 5; ++crowd) {
           const double y = on(r, 0, kH - 10, 1.0 / 15);
           const double lo = crowd % 3 == 0 ? 0 : crowd % 3 == 1 ? kW - 30 : 40, hi = lo + (crowd % 3 == 2 ? 80 : 30);
           for (int i = 0; i < 50; ++i) {
             const double x = on(r, lo, hi, 0.5), h = on(r, 1.0 / 15, 40, 1.0 / 15);
             g.moveTo(x, y);
             g.lineTo(x + on(r, -4, 4, 0.5), y + h);
             g.lineTo(x + 1 + on(r, -4, 4, 0.5), y + h);
             g.lineTo(x + on(r, 0, 1, 0.5), y);
             g.close();
           }
         }
       }},
      // Fans of thin segments leaving one point at many angles, the points on
      // whole, half and fifteenth pixels: edges that start together at one
      // x spread out at once, and many fall past dozens of others a sub-row.
      {"fans leaving one point", 12,
       [](Random& r, Geom& g, ScanConverter&) {
         for (int fan = 0; fan < 3; ++fan) {
           const double grid = fan == 0 ? 1 : fan == 1 ? 0.5 : 1.0 / 15;
           const double cx = on(r, 20, kW - 20, grid), cy = on(r, 10, kH - 40, grid);
           const int spokes = 60 + int(r.Number() * 120);
           for (int i = 0; i < spokes; ++i) {
             const double a = 3.141592653589793 * (0.02 + 0.96 * r.Number());
             addSpoke(g, cx, cy, a, 20 + r.Number() * 100);
           }
         }
       }},
      // One fan of hundreds of spokes added in order of angle, leaving a
      // point at the middle of a sub-row: there they all share its x, in the
      // order they were added, the reverse of the one they spread into; at
      // the next sub-row nearly every edge falls past all the edges before
      // it, far more moves than sorting the whole list once.
      {"a fan spreading against the order of its spokes", 6,
       [](Random& r, Geom& g, ScanConverter&) {
         const double cx = on(r, 60, kW - 60, 1.0 / 256), cy = on(r, 5, 30, 1.0 / 15) + 1.0 / 30;
         const int spokes = 300 + int(r.Number() * 500);
         for (int i = 0; i < spokes; ++i) {
           const double a = 3.141592653589793 * (0.05 + 0.9 * (i + r.Number()) / spokes);
           addSpoke(g, cx, cy, a, 30 + r.Number() * 90);
         }
       }},
      // Hundreds of thin strokes crossing at one point (the lines of a
      // tunnel): the list turns round within a row or two, where a single
      // edge's fall leads along a chain of falls through nearly all of it.
      {"strokes crossing at one point", 6,
       [](Random& r, Geom& g, ScanConverter&) {
         const double cx = on(r, 60, kW - 60, 1.0 / 256), cy = on(r, 40, kH - 40, 1.0 / 15);
         const int lines = 300 + int(r.Number() * 400);
         for (int i = 0; i < lines; ++i) {
           const double a = 3.141592653589793 * (0.05 + 0.9 * (i + r.Number()) / lines);
           const double dx = std::cos(a), dy = std::sin(a), ox = -dy * 0.4, oy = dx * 0.4;
           const double near = 20 + r.Number() * 40, far = 20 + r.Number() * 40;
           g.moveTo(cx - near * dx + ox, cy - near * dy + oy);
           g.lineTo(cx + far * dx + ox, cy + far * dy + oy);
           g.lineTo(cx + far * dx - ox, cy + far * dy - oy);
           g.lineTo(cx - near * dx - ox, cy - near * dy - oy);
           g.close();
         }
       }},
      // Sixteen edges leaving at one sub-row between two that cross as they
      // leave, behind a varying number of others: where the sixteen fill a
      // pass of the widest lanes, the edge after them must still be found
      // to have fallen behind the one before them.
      {"edges leaving together between two that cross", 32,
       [](Random& r, Geom&, ScanConverter& sc) {
         const auto at = [](double x, double y) {
           return ScanConverter::Point{int64_t(std::llround(x * 256)), int64_t(std::llround(y * 256))};
         };
         const int lead = int(r.Number() * 32);
         for (int j = 0; j < lead; ++j) sc.addEdge(at(2 + 2 * j, 0), at(2 + 2 * j, 30), j % 2 ? -1 : 1);
         sc.addEdge(at(100, 0), at(130, 30), 1);
         for (int j = 0; j < 16; ++j) sc.addEdge(at(101, 0), at(101 + 1.0 / 256, 1), j % 2 ? -1 : 1);
         sc.addEdge(at(102, 0), at(72, 30), -1);
       }},
      // A mesh of triangles with corners on whole pixels, each turned either
      // way: at every corner edges end, edges go on from them (taking over
      // their lanes) and others start at the same x, and the rows between
      // corners may be worked whole.
      {"a mesh of triangles sharing corners", 24,
       [](Random& r, Geom& g, ScanConverter&) {
         constexpr int kCols = 8, kRows = 8;
         double px[kRows][kCols], py[kRows][kCols];
         for (int i = 0; i < kRows; ++i)
           for (int j = 0; j < kCols; ++j) {
             px[i][j] = 10 + 20 * j + on(r, -6, 6, 1);
             py[i][j] = 4 + 15 * i + on(r, -5, 5, 1);
           }
         const auto triangle = [&](int i0, int j0, int i1, int j1, int i2, int j2) {
           if (r.Number() < 0.5) std::swap(i1, i2), std::swap(j1, j2);
           g.moveTo(px[i0][j0], py[i0][j0]);
           g.lineTo(px[i1][j1], py[i1][j1]);
           g.lineTo(px[i2][j2], py[i2][j2]);
           g.close();
         };
         for (int i = 0; i + 1 < kRows; ++i)
           for (int j = 0; j + 1 < kCols; ++j) {
             triangle(i, j, i, j + 1, i + 1, j);
             triangle(i, j + 1, i + 1, j + 1, i + 1, j);
           }
         // Specks ending inside rows, so that the rows above corners are
         // sampled, not all worked whole.
         for (int k = 0; k < 40; ++k) {
           const double x = on(r, 2, kW - 4, 1), y = on(r, 0, kH - 2, 1) + on(r, 1, 14, 1) / 15;
           g.moveTo(x, y - 0.5);
           g.lineTo(x + 1, y);
           g.lineTo(x, y);
           g.close();
         }
       }},
      // Edges of either direction that close nothing: the winding can stay
      // open at the row's right side.
      {"open edges", 40,
       [](Random& r, Geom&, ScanConverter& sc) {
         for (int i = 0; i < 150; ++i) {
           const ScanConverter::Point p1{int64_t(on(r, -20, kW + 20, 1.0 / 256) * 256),
                                         int64_t(on(r, -20, kH + 20, 1.0 / 256) * 256)};
           const ScanConverter::Point p2{int64_t(on(r, -20, kW + 20, 1.0 / 256) * 256),
                                         int64_t(on(r, -20, kH + 20, 1.0 / 256) * 256)};
           sc.addEdge(p1, p2, r.Number() < 0.5 ? 1 : -1);
         }
       }},
      // Edges so tall that their fractions only just fit the lanes (up to
      // 139,810 pixels) among open edges, and one taller still starting
      // half way down, after the lanes have formed: the rows it runs through
      // go back to the one-by-one walk.
      {"tall edges at the lanes' limit and past it", 16,
       [](Random& r, Geom&, ScanConverter& sc) {
         const auto fixed = [](double v) { return int64_t(std::llround(v * 256)); };
         for (int i = 0; i < 100; ++i)
           sc.addEdge({fixed(on(r, -20, kW + 20, 1.0 / 256)), fixed(on(r, -20, kH + 20, 1.0 / 256))},
                      {fixed(on(r, -20, kW + 20, 1.0 / 256)), fixed(on(r, -20, kH + 20, 1.0 / 256))},
                      r.Number() < 0.5 ? 1 : -1);
         for (int i = 0; i < 24; ++i) {
           // Past the limit, twice a remainder passes 32 bits, or the
           // denominator itself does.
           const bool past = i == 0;
           const double h = !past ? on(r, 100000, 139810, 1)
                            : r.Number() < 0.5 ? on(r, 139811, 279620, 1)
                                               : on(r, 279621, 5e6, 1);
           const double y0 = past ? on(r, kH / 3, kH / 2, 1.0 / 15)
                             : r.Number() < 0.5 ? on(r, 0, kH, 1.0 / 15)
                                                : -on(r, 0, h - kH, 1);
           const double x0 = on(r, 0, kW, 1.0 / 256), across = on(r, -3e5, 3e5, 1.0 / 256);
           sc.addEdge({fixed(x0), fixed(y0)}, {fixed(x0 + across), fixed(y0 + h)}, r.Number() < 0.5 ? 1 : -1);
         }
       }},
  };
  for (const Case& k : cases) {
    Random r(29);
    for (int i = 0; i < k.polygons; ++i) {
      ScanConverter sc;
      sc.reset(kW, kH);
      Geom g;
      k.add(r, g, sc);
      if (!g.steps.empty()) {
        ASSERT_TRUE(sc.addFill(g, 0.1)) << k.what;
      }
      const BothWalks b = bothWalks(sc);
      for (const auto& [walk, laned] : b.laned) ASSERT_EQ(b.single, laned) << k.what << ", polygon " << i << ", " << walk;
      int lit = 0;
      for (const uint8_t v : b.single) lit += v != 0;
      EXPECT_GT(lit, 0) << k.what << ", polygon " << i;
    }
  }
}

// A polygon large enough to be rasterised in bands the workers share: each
// band starts from edges ordered as the walk above it left them.
TEST(LanedRows, BandsSameBytesAsEdgeByEdge) {
  Random r(7);
  ScanConverter sc;
  sc.reset(kW, kH);
  Geom g;
  for (int i = 0; i < 600; ++i) {
    const double x1 = on(r, -5, kW + 5, 0.5), y1 = on(r, -5, kH + 5, 0.5);
    const double x2 = on(r, -5, kW + 5, 0.5), y2 = on(r, -5, kH + 5, 0.5);
    g.moveTo(x1, y1);
    g.lineTo(x2, y2);
    g.lineTo(x2 + 0.75, y2 + 0.5);
    g.lineTo(x1 + 0.75, y1 + 0.5);
    g.close();
  }
  ASSERT_TRUE(sc.addFill(g, 0.1));
  ASSERT_GE(sc.work(), ScanConverter::kBandedWork);
  std::vector<uint8_t> single(size_t(kW * kH), 0), laned(size_t(kW * kH), 0);
  const std::optional<size_t> kept = ScanConverter::lanedFrom();
  for (auto* out : {&single, &laned}) {
    ScanConverter::setLanedFrom(out == &single ? std::numeric_limits<size_t>::max() : 0);
    sc.render([out](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
      for (int64_t x = x0; x < x1; ++x) (*out)[size_t(y * kW + x)] = cov[x - x0];
    });
  }
  ScanConverter::setLanedFrom(kept);
  EXPECT_EQ(single, laned);
}

// A tall polygon's bands are taller the fewer the threads; every cut must
// give the bytes of one thread walking from the top. Webs and fans put many
// edges at one x where bands start.
TEST(LanedRows, BandsOfEveryHeightSameBytesAsTheWalkFromTheTop) {
  constexpr int64_t kTallW = 200, kTallH = 900;
  Random r(11);
  Geom g;
  for (int i = 0; i < 500; ++i) {
    const double x1 = on(r, -5, kTallW + 5, 0.5), y1 = on(r, -5, kTallH + 5, 1.0 / 15);
    const double x2 = on(r, -5, kTallW + 5, 0.5), y2 = on(r, -5, kTallH + 5, 1.0 / 15);
    g.moveTo(x1, y1);
    g.lineTo(x2, y2);
    g.lineTo(x2 + 0.75, y2 + 0.5);
    g.lineTo(x1 + 0.75, y1 + 0.5);
    g.close();
  }
  for (int fan = 0; fan < 4; ++fan) {
    const double cx = on(r, 20, kTallW - 20, 1), cy = 16.0 * (10 + 12 * fan);  // on a band's top
    for (int i = 0; i < 150; ++i) {
      const double a = 6.283185307179586 * r.Number(), len = 10 + 80 * r.Number();
      g.moveTo(cx, cy);
      g.lineTo(cx + len * std::cos(a), cy + len * std::sin(a));
      g.lineTo(cx + len * std::cos(a) + 0.5, cy + len * std::sin(a) + 0.5);
      g.close();
    }
  }
  expectEveryCutAsTheWalk(g, kTallW, kTallH);
}

// Rays of a fan in nearly alike pairs, as a web of thin strokes through one
// centre gives them. Below the centre a pair has lain at one x since it
// started, so a band can't tell its order, and in a row worked whole its
// two edges' areas differ by their exact x. Above it a pair lies apart
// only far up, which the band starts cross in strides where the pair's x
// keeps its place past the rounding boundary (upright pairs always do).
TEST(LanedRows, BandsWhereNearTwinRaysMeetSameBytesAsTheWalkFromTheTop) {
  constexpr int64_t kTallW = 240, kTallH = 900;
  constexpr double kTwoPi = 6.283185307179586;
  Random r(23);
  Geom g;
  const double cx = 120.3, cy = 450.7;
  const auto ray = [&](double a, double len) {
    const double x2 = cx + len * std::cos(a), y2 = cy + len * std::sin(a);
    g.moveTo(cx, cy);
    g.lineTo(x2, y2);
    g.lineTo(x2 + 0.4, y2);
    g.close();
  };
  for (int i = 0; i < 300; ++i) {
    const double a = i % 25 == 0 ? kTwoPi / 4 : kTwoPi * r.Number();
    const double twin = a + (1 + 40 * r.Number()) * 1e-6, len = 200 + 250 * r.Number();
    ray(a, len);
    ray(twin, len + 3 * r.Number());
  }
  expectEveryCutAsTheWalk(g, kTallW, kTallH);
}

// A lane is found again near where it was (a handed-over edge after its
// sub-row's walk): the search from a hint gives the place the search of
// the whole list gives, for every hint, with runs of equal x, at either
// end and for an empty list.
TEST(LanedRows, PlaceFoundFromAHintAsFromTheStart) {
  Random r(31);
  for (int list = 0; list < 40; ++list) {
    std::vector<int32_t> cell(size_t(r.Number() * 40));
    int32_t x = -20;
    for (int32_t& c : cell) c = x += int32_t(r.Number() * 3);  // steps of 0, 1 or 2
    const size_t n = cell.size();
    for (int64_t c = -25; c <= x + 3; ++c)
      for (size_t hint = 0; hint <= n + 2; ++hint)
        ASSERT_EQ(scan::placeAboveNear(cell.data(), n, c, hint), scan::placeAbove(cell.data(), 0, n, c))
            << "list " << list << ", c " << c << ", hint " << hint;
  }
}
