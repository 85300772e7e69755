#pragma once
// The small boxes' rasteriser: ovals and their outlines drawn on the spot.
#include <cstdint>

#include "platform/Routes.h"
#include "platform/raster/CellRow.h"
#include "platform/raster/PathStroker.h"
#include "platform/raster/ScanConverter.h"

// The scan converter's sampling for a polygon wholly inside a small box of
// whole pixels: the same rows, sub-rows, edge stepping, merge order and
// exact-area rows, but its edges in fixed arrays, no cut at the picture's
// sides (nothing reaches them) and cells only as wide as the box. A small
// oval is a few dozen edges over a few rows, where the general converter's
// bookkeeping per polygon costs more than the sampling.
class SmallPolygon : public PathStroker::EdgeSink {
 public:
  using Point = ScanConverter::Point;
  SmallPolygon();
  static constexpr int kMaxSide = kMaxFirstSightOval;  // pixels, either way
  static constexpr int kMaxEdges = 512;

  // Starts a polygon that must lie within the w x h pixels whose top left
  // is the whole pixel (left, top).
  void reset(int64_t left, int64_t top, int w, int h);
  // An edge in picture coordinates (24.8 fixed point), with its direction.
  void addEdge(Point p1, Point p2, int dir) override;
  // False when an edge left the box or there were too many of them: the
  // polygon is then not rendered here.
  bool usable() const { return usable_; }

  // Covers the polygon with the non-zero rule. For each run of covered
  // pixels, row(y, x0, x1, coverage) is called in picture coordinates.
  template <class Row>
  void render(Row&& row) {
    renderRows(
        [](void* ctx, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
          (*static_cast<Row*>(ctx))(y, x0, x1, cov);
        },
        &row);
  }

 private:
  using QuoRem = ScanConverter::QuoRem;
  struct Edge {
    int64_t cell;  // x at the current sample, rounded to 1/256
    // x and the steps as they were set up (EdgeSetUp.h).
    QuoRem x, dxdy;
    int64_t dy;
    // dxdy with its remainder from 0 to dy - 1: a sub-row's step then
    // carries one way only.
    QuoRem step;
    int64_t heightLeft;
    int dir;
    bool done;
    int64_t ytop;
    QuoRem dxdyFull;
    int64_t crossDx;  // a full row's step in x, and the rows per cell it gives
    QuoRem cross;
    Edge* next;  // while edges are merged
  };
  using RowFn = void (*)(void*, int64_t, int64_t, int64_t, const uint8_t*);

  void renderRows(RowFn fn, void* ctx);
  void mergeNew(Edge** fresh, int count);
  int subRowsInOrder(int k);
  int subRowsTwoSpans(int k);
  void renderEdge(Edge& e, int sign);
  void sortActive();

  // The row walk's questions (cellrow::walkRows).
  template <class Walker>
  friend int64_t cellrow::walkRows(Walker&, size_t, int64_t, int64_t);
  int64_t firstSub(size_t i) const { return order_[i]->ytop; }
  void start(size_t from, size_t to, int64_t) { mergeNew(order_ + from, int(to - from)); }
  bool idle() const { return active_ == 0; }
  bool stopsAt(int64_t, bool) const { return false; }
  bool canDoFullRow(int64_t y) const;
  void fullRow();
  int sampleSubRows(int k) { return subRows(k); }
  int subRows(int k);
  void beginRow(int64_t) { cells_.beginRow(); }
  void finishRow(int64_t y);

  int64_t left_ = 0, top_ = 0;
  int w_ = 0, h_ = 0;
  bool usable_ = true;
  int count_ = 0, active_ = 0;
  Edge edges_[kMaxEdges];
  Edge* order_[kMaxEdges];
  Edge* act_[kMaxEdges];
  // Cells from the box's left side to its right one (everything right of
  // it): nothing lies left of the box.
  cellrow::CellRow<0, false> cells_;
  RowFn row_ = nullptr;
  void* ctx_ = nullptr;
};
