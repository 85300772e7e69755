// Gathered polygons: a shape scanned here (an oval, a slanted line, a
// path, a text stamp) below kWholeWork waits with the ones after it, and
// they are rasterised together on the workers at the next settle, each
// whole on one thread (or, one too large a share of its batch, by bands),
// to be blended in their turn. Taken by every scanned route while worker
// threads are there.
#include <cairo.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/BlendQueue.h"
#include "platform/FastRaster.h"
#include "platform/KeptMemory.h"
#include "platform/LayerCommon.h"
#include "platform/Picture.h"
#include "platform/Routes.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"
#include "platform/routes/Shared.h"

using blendqueue::blendCoverageRow;

namespace {

// Gathered polygons keep their storage for the next batch, unless one took
// more than this for a large shape, or all together keep more than the
// second.
constexpr size_t kKeptPerGathered = size_t(256) << 10;
constexpr size_t kKeptGathered = size_t(8) << 20;

}  // namespace

size_t FastRaster::Gathered::storageBytes() const { return polygon.storageBytes() + stroker.storageBytes(); }

void FastRaster::Gathered::releaseStorage() {
  polygon = ScanConverter();
  stroker = PathStroker();
}

template <class Item>
void FastRaster::keepGathered(std::vector<Item>& list, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    Item& g = list[i];
    size_t now = g.storageBytes();
    if (now > kKeptPerGathered || gatheredBytes_ > kKeptGathered) {
      g.releaseStorage();
      now = g.storageBytes();
    }
    gatheredBytes_ += now - g.kept;
    g.kept = now;
  }
}

// The two kinds the settling in FastRaster.cpp hands back.
template void FastRaster::keepGathered(std::vector<FastRaster::Gathered>& list, size_t n);
template void FastRaster::keepGathered(std::vector<FastRaster::GatheredRows>& list, size_t n);

void FastRaster::fillScanned(uint32_t src) {
  const int64_t work = scan_.work();
  if (workers::count() > 1 && work < kWholeWork) {
    // A small polygon after blends the drawing thread would settle alone
    // is drawn at once, as on one thread, after them (see kGatheredWork).
    if (!(work < kGatheredWork && settlesAlone())) {
      gather(src, work, false);
      return;
    }
    if (blendsWait()) settle();
  }
  // One shared out by bands flies: the workers cover and blend its rows
  // while the drawing thread builds the next shape (a long stroke's
  // polygon costs what a fifth of its bands do on eight threads). Its bands
  // are cut before the one before lands, and it lands at the next touch of
  // the picture.
  if (scan_.cutBands()) {
    const Target target = beginWrites();
    std::swap(scan_, flying_);
    flyingRows_ = {target.data, target.stride, src};
    flying_.startBands(&blendFlyingRow, &flyingRows_);
    pic_.wroteOnWorkers();
    pic_.setUnsettled(&settleThunk, this, &takePixel);
    return;
  }
  const Target target = beginWrites();
  uint8_t* const data = target.data;
  const int stride = target.stride;
  // A long stroke's rows come one under the other, each at about the x of
  // the one before: the picture's lines under this row's first pixels are
  // asked for while it is blended, rather than missed when the next one is
  // (a prefetch past the picture's last row is harmless).
  constexpr int64_t kAskedBelow = 256;  // pixels
  constexpr int64_t kLinePixels = 16;   // a 64-byte cache line's
  const bool shared = scan_.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    uint8_t* const row = data + y * stride + x0 * 4;
    for (int64_t x = 0; x < std::min(x1 - x0, kAskedBelow); x += kLinePixels)
      __builtin_prefetch(row + stride + x * 4, 1);
    blendCoverageRow(reinterpret_cast<uint32_t*>(row), cov, x1 - x0, src);
  });
  if (shared) pic_.wroteOnWorkers();
}

void FastRaster::blendFlyingRow(void* rows, int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
  const FlyingRows& f = *static_cast<const FlyingRows*>(rows);
  blendCoverageRow(reinterpret_cast<uint32_t*>(f.data + y * f.stride) + x0, cov, x1 - x0, f.src);
}

// The next gathered slot, cleared of what the polygon last in it was.
FastRaster::Gathered& FastRaster::nextGathered() {
  if (waiting_ == gathered_.size()) gathered_.emplace_back();
  if (waiting_ == gatheredRows_.size()) gatheredRows_.emplace_back();
  gatheredRows_[waiting_].once = false;
  Gathered& g = gathered_[waiting_++];
  g.stroke = g.stamp = g.shadowed = false;
  g.filled = true;
  g.mask = nullptr;
  g.work = 0;
  g.byBands = false;
  return g;
}

// Takes scan_'s polygon (or, for a stroke built later, stroker_'s path)
// into the next gathered slot; work is its size in edge sub-rows.
void FastRaster::gather(uint32_t src, int64_t work, bool stroke) {
  Gathered& g = nextGathered();
  const size_t i = waiting_ - 1;
  g.stroke = stroke;
  g.work = work;
  if (stroke)
    std::swap(g.stroker, stroker_);  // every caller begins stroker_ afresh
  else
    std::swap(g.polygon, scan_);  // every caller resets scan_ before it adds edges
  waitingWork_ += work;
  takePending({Command::Kind::Polygon, nullptr, 0, 0, src, static_cast<uint32_t>(i), false},
              fastroutes::pixelsOfWork(work));
  if (waiting_ == kBatch) settleQueue(true);
}

// A pixel plotted while blends wait (an effect plotting a pixel between its
// shapes, a frame at a time) waits with them: doing them all first would
// wake the worker threads for every plot. A long run of pixels after a few
// light blends (a star, then its trail) settles them instead, on this
// thread as one thread would have done them, and goes on straight into the
// picture: a waiting pixel costs several times a written one.
bool FastRaster::takePixel(void* self, int64_t x, int64_t y, uint32_t pixel) {
  FastRaster& r = *static_cast<FastRaster*>(self);
  const size_t taken = r.queue_.size();
  r.pixelRun_ = taken == r.pixelRunEnd_ ? r.pixelRun_ + 1 : 1;
  if (r.pixelRun_ >= kPixelRunSettles && r.settlesAlone()) return false;
  r.pixelRunEnd_ = taken + 1;
  r.takePending({Command::Kind::Pixel, nullptr, x, y, pixel, 0, false, y, y + 1}, 1);
  return true;
}

// Whether a settle now would be the drawing thread's alone and cheap: no
// polygon, mask or first sighting to make, nothing on the workers, and
// too few pixels waiting to share them out by bands.
bool FastRaster::settlesAlone() const {
  return waiting_ == 0 && waitingMasks_.empty() && ovalBatch_.empty() && !queue_.inFlight() && !flying_.bandsOut() &&
         queue_.pixels() < kSharedPixels;
}

void FastRaster::rasteriseGathered(void* self, size_t i) {
  FastRaster& r = *static_cast<FastRaster*>(self);
  Gathered& g = r.gathered_[i];
  GatheredRows& rows = r.gatheredRows_[i];
  if (g.byBands) return;  // rasterised after the others
  rows.coverage.clear();
  if (g.mask) {
    Mask& k = *g.mask;
    std::vector<uint8_t>& scratch = fastroutes::scratchCoverage();
    k.a.swap(scratch);
    stampCoverage(r.stampOutlines_[g.outline], g.place, k.ox, k.oy, k.w, k.h, g.aa, k);
    r.masks_.keepRuns(k);
    k.a.swap(scratch);
    return;
  }
  if (g.shadowed) return shadowStamp(r, g, rows);
  // A stamp's or a stroke's polygon is wanted only until its rows are
  // covered: it is built in the thread's own converter, which the next one
  // reuses, not in its slot, where a batch would hold all of its polygons
  // at once (the first frame of an effect of long strokes faulted tens of
  // megabytes in for them).
  static thread_local ScanConverter built;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, built);
  ScanConverter* polygon = &g.polygon;
  if (g.stamp) {
    static thread_local Geom placed;
    placed.clear();
    transformGeom(r.stampOutlines_[g.outline], g.place, kTolerance, placed);
    built.reset(r.pic_.Width(), r.pic_.Height());
    g.filled = built.addFill(placed, kTolerance);
    if (!g.filled) return;  // see fillStampByMask
    polygon = &built;
  }
  if (g.stroke) {
    built.reset(r.pic_.Width(), r.pic_.Height());
    g.stroker.stroke(built);  // strokable: checked when it was taken
    polygon = &built;
  }
  polygon->renderHere([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { rows.coverage.add(y, x0, x1, cov); });
}

// A gathered polygon rasterised by bands on every thread: each row's runs
// come whole from one thread, kept apart per row and put back in row order
// for its blend.
void FastRaster::rasteriseByBands(Gathered& g, GatheredRows& rows) {
  rows.coverage.clear();
  if (g.stroke) {
    g.stroke = false;
    g.polygon.reset(pic_.Width(), pic_.Height());
    g.stroker.stroke(g.polygon);  // strokable: checked when it was taken
  }
  struct Run {
    int32_t x0, x1;
    uint32_t at;
  };
  struct Row {
    std::vector<Run> runs;
    std::vector<uint8_t> bytes;
  };
  std::vector<Row> byRow(size_t(pic_.Height()));
  g.polygon.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    Row& row = byRow[size_t(y)];
    row.runs.push_back({int32_t(x0), int32_t(x1), uint32_t(row.bytes.size())});
    row.bytes.insert(row.bytes.end(), cov, cov + (x1 - x0));
  });
  for (size_t y = 0; y < byRow.size(); ++y)
    for (const Run& run : byRow[y].runs) rows.coverage.add(int64_t(y), run.x0, run.x1, byRow[y].bytes.data() + run.at);
}
