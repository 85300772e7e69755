#pragma once
// Ovals drawn by the layer and rasterised together on the worker threads:
// first sightings of small ovals, and outlines too large for a mask.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/CoverageRows.h"
#include "platform/raster/PathStroker.h"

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
  // An oval the caller has rasterised itself: its rows, to be filled in
  // now, are blended in its turn as any other's.
  CoverageRows& addDone(const Oval& oval);
  // Rasterises every oval gathered, on a picture of this size (those
  // rasterised already by rasteriseNow are left as they are).
  void rasterise(int64_t picW, int64_t picH);
  // Rasterises one oval now, on the caller; with scanLeftOver, one its
  // sampler leaves alone goes through the scan converter (see runs).
  void rasteriseNow(size_t i, int64_t picW, int64_t picH, bool scanLeftOver = false);
  // The batch cut into runs for the workers, to be rasterised by
  // rasteriseRun(k) for every k below the count returned, in any order and
  // on any threads. An oval its sampler leaves alone then goes through the
  // scan converter there, as the caller of rasterise would draw it.
  size_t runs(int64_t picW, int64_t picH);
  void rasteriseRun(size_t k) { rasteriseChunk(this, k); }
  void clear();
  // The storage its ovals' coverage keeps, as counted at the last clear.
  size_t keptBytes() const { return kept_ + items_.capacity() * sizeof(Item) + primes_.capacity() * sizeof(Oval); }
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
  static void scanLeftOver(Item& it, PathStroker& stroker, int64_t picW, int64_t picH);
  void primeThreads();
  static void primeThread(void* self);

  std::vector<Item> items_;
  std::vector<size_t> chunks_;  // where each run handed to a worker starts, then the end
  std::vector<Oval> primes_;    // outlines every thread rasterises before the runs (see primeThreads)
  size_t count_ = 0, large_ = 0;
  int64_t picW_ = 0, picH_ = 0;
  bool scanLeftOvers_ = false;  // see runs
  size_t kept_ = 0;
};
