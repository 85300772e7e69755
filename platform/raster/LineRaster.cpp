#include "platform/raster/LineRaster.h"

#include <algorithm>

#include "platform/SampleGrid.h"

namespace {

using samplegrid::kGridX;
using samplegrid::kSub;
using samplegrid::normalise;
using samplegrid::toAlpha;

// A stroked line cut to the picture box has at most three pieces per side.
constexpr size_t kMaxEdges = 16;

}  // namespace

bool LineRaster::take(const ScanConverter& sc) {
  const std::vector<Edge>& edges = sc.edges();
  const size_t n = edges.size();
  if (n == 0 || n > kMaxEdges) return false;
  // Between any two sub-rows where an edge starts or ends the same edges
  // run: there must be none, or two going opposite ways.
  int64_t bounds[2 * kMaxEdges];
  for (size_t i = 0; i < n; ++i) {
    bounds[2 * i] = edges[i].ytop;
    bounds[2 * i + 1] = edges[i].ytop + edges[i].height;
  }
  std::sort(bounds, bounds + 2 * n);
  for (size_t b = 0; b + 1 < 2 * n; ++b) {
    if (bounds[b] == bounds[b + 1]) continue;
    int count = 0, winding = 0;
    for (const Edge& e : edges)
      if (e.ytop <= bounds[b] && bounds[b] < e.ytop + e.height) {
        ++count;
        winding += e.dir;
      }
    if (!(count == 0 || (count == 2 && winding == 0))) return false;
  }
  edges_.assign(edges.begin(), edges.end());
  fresh_.resize(n);
  for (size_t i = 0; i < n; ++i) fresh_[i] = int32_t(i);
  // By first sub-row, ties in the order added: an insertion sort of at most
  // sixteen, where a stable sort would ask for a buffer every time.
  for (size_t i = 1; i < n; ++i) {
    const int32_t e = fresh_[i];
    size_t j = i;
    for (; j > 0 && edges_[size_t(e)].ytop < edges_[size_t(fresh_[j - 1])].ytop; --j) fresh_[j] = fresh_[j - 1];
    fresh_[j] = e;
  }
  height_ = sc.height();
  if (sc.width() != width_) {
    width_ = sc.width();
    cells_.assign(size_t(width_ + 2), Cell{0, 0});
    coverage_.resize(size_t(width_ + 1));
  }
  return true;
}

// An edge joins the list at its first sub-row, after those at its x or
// left of it, as the scan converter merges new edges.
void LineRaster::start(const Edge& e) {
  if (count_ >= 2) return;
  Running r;
  r.xQuo = e.x.quo;
  r.xRem = e.x.rem;
  r.dQuo = e.dxdy.quo - (e.dxdy.rem < 0);
  r.dRem = e.dxdy.rem < 0 ? e.dxdy.rem + e.dy : e.dxdy.rem;
  r.dy = e.dy;
  r.cell = r.xQuo + (r.xRem >= (r.dy >> 1));
  r.heightLeft = e.height;
  r.dir = e.dir;
  r.fullQuo = e.dxdyFull.quo;
  r.fullRem = e.dxdyFull.rem;
  r.halfQuo = e.dxdy.quo / 2;
  r.halfRem = e.dxdy.rem / 2;
  // x at the end of a whole row less x at its start is the row's step, so
  // an edge crossing cells leaves the same fractions on all of them.
  r.rowDx = r.fullQuo * r.dy + r.fullRem;
  if (r.rowDx < 0) r.rowDx = -r.rowDx;
  r.perCell = r.rowDx ? ScanConverter::QuoRem{kSub * kGridX * r.dy / r.rowDx, kSub * kGridX * r.dy % r.rowDx}
                      : ScanConverter::QuoRem{0, 0};
  if (count_ == 1 && r.cell < run_[0].cell) {
    run_[1] = run_[0];
    run_[0] = r;
  } else {
    run_[count_] = r;
  }
  ++count_;
}

// The scan converter's walk from the top, for two edges at a time: a row
// into which no edge starts after its first sub-row, out of which none
// ends, and across which the two keep their order, is worked out exactly;
// any other row is sampled.
void LineRaster::renderRows(ScanConverter::RowFn row, void* ctx) {
  const size_t nFresh = fresh_.size();
  if (nFresh == 0) return;
  count_ = 0;
  size_t next = 0;
  int64_t y = edges_[size_t(fresh_[0])].ytop / kSub;
  while (y < height_) {
    size_t rowFresh = next;
    int64_t lastSub = 0;
    while (next < nFresh && edges_[size_t(fresh_[next])].ytop < (y + 1) * kSub) {
      lastSub = std::max(lastSub, edges_[size_t(fresh_[next])].ytop - y * kSub);
      ++next;
    }
    bool full = false;
    if (lastSub == 0) {
      for (; rowFresh < next; ++rowFresh) start(edges_[size_t(fresh_[rowFresh])]);
      if (count_ == 0) {
        if (next == nFresh) break;
        y = edges_[size_t(fresh_[next])].ytop / kSub;
        continue;
      }
      full = canDoFullRow();
    }
    lo_ = width_ + 1;
    hi_ = -2;
    if (full) {
      fullRow();
    } else {
      for (int64_t sub = y * kSub; sub < (y + 1) * kSub; ++sub) {
        for (; rowFresh < next && edges_[size_t(fresh_[rowFresh])].ytop == sub; ++rowFresh)
          start(edges_[size_t(fresh_[rowFresh])]);
        subRow();
      }
    }
    finishRow(y, row, ctx);
    ++y;
    if (count_ == 0 && next == nFresh) break;
  }
}

bool LineRaster::canDoFullRow() {
  if (count_ != 2 || run_[0].heightLeft < kSub || run_[1].heightLeft < kSub) return false;
  for (Running& e : run_) {
    e.endQuo = e.xQuo + e.fullQuo;
    e.endRem = e.xRem + e.fullRem;
    normalise(e.endQuo, e.endRem, e.dy);
  }
  return run_[0].endQuo + (run_[0].endRem >= (run_[0].dy >> 1)) <=
         run_[1].endQuo + (run_[1].endRem >= (run_[1].dy >> 1));
}

inline void LineRaster::addSubspan(int64_t x1, int64_t x2) {
  if (x1 == x2) return;
  const int64_t ix1 = clampCell(x1 >> 8), ix2 = clampCell(x2 >> 8);
  touch(ix1);
  touch(ix2);
  Cell& c1 = cell(ix1);
  c1.uncovered += int32_t(2 * (x1 & 255));
  ++c1.covered;
  Cell& c2 = cell(ix2);
  c2.uncovered -= int32_t(2 * (x2 & 255));
  --c2.covered;
}

void LineRaster::subRow() {
  if (count_ == 2) addSubspan(run_[0].cell, run_[1].cell);
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Running& e = run_[i];
    if (--e.heightLeft == 0) continue;
    int64_t quo = e.xQuo + e.dQuo, rem = e.xRem + e.dRem;
    if (rem >= e.dy) {
      ++quo;
      rem -= e.dy;
    }
    e.xQuo = quo;
    e.xRem = rem;
    e.cell = quo + (rem >= (e.dy >> 1));
    if (kept != i) run_[kept] = e;
    ++kept;
  }
  count_ = kept;
  // Two edges at one x keep the order they had.
  if (count_ == 2 && run_[0].cell > run_[1].cell) std::swap(run_[0], run_[1]);
}

void LineRaster::fullRow() {
  const bool finished = (run_[0].heightLeft -= kSub) == 0;
  const bool finished1 = (run_[1].heightLeft -= kSub) == 0;
  renderEdge(run_[0], +1);
  renderEdge(run_[1], -1);
  if (finished || finished1) {
    int kept = 0;
    for (int i = 0; i < 2; ++i)
      if (run_[i].heightLeft != 0) run_[kept++] = run_[i];
    count_ = kept;
  }
  if (count_ == 2 && run_[0].cell > run_[1].cell) std::swap(run_[0], run_[1]);
}

// The exact area an edge leaves on the cells of the row it crosses, and
// the edge moved to the next row's first sample.
void LineRaster::renderEdge(Running& e, int sign) {
  using QuoRem = ScanConverter::QuoRem;
  // From the sample at the middle of the first sub-row back to the row's top.
  QuoRem x1{e.xQuo - e.halfQuo, e.xRem - e.halfRem};
  normalise(x1.quo, x1.rem, e.dy);
  QuoRem x2{x1.quo + e.fullQuo, x1.rem + e.fullRem};
  normalise(x2.quo, x2.rem, e.dy);
  e.xQuo = e.endQuo;
  e.xRem = e.endRem;
  e.cell = e.endQuo + (e.endRem >= (e.dy >> 1));
  int64_t ix1 = x1.quo >> 8, fx1 = x1.quo & 255, ix2 = x2.quo >> 8, fx2 = x2.quo & 255;
  touch(clampCell(ix1));
  touch(clampCell(ix2));
  if (ix1 == ix2) {
    Cell& c = cell(ix1);
    c.covered += int32_t(sign * kSub);
    c.uncovered += int32_t(sign * (fx1 + fx2) * kSub);
    return;
  }
  if (ix2 < ix1) {
    std::swap(ix1, ix2);
    std::swap(fx1, fx2);
    std::swap(x1, x2);
  }
  const int64_t dx = e.rowDx;
  // The distance to the cell's right side is under a pixel: multiplied
  // first, the terms of a tall edge would pass 64 bits on their own.
  int64_t t = ((ix1 + 1) * kGridX - x1.quo) * e.dy - x1.rem;
  t *= kSub;
  QuoRem y{t / dx, t % dx};
  Cell& first = cell(ix1);
  first.uncovered += int32_t(sign * y.quo * (kGridX + fx1));
  first.covered += int32_t(sign * y.quo);
  int64_t yLast = y.quo;
  int64_t at = ix1 + 1;
  if (ix1 + 1 < ix2) {
    // dx is the edge's whole-row step, the same on every cell it crosses.
    const QuoRem full = e.perCell;
    do {
      y.quo += full.quo;
      y.rem += full.rem;
      if (y.rem >= dx) {
        ++y.quo;
        y.rem -= dx;
      }
      Cell& c = cell(at);
      c.uncovered += int32_t(sign * (y.quo - yLast) * kGridX);
      c.covered += int32_t(sign * (y.quo - yLast));
      yLast = y.quo;
      ++at;
    } while (at != ix2);
  }
  Cell& last = cell(at);
  last.uncovered += int32_t(sign * (kSub - yLast) * fx2);
  last.covered += int32_t(sign * (kSub - yLast));
}

// The row's cells to coverage bytes, cleared for the next row. The
// winding of the cell left of the picture covers from its left side; one
// left open at the right side (an edge cut to it) runs to its end.
void LineRaster::finishRow(int64_t y, ScanConverter::RowFn row, void* ctx) {
  if (hi_ < lo_) return;
  Cell* c = cells_.data() + 1;
  int64_t cover = 0;
  if (lo_ < 0) {
    cover += int64_t(c[-1].covered) * kGridX * 2;
    c[-1] = {0, 0};
  }
  const int64_t from = std::max<int64_t>(lo_, 0), to = std::min(hi_ + 1, width_);
  uint8_t* out = coverage_.data();
  for (int64_t x = from; x < to; ++x) {
    cover += int64_t(c[x].covered) * kGridX * 2;
    out[x] = toAlpha(cover - c[x].uncovered);
    c[x] = {0, 0};
  }
  if (hi_ >= width_) c[width_] = {0, 0};
  if (from < to) row(ctx, y, from, to, out + from);
}
