#pragma once
// Small ovals drawn by the layer itself the first time they are seen. The
// mask caches only pay for a shape drawn again at the same sub-pixel
// position; effects that scatter thousands of small ovals at ever-new
// positions would otherwise hand each one to Cairo, whose set-up per shape
// costs more than the few rows the oval covers.
//
// The pixels are Cairo's: the ellipse is the cubic curves Cairo's arc makes
// (kept per size, since only the centre moves them), every point goes to
// 24.8 fixed point, a fill is flattened as Cairo's filler flattens it and an
// outline gets the polygon Cairo's stroker builds (PathStroker), and the
// polygon is sampled exactly as ScanConverter samples it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CoverageRows.h"

#include "platform/PathStroker.h"
#include "platform/ScanConverter.h"

// The scan converter's sampling for a polygon wholly inside a small box of
// whole pixels: the same rows, sub-rows, edge stepping, merge order and
// exact-area rows, but its edges in fixed arrays, no cut at the picture's
// sides (nothing reaches them) and cells only as wide as the box. A small
// oval is a few dozen edges over a few rows, where the general converter's
// bookkeeping per polygon costs more than the sampling.
class SmallPolygon : public PathStroker::EdgeSink {
 public:
  using Point = ScanConverter::Point;
  static constexpr int kMaxSide = 120;   // pixels, either way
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
  struct QuoRem {
    int64_t quo, rem;
  };
  struct Edge {
    int64_t cell;  // x at the current sample, rounded to 1/256
    QuoRem x, dxdy;
    int64_t dy;  // 0 for a vertical edge
    int64_t half;  // dy / 2: where the rounding of x to 1/256 turns up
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
  bool canDoFullRow() const;
  int subRows(int k);
  int subRowsInOrder(int k);
  void fullRow();
  void renderEdge(Edge& e, int sign);
  void sortActive();
  void finishRow(int64_t y, RowFn fn, void* ctx);

  int64_t left_ = 0, top_ = 0;
  int w_ = 0, h_ = 0;
  bool usable_ = true;
  int count_ = 0, active_ = 0;
  int lo_ = 0, hi_ = -1;  // cells written in the current row
  Edge edges_[kMaxEdges];
  Edge* order_[kMaxEdges];
  Edge* act_[kMaxEdges];
  int32_t covered_[kMaxSide + 2] = {}, uncovered_[kMaxSide + 2] = {};
  uint8_t coverage_[kMaxSide + 1];
};

// The curves Cairo's arc makes for a whole ellipse, relative to its centre:
// Cairo computes each point as the unit circle's point times the radius,
// plus the centre, so the points of an oval are these plus its centre, to
// the bit. Kept for the last sizes drawn.
class OvalCurves {
 public:
  static constexpr int kMaxCurves = 24;
  // The sizes and the flattened outlines kept (powers of two, up to 256
  // sizes); each takes about a kilobyte, made when first needed.
  explicit OvalCurves(size_t shapeSlots = 256, size_t flatSlots = 1024)
      : shapeSlots_(shapeSlots), flatSlots_(flatSlots) {}
  struct Shape {
    double rx = -1, ry = -1;
    bool usable = false;  // only curves (and lines back to the point reached)
    bool again = false;   // asked for more than once: its flattened outlines are worth keeping
    int curves = 0;
    double p[1 + 3 * kMaxCurves][2];  // the first point, then two controls and an end per curve
  };
  const Shape& of(double rx, double ry);

  // Adds the polygon Cairo fills for the oval of this shape about (cx, cy):
  // false (nothing usable) for outlines Cairo fills another way.
  bool fill(SmallPolygon& poly, const Shape& shape, double cx, double cy);

 private:
  // A flattened outline, relative to its first point. Flattening works on
  // differences of fixed-point points alone, so an oval whose points lie
  // alike relative to its first one (ovals of one size fall into a few
  // hundred such patterns) has the same polygon, moved.
  static constexpr int kFlatCurves = 4;  // ovals of up to this many curves
  static constexpr int kFlatPoints = 96;
  struct Flat {
    double rx = -1, ry = -1;
    int curves = 0;
    bool rectilinear = false;
    int count = 0;  // polygon points, the last back at the first
    int32_t pattern[2 * 3 * kFlatCurves];
    int32_t points[2 * kFlatPoints];
  };

  // The unit circle's points for arcs of one and of two pieces a half turn.
  struct UnitArc {
    bool made = false;
    int curves = 0;  // 0: not usable
    double u[1 + 3 * kMaxCurves][2];
  };
  UnitArc units_[2];

  // Made when first used: every picture's drawing context has one.
  std::vector<Shape> table_;
  std::vector<Flat> flats_;
  size_t shapeSlots_, flatSlots_;
  std::vector<ScanConverter::Point> scratch_;
};
// The coverage Cairo gives the filled oval in the box (x, y, w, h) on a
// mask of its own, maskW x maskH pixels, row after row (out is resized):
// the polygon Cairo fills for it, sampled as the scan converter samples
// it. False for a mask larger than SmallPolygon takes or an outline Cairo
// fills another way. Cairo's own filling costs a surface and a context per
// mask, more than the few rows of a small oval.
bool filledOvalCoverage(double x, double y, double w, double h, int maskW, int maskH, std::vector<uint8_t>& out);

// Gives the stroker the oval's path as Cairo is given it.
void writeOvalPath(PathStroker& stroker, const OvalCurves::Shape& shape, double cx, double cy);

// First sightings of small ovals gathered and rasterised side by side on
// the worker threads, each exactly as it would be drawn alone (every thread
// keeps its own curves, stroker and sampler, which only remember shapes,
// never change them); the caller blends them in the order they were drawn,
// so the picture does not depend on the number of threads.
class OvalBatch {
 public:
  struct Oval {
    double x, y, w, h;  // the oval's box, as drawn
    double pen;         // 0 for a fill
    int64_t left, top;  // the box of whole pixels it lies in
    int boxW, boxH;
    uint32_t src;  // the premultiplied colour
    // An outline of any size, maybe crossing the picture's sides: stroked
    // by the layer's stroker and covered by the scan converter, cut at the
    // picture's sides as Cairo cuts it (its box is the picture's part).
    bool large = false;
  };
  using Row = CoverageRows::Row;
  // A batch is settled when full or when the picture is wanted. Waking the
  // workers costs tens of microseconds: a few ovals settled early (between
  // other drawing) are worked on the caller alone.
  static constexpr size_t kSize = 4096;
  static constexpr size_t kShared = 32;
  bool shared() const { return count_ >= kShared || large_ > 0; }

  bool empty() const { return count_ == 0; }
  // Large outlines cover thousands of pixels each: a batch holds a few
  // hundred of them at most.
  static constexpr size_t kMaxLarge = 256;
  bool full() const { return count_ == kSize || large_ == kMaxLarge; }
  void add(const Oval& oval);
  // Rasterises every oval gathered, on a picture of this size (those
  // rasterised already by rasteriseNow are left as they are).
  void rasterise(int64_t picW, int64_t picH);
  // Rasterises one oval now, on the caller.
  void rasteriseNow(size_t i, int64_t picW, int64_t picH);
  void clear();
  // The storage its ovals' coverage keeps, as counted at the last clear.
  size_t keptBytes() const { return kept_ + items_.capacity() * sizeof(Item); }
  // Gives all of it back.
  void release();

  // An oval and, once rasterised, its coverage: rows in order from the top.
  // `usable` is false for an oval this sampler left to the caller, which
  // may then fill in its rows itself.
  struct Item {
    Oval oval;
    bool usable = false;
    bool done = false;  // rasterised already
    CoverageRows coverage;
    size_t kept = 0;  // its coverage's storage when last counted
  };
  size_t size() const { return count_; }
  Item& item(size_t i) { return items_[i]; }
  const Item& item(size_t i) const { return items_[i]; }

 private:
  static void rasteriseOne(void* self, size_t i);
  static void rasteriseChunk(void* self, size_t k);
  static constexpr size_t kChunk = 16;
  static void rasteriseLarge(Item& it, PathStroker& stroker, int64_t picW, int64_t picH);

  std::vector<Item> items_;
  std::vector<size_t> chunks_;  // where each run handed to a worker starts, then the end
  size_t count_ = 0, large_ = 0;
  int64_t picW_ = 0, picH_ = 0;
  size_t kept_ = 0;
};
