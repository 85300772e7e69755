#pragma once
// What the layer's rasterisers (the scan converter's bands, LineRaster,
// SmallPolygon) share once a polygon's edges are placed: the walk down its
// rows, each worked out exactly or sampled on its sub-rows; the cells a
// row's coverage is summed in; and those cells turned into coverage bytes,
// handed over run by run. The rasterisers differ in how they keep and step
// their edges, which is where their speed comes from.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include <emmintrin.h>

#include "platform/SampleGrid.h"
#include "platform/raster/CellTypes.h"
#include "platform/raster/ScanConverter.h"

namespace cellrow {

using samplegrid::kGridMask;
using samplegrid::kGridShift;
using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::toAlpha;
using QuoRem = ScanConverter::QuoRem;

// Adds to a cell's two sums, one instruction each. Written as two plain
// adds, the fields side by side, GCC packs them into one vector add (its
// SLP vectoriser): with the moves into and out of the vector registers,
// three times the instructions in the loops over span ends and edges.
[[gnu::always_inline]] inline void addTo(Cell& c, int32_t covered, int32_t uncovered) {
  asm("addl %1, %0" : "+m"(c.covered) : "r"(covered));
  asm("addl %1, %0" : "+m"(c.uncovered) : "r"(uncovered));
}

// The row's own loop of Settle (see CellTypes.h), eight cells a step, in
// SSE2.
inline void settleCells(Cell* cells, uint64_t* sums, size_t closings, size_t from, size_t to, uint64_t* marks) {
  const __m128i zero = _mm_setzero_si128();
  for (size_t i = from; i < to; i += 8) {
    auto* cell = reinterpret_cast<__m128i*>(cells + i);
    auto* open = reinterpret_cast<__m128i*>(sums + i);
    auto* close = reinterpret_cast<__m128i*>(sums + closings + i);
    __m128i isZero[4];
    for (int k = 0; k < 4; ++k) {
      const __m128i packed = _mm_add_epi64(_mm_loadu_si128(open + k), _mm_loadu_si128(close + k));
      // The high half borrowed one where the low half is below zero.
      const __m128i ends = _mm_add_epi32(packed, _mm_slli_epi64(_mm_srli_epi32(packed, 31), 32));
      const __m128i sum = _mm_add_epi32(_mm_loadu_si128(cell + k), ends);
      _mm_storeu_si128(cell + k, sum);
      _mm_storeu_si128(open + k, zero);
      _mm_storeu_si128(close + k, zero);
      isZero[k] = _mm_cmpeq_epi32(sum, zero);
    }
    // A bit a sum, two a cell: a cell is written if either is not zero.
    unsigned bits = ~unsigned(_mm_movemask_epi8(
                        _mm_packs_epi16(_mm_packs_epi32(isZero[0], isZero[1]), _mm_packs_epi32(isZero[2], isZero[3])))) &
                    0xFFFF;
    bits = (bits | (bits >> 1)) & 0x5555;
    bits = (bits | (bits >> 1)) & 0x3333;
    bits = (bits | (bits >> 2)) & 0x0F0F;
    bits = (bits | (bits >> 4)) & 0x00FF;
    marks[i >> 6] |= uint64_t(bits) << (i & 63);
  }
}

// The walk from row y down to row end, as Cairo's converter walks: a row
// into which no edge starts after its first sub-row, out of which none
// ends and across which the edges keep their order is worked out exactly,
// any other row is sampled on its sub-rows. The walker's fresh edges are
// ordered by first sub-row; it answers:
//   firstSub(i)          the first sub-row of fresh edge i
//   start(from, to, s)   fresh edges from..to-1 join the running ones at sub-row s
//   idle()               no edge is running
//   stopsAt(y, top)      whether to give up at row y (top: all its fresh edges start at its top)
//   canDoFullRow(y)      whether the running edges allow row y to be worked out exactly
//   fullRow()            works it out, every edge moved to the next row's first sample
//   sampleSubRows(k)     samples up to k sub-rows in which no edge starts; how many it did
//   beginRow(y)          row y's cells, fresh
//   finishRow(y)         hands over row y's runs
// Returns the row it gave up at, or -1.
template <class Walker>
int64_t walkRows(Walker& w, size_t fresh, int64_t y, int64_t end) {
  size_t next = 0;
  while (y < end) {
    const size_t rowFresh = next;
    int64_t lastSub = 0;
    while (next < fresh && w.firstSub(next) < (y + 1) * kSub) {
      lastSub = std::max(lastSub, w.firstSub(next) - y * kSub);
      ++next;
    }
    bool full = false;
    size_t from = rowFresh;
    if (lastSub == 0) {
      if (next != rowFresh) w.start(rowFresh, next, y * kSub);
      from = next;
      if (w.idle()) {
        if (next == fresh) break;
        y = w.firstSub(next) / kSub;
        continue;
      }
      if (w.stopsAt(y, true)) return y;
      full = w.canDoFullRow(y);
    } else if (w.stopsAt(y, false)) {
      return y;
    }
    w.beginRow(y);
    if (full) {
      w.fullRow();
    } else {
      // Between two sub-rows where edges start the running ones are
      // stepped on their own.
      int64_t sub = 0;
      while (sub < kSub) {
        size_t to = from;
        while (to < next && w.firstSub(to) == y * kSub + sub) ++to;
        if (to != from) w.start(from, to, y * kSub + sub);
        from = to;
        const int64_t nextStart = from < next ? w.firstSub(from) - y * kSub : kSub;
        sub += w.sampleSubRows(int(nextStart - sub));
      }
    }
    w.finishRow(y);
    ++y;
    if (w.idle() && next == fresh) break;
  }
  return -1;
}

// The sub-rows an edge takes to cross a whole cell, kSub * kGridX * dy /
// dx, as a quotient and a remainder of dx: dx is the edge's move in x over
// a whole row, times dy (above 0).
inline QuoRem rowsPerCell(int64_t dy, int64_t dx) { return {kSub * kGridX * dy / dx, kSub * kGridX * dy % dx}; }

// The cells of one pixel row, for x from kLeft to the width: with kLeft
// -1, cell -1 stands for everything left of the picture (its winding
// counts, its area does not); cell `width` stands for everything right of
// it. Only the cells from lo to hi are written in a row, and they are
// cleared again as it is finished. With kMarked each written cell is also
// marked in a bitmap, so that a row of a wide picture is finished in the
// time of its edges, not of its width.
// With kMarked, a sampled row's span ends lying near together (a dense web
// of thin strokes, a span's two ends often in one cell) are summed in two
// sets of cells, openings and closings, so that no end waits for the one
// before it to reach memory, each cell's two sums packed in one 64-bit
// number (one add an end), and they are left unmarked (an end waiting on
// its neighbour's mark costs as much). The row's finish adds both sets in
// and marks every cell not left at zero: a cell whose sums cancel gives
// the coverage of the winding so far, as an unmarked cell does.
template <int kLeft, bool kMarked>
class CellRow {
 public:
  // Cells for x up to width (kept, cleared, when the row is narrower).
  void setWidth(int64_t width) {
    if (width > capacity_) {
      capacity_ = width;
      // Padded to whole blocks of eight for settleEnds.
      const size_t cells = size_t(width + 1 - kLeft + 7) & ~size_t(7);
      cells_.assign(cells, Cell{0, 0});
      if constexpr (kMarked) sums_.assign(2 * cells, 0);
      coverage_.resize(size_t(width + 1));
      if constexpr (kMarked) touched_.assign(size_t((width + 1 - kLeft + 63) / 64), 0);
    }
    width_ = width;
  }
  int64_t width() const { return width_; }
  int64_t clamp(int64_t ix) const { return ix < kLeft ? kLeft : (ix > width_ ? width_ : ix); }

  void beginRow() {
    lo_ = width_ + 1;
    hi_ = kLeft - 1;
  }
  // Cell ix, from kLeft to the width, for sums a rasteriser adds itself;
  // touch then says which cells it wrote.
  Cell& at(int64_t ix) { return cells_[size_t(ix - kLeft)]; }
  void touch(int64_t from, int64_t to) {
    lo_ = std::min(lo_, from);
    hi_ = std::max(hi_, to);
  }

  // One sub-row's covered span from x1 to x2 (1/256 pixel, x1 <= x2): the
  // winding goes up at x1's cell and down at x2's, and each end leaves its
  // cell uncovered left of it. Both ends in one cell leave it the
  // difference and no winding.
  void span(int64_t x1, int64_t x2) {
    if (x1 == x2) return;
    const int64_t ix1 = clamp(x1 >> kGridShift), ix2 = clamp(x2 >> kGridShift);
    touch(ix1, ix2);
    mark(ix1);
    mark(ix2);
    addTo(at(ix1), 1, int32_t(2 * (x1 & kGridMask)));
    addTo(at(ix2), -1, -int32_t(2 * (x2 & kGridMask)));
  }

  // One sub-row's covered spans given by their ends, in x order: the same
  // sums as span() on each once the row is finished. Where one span ends
  // at the x another starts, the two ends cancel. Ends summed apart go
  // through sumApart where one is given.
  void spanEnds(const SpanEnd* ends, size_t n, SumApart sumApart = nullptr) {
    if (n == 0) return;
    // In x order: the first and the last end are the outermost.
    const int64_t first = clamp(ends[0].x() >> kGridShift), last = clamp(ends[n - 1].x() >> kGridShift);
    touch(first, last);
    // With the outermost ends inside the cells, every end is: the loops
    // below need no clamp then.
    const bool inside = first == ends[0].x() >> kGridShift && last == ends[n - 1].x() >> kGridShift;
    if (!kMarked || last - first > kCellsPerEnd * int64_t(n)) {
      // Far apart, each end is marked as it is added: settling the cells
      // between them would cost more.
      if (inside)
        addFarEnds(ends, n, [](int64_t ix) { return ix; });
      else
        addFarEnds(ends, n, [this](int64_t ix) { return clamp(ix); });
      return;
    }
    waitLo_ = std::min(waitLo_, first);
    waitHi_ = std::max(waitHi_, last);
    uint64_t* const sums = &sums_[size_t(-kLeft)];
    const int64_t closings = int64_t(cells_.size());
    if (sumApart) return sumApart(ends, n, sums, closings, kLeft, width_);
    if (inside)
      sumEndsApart(ends, n, sums, sums + closings, [](int64_t ix) { return ix; });
    else
      sumEndsApart(ends, n, sums, sums + closings, [this](int64_t ix) { return clamp(ix); });
  }

  // The exact area an edge leaves on the cells of a row it crosses from x1
  // at the row's top to x2 at its bottom (x = quo + rem / dy), sign +1
  // where the winding goes up across it. perCell(dx) gives the sub-rows the
  // edge takes to cross a whole cell, times its step dx (rowsPerCell); it
  // is asked only when the edge crosses a cell from side to side, and a
  // rasteriser may keep it, as dx is the same for every row of an edge.
  template <class PerCell>
  void edgeArea(QuoRem x1, QuoRem x2, int64_t dy, int sign, PerCell&& perCell) {
    int64_t ix1 = x1.quo >> kGridShift, fx1 = x1.quo & kGridMask;
    int64_t ix2 = x2.quo >> kGridShift, fx2 = x2.quo & kGridMask;
    if (ix1 == ix2) {
      const int64_t i = clamp(ix1);
      touch(i, i);
      mark(i);
      addTo(at(i), int32_t(sign * kSub), int32_t(sign * (fx1 + fx2) * kSub));
      return;
    }
    if (ix2 < ix1) {
      std::swap(ix1, ix2);
      std::swap(fx1, fx2);
      std::swap(x1, x2);
    }
    touch(clamp(ix1), clamp(ix2));
    markRange(clamp(ix1), clamp(ix2));
    const int64_t dx = (x2.quo - x1.quo) * dy + (x2.rem - x1.rem);
    // The distance to the cell's right side is under a pixel: multiplied
    // first, the terms of a tall edge would pass 64 bits on their own.
    int64_t t = ((ix1 + 1) * kGridX - x1.quo) * dy - x1.rem;
    t *= kSub;
    QuoRem y{t / dx, t % dx};
    addTo(at(clamp(ix1)), int32_t(sign * y.quo), int32_t(sign * y.quo * (kGridX + fx1)));
    int64_t yLast = y.quo;
    int64_t c = ix1 + 1;
    if (ix1 + 1 < ix2) {
      // dx is the edge's whole-row step, the same on every cell it crosses.
      const QuoRem full = perCell(dx);
      do {
        y.quo += full.quo;
        y.rem += full.rem;
        if (y.rem >= dx) {
          ++y.quo;
          y.rem -= dx;
        }
        addTo(at(clamp(c)), int32_t(sign * (y.quo - yLast)), int32_t(sign * (y.quo - yLast) * kGridX));
        yLast = y.quo;
        ++c;
      } while (c != ix2);
    }
    addTo(at(clamp(c)), int32_t(sign * (kSub - yLast)), int32_t(sign * (kSub - yLast) * fx2));
  }

  // The row's cells from lo to hi to coverage bytes, cleared, and handed
  // over as emit(x0, x1, coverage of pixels x0..x1-1). With kSplit a run
  // ends at every pixel of no coverage (the hole of an oval's outline is
  // not handed over); without it the row is one run, zeros and all (a
  // line's row is one run anyway, and a test per pixel would cost more
  // than the zeros it saves). The cell left of the picture adds its
  // winding; the one right of it, with kLeft -1, is no pixel.
  template <bool kSplit, class Emit>
  void finishDense(Emit&& emit) {
    if (hi_ < lo_) return;
    if constexpr (kMarked) {
      if (waitLo_ <= waitHi_) settleEnds();
    }
    int64_t cover = 0;
    int64_t from = lo_, to = hi_ + 1;
    if constexpr (kLeft < 0) {
      if (lo_ < 0) {
        cover += int64_t(at(-1).covered) * kGridX * 2;
        at(-1) = {0, 0};
        from = 0;
      }
      if (hi_ >= width_) {
        at(width_) = {0, 0};
        to = width_;
      }
    }
    uint8_t* out = coverage_.data();
    Cell* c = &at(0);
    int64_t runStart = -1;
    for (int64_t x = from; x < to; ++x) {
      cover += int64_t(c[x].covered) * kGridX * 2;
      const uint8_t a = toAlpha(cover - c[x].uncovered);
      c[x] = {0, 0};
      out[x] = a;
      if constexpr (kSplit) {
        if (a == 0) {
          if (runStart >= 0) emit(runStart, x, out + runStart);
          runStart = -1;
        } else if (runStart < 0) {
          runStart = x;
        }
      }
    }
    if constexpr (kSplit) {
      if (runStart >= 0) emit(runStart, to, out + runStart);
    } else {
      if (from < to) emit(from, to, out + from);
    }
  }

  // The same for the marked cells alone: between two of them the coverage
  // is that of the winding so far, and a winding left open runs to the
  // picture's right side. Runs end at pixels of no coverage. In a row
  // whose span ends were summed apart (a web's, crowded with ends), a word
  // of many marks goes through finishWord, if one is given, its 64 cells
  // marked or not: an unmarked cell gives the coverage of the winding so
  // far, as between marks. (Words marked whole by rows worked out at once,
  // an edge's cells side by side, go faster one by one.) Always inlined,
  // and a row without summed ends finished by a copy without the test for
  // crowded words: most rows of most shapes are such rows.
  template <class Emit>
  [[gnu::always_inline]] void finishSparse(Emit&& emit, FinishWord finishWord = nullptr, Settle settle = nullptr) {
    static_assert(kMarked && kLeft == -1);
    if (hi_ < lo_) return;
    if (waitLo_ > waitHi_) return finishMarked(emit, nullptr);
    settleEnds(settle ? settle : settleCells);
    finishMarked(emit, finishWord);
  }

 private:
  template <class Emit>
  [[gnu::always_inline]] void finishMarked(Emit&& emit, FinishWord finishWord) {
    Cell* c = &at(0);
    uint8_t* out = coverage_.data();
    int64_t cover = 0, next = 0;  // the winding so far, the first pixel not yet given coverage
    int64_t runStart = -1, runEnd = -1;
    auto put = [&](int64_t from, int64_t to, uint8_t a) {  // pixels from..to-1 at coverage a
      if (from >= to) return;
      if (a == 0) {
        if (runStart >= 0) emit(runStart, runEnd, out + runStart);
        runStart = -1;
        return;
      }
      std::memset(out + from, a, size_t(to - from));
      if (runStart < 0) runStart = from;
      runEnd = to;
    };
    const size_t firstWord = size_t(clamp(lo_) + 1) >> 6, lastWord = size_t(clamp(hi_) + 1) >> 6;
    for (size_t w = firstWord; w <= lastWord; ++w) {
      uint64_t bits = touched_[w];
      touched_[w] = 0;
      if (const int64_t x0 = int64_t(w * 64) - 1;
          finishWord && crowded(bits) && x0 >= 0 && x0 + 64 <= width_) {
        if (next < x0) put(next, x0, toAlpha(cover));
        uint64_t zeros;
        cover = finishWord(c + x0, out + x0, cover, zeros);
        // Runs between the pixels of no coverage.
        for (int64_t at = 0; at < 64;) {
          const uint64_t rest = zeros >> at;
          if (rest & 1) {
            if (runStart >= 0) emit(runStart, runEnd, out + runStart);
            runStart = -1;
            at += __builtin_ctzll(~rest);  // ~rest has a bit past the last of zeros
            continue;
          }
          const int64_t len = rest == 0 ? 64 - at : __builtin_ctzll(rest);
          if (runStart < 0) runStart = x0 + at;
          runEnd = x0 + at + len;
          at += len;
        }
        next = x0 + 64;
        continue;
      }
      while (bits) {
        const int64_t x = int64_t(w * 64 + size_t(__builtin_ctzll(bits))) - 1;
        bits &= bits - 1;
        if (x >= width_) {
          c[x] = {0, 0};
          continue;
        }
        if (x < 0) {
          cover += int64_t(c[-1].covered) * kGridX * 2;
          c[-1] = {0, 0};
          continue;
        }
        if (next < x) put(next, x, toAlpha(cover));
        cover += int64_t(c[x].covered) * kGridX * 2;
        const uint8_t a = toAlpha(cover - c[x].uncovered);
        if (a != 0 && runStart >= 0 && runEnd == x) {  // the common case: a run goes on
          out[x] = a;
          runEnd = x + 1;
        } else {
          put(x, x + 1, a);
        }
        c[x] = {0, 0};
        next = x + 1;
      }
    }
    if (cover != 0) put(next, width_, toAlpha(cover));
    if (runStart >= 0) emit(runStart, runEnd, out + runStart);
  }

  // spanEnds' two ways, each end's cell placed by place(x's column).
  template <class Place>
  [[gnu::always_inline]] void addFarEnds(const SpanEnd* ends, size_t n, Place place) {
    for (size_t k = 0; k < n; ++k) {
      const int64_t ix = place(ends[k].x() >> kGridShift);
      mark(ix);
      addTo(at(ix), ends[k].step(), ends[k].step() * 2 * (ends[k].x() & kGridMask));
    }
  }
  template <class Place>
  [[gnu::always_inline]] static void sumEndsApart(const SpanEnd* ends, size_t n, uint64_t* opening,
                                                  uint64_t* closing, Place place) {
    for (size_t k = 0; k < n; ++k) {
      const int64_t ix = place(ends[k].x() >> kGridShift);
      const int32_t step = ends[k].step();
      (step > 0 ? opening : closing)[ix] +=
          (uint64_t(int64_t(step * 2 * (ends[k].x() & kGridMask))) << 32) + uint64_t(int64_t(step));
    }
  }

  // The openings and closings added to the cells they were summed in
  // (waitLo to waitHi) and cleared; every cell there not left at zero
  // marked. Eight cells a step: the cells outside that range are zero in
  // both sets.
  void settleEnds(Settle settle = settleCells) {
    static_assert(kMarked);
    const size_t first = size_t(waitLo_ - kLeft) & ~size_t(7), end = size_t(waitHi_ - kLeft) + 1;
    waitLo_ = INT64_MAX;
    waitHi_ = INT64_MIN;
    settle(cells_.data(), sums_.data(), cells_.size(), first, end, touched_.data());
  }
  // Whether a word has kCrowdedWord marks or more, counted by the POPCNT
  // instruction: asked only where a FinishWord was given, and only the
  // lane walks built for AVX2 and AVX-512 give one, on processors that
  // all have POPCNT too. Built for the base instruction set,
  // __builtin_popcountll would be a call.
  static bool crowded(uint64_t bits) {
    uint64_t count;
    asm volatile("popcnt %1, %0" : "=r"(count) : "rm"(bits) : "cc");
    return count >= uint64_t(kCrowdedWord);
  }
  void mark(int64_t ix) {
    if constexpr (kMarked) {
      const size_t i = size_t(ix - kLeft);
      touched_[i >> 6] |= uint64_t(1) << (i & 63);
    }
  }
  void markRange(int64_t from, int64_t to) {  // cells from..to, both inside
    if constexpr (kMarked) {
      size_t i = size_t(from - kLeft);
      const size_t last = size_t(to - kLeft);
      while (i <= last) {
        const size_t w = i >> 6, end = std::min(last, (w << 6) | 63);
        const uint64_t ones = end - i == 63 ? ~uint64_t(0) : ((uint64_t(1) << (end - i + 1)) - 1);
        touched_[w] |= ones << (i & 63);
        i = end + 1;
      }
    }
  }

  std::vector<Cell> cells_;
  std::vector<uint64_t> sums_;  // the openings of every cell, then the closings
  std::vector<uint8_t> coverage_;
  std::vector<uint64_t> touched_;
  int64_t capacity_ = -1, width_ = -1;
  int64_t lo_ = 0, hi_ = -1;
  // The cells of the span ends summed apart since the row began, unmarked.
  int64_t waitLo_ = INT64_MAX, waitHi_ = INT64_MIN;
  // Span ends this many cells apart on average or nearer are summed apart.
  static constexpr int64_t kCellsPerEnd = 16;
  // Words with at least this many of their 64 cells marked are finished
  // whole by a FinishWord.
  static constexpr int kCrowdedWord = 8;
};

}  // namespace cellrow
