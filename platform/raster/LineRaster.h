#pragma once
// A rasteriser for polygons that cross every sub-row they reach at exactly
// two edges, going opposite ways: a stroked line's quadrilateral, cut to the
// picture box, or any convex outline. Effects draw thousands of long lines a
// frame, and the scan converter's machinery for any polygon (an active list
// merged and sorted, cells and bitmaps as wide as the picture, spans found
// by scanning them) costs more than the few pixels a row of a line covers.
//
// The coverage is the scan converter's to the byte: the same edges (as it
// builds and cuts them), the same choice between a row worked out exactly
// and a row sampled on 15 sub-rows, the same arithmetic for both, and the
// same order of two edges at one x, which decides whether a row can be
// worked out exactly.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/raster/CellRow.h"
#include "platform/raster/ScanConverter.h"

class LineRaster {
 public:
  // Takes the scan converter's polygon when every sub-row it reaches has
  // exactly two edges going opposite ways, of at most 16 in all; false (and
  // nothing taken) for any other polygon, which is left to the scan
  // converter.
  bool take(const ScanConverter& sc);

  // Rasterises the polygon taken, row by row from the top: row(y, x0, x1,
  // coverage) with the coverage of pixels x0..x1-1, all inside the picture;
  // some of them may be 0.
  template <class Row>
  void render(Row&& row) {
    using R = std::remove_reference_t<Row>;
    renderRows(
        [](void* f, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { (*static_cast<R*>(f))(y, x0, x1, cov); },
        &row);
  }

 private:
  using Edge = ScanConverter::Edge;
  using QuoRem = ScanConverter::QuoRem;
  // An edge while its rows are worked: x at the current sample, stepping
  // by `step` a sub-row, both fractions of dy (see EdgeStep.h).
  struct Running {
    QuoRem x, step;
    int64_t dy;
    int64_t cell;  // x at the current sample, rounded to 1/256
    int64_t heightLeft;
    // A whole row's step; the step back from a row's first sample to its
    // top, as Cairo halves the sub-row step; the rows a cell's width takes,
    // times dy, over a whole row's step times dy.
    QuoRem full, half;
    QuoRem perCell;
    QuoRem end;  // x at the next row's first sample, when worked out
    int dir;
  };
  void renderRows(ScanConverter::RowFn row, void* ctx);
  void join(const Edge& e);

  // The row walk's questions (cellrow::walkRows).
  template <class Walker>
  friend int64_t cellrow::walkRows(Walker&, size_t, int64_t, int64_t);
  int64_t firstSub(size_t i) const { return edges_[size_t(fresh_[i])].ytop; }
  void start(size_t from, size_t to, int64_t sub);
  bool idle() const { return count_ == 0; }
  bool stopsAt(int64_t, bool) const { return false; }
  bool canDoFullRow(int64_t y);  // and works out where each edge ends the row
  void fullRow();
  // Two edges: one span a sub-row, no winding to follow.
  int sampleSubRows(int k) {
    for (int j = 0; j < k; ++j) subRow();
    return k;
  }
  void beginRow(int64_t) { cells_.beginRow(); }
  void finishRow(int64_t y);

  void subRow();
  void renderEdge(Running& e, int sign);

  std::vector<Edge> edges_;
  std::vector<int32_t> fresh_;  // edges by first sub-row, ties in the order added
  int64_t height_ = 0;
  Running run_[2];  // the edges crossing the current sub-row, in the list's order
  int count_ = 0;
  // Cells of the current row for x from -1 (everything left of the picture)
  // to the picture's width.
  cellrow::CellRow<-1, false> cells_;
  ScanConverter::RowFn row_ = nullptr;
  void* ctx_ = nullptr;
};
