#pragma once
// An anti-aliased polygon rasteriser that covers pixels as Cairo's own does,
// so that shapes the layer rasterises itself match what Cairo would draw.
// Coordinates are Cairo's 24.8 fixed point. Each pixel row is either worked
// out exactly, as the area under its edges (when no edge starts, ends or
// crosses another inside the row), or sampled on 15 sub-rows, each at its
// middle, with the edges' x to 1/256 of a pixel; coverage is that area
// scaled to 0..255. Edges are cut to the picture box first, as Cairo cuts
// the polygons of shapes that reach beyond the picture.
#include <algorithm>
#include <cstdint>
#include <vector>

struct Geom;

class ScanConverter {
 public:
  struct Point {
    int64_t x, y;  // 24.8 fixed point
  };
  // Coordinates (pixels) the converter takes: the exact edge arithmetic
  // stays within 64 bits for edges this long.
  static constexpr double kRange = 32768;

  // Starts a new polygon on a picture of this size.
  void reset(int64_t width, int64_t height);
  // Adds the edge p1-p2 with its direction (+1 or -1); horizontal edges add
  // nothing.
  void addEdge(Point p1, Point p2, int dir);
  bool empty() const { return edges_.empty(); }

  // Adds the polygon Cairo fills for an outline of moves, lines, cubic
  // curves and closes given to it in picture coordinates: each point to
  // fixed point, consecutive lines of one direction joined, curves cut into
  // lines within the flattening tolerance, every subpath closed. False (and
  // nothing to rely on) for what it does not take: arcs, outlines Cairo
  // fills as boxes (every edge upright or flat), points out of Cairo's range.
  bool addFill(const Geom& geom, double tolerance);


  // Rasterises the polygon with the non-zero winding rule. For each run of
  // covered pixels, row by row and left to right, row(y, x0, x1, coverage)
  // is called with the coverage of pixels x0..x1-1 (all inside the picture).
  template <class Row>
  void render(Row&& row);

 private:
  struct QuoRem {
    int64_t quo, rem;
  };
  // What every sub-row reads and writes comes first, in one cache line: a
  // row with thousands of crossing edges steps each of them 15 times.
  struct alignas(64) Edge {
    int64_t cell;         // x at the current sample, rounded to 1/256
    QuoRem x, dxdy;
    int64_t dy;           // 0 for a vertical edge
    int64_t heightLeft;   // sub-rows left
    int dir;
    bool done;
    int64_t ytop;         // first sub-row
    QuoRem dxdyFull;
    int64_t crossDx;      // a full row's step in x, and the rows per cell it gives
    QuoRem cross;
    Edge* next;           // while edges are merged
  };

  void addClipped(Point p1, Point p2, int64_t top, int64_t bottom, int dir);
  void addToConverter(Point p1, Point p2, int64_t top, int64_t bottom, int dir);
  static void step(Edge& e);
  static void fullStep(Edge& e);
  bool canDoFullRow() const;
  void fullRow();
  void subRow();
  void renderEdge(Edge& e, int sign);
  void addSubspan(int64_t x1, int64_t x2);
  void mergeNew(std::vector<Edge*>& fresh);
  static Edge* mergeSorted(Edge* a, Edge* b);
  static Edge* sortEdges(Edge* list, unsigned level, Edge** head);
  void sortActive();
  // Coverage cells of the current row, for x from -1 (everything left of
  // the picture) to the picture's width.
  void touch(int64_t ix) {
    if (ix < lo_) lo_ = ix;
    if (ix > hi_) hi_ = ix;
  }
  // Cells written in the current row, a bit each (cell -1 is bit 0): a row
  // is finished in the time of its edges, not of the picture's width.
  void mark(int64_t ix) {
    const size_t i = size_t(clampCell(ix) + 1);
    touched_[i >> 6] |= uint64_t(1) << (i & 63);
  }
  void markRange(int64_t from, int64_t to) {  // cells from..to, both inside -1..width
    size_t i = size_t(from + 1);
    const size_t last = size_t(to + 1);
    while (i <= last) {
      const size_t w = i >> 6, end = std::min(last, (w << 6) | 63);
      const uint64_t ones = end - i == 63 ? ~uint64_t(0) : ((uint64_t(1) << (end - i + 1)) - 1);
      touched_[w] |= ones << (i & 63);
      i = end + 1;
    }
  }
  int64_t clampCell(int64_t ix) const { return ix < -1 ? -1 : (ix > width_ ? width_ : ix); }
  int32_t& covered(int64_t ix) { return covered_[size_t(clampCell(ix) + 1)]; }
  int32_t& uncovered(int64_t ix) { return uncovered_[size_t(clampCell(ix) + 1)]; }
  bool finishRow();

  int64_t width_ = 0, height_ = 0;
  std::vector<Edge> edges_;
  std::vector<Edge*> order_, active_, fresh_, batch_, sorted_;
  std::vector<size_t> at_;
  std::vector<int32_t> covered_, uncovered_;
  std::vector<uint8_t> coverage_;
  std::vector<uint64_t> touched_;
  struct Span {
    int64_t x0, x1;
  };
  std::vector<Span> spans_;  // the current row's covered runs
  int64_t lo_ = 0, hi_ = -1;
};

template <class Row>
void ScanConverter::render(Row&& row) {
  if (edges_.empty()) return;
  constexpr int64_t kSub = 15;
  order_.clear();
  for (Edge& e : edges_) order_.push_back(&e);
  // By first sub-row; a stable order keeps ties as they were added.
  std::stable_sort(order_.begin(), order_.end(), [](const Edge* a, const Edge* b) { return a->ytop < b->ytop; });
  // The cells stay cleared between rows and between polygons.
  if (covered_.size() != size_t(width_ + 2)) {
    covered_.assign(size_t(width_ + 2), 0);
    uncovered_.assign(size_t(width_ + 2), 0);
    coverage_.resize(size_t(width_ + 1));
    touched_.assign(size_t((width_ + 2 + 63) / 64), 0);
  }
  active_.clear();
  size_t next = 0;
  int64_t y = order_[0]->ytop / kSub;
  while (y < height_) {
    // The edges that start in this row, by sub-row.
    fresh_.clear();
    int64_t lastSub = 0;
    while (next < order_.size() && order_[next]->ytop < (y + 1) * kSub) {
      fresh_.push_back(order_[next]);
      lastSub = std::max(lastSub, order_[next]->ytop - y * kSub);
      ++next;
    }
    bool full = false;
    if (lastSub == 0) {
      mergeNew(fresh_);
      fresh_.clear();
      if (active_.empty()) {
        if (next == order_.size()) break;
        y = order_[next]->ytop / kSub;
        continue;
      }
      full = canDoFullRow();
    }
    lo_ = width_ + 1;
    hi_ = -2;
    if (full) {
      fullRow();
    } else {
      for (int64_t sub = 0; sub < kSub; ++sub) {
        batch_.clear();
        for (Edge* e : fresh_)
          if (e->ytop == y * kSub + sub) batch_.push_back(e);
        if (!batch_.empty()) mergeNew(batch_);
        subRow();
      }
    }
    if (finishRow() && y >= 0)
      for (const Span& sp : spans_) row(y, sp.x0, sp.x1, coverage_.data() + sp.x0);
    ++y;
    if (active_.empty() && next == order_.size()) break;
  }
}
