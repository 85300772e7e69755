// The cell kernels a wide lane walk hands its rows (cellrow::SumApart,
// cellrow::Settle, cellrow::FinishWord) stand in for the row's own loops,
// so they must give the same sums and bytes for any cells, not only for
// the ones a polygon happens to make: rounding halfway between two
// coverage levels, covers that fall back to zero, ends past the picture's
// sides. Each kernel of every level this processor runs is held to the
// plain arithmetic here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/SampleGrid.h"
#include "platform/raster/CellRow.h"
#include "platform/raster/Lanes.h"
#include "tests/platform/InstructionLevels.h"

namespace {

using cellrow::Cell;
using cellrow::SpanEnd;

// A small fixed generator: the cases are the same on every run.
struct Draws {
  uint64_t s = 0x9E3779B97F4A7C15u;
  int64_t in(int64_t lo, int64_t hi) {  // lo..hi
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return lo + int64_t(s % uint64_t(hi - lo + 1));
  }
};

// The levels whose walks have kernels of their own.
std::vector<isa::Level> levelsWithKernels() {
  std::vector<isa::Level> out;
  for (isa::Level l : levelsHere())
    if (scan::kLaneWalks[size_t(l)].sumApart) out.push_back(l);
  return out;
}

}  // namespace

TEST(CellKernels, WordFinishedAsTheRowsOwnLoop) {
  const std::vector<isa::Level> levels = levelsWithKernels();
  if (levels.empty()) GTEST_SKIP() << "no level here has cell kernels";
  constexpr int64_t kFull = 2 * samplegrid::kGridX * samplegrid::kSub;  // a pixel's area units
  Draws d;
  for (int round = 0; round < 400; ++round) {
    // Windings that rise and fall back within a pixel's fifteen sub-rows,
    // uncovered parts anywhere in a cell, and some covers chosen to land
    // exactly where toAlpha rounds up.
    std::vector<Cell> cells(64);
    int64_t winding = d.in(0, 15);
    const int64_t coverIn = winding * 2 * samplegrid::kGridX;
    for (Cell& c : cells) {
      const int64_t to = d.in(0, 15);
      c.covered = int32_t(to - winding);
      winding = to;
      c.uncovered = int32_t(d.in(-kFull, kFull));
      if (round % 4 == 0) {
        // area * 17 + 256 one below a multiple of 512: 15 * 17 = 255.
        const int64_t area = 15 + 512 * d.in(0, 14);
        c.uncovered = int32_t(to * 2 * samplegrid::kGridX - area);
      }
    }
    std::vector<uint8_t> want(64);
    uint64_t wantZeros = 0;
    int64_t cover = coverIn;
    for (size_t x = 0; x < 64; ++x) {
      cover += int64_t(cells[x].covered) * 2 * samplegrid::kGridX;
      want[x] = samplegrid::toAlpha(cover - cells[x].uncovered);
      if (want[x] == 0) wantZeros |= uint64_t(1) << x;
    }
    for (isa::Level l : levels) {
      std::vector<Cell> work = cells;
      std::vector<uint8_t> out(64, 0xAA);
      uint64_t zeros = 0;
      const int64_t after = scan::kLaneWalks[size_t(l)].finishWord(work.data(), out.data(), coverIn, zeros);
      EXPECT_EQ(out, want) << nameOf(l) << ", round " << round;
      EXPECT_EQ(zeros, wantZeros) << nameOf(l) << ", round " << round;
      EXPECT_EQ(after, cover) << nameOf(l) << ", round " << round;
      for (const Cell& c : work) EXPECT_TRUE(c.covered == 0 && c.uncovered == 0) << nameOf(l) << ": cells not cleared";
    }
  }
}

// An end keeps its x and step through the packing, across the whole reach
// a picture's x can take (the far side of Cairo's widest picture, and a
// little past either side), negative x included.
TEST(CellKernels, SpanEndsKeepTheirXAndStep) {
  constexpr int32_t kWidest = int32_t((samplegrid::kWidestPicture + 1) * samplegrid::kGridX);
  for (const int32_t x : {0, 1, -1, 255, 256, -256, -257, kWidest, -kWidest, kWidest - 1})
    for (const int32_t step : {1, -1}) {
      const SpanEnd e = SpanEnd::at(x, step);
      EXPECT_EQ(e.x(), x) << x << ", " << step;
      EXPECT_EQ(e.step(), step) << x << ", " << step;
    }
}

TEST(CellKernels, EndsSummedAsTheRowsOwnLoop) {
  const std::vector<isa::Level> levels = levelsWithKernels();
  if (levels.empty()) GTEST_SKIP() << "no level here has cell kernels";
  constexpr int64_t kLo = -1, kHi = 100;  // the cell left of the picture, and the one right of it
  Draws d;
  for (int round = 0; round < 200; ++round) {
    // Any count (the kernels take several at a time, the rest one by one),
    // ends inside the cells and past either side, steps either way.
    const size_t n = size_t(d.in(0, 40));
    std::vector<SpanEnd> ends(n + 16);
    for (size_t k = 0; k < n; ++k)
      ends[k] = SpanEnd::at(int32_t(d.in((kLo - 3) * samplegrid::kGridX, (kHi + 3) * samplegrid::kGridX)),
                            d.in(0, 1) ? 1 : -1);
    std::vector<int64_t> want(size_t(kHi - kLo + 1), 0);
    for (size_t k = 0; k < n; ++k) {
      const int64_t ix = std::clamp<int64_t>(ends[k].x() >> samplegrid::kGridShift, kLo, kHi);
      want[size_t(ix - kLo)] +=
          (int64_t(ends[k].step() * 2 * (ends[k].x() & samplegrid::kGridMask)) << 32) + ends[k].step();
    }
    for (isa::Level l : levels) {
      // The closings some way past the openings, as a row keeps them.
      const size_t closings = want.size() + 5;
      std::vector<uint64_t> sums(closings + want.size(), 0);
      scan::kLaneWalks[size_t(l)].sumApart(ends.data(), n, sums.data() - kLo, int64_t(closings), kLo, kHi);
      for (size_t c = 0; c < want.size(); ++c)
        EXPECT_EQ(int64_t(sums[c] + sums[closings + c]), want[c]) << nameOf(l) << ", round " << round << ", cell " << c;
    }
  }
}

TEST(CellKernels, EndsSettledAsTheRowsOwnLoop) {
  const std::vector<isa::Level> levels = levelsWithKernels();
  if (levels.empty()) GTEST_SKIP() << "no level here has cell kernels";
  constexpr size_t kCells = 200, kClosings = kCells + 24;  // the closings some way past the openings
  Draws d;
  // A cell's packed sum of a few ends one way, as SumApart adds them.
  const auto endsSum = [&d](int step) {
    uint64_t sum = 0;
    for (int64_t k = d.in(0, 3); k > 0; --k)
      sum += (uint64_t(int64_t(step * 2 * d.in(0, samplegrid::kGridMask))) << 32) + uint64_t(int64_t(step));
    return sum;
  };
  for (int round = 0; round < 200; ++round) {
    std::vector<Cell> cells(kCells);
    std::vector<uint64_t> sums(kClosings + kCells, 0);
    for (size_t i = 0; i < kCells; ++i) {
      sums[i] = endsSum(1);
      sums[kClosings + i] = endsSum(-1);
      // Cells left at zero by their ends, cells zero before them, and
      // cells holding a row worked out whole.
      const uint64_t both = sums[i] + sums[kClosings + i];
      const int32_t covered = int32_t(uint32_t(both)), uncovered = int32_t(both >> 32) + (covered < 0 ? 1 : 0);
      switch (d.in(0, 3)) {
        case 0: cells[i] = {-covered, -uncovered}; break;
        case 1: cells[i] = {0, 0}; break;
        default: cells[i] = {int32_t(d.in(-60, 60)), int32_t(d.in(-8000, 8000))};
      }
    }
    const size_t from = size_t(d.in(0, 10)) * 8, to = std::max(from, size_t(d.in(0, kCells)));
    std::vector<uint64_t> marks(kCells / 64 + 1);
    for (uint64_t& m : marks) m = uint64_t(d.in(0, 1)) << d.in(0, 63);
    std::vector<Cell> wantCells = cells;
    std::vector<uint64_t> wantSums = sums, wantMarks = marks;
    cellrow::settleCells(wantCells.data(), wantSums.data(), kClosings, from, to, wantMarks.data());
    for (isa::Level l : levels) {
      std::vector<Cell> gotCells = cells;
      std::vector<uint64_t> gotSums = sums, gotMarks = marks;
      scan::kLaneWalks[size_t(l)].settle(gotCells.data(), gotSums.data(), kClosings, from, to, gotMarks.data());
      for (size_t i = 0; i < kCells; ++i)
        EXPECT_TRUE(gotCells[i].covered == wantCells[i].covered && gotCells[i].uncovered == wantCells[i].uncovered)
            << nameOf(l) << ", round " << round << ", cell " << i;
      EXPECT_EQ(gotSums, wantSums) << nameOf(l) << ", round " << round;
      EXPECT_EQ(gotMarks, wantMarks) << nameOf(l) << ", round " << round;
    }
  }
}
