#pragma once
// A large polygon's rows cut into bands that the worker threads share:
// the cut, the edges listed by the bands they reach, and the job the bands
// are while they are out. Every cut gives the picture of one thread
// walking from the top (see BandJob).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/KeptMemory.h"
#include "platform/SampleGrid.h"
#include "platform/raster/BandRaster.h"
#include "platform/raster/ScanConverter.h"

namespace scan {

using samplegrid::kSub;

// A large polygon's bands: their rows, and how many each thread is given.
constexpr int64_t kMinBandRows = 16, kMaxBandRows = 128;
constexpr int64_t kBandsPerThread = 4;
// From kBandedWork edge sub-rows on a polygon is rasterised in bands, which
// the worker threads share; below it handing them out would cost more than
// it saves. The choice never depends on the number of threads.
constexpr int64_t kBandedWork = ScanConverter::kBandedWork;

// The rows cut into bands, and the edges by the bands they reach: an edge
// is listed in every band it reaches, those that run in from above first.
struct BandLists {
  std::vector<int32_t> start, carried, edges, cursor;
  std::vector<int64_t> top;     // band b is rows top[b] to top[b + 1] - 1
  std::vector<int32_t> bandOf;  // each row's band

  size_t bands() const { return top.size() - 1; }

  // Rows 0..rows-1 in bands of one height: enough bands for each of
  // `threads` to take several, so that they finish together, and no more:
  // a band's start (its edges placed at its top, and those at one x put in
  // the order they came in) costs what several rows do. Every cut gives the
  // picture of the walk from the top.
  void cut(const std::vector<Edge>& all, int64_t rows, int threads) {
    int64_t firstRow = rows;
    for (const Edge& e : all) firstRow = std::min(firstRow, e.ytop / kSub);
    int64_t height = kMinBandRows;
    while (height < kMaxBandRows && (rows - firstRow) / (2 * height) >= kBandsPerThread * threads) height *= 2;
    top.clear();
    for (int64_t r = 0; r < rows; r += height) top.push_back(r);
    top.push_back(rows);
    bandOf.resize(size_t(rows));
    for (int64_t r = 0; r < rows; ++r) bandOf[size_t(r)] = int32_t(r / height);
  }

  // Edges `leave` says are left out once running are listed only in the
  // band they start in.
  template <class Leave>
  void build(const std::vector<Edge>& all, Leave&& leave) {
    const size_t n = bands();
    carried.assign(n, 0);
    start.assign(n + 1, 0);
    for (const Edge& e : all) {
      const int64_t first = bandOf[size_t(e.ytop / kSub)];
      const int64_t last = leave(e) ? first : bandOf[size_t((e.ytop + e.height - 1) / kSub)];
      for (int64_t b = first; b <= last; ++b) ++start[size_t(b) + 1];
      for (int64_t b = first + 1; b <= last; ++b) ++carried[size_t(b)];
    }
    for (size_t b = 0; b < n; ++b) start[b + 1] += start[b];
    edges.resize(size_t(start[n]));
    cursor.resize(2 * n);
    for (size_t b = 0; b < n; ++b) {
      cursor[b] = start[b];
      cursor[n + b] = start[b] + carried[b];
    }
    for (size_t i = 0; i < all.size(); ++i) {
      const Edge& e = all[i];
      const int64_t first = bandOf[size_t(e.ytop / kSub)];
      const int64_t last = leave(e) ? first : bandOf[size_t((e.ytop + e.height - 1) / kSub)];
      edges[size_t(cursor[n + size_t(first)]++)] = int32_t(i);
      for (int64_t b = first + 1; b <= last; ++b) edges[size_t(cursor[size_t(b)]++)] = int32_t(i);
    }
  }
  size_t storageBytes() const {
    using keptmemory::storageOf;
    return storageOf(start) + storageOf(carried) + storageOf(edges) + storageOf(cursor) + storageOf(top) +
           storageOf(bandOf);
  }
  const int32_t* begin(size_t b) const { return edges.data() + start[b]; }
  const int32_t* end(size_t b) const { return edges.data() + start[b + 1]; }
  const int32_t* freshBegin(size_t b) const { return begin(b) + carried[b]; }
};


// Runs handed on from rows from..to-1 only, cut to the pixels lo..hi-1.
struct RowWindow {
  ScanConverter::RowFn row;
  void* ctx;
  int64_t from, to, lo, hi;
  static void pass(void* self, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    const RowWindow& w = *static_cast<const RowWindow*>(self);
    if (y < w.from || y >= w.to) return;
    const int64_t a = std::max(x0, w.lo), b = std::min(x1, w.hi);
    if (a < b) w.row(w.ctx, y, a, b, cov + (a - x0));
  }
};

// Rows cut to the pixels of the polygon's extents, from the extents' left
// pixel to the one holding their right end. An edge that starts or ends
// within the first or last half sub-row of a row worked whole is followed
// to the row's top or bottom, past its end, and may leave a sliver of area
// beyond the polygon's outermost point; Cairo writes no pixel outside the
// extents (its converter spans just them), so neither do we. Row and ctx
// go through `window` only where the extents leave some of the picture out.
inline void cutToExtents(RowWindow& window, ScanConverter::RowFn& row, void*& ctx, int64_t xMin, int64_t xMax,
                         int64_t width) {
  const int64_t lo = xMin >> samplegrid::kGridShift, hi = (xMax + samplegrid::kGridMask) >> samplegrid::kGridShift;
  window = {row, ctx, INT64_MIN, INT64_MAX, lo, hi};
  if (lo > 0 || hi < width) {
    row = RowWindow::pass;
    ctx = &window;
  }
}

// What the bands of one polygon share while the workers take them.
//
// One thread working from the top keeps the edges in x order, and edges at
// one x in the order they had before (a stable sort after each step); which
// of two edges at one x comes first decides a whole row's area. A band
// starts from its edges' exact positions in x order, edges at one x in the
// order read from above where it can be (orderAbove); other pairs at one x
// are a guess, which stops mattering once the two lie apart at a sample. A
// band stops at a row that could have been worked whole while a guessed
// pair still shared an x; its rows from there are done again from a band or
// a few above, or, failing that, by one thread from the top.
struct BandJob {
  const std::vector<Edge>& edges;
  const BandLists& lists;
  const std::vector<uint8_t>& sampled;  // per row: some edge starts or ends inside it
  BandRaster::Sides sides;              // the sides' stretches the walk leaves out
  std::vector<int64_t> stopped;         // per band: the row it stopped at, or -1
  std::vector<size_t> failed;
  int64_t width, height;
  ScanConverter::RowFn row;
  void* ctx;
  // Tells this job from the ones before (a job lives on its caller's
  // stack, so its address may come again): what a worker remembers of a
  // job must not serve the next one.
  uint64_t serial = nextSerial();

  static uint64_t nextSerial() {
    static std::atomic<uint64_t> count{0};
    return ++count;
  }
};

}  // namespace scan

// A polygon's cut into bands, and while they are out the job the threads
// share; the rows' runs go through the window of the polygon's extents.
struct ScanConverter::Bands {
  scan::BandLists lists;
  std::vector<uint8_t> sampled;  // per row: some edge starts or ends inside it
  std::vector<int32_t> leftWinding;
  SidesLeft sides;
  scan::RowWindow window;
  std::optional<scan::BandJob> job;
  uint64_t ticket = 0;

  size_t storageBytes() const {
    return lists.storageBytes() + keptmemory::storageOf(sampled) + keptmemory::storageOf(leftWinding);
  }
};
