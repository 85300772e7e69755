// The edge step is written once (platform/raster/EdgeStep.h) for every
// rasteriser; the lane walks step eight or sixteen edges at once in vector
// code. Held here: the step against the exact fractions it stands for, and
// every lane walk the processor has against the step, edge by edge; and
// the sample grid's y to sub-row and back, which the stroker's stand-in
// edges rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/InstructionSet.h"
#include "platform/Random.h"
#include "platform/SampleGrid.h"
#include "platform/raster/EdgeStep.h"
#include "platform/raster/Lanes.h"

namespace {

using edgestep::QuoRem;
using Wide = __int128;

// x as the exact fraction (quo * dy + rem) / dy, rounded to the nearest
// whole, halves up.
int64_t nearest(QuoRem x, int64_t dy) {
  const Wide twice = 2 * (Wide(x.quo) * dy + x.rem) + dy;
  const Wide d = 2 * Wide(dy);
  Wide q = twice / d;
  if (twice % d != 0 && twice < 0) --q;
  return int64_t(q);
}

TEST(EdgeStep, StepsAsTheExactFractions) {
  Random r(5);
  for (int trial = 0; trial < 2000; ++trial) {
    // Denominators as edges have them: even, up to a tall edge's.
    const int64_t dy = 2 * r.InRange(1, int64_t(1) << 40);
    const QuoRem x0{r.InRange(-1000000, 1000000), r.InRange(0, dy - 1)};
    const QuoRem s{r.InRange(-5000, 5000), r.InRange(1 - dy, dy - 1)};  // as division gives it: either sign
    const QuoRem up = edgestep::positive(s, dy);
    ASSERT_TRUE(0 <= up.rem && up.rem < dy);
    ASSERT_EQ(Wide(up.quo) * dy + up.rem, Wide(s.quo) * dy + s.rem);
    QuoRem x = x0;
    // The same x kept rounded, with the fraction past it.
    int64_t cell, frac;
    edgestep::toRounded(x0.quo, x0.rem, dy, cell, frac);
    const int64_t k = r.InRange(1, 300);
    for (int64_t i = 0; i < k; ++i) {
      edgestep::step(x, up, dy);
      ASSERT_TRUE(0 <= x.rem && x.rem < dy);
      edgestep::stepRounded(cell, frac, up.quo, up.rem, dy);
      ASSERT_TRUE(-dy / 2 <= frac && frac < dy / 2);
      ASSERT_EQ(cell, edgestep::rounded(x, dy));
    }
    const Wide exact = Wide(x0.quo) * dy + x0.rem + Wide(k) * (Wide(s.quo) * dy + s.rem);
    EXPECT_EQ(Wide(x.quo) * dy + x.rem, exact);
    EXPECT_EQ(Wide(cell) * dy + frac, exact);
    QuoRem back;
    edgestep::fromRounded(cell, frac, dy, back.quo, back.rem);
    EXPECT_TRUE(back.quo == x.quo && back.rem == x.rem);
    const QuoRem at = edgestep::after<int64_t>(x0, s, dy, k), wide = edgestep::after<Wide>(x0, s, dy, k);
    EXPECT_TRUE(at.quo == x.quo && at.rem == x.rem && wide.quo == x.quo && wide.rem == x.rem);
    EXPECT_EQ(edgestep::rounded(x, dy), nearest(x, dy));
    // And back up again.
    for (int64_t i = 0; i < k; ++i) edgestep::stepBack(x.quo, x.rem, up.quo, up.rem, dy);
    EXPECT_TRUE(x.quo == x0.quo && x.rem == x0.rem);
  }
}

// One lane edge: x as the exact fraction quo + rem / dy and as the lanes
// keep it, rounded (cell) with the fraction past it (`frac`, from -dy/2 to
// below dy/2); the other fields as the lanes keep them.
struct LaneEdge {
  int32_t quo, rem, frac, drem, dy, dquo, last, cell, edge;
};

// Sets cell and frac from quo and rem: x = cell + frac / dy.
void roundX(LaneEdge& e) {
  e.cell = edgestep::rounded(e.quo, e.rem, e.dy);
  e.frac = e.rem - (e.cell - e.quo) * e.dy;
}

// The sub-row the lane walks sample in these tests.
constexpr int32_t kSubRow = 1000;

// n edges in x order: remainders and denominators as the lanes keep them
// (a 256th of the edges', even, below 2^30), some upright, some at their
// last sample, crossing each other by up to `spread` 256ths a sub-row.
std::vector<LaneEdge> randomLanes(Random& r, int64_t n, int32_t spread, int leavingPercent) {
  std::vector<LaneEdge> v;
  for (int32_t id = 0; id < n; ++id) {
    LaneEdge e{};
    if (r.InRange(0, 9) == 0) {  // upright: never steps
      e.dy = 2;
    } else {
      // Small ones often meet the carry and the rounding at their edges.
      e.dy = int32_t(2 * (r.InRange(0, 1) ? r.InRange(1, 8) : r.InRange(1, (1 << 29) - 1)));
      e.rem = int32_t(r.InRange(0, e.dy - 1));
      e.drem = int32_t(r.InRange(0, e.dy - 1));
      e.dquo = int32_t(r.InRange(-spread, spread));
    }
    e.quo = int32_t(r.InRange(-20000, 20000));
    roundX(e);
    e.last = r.InRange(0, 99) < leavingPercent ? kSubRow : kSubRow + int32_t(r.InRange(1, 29));
    e.edge = r.InRange(0, 1) ? id : ~id;
    v.push_back(e);
  }
  std::stable_sort(v.begin(), v.end(), [](const LaneEdge& a, const LaneEdge& b) { return a.cell < b.cell; });
  return v;
}

void toLanes(const std::vector<LaneEdge>& v, scan::Lanes& l) {
  l.first = 5;  // a walk reads and writes from the first edge on, wherever it lies
  l.reserve(v.size());
  l.n = v.size();
  for (size_t i = 0; i < v.size(); ++i) {
    const LaneEdge& e = v[i];
    const int32_t fields[] = {e.frac, e.drem, e.dy, e.dquo, e.last, e.cell, e.edge};
    for (size_t f = 0; f < scan::Lanes::kFields; ++f) l.lane(scan::Lanes::Field(f))[l.first + i] = fields[f];
  }
}

std::vector<LaneEdge> fromLanes(scan::Lanes& l, size_t n) {
  std::vector<LaneEdge> v(n);
  for (size_t i = 0; i < n; ++i) {
    int32_t* fields[] = {&v[i].frac, &v[i].drem, &v[i].dy, &v[i].dquo, &v[i].last, &v[i].cell, &v[i].edge};
    for (size_t f = 0; f < scan::Lanes::kFields; ++f) *fields[f] = l.lane(scan::Lanes::Field(f))[l.first + i];
    const bool up = v[i].frac < 0;
    v[i].quo = v[i].cell - up;
    v[i].rem = v[i].frac + (up ? v[i].dy : 0);
  }
  return v;
}

bool same(const LaneEdge& a, const LaneEdge& b) {
  return a.quo == b.quo && a.rem == b.rem && a.frac == b.frac && a.drem == b.drem && a.dy == b.dy &&
         a.dquo == b.dquo && a.last == b.last && a.cell == b.cell && a.edge == b.edge;
}

}  // namespace

// A walk gives a sub-row's span ends from the edges as they stand (where
// the winding leaves zero, +1, and comes back, -1), then steps every edge
// as edgestep::step does, drops those at their last sample and leaves the
// rest in x order, edges at one x in the order they had.
TEST(EdgeStep, EveryLaneWalkStepsAsTheScalarStep) {
  struct Case {
    const char* what;
    int64_t n;
    int32_t spread;
    int leavingPercent;
  } cases[] = {
      {"one edge", 1, 300, 0},
      {"under one pass of eight", 7, 300, 20},
      {"one pass of eight", 8, 300, 20},
      {"sixteen and a tail", 17, 300, 20},
      {"many, crossing little", 200, 40, 5},
      {"many, none leaving", 200, 300, 0},
      {"many, most leaving", 200, 300, 70},
      {"a fan: many crossing far", 1000, 20000, 2},
  };
  const isa::Level kept = isa::level();
  Random r(19);
  for (const Case& c : cases) {
    for (int trial = 0; trial < 20; ++trial) {
      const std::vector<LaneEdge> in = randomLanes(r, c.n, c.spread, c.leavingPercent);
      const int64_t start = r.InRange(-1, 2);  // the winding left of the first edge
      // The step, edge by edge.
      std::vector<LaneEdge> stepped;
      std::vector<cellrow::SpanEnd> ends;
      int64_t w = start;
      for (const LaneEdge& e : in) {
        const int64_t before = w;
        w += e.edge < 0 ? -1 : 1;
        if ((before == 0) != (w == 0)) ends.push_back(cellrow::SpanEnd::at(e.cell, w == 0 ? -1 : 1));
        if (e.last == kSubRow) continue;
        LaneEdge s = e;
        edgestep::step(s.quo, s.rem, s.dquo, s.drem, s.dy);
        roundX(s);
        stepped.push_back(s);
      }
      std::stable_sort(stepped.begin(), stepped.end(),
                       [](const LaneEdge& a, const LaneEdge& b) { return a.cell < b.cell; });
      for (const isa::Level level : {isa::Level::Plain, isa::Level::Avx2, isa::Level::Avx512}) {
        if (isa::setLevel(level) != level) continue;
        scan::Lanes l;
        toLanes(in, l);
        std::vector<cellrow::SpanEnd> got(size_t(c.n) + 17);
        size_t count = 0;
        int64_t winding = 0;
        const size_t left = scan::laneWalk().sample(scan::laneSet(l, kSubRow), got.data(), count, winding, start);
        const std::string where = std::string(c.what) + ", trial " + std::to_string(trial) + ", level " +
                                  std::to_string(int(level));
        ASSERT_EQ(left, stepped.size()) << where;
        const std::vector<LaneEdge> out = fromLanes(l, left);
        for (size_t i = 0; i < left; ++i) ASSERT_TRUE(same(out[i], stepped[i])) << where << ", edge " << i;
        ASSERT_EQ(count, ends.size()) << where;
        for (size_t i = 0; i < count; ++i)
          ASSERT_TRUE(got[i].x() == ends[i].x() && got[i].step() == ends[i].step()) << where << ", end " << i;
        EXPECT_EQ(winding, w) << where;
      }
    }
  }
  isa::setLevel(kept);
}

// subRowTop(s) is the least fixed-point y that toSubRows takes to s: the
// y just above it belongs to the sub-row before.
TEST(SampleGrid, SubRowTopIsTheFirstYOfItsSubRow) {
  using samplegrid::subRowTop;
  using samplegrid::toSubRows;
  EXPECT_EQ(subRowTop(0), 0);
  for (int64_t s = 1; s < 20000; ++s) {
    ASSERT_EQ(toSubRows(subRowTop(s)), s) << s;
    ASSERT_EQ(toSubRows(subRowTop(s) - 1), s - 1) << s;
  }
  // Sub-row 1 starts 9 256ths of a pixel down: 15 * 9 + 128 = 263 reaches 256.
  EXPECT_EQ(subRowTop(1), 9);
  EXPECT_EQ(subRowTop(15), 248);
}
