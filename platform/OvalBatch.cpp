#include "platform/OvalBatch.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "platform/CairoPath.h"
#include "platform/Geometry.h"
#include "platform/KeptMemory.h"
#include "platform/LargeOvals.h"
#include "platform/SmallOvals.h"
#include "platform/Workers.h"
#include "platform/raster/PathStroker.h"
#include "platform/raster/ScanConverter.h"

namespace {

// Each thread's stroker, for small and large ovals alike.
PathStroker& threadStroker() {
  static thread_local PathStroker stroker;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, stroker);
  return stroker;
}

// A large outline's polygon on this thread's converter, null when it has
// none. The converter, its outlines and the stroker keep their memory for
// the thread's next outline.
ScanConverter* scanLarge(const OvalBatch::Oval& o, PathStroker& stroker, int64_t picW, int64_t picH) {
  static thread_local ScanConverter polygon;
  static thread_local Geom outline, path;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, polygon, outline, path);
  if (!ovalPolygon(polygon, stroker, outline, path, picW, picH, o.x, o.y, o.w, o.h, o.pen, o.pen > 0)) return nullptr;
  return &polygon;
}

// The largest outline every thread has rasterised since the layer last
// gave back what it kept, side by side: a thread has room for an outline
// no larger in any of them.
struct MetEverywhere {
  uint64_t generation = 0;
  int threads = 0;
  double w = 0, h = 0, pen = 0;
  int64_t picW = 0, picH = 0;

  bool covers(const OvalBatch::Oval& o, int64_t W, int64_t H) const {
    return o.w <= w && o.h <= h && o.pen <= pen && W <= picW && H <= picH;
  }
  void widen(const OvalBatch::Oval& o, int64_t W, int64_t H) {
    w = std::max(w, o.w);
    h = std::max(h, o.h);
    pen = std::max(pen, o.pen);
    picW = std::max(picW, W);
    picH = std::max(picH, H);
  }
};
std::mutex metMutex;
MetEverywhere met;

}  // namespace

void OvalBatch::add(const Oval& oval) {
  if (count_ == items_.size()) items_.emplace_back();
  items_[count_].done = false;
  items_[count_++].oval = oval;
  large_ += oval.large;
}

CoverageRows& OvalBatch::addDone(const Oval& oval) {
  add(oval);
  Item& it = items_[count_ - 1];
  it.done = it.usable = true;
  it.coverage.clear();
  return it.coverage;
}

// The ovals' coverage is kept for the next batch, so that a frame like the
// last allocates nothing, while all of it together stays small: a batch of
// 4,096 ovals up to 120 pixels across, or of 256 large outlines, could
// keep 50 MB. An oval past that gives its memory back.
void OvalBatch::clear() {
  constexpr size_t kKeptCoverage = size_t(8) << 20;
  for (size_t i = 0; i < count_; ++i) {
    Item& it = items_[i];
    if (kept_ > kKeptCoverage) it.coverage.release();
    const size_t now = it.coverage.storageBytes();
    kept_ += now - it.kept;
    it.kept = now;
  }
  count_ = 0;
  large_ = 0;
}

void OvalBatch::release() {
  std::vector<Item>().swap(items_);
  std::vector<size_t>().swap(chunks_);
  std::vector<Oval>().swap(primes_);
  count_ = large_ = 0;
  kept_ = 0;
}

void OvalBatch::rasteriseNow(size_t i, int64_t picW, int64_t picH, bool scanLeftOver) {
  picW_ = picW;
  picH_ = picH;
  scanLeftOvers_ = scanLeftOver;
  rasteriseOne(this, i);
}

void OvalBatch::rasterise(int64_t picW, int64_t picH) {
  if (shared()) {
    const size_t n = runs(picW, picH);
    scanLeftOvers_ = false;  // the caller draws them
    workers::run(n, rasteriseChunk, this);
    return;
  }
  picW_ = picW;
  picH_ = picH;
  scanLeftOvers_ = false;
  for (size_t i = 0; i < count_; ++i) rasteriseOne(this, i);
}

size_t OvalBatch::runs(int64_t picW, int64_t picH) {
  picW_ = picW;
  picH_ = picH;
  scanLeftOvers_ = true;
  if (large_ > 0) primeThreads();
  // Handed out a run of ovals at a time: a small oval takes a microsecond
  // or two, about what taking a piece costs when every thread asks at
  // once, and threads working on neighbouring items would share their
  // cache lines. A large outline is a run of its own.
  chunks_.clear();
  size_t weight = 0;
  for (size_t i = 0; i < count_; ++i) {
    if (weight == 0) chunks_.push_back(i);
    weight += items_[i].oval.large ? kChunk : 1;
    if (weight >= kChunk) weight = 0;
  }
  chunks_.push_back(count_);
  return chunks_.size() - 1;
}

// Large outlines fall to whichever threads take them first, and each
// thread keeps the scratch of the largest it has met. A thread slow to wake
// in the first frames, or handed only smaller outlines, would make its
// scratch in some later frame. So an outline larger than every thread has
// met is first rasterised on every thread, for nothing but the scratch it
// leaves; later frames of the same outlines find room on any thread.
void OvalBatch::primeThreads() {
  std::lock_guard lock(metMutex);
  MetEverywhere now = met;
  if (now.generation != keptmemory::generation() || now.threads != workers::count())
    now = {keptmemory::generation(), workers::count()};
  primes_.clear();
  for (size_t i = 0; i < count_; ++i) {
    const Oval& o = items_[i].oval;
    if (!o.large || now.covers(o, picW_, picH_)) continue;
    primes_.push_back(o);
    now.widen(o, picW_, picH_);
  }
  if (!primes_.empty() && workers::eachThread(primeThread, this)) met = now;
}

void OvalBatch::primeThread(void* self) {
  const OvalBatch& batch = *static_cast<const OvalBatch*>(self);
  PathStroker& stroker = threadStroker();
  for (const Oval& o : batch.primes_)
    if (ScanConverter* polygon = scanLarge(o, stroker, batch.picW_, batch.picH_))
      polygon->renderHere([](int64_t, int64_t, int64_t, const uint8_t*) {});
}

void OvalBatch::rasteriseChunk(void* self, size_t k) {
  const OvalBatch& batch = *static_cast<OvalBatch*>(self);
  for (size_t i = batch.chunks_[k]; i < batch.chunks_[k + 1]; ++i) rasteriseOne(self, i);
}

void OvalBatch::rasteriseOne(void* self, size_t i) {
  OvalBatch& batch = *static_cast<OvalBatch*>(self);
  Item& it = batch.items_[i];
  const Oval& o = it.oval;
  // Every worker keeps its own curves and outlines; smaller tables each
  // keep the first batch from waiting on the memory of eight full ones.
  static thread_local OvalCurves curves(64, 128);
  static thread_local std::unique_ptr<SmallPolygon> small;
  PathStroker& stroker = threadStroker();
  if (it.done) {
    // Rasterised already (see rasteriseNow), maybe left alone by its sampler.
    if (!it.usable && !o.large && batch.scanLeftOvers_) scanLeftOver(it, stroker, batch.picW_, batch.picH_);
    return;
  }
  it.done = true;
  it.coverage.clear();
  it.usable = false;
  if (o.large) {
    rasteriseLarge(it, stroker, batch.picW_, batch.picH_);
    return;
  }
  const OvalCurves::Shape& shape = curves.of(o.w / 2, o.h / 2);
  if (!small) small = std::make_unique<SmallPolygon>();
  SmallPolygon& poly = *small;
  const auto sampled = [&] {
    if (!shape.usable) return false;
    const double cx = o.x + o.w / 2, cy = o.y + o.h / 2;
    poly.reset(o.left, o.top, o.boxW, o.boxH);
    if (o.pen > 0) {
      stroker.begin(batch.picW_, batch.picH_, o.pen, kTolerance);
      writeOvalPath(stroker, shape, cx, cy);
      return stroker.stroke(poly) && poly.usable();
    }
    return curves.fill(poly, shape, cx, cy);
  };
  if (sampled()) {
    it.usable = true;
    poly.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { it.coverage.add(y, x0, x1, cov); });
    return;
  }
  if (batch.scanLeftOvers_) scanLeftOver(it, stroker, batch.picW_, batch.picH_);
}

// An oval its sampler left alone, as the caller would draw it: its outline
// as Cairo is given it, through the stroker or filler and the scan
// converter, as a large one is.
void OvalBatch::scanLeftOver(Item& it, PathStroker& stroker, int64_t picW, int64_t picH) {
  it.coverage.clear();
  rasteriseLarge(it, stroker, picW, picH);
}

void OvalBatch::rasteriseLarge(Item& it, PathStroker& stroker, int64_t picW, int64_t picH) {
  ScanConverter* polygon = scanLarge(it.oval, stroker, picW, picH);
  if (!polygon) return;
  it.usable = true;
  // Every row on this thread: the rows go into one list. A batch of one
  // large outline is worked on the drawing thread outside any job, where
  // rows shared out by bands were added to it from several threads at once.
  polygon->renderHere([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    it.coverage.add(y, x0, x1, cov);
  });
  // The rows are blended top to bottom.
  auto above = [](const Row& a, const Row& b) { return a.y < b.y; };
  std::vector<Row>& rows = it.coverage.rows;
  if (!std::is_sorted(rows.begin(), rows.end(), above)) std::stable_sort(rows.begin(), rows.end(), above);
}
