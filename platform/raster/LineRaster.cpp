#include "platform/raster/LineRaster.h"

#include <algorithm>

#include "platform/SampleGrid.h"
#include "platform/raster/CellRow.h"

namespace {

using samplegrid::kGridX;
using samplegrid::kSub;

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
  cells_.setWidth(sc.width());
  return true;
}

// An edge joins the list at its first sub-row, after those at its x or
// left of it, as the scan converter merges new edges.
void LineRaster::join(const Edge& e) {
  if (count_ >= 2) return;
  Running r;
  r.x = e.x;
  r.step = edgestep::positive(e.dxdy, e.dy);
  r.dy = e.dy;
  r.cell = edgestep::rounded(r.x, r.dy);
  r.heightLeft = e.height;
  r.dir = e.dir;
  r.full = e.dxdyFull;
  r.half = edgestep::halfStep(e.dxdy);
  // x at the end of a whole row less x at its start is the row's step, so
  // an edge crossing cells leaves the same fractions on all of them.
  int64_t rowDx = r.full.quo * r.dy + r.full.rem;
  if (rowDx < 0) rowDx = -rowDx;
  r.perCell = rowDx ? cellrow::rowsPerCell(r.dy, rowDx) : QuoRem{0, 0};
  if (count_ == 1 && r.cell < run_[0].cell) {
    run_[1] = run_[0];
    run_[0] = r;
  } else {
    run_[count_] = r;
  }
  ++count_;
}

void LineRaster::renderRows(ScanConverter::RowFn row, void* ctx) {
  if (fresh_.empty()) return;
  count_ = 0;
  row_ = row;
  ctx_ = ctx;
  cellrow::walkRows(*this, fresh_.size(), edges_[size_t(fresh_[0])].ytop / kSub, height_);
}

void LineRaster::start(size_t from, size_t to, int64_t) {
  for (size_t i = from; i < to; ++i) join(edges_[size_t(fresh_[i])]);
}

bool LineRaster::canDoFullRow(int64_t) {
  if (count_ != 2 || run_[0].heightLeft < kSub || run_[1].heightLeft < kSub) return false;
  for (Running& e : run_) {
    e.end = e.x;
    edgestep::step(e.end, e.full, e.dy);
  }
  return edgestep::rounded(run_[0].end, run_[0].dy) <= edgestep::rounded(run_[1].end, run_[1].dy);
}

void LineRaster::subRow() {
  if (count_ == 2) cells_.span(run_[0].cell, run_[1].cell);
  int kept = 0;
  for (int i = 0; i < count_; ++i) {
    Running& e = run_[i];
    if (--e.heightLeft == 0) continue;
    edgestep::step(e.x, e.step, e.dy);
    e.cell = edgestep::rounded(e.x, e.dy);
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
  // From the sample at the middle of the first sub-row back to the row's top.
  const QuoRem x1 = edgestep::backBy(e.x, e.half, e.dy);
  QuoRem x2 = x1;
  edgestep::step(x2, e.full, e.dy);
  e.x = e.end;
  e.cell = edgestep::rounded(e.end, e.dy);
  // The row's step is the same on every cell the edge crosses, and worked
  // out once for the edge.
  cells_.edgeArea(x1, x2, e.dy, sign, [&](int64_t) { return e.perCell; });
}

// The row's cells to coverage bytes, cleared for the next row: one run
// across the line's row.
void LineRaster::finishRow(int64_t y) {
  cells_.finishDense<false>([&](int64_t x0, int64_t x1, const uint8_t* cov) { row_(ctx_, y, x0, x1, cov); });
}
