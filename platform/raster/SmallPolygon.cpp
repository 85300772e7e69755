#include "platform/raster/SmallPolygon.h"

#include <algorithm>
#include <climits>

#include "platform/SampleGrid.h"
#include "platform/raster/EdgeSetUp.h"
#include "platform/raster/ExactDivision.h"
#include "platform/raster/ListMergeSort.h"
#include "platform/raster/CellRow.h"

namespace {

using samplegrid::kGridMask;
using samplegrid::kGridShift;
using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::toSubRows;

}  // namespace

SmallPolygon::SmallPolygon() { cells_.setWidth(kMaxSide); }

void SmallPolygon::reset(int64_t left, int64_t top, int w, int h) {
  left_ = left;
  top_ = top;
  w_ = w;
  h_ = h;
  count_ = 0;
  usable_ = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
  if (usable_) cells_.setWidth(w);
}

// As the scan converter places an edge: its x at the middle of its first
// sub-row kept as an exact fraction. The box's own coordinates move every
// number by whole pixels, which leaves each sample and area as it was, and
// keep the products within 64 bits.
void SmallPolygon::addEdge(Point p1, Point p2, int dir) {
  if (p1.y == p2.y || !usable_) return;
  p1.x -= left_ * kGridX;
  p2.x -= left_ * kGridX;
  p1.y -= top_ * kGridX;
  p2.y -= top_ * kGridX;
  // Unsigned, a negative number is beyond either limit.
  const uint64_t xmax = uint64_t(w_) * kGridX, ymax = uint64_t(h_) * kGridX;
  if (!(uint64_t(p1.x) < xmax && uint64_t(p2.x) < xmax && uint64_t(p1.y) <= ymax && uint64_t(p2.y) <= ymax)) {
    usable_ = false;
    return;
  }
  if (p1.y > p2.y) {
    std::swap(p1, p2);
    dir = -dir;
  }
  const int64_t first = toSubRows(p1.y), ybot = toSubRows(p2.y);
  if (ybot <= first) return;
  if (count_ == kMaxEdges) {
    usable_ = false;
    return;
  }
  Edge& e = edges_[count_++];
  e.ytop = first;
  e.heightLeft = ybot - first;
  e.dir = dir;
  e.done = false;
  e.crossDx = 0;
  // Inside the box (under 2^15 in 1/256 pixel either way) the set-up's
  // divisors stay under 2^28 and its quotients under 2^23, as divideNear
  // wants.
  static_assert(kMaxSide <= 128);
  // Worked out in locals and stored once: read back from the edge, the
  // step's two halves, stored apart, would be loaded as one and the load
  // would wait for both stores.
  const auto divide = [](int64_t a, int64_t b, double bd) { return exactdivision::divideNear(a, b, bd); };
  const edgesetup::Fractions f = edgesetup::place(e, p1, p2, first, e.heightLeft >= kSub, divide);
  e.step = edgestep::positive(f.dxdy, f.dy);
  e.cell = edgestep::rounded(f.x, f.dy);
}

namespace {

template <class E>
inline void stepEdge(E& e) {
  edgestep::step(e.x, e.step, e.dy);
  e.cell = edgestep::rounded(e.x, e.dy);
}

template <class E>
inline void fullStepEdge(E& e) {
  edgestep::step(e.x, e.dxdyFull, e.dy);
  e.cell = edgestep::rounded(e.x, e.dy);
}

}  // namespace

// New edges sorted and merged into the active ones exactly as the scan
// converter merges them: which of two edges at one x comes first decides
// whose slope a full row's coverage follows.
void SmallPolygon::mergeNew(Edge** fresh, int count) {
  if (count == 0) return;
  if (count == 1) {
    // A lone new edge goes after the active ones at its x or left of it.
    Edge* e = fresh[0];
    int p = active_;
    while (p > 0 && act_[p - 1]->cell > e->cell) {
      act_[p] = act_[p - 1];
      --p;
    }
    act_[p] = e;
    ++active_;
    return;
  }
  for (int i = 0; i < count; ++i) fresh[i]->next = i + 1 < count ? fresh[i + 1] : nullptr;
  listsort::PointerLinked<Edge> list;
  Edge* const head = listsort::sort(list, fresh[0]);
  Edge* sorted[kMaxEdges];
  int at[kMaxEdges];
  int k = 0;
  for (Edge* e = head; e; e = e->next) sorted[k++] = e;
  const int n = active_;
  int p = 0;
  bool afterNew = false;
  for (int j = 0; j < k; ++j) {
    const int64_t c = sorted[j]->cell;
    if (!(afterNew && (p == n || c <= act_[p]->cell)))
      while (p < n && act_[p]->cell <= c) ++p;
    at[j] = p;
    afterNew = true;
  }
  int src = n, dst = n + k;
  for (int j = k; j-- > 0;) {
    const int q = at[j];
    while (src > q) act_[--dst] = act_[--src];
    act_[--dst] = sorted[j];
  }
  active_ = n + k;
}

bool SmallPolygon::canDoFullRow(int64_t) const {
  for (int i = 0; i < active_; ++i)
    if (act_[i]->heightLeft < kSub) return false;
  int64_t prev = INT64_MIN;
  for (int i = 0; i < active_; ++i) {
    const Edge* e = act_[i];
    QuoRem x = e->x;
    edgestep::step(x, e->dxdyFull, e->dy);
    const int64_t cell = edgestep::rounded(x, e->dy);
    if (cell < prev) return false;
    prev = cell;
  }
  return true;
}

void SmallPolygon::sortActive() {
  bool ordered = true;
  for (int i = 0; i < active_ && ordered; ++i)
    ordered = !act_[i]->done && (i == 0 || act_[i - 1]->cell <= act_[i]->cell);
  if (ordered) return;
  int k = 0;
  for (int i = 0; i < active_; ++i)
    if (!act_[i]->done) act_[k++] = act_[i];
  active_ = k;
  for (int i = 1; i < k; ++i) {
    Edge* e = act_[i];
    int j = i;
    while (j > 0 && act_[j - 1]->cell > e->cell) {
      act_[j] = act_[j - 1];
      --j;
    }
    act_[j] = e;
  }
}

// Up to k sub-rows in which no edge starts. The usual case, a convex
// outline's two edges, stays in registers until one of them ends or they
// change places; anything else takes one sub-row at a time.
int SmallPolygon::subRows(int k) {
  if (active_ == 0) return k;  // nothing to step until the next edge starts
  if (active_ == 4 && act_[0]->dir + act_[1]->dir == 0 && act_[2]->dir + act_[3]->dir == 0)
    return subRowsTwoSpans(k);
  if (!(active_ == 2 && act_[0]->dir + act_[1]->dir == 0)) return subRowsInOrder(k);
  Edge& l = *act_[0];
  Edge& r = *act_[1];
  // Each edge's shares are summed while it stays in one pixel column (a
  // steep side does for many sub-rows) and added to its cell when it
  // leaves it: the uncovered part in the sum's top half, the sub-rows in
  // its bottom one (at most 15 sub-rows of at most 510 each), so a sub-row
  // adds to one register an edge. The cells' address and the row's width
  // are held here: as far as the compiler knows the edges' stores could
  // change them, and it would read them again at every sub-row.
  cellrow::Cell* const cells = &cells_.at(0);
  const int64_t width = cells_.width();
  int64_t cl = -1, cr = -1;
  uint64_t sl = 0, sr = 0;
  auto flushLeft = [&] {
    if (cl < 0) return;
    cells[cl].uncovered += int32_t(sl >> 32);
    cells[cl].covered += int32_t(uint32_t(sl));
    cells_.touch(cl, cl);
  };
  auto flushRight = [&] {
    if (cr < 0) return;
    cells[cr].uncovered -= int32_t(sr >> 32);
    cells[cr].covered -= int32_t(uint32_t(sr));
    cells_.touch(cr, cr);
  };
  for (int j = 0; j < k; ++j) {
    // One span from the left edge to the right one.
    const int64_t x1 = l.cell, x2 = r.cell;
    if (--l.heightLeft)
      stepEdge(l);
    else
      l.done = true;
    if (--r.heightLeft)
      stepEdge(r);
    else
      r.done = true;
    if (x1 != x2) {
      const int64_t ix1 = std::clamp<int64_t>(x1 >> kGridShift, 0, width);
      const int64_t ix2 = std::clamp<int64_t>(x2 >> kGridShift, 0, width);
      if (ix1 != cl) {
        flushLeft();
        cl = ix1;
        sl = 0;
      }
      if (ix2 != cr) {
        flushRight();
        cr = ix2;
        sr = 0;
      }
      sl += uint64_t(2 * (x1 & kGridMask)) << 32 | 1;
      sr += uint64_t(2 * (x2 & kGridMask)) << 32 | 1;
    }
    if (l.done || r.done || l.cell > r.cell) {
      flushLeft();
      flushRight();
      sortActive();
      return j + 1;
    }
  }
  flushLeft();
  flushRight();
  return k;
}

// An outline's row through its hole: two spans, each from an edge where
// the winding leaves zero to the next, where it comes back. Each edge's
// shares are summed as the two-edge walk sums them, until the edges
// change places or one ends.
int SmallPolygon::subRowsTwoSpans(int k) {
  Edge* const e[4] = {act_[0], act_[1], act_[2], act_[3]};
  cellrow::Cell* const cells = &cells_.at(0);
  const int64_t width = cells_.width();
  int64_t col[4] = {-1, -1, -1, -1};
  uint64_t sum[4] = {0, 0, 0, 0};
  auto flush = [&](int i) {
    if (col[i] < 0) return;
    // Spans start at the even edges and end at the odd ones.
    const int32_t sign = i % 2 == 0 ? 1 : -1;
    cells[col[i]].uncovered += sign * int32_t(sum[i] >> 32);
    cells[col[i]].covered += sign * int32_t(uint32_t(sum[i]));
    cells_.touch(col[i], col[i]);
  };
  for (int j = 0; j < k; ++j) {
    bool done = false;
    for (int i = 0; i < 4; ++i) {
      Edge& edge = *e[i];
      const int64_t x = edge.cell;
      if (--edge.heightLeft)
        stepEdge(edge);
      else
        done = edge.done = true;
      const int64_t ix = std::clamp<int64_t>(x >> kGridShift, 0, width);
      if (ix != col[i]) {
        flush(i);
        col[i] = ix;
        sum[i] = 0;
      }
      sum[i] += uint64_t(x & kGridMask) << 33 | 1;
    }
    if (done || e[0]->cell > e[1]->cell || e[1]->cell > e[2]->cell || e[2]->cell > e[3]->cell) {
      for (int i = 0; i < 4; ++i) flush(i);
      sortActive();
      return j + 1;
    }
  }
  for (int i = 0; i < 4; ++i) flush(i);
  return k;
}

// The scan converter adds a span from where the winding leaves zero to
// where it comes back (joining spans that meet at one x), and a span only
// adds at its two ends' cells: the same sums come from each edge adding at
// its own cell, plus where the winding leaves zero and minus where it
// returns. While the active edges keep their order those signs stay, so
// they are worked out once for up to k sub-rows. A cell's two sums side by
// side would be added as a pair in a vector register, unpacked and packed
// again each time: two adds to memory cost a third of that.
__attribute__((optimize("no-tree-slp-vectorize"))) int SmallPolygon::subRowsInOrder(int k) {
  const int n = active_;
  Edge** const act = act_;
  int8_t sign[kMaxEdges];
  int winding = 0;
  for (int i = 0; i < n; ++i) {
    const int before = winding;
    winding += act[i]->dir;
    sign[i] = int8_t(int(before == 0) - int(winding == 0));
  }
  int64_t lo = w_ + 1, hi = -1;
  // The cells' address and the row's width held here: as far as the
  // compiler knows the edges' stores could change them, and they would be
  // read again at every span end.
  cellrow::Cell* const cells = &cells_.at(0);
  const int64_t width = cells_.width();
  int j = 0;
  while (j < k) {
    ++j;
    int64_t prev = INT64_MIN;
    bool ordered = true;
    for (int i = 0; i < n; ++i) {
      Edge& e = *act[i];
      if (sign[i]) {
        const int64_t x = e.cell;
        const int64_t ix = std::clamp<int64_t>(x >> kGridShift, 0, width);
        cellrow::Cell& c = cells[ix];
        c.uncovered += sign[i] * 2 * int(x & kGridMask);
        c.covered += sign[i];
        lo = std::min(lo, ix);
        hi = std::max(hi, ix);
      }
      if (--e.heightLeft) {
        stepEdge(e);
      } else {
        e.done = true;
        ordered = false;
      }
      ordered = ordered && prev <= e.cell;
      prev = e.cell;
    }
    if (!ordered) {
      sortActive();
      break;
    }
  }
  cells_.touch(lo, hi);
  return j;
}

void SmallPolygon::fullRow() {
  const int n = active_;
  int left = 0;
  while (left < n) {
    Edge& l = *act_[left];
    if ((l.heightLeft -= kSub) == 0) l.done = true;
    int winding = l.dir;
    int right = left + 1;
    for (; right < n; ++right) {
      Edge& r = *act_[right];
      if ((r.heightLeft -= kSub) == 0) r.done = true;
      winding += r.dir;
      const int64_t nextCell = right + 1 < n ? act_[right + 1]->cell : INT64_MAX;
      if (winding == 0 && nextCell != r.cell) break;
      fullStepEdge(r);
    }
    if (right >= n) {
      fullStepEdge(l);
      break;
    }
    renderEdge(l, +1);
    renderEdge(*act_[right], -1);
    left = right + 1;
  }
  sortActive();
}

// The exact area an edge leaves on the cells of the row it crosses, as the
// scan converter works it out.
void SmallPolygon::renderEdge(Edge& e, int sign) {
  QuoRem x1 = e.x;
  fullStepEdge(e);
  QuoRem x2 = e.x;
  const QuoRem half = edgestep::halfStep(e.dxdy);
  x1 = edgestep::backBy(x1, half, e.dy);
  x2 = edgestep::backBy(x2, half, e.dy);
  cells_.edgeArea(x1, x2, e.dy, sign, [&](int64_t dx) {
    // Kept for the edge: its step, and so dx, is the same from row to row.
    if (e.crossDx != dx) {
      e.crossDx = dx;
      e.cross = cellrow::rowsPerCell(e.dy, dx);
    }
    return e.cross;
  });
}

// The row's cells to coverage bytes, handed over run by run, and cleared.
void SmallPolygon::finishRow(int64_t y) {
  cells_.finishDense<true>([&](int64_t x0, int64_t x1, const uint8_t* cov) {
    row_(ctx_, top_ + y, left_ + x0, left_ + x1, cov);
  });
}

void SmallPolygon::renderRows(RowFn fn, void* ctx) {
  if (!usable_ || count_ == 0) return;
  // By first sub-row, counted out (the sub-rows of a small box are few);
  // ties keep the order they were added in.
  int64_t first = edges_[0].ytop, last = first;
  for (int i = 1; i < count_; ++i) {
    first = std::min(first, edges_[i].ytop);
    last = std::max(last, edges_[i].ytop);
  }
  int starts[kMaxSide * kSub + 2];
  const int span = int(last - first) + 1;
  std::fill(starts, starts + span + 1, 0);
  for (int i = 0; i < count_; ++i) ++starts[edges_[i].ytop - first + 1];
  for (int i = 1; i <= span; ++i) starts[i] += starts[i - 1];
  for (int i = 0; i < count_; ++i) order_[starts[edges_[i].ytop - first]++] = &edges_[i];
  active_ = 0;
  row_ = fn;
  ctx_ = ctx;
  cellrow::walkRows(*this, size_t(count_), order_[0]->ytop / kSub, h_);
}
