#include "platform/BlendQueue.h"

#include <algorithm>
#include <type_traits>
#include <vector>

#include "platform/FastRaster.h"
#include "platform/Picture.h"
#include "platform/Workers.h"

using blendqueue::blendBox;
using blendqueue::blendCoverageRow;
using blendqueue::blendFillRow;
using blendqueue::blendShadowRow;
using blendqueue::kBandRows;
using blendqueue::kMaxPending;
using blendqueue::kQueueRoom;
using blendqueue::kReservedPending;

// The raster's side of the queue: room for it, its bands and its settle,
// and the flight that leaves a full queue's blending to the workers.

size_t FastRaster::bandCount() const { return static_cast<size_t>((pic_.Height() + kBandRows - 1) / kBandRows); }

// Room for a frame's usual waiting blends at once: the queue keeps its
// memory from frame to frame, and frames should not allocate. Both queues
// (the one filling and the one in flight) are full-sized from the start,
// in one huge page: where a page fault is dear, a first frame that grew
// them paid for hundreds of small pages, a line at a time.
void FastRaster::lendQueues() {
  static_assert(std::is_trivially_copyable_v<Pending> && 2 * kQueueRoom * sizeof(Pending) <= HugeBlock::kSize);
  queueMemory_ = HugeBlock(HugeBlock::kSize);
  Pending* const at = reinterpret_cast<Pending*>(queueMemory_.data());
  pending_.lend(at, kQueueRoom);
  flightPending_.lend(at + kQueueRoom, kQueueRoom);
  boxes_.reserve(kReservedPending);
  waitingMasks_.reserve(kMaxPending);
  bandBlends_.resize(bandCount());
  for (std::vector<uint32_t>& band : bandBlends_) band.reserve(kReservedPending / 4);
}

// One waiting blend, on the picture rows from yLo to below yHi.
void FastRaster::blendPending(const BandJob& j, const Pending& p, int64_t yLo, int64_t yHi) const {
  uint8_t* const data = j.data;
  const int stride = j.stride;
  // A polygon's or an oval's rows come top to bottom.
  auto blendRows = [&](const CoverageRows& coverage, uint32_t src, bool once = false, bool shadow = false) {
    const std::vector<CoverageRows::Row>& rows = coverage.rows;
    auto row = std::lower_bound(rows.begin(), rows.end(), yLo, [](const auto& r, int64_t y) { return r.y < y; });
    for (; row != rows.end() && row->y < yHi; ++row) {
      uint32_t* const at = reinterpret_cast<uint32_t*>(data + int64_t(row->y) * stride) + row->x0;
      if (shadow)
        blendShadowRow(at, coverage.bytes(row->at), row->x1 - row->x0, src);
      else if (once)
        blendFillRow(at, coverage.bytes(row->at), row->x1 - row->x0, src);
      else
        blendCoverageRow(at, coverage.bytes(row->at), row->x1 - row->x0, src);
    }
  };
  switch (p.kind) {
    case Pending::Kind::Mask:
    case Pending::Kind::ShadowMask:
      blendMaskRows(data, stride, pic_.Width(), yLo, yHi, *p.mask, p.px, p.py, p.src, p.ontoClear,
                    p.kind == Pending::Kind::ShadowMask);
      return;
    case Pending::Kind::Polygon: {
      const Gathered& g = j.gathered[p.index];
      blendRows(g.coverage, p.src, g.once);
      return;
    }
    case Pending::Kind::StampShadow: {
      const Gathered& g = j.gathered[p.index];
      blendRows(g.shadowCoverage, p.src, true, true);
      return;
    }
    case Pending::Kind::Oval: {
      const OvalBatch::Item& it = j.ovals->item(p.index);
      blendRows(it.coverage, it.oval.src);
      return;
    }
    case Pending::Kind::Pixel:
      if (p.py >= yLo && p.py < yHi) reinterpret_cast<uint32_t*>(data + p.py * stride)[p.px] = p.src;
      return;
    case Pending::Kind::Box:
      blendBox(j.boxes[p.index], p.src, data, stride, yLo, yHi);
      return;
    case Pending::Kind::AlongRows:
    case Pending::Kind::DownColumns:
      blendStraight(*p.mask, p.kind == Pending::Kind::AlongRows, p.px, p.py, p.across0, p.src, data, stride, yLo,
                    yHi);
      return;
  }
}

// Waiting blends in order (each(k) gives the k-th of n), on the picture
// rows from yLo to below yHi. A frame's masks are spread over memory: each
// one's runs and coverage are asked for a few blends ahead, to arrive while
// the ones before are done.
template <class Each>
void FastRaster::blendPendingRows(const BandJob& j, int64_t yLo, int64_t yHi, size_t n, Each&& each) const {
  const Pending* const blends = j.blends;
  constexpr size_t kAhead = 4;
  for (size_t k = 0; k < n; ++k) {
    // A band's blends lie all over the queue, which the drawing thread
    // wrote: each is asked for well before its fields are read.
    if (k + 4 * kAhead < n) {
      const char* const entry = reinterpret_cast<const char*>(&blends[each(k + 4 * kAhead)]);
      __builtin_prefetch(entry);
      __builtin_prefetch(entry + sizeof(Pending) - 1);
    }
    // The mask's own fields, which say where its runs and coverage are, are
    // asked for earlier still: waiting for them stalled the look-ahead.
    if (k + 2 * kAhead < n) {
      const Pending& far = blends[each(k + 2 * kAhead)];
      if (far.kind == Pending::Kind::Mask || far.kind == Pending::Kind::ShadowMask) {
        __builtin_prefetch(&far.mask->runs);
        __builtin_prefetch(&far.mask->packed);
      }
    }
    if (k + kAhead < n) {
      const Pending& next = blends[each(k + kAhead)];
      if (next.kind == Pending::Kind::Mask || next.kind == Pending::Kind::ShadowMask) {
        __builtin_prefetch(next.mask->runs.data());
        __builtin_prefetch(next.mask->packed.data());
      }
    }
    blendPending(j, blends[each(k)], yLo, yHi);
  }
}

void FastRaster::blendBand(void* job, size_t band) {
  const BandJob& j = *static_cast<const BandJob*>(job);
  const FastRaster& r = *j.raster;
  const int64_t yLo = int64_t(band) * kBandRows;
  const std::vector<uint32_t>& blends = j.bands[band];
  r.blendPendingRows(j, yLo, std::min(r.pic_.Height(), yLo + kBandRows), blends.size(),
                     [&](size_t k) { return blends[k]; });
}

// The waiting blends, done in the order they were taken: the gathered
// polygons rasterised side by side, then every blend over the picture, the
// rows shared out in bands when there is enough to share. Each pixel sees
// the same blends in the same order as when each is done at once.
void FastRaster::settleQueue(bool inBackground) {
  pic_.setUnsettled(nullptr, nullptr);
  landFlight();
  if (pending_.empty()) return;
  const size_t n = waiting_;
  const int64_t work = waitingWork_;
  waiting_ = 0;
  waitingWork_ = 0;
  settling_ = n;
  const size_t pieces = n + waitingMasks_.size();
  if (work >= ScanConverter::kBandedWork)
    workers::run(pieces, makeWaiting, this);
  else
    for (size_t i = 0; i < pieces; ++i) makeWaiting(this, i);
  for (const WaitingMask& w : waitingMasks_) {
    madeWaiting(*w.mask);
    masks_.refresh(w.key);  // later blends count its pixels
  }
  waitingMasks_.clear();
  for (size_t i = 0; i < n; ++i) {
    Gathered& g = gathered_[i];
    if (!g.filled) fillStampByMask(g);
    if (g.mask) {
      madeWaiting(*g.mask);
      g.mask = nullptr;
    }
  }
  stampOutlineCount_ = 0;
  rasteriseOvals();
  keepBatchedRecent();
  for (Pending& p : pending_) {
    if (p.kind != Pending::Kind::Polygon && p.kind != Pending::Kind::StampShadow) continue;
    const Gathered& g = gathered_[p.index];
    const std::vector<CoverageRows::Row>& rows =
        (p.kind == Pending::Kind::Polygon ? g.coverage : g.shadowCoverage).rows;
    if (!rows.empty()) {
      p.y0 = rows.front().y;
      p.y1 = rows.back().y + 1;
    }
  }
  const Target target = beginWrites();
  const int64_t H = pic_.Height();
  // Blends the drawing thread would wait for are shared out once they are
  // worth waking the workers; blends left to the workers while it goes on
  // are worth it much sooner.
  constexpr int64_t kSharedPixels = 1 << 18, kFlightPixels = 1 << 14;
  const bool flight = inBackground && workers::count() > 1 && pendingPixels_ >= kFlightPixels;
  BandJob job{this, pending_.data(), boxes_.data(), gathered_.data(), &ovalBatch_, nullptr, target.data, target.stride};
  if ((flight || pendingPixels_ >= kSharedPixels) && H > kBandRows) {
    const size_t bands = bandCount();
    if (bandBlends_.size() < bands) bandBlends_.resize(bands);
    for (size_t b = 0; b < bands; ++b) bandBlends_[b].clear();
    for (size_t i = 0; i < pending_.size(); ++i) {
      const Pending& p = pending_[i];
      const int64_t y0 = std::max<int64_t>(p.y0, 0), y1 = std::min(p.y1, H);
      for (int64_t b = y0 / kBandRows; b * kBandRows < y1; ++b) bandBlends_[size_t(b)].push_back(uint32_t(i));
    }
    job.bands = bandBlends_.data();
    if (flight) {
      pending_.swap(flightPending_);
      boxes_.swap(flightBoxes_);
      gathered_.swap(flightGathered_);
      flightGatheredCount_ = n;
      std::swap(ovalBatch_, flightOvals_);
      bandBlends_.swap(flightBands_);
      // The swapped vectors keep their storage, which the job points into;
      // the oval batch's contents moved to another object.
      flightJob_ = job;
      flightJob_.ovals = &flightOvals_;
      flightTicket_ = workers::start(bands, blendBand, &flightJob_);
      // Whatever reads or writes the picture lands the flight first.
      if (flightTicket_ != 0) {
        pic_.setUnsettled(&settleThunk, this, &takePixel);
      } else {
        keepGathered(flightGathered_, n);
        flightGatheredCount_ = 0;
      }
    } else {
      workers::run(bands, blendBand, &job);
      keepGathered(gathered_, n);
    }
  } else {
    blendPendingRows(job, 0, H, pending_.size(), [](size_t k) { return k; });
    keepGathered(gathered_, n);
  }
  pending_.clear();
  pendingPixels_ = 0;
  pendingBoxes_ = 0;
  ovalBatch_.clear();
}

// The flight's end: its blends are all in the picture when this returns.
void FastRaster::landFlight() {
  if (flightTicket_ == 0) return;
  workers::finish(flightTicket_);
  flightTicket_ = 0;
  flightOvals_.clear();
  keepGathered(flightGathered_, flightGatheredCount_);
  flightGatheredCount_ = 0;
}
