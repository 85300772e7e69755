#include "platform/BlendQueue.h"

#include <algorithm>
#include <thread>
#include <type_traits>
#include <vector>

#include <immintrin.h>

#include "platform/KeptMemory.h"
#include "platform/OvalBatch.h"
#include "platform/Picture.h"
#include "platform/Routes.h"
#include "platform/ScaledCopy.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"

using blendqueue::Command;
using blendqueue::kBandRows;
using blendqueue::kMaxPending;
using blendqueue::kQueueRoom;
using blendqueue::kReservedPending;

namespace blendqueue {

using maskcache::Mask;
using maskcache::Run;

namespace {

// On a picture it knows to be clear Cairo replaces instead (the result is
// the same but for rounding): each channel times the coverage, with the
// rounding bias of its "lerp" spans.
inline uint32_t replaceOnClear(uint32_t s, uint32_t m) { return mulPairsLerp(s, m) | mulPairsLerp(s >> 8, m) << 8; }

// One coverage over n pixels of a row.
__attribute__((always_inline)) inline void blendConstant(uint32_t* first, int64_t n, uint32_t src, uint32_t coverage) {
  if (n <= 0 || coverage == 0) return;
  const uint32_t s = mulPixel(src, coverage);  // the source through the mask, as partial runs blend it
  if ((s >> 24) == 255)
    std::fill(first, first + n, s);
  else
    blend::overSolid(first, n, s);
}

// The translucent blends of a mask's runs, kept out of line: inlined into
// blendMaskRows' loop over the runs they take up so many registers that
// every opaque run's call would save and restore some around it.
[[gnu::noinline]] void overCoverageRun(uint32_t* row, const uint8_t* cov, int64_t n, uint32_t src) {
  blend::overCoverage(row, cov, n, src);
}
[[gnu::noinline]] void overSolidRun(uint32_t* row, int64_t n, uint32_t src) { blend::overSolid(row, n, src); }

}  // namespace

void blendMaskRows(uint8_t* data, int stride, int64_t picW, int64_t yLo, int64_t yHi, const Mask& mask, int64_t px,
                   int64_t py, uint32_t src, bool ontoClear, bool shadow) {
  yLo = std::max(yLo, py);
  yHi = std::min(yHi, py + mask.h);
  if (px >= picW || px + mask.w <= 0 || yLo >= yHi) return;
  // The runs go row by row: those on the rows wanted follow one another.
  const Run* first = mask.runs.data();
  const Run* last = first + mask.runs.size();
  if (yLo > py)
    first = std::lower_bound(first, last, yLo - py, [](const Run& r, int64_t y) { return r.y < y; });
  if (yHi < py + mask.h)
    last = std::lower_bound(first, last, yHi - py, [](const Run& r, int64_t y) { return r.y < y; });
  if (ontoClear) {
    for (const Run* run = first; run != last; ++run) {
      const int64_t x0 = std::max<int64_t>(0, px + run->x0), x1 = std::min<int64_t>(picW, px + run->x1);
      if (x0 >= x1) continue;
      uint32_t* row = reinterpret_cast<uint32_t*>(data + (py + run->y) * stride);
      if (run->full()) {
        // Full coverage replaces with the source itself.
        std::fill(row + x0, row + x1, src);
        continue;
      }
      const uint8_t* m = mask.packed.data() + run->off - (px + run->x0);
      for (int64_t x = x0; x < x1; ++x) row[x] = replaceOnClear(src, m[x]);
    }
    return;
  }
  const bool opaque = (src >> 24) == 255;
  // The picture's rows under a small mask are asked for all at once: a
  // thin shape touches one cache line per row, and waiting for each in turn
  // would dominate its drawing.
  const uint8_t* packed = mask.packed.data();
  // As blendFillRow and blendShadowRow blend.
  const bool lerp = opaque && !shadow;
  auto blendRun = [&](uint32_t* row, const Run& run, int64_t x0, int64_t x1) {
    if (run.full()) {
      if (opaque)
        std::fill(row + x0, row + x1, src);
      else
        overSolidRun(row + x0, x1 - x0, src);
    } else {
      const uint8_t* cov = packed + run.off + (x0 - (px + run.x0));
      if (lerp)
        blend::lerpCoverage(row + x0, cov, x1 - x0, src);
      else
        overCoverageRun(row + x0, cov, x1 - x0, src);
    }
  };
  const bool fewRuns = last - first <= 256;
  if (px >= 0 && px + mask.w <= picW) {
    // Wholly inside the picture's sides (the usual case): no run needs cutting.
    uint8_t* const origin = data + py * stride + px * 4;
    if (fewRuns) {
      if (packed) __builtin_prefetch(packed);  // its own block, wanted soon
      for (const Run* run = first; run != last; ++run) __builtin_prefetch(origin + run->y * stride + run->x0 * 4, 1);
    }
    for (const Run* run = first; run != last; ++run)
      blendRun(reinterpret_cast<uint32_t*>(data + (py + run->y) * stride), *run, px + run->x0, px + run->x1);
    return;
  }
  if (fewRuns) {
    for (const Run* run = first; run != last; ++run) {
      const int64_t x = px + run->x0;
      if (x >= 0 && x < picW) __builtin_prefetch(data + (py + run->y) * stride + x * 4, 1);
    }
  }
  for (const Run* run = first; run != last; ++run) {
    const int64_t x0 = std::max<int64_t>(0, px + run->x0), x1 = std::min<int64_t>(picW, px + run->x1);
    if (x0 >= x1) continue;
    blendRun(reinterpret_cast<uint32_t*>(data + (py + run->y) * stride), *run, x0, x1);
  }
}

void blendStraight(const Mask& m, bool horizontal, int64_t A, int64_t B, int64_t across0, uint32_t src, uint8_t* data,
                   int stride, int64_t W, int64_t H, int64_t yLo, int64_t yHi) {
  if (!horizontal) {
    // An upright line's few columns go down the picture together, row by
    // row: they share each row's cache line, which a column at a time
    // would fetch again for every column. Each row takes the coverage of
    // the columns from the first covered one to the last: the first end's,
    // the middle's or the last end's; a pixel covered by 0 stays as it is.
    uint8_t cov[3][kMaxStraightColumns];
    int64_t x0 = -1, x1 = -1;
    for (int j = 0; j < m.h; ++j) {
      const int64_t x = across0 + j;
      const uint8_t* c = &m.a[size_t(j) * 3];
      if (x < 0 || x >= W || (c[0] | c[1] | c[2]) == 0) continue;
      if (x0 < 0) x0 = x;
      for (int64_t k = x1 < 0 ? x : x1 + 1; k < x; ++k)
        for (auto& per : cov) per[k - x0] = 0;
      for (int k = 0; k < 3; ++k) cov[k][x - x0] = c[k];
      x1 = x;
    }
    if (x0 < 0) return;
    constexpr int64_t kAhead = 8;
    for (int64_t r = std::max({A, int64_t(0), yLo}), end = std::min({B + 1, H, yHi}); r < end; ++r) {
      uint32_t* row = reinterpret_cast<uint32_t*>(data + r * stride) + x0;
      // The rows ahead are asked for now: one cache line a row, far apart.
      if (r + kAhead < end) __builtin_prefetch(row + kAhead * (stride / 4), 1);
      blendFillRow(row, cov[r == A ? 0 : (r == B ? 2 : 1)], x1 - x0 + 1, src);
    }
    return;
  }
  // A thin pen covers one or two of the mask's rows: the others are passed
  // over at once (a pixel covered by 0 stays as it is).
  const int64_t first = std::max<int64_t>(std::max<int64_t>(0, yLo) - across0, 0);
  const int64_t last = std::min<int64_t>(std::min(H, yHi) - across0, m.h);
  for (int64_t j = first; j < last; ++j) {
    const uint8_t* const c = &m.a[size_t(j) * 3];
    if ((c[0] | c[1] | c[2]) == 0) continue;
    uint32_t* base = reinterpret_cast<uint32_t*>(data + (across0 + j) * stride);
    auto span = [&](int64_t from, int64_t to, uint32_t coverage) {  // pixels from..to-1 along
      from = std::max<int64_t>(from, 0);
      to = std::min<int64_t>(to, W);
      if (from < to) blendConstant(base + from, to - from, src, coverage);
    };
    span(A, A + 1, c[0]);
    span(A + 1, B, c[1]);
    span(B, B + 1, c[2]);
  }
}

}  // namespace blendqueue

size_t BlendQueue::bandCount() const { return static_cast<size_t>((pic_.Height() + kBandRows - 1) / kBandRows); }

// Room for a frame's usual waiting blends at once: the queue keeps its
// memory from frame to frame, and frames should not allocate. Both queues
// (the one filling and the one in flight) are full-sized from the start,
// in one huge page: where a page fault is dear, a first frame that grew
// them paid for hundreds of small pages, a line at a time.
void BlendQueue::lend() {
  static_assert(std::is_trivially_copyable_v<Command> && 2 * kQueueRoom * sizeof(Command) <= HugeBlock::kSize);
  memory_ = HugeBlock(HugeBlock::kSize);
  Command* const at = reinterpret_cast<Command*>(memory_.data());
  commands_.lend(at, kQueueRoom);
  flightCommands_.lend(at + kQueueRoom, kQueueRoom);
  boxes_.reserve(kReservedPending);
  bands_.resize(bandCount());
  for (std::vector<uint32_t>& band : bands_) band.reserve(kReservedPending / 4);
}

// One waiting blend, on the picture rows from yLo to below yHi.
void BlendQueue::blend(const BandJob& j, const Command& c, int64_t yLo, int64_t yHi) {
  using blendqueue::blendCoverageRow;
  using blendqueue::blendFillRow;
  using blendqueue::blendShadowRow;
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
  switch (c.kind) {
    case Command::Kind::Mask:
    case Command::Kind::ShadowMask:
      blendqueue::blendMaskRows(data, stride, j.width, yLo, yHi, *c.mask, c.px, c.py, c.src, c.ontoClear,
                                c.kind == Command::Kind::ShadowMask);
      return;
    case Command::Kind::Polygon: {
      const blendqueue::GatheredRows& g = j.reads.polygons[c.index];
      blendRows(g.coverage, c.src, g.once);
      return;
    }
    case Command::Kind::StampShadow: {
      const blendqueue::GatheredRows& g = j.reads.polygons[c.index];
      blendRows(g.shadowCoverage, c.src, true, true);
      return;
    }
    case Command::Kind::Oval: {
      const OvalBatch::Item& it = j.reads.ovals->item(c.index);
      blendRows(it.coverage, it.oval.src);
      return;
    }
    case Command::Kind::Pixel:
      if (c.py >= yLo && c.py < yHi) reinterpret_cast<uint32_t*>(data + c.py * stride)[c.px] = c.src;
      return;
    case Command::Kind::Box:
      blendqueue::blendBox(j.boxes[c.index], c.src, data, stride, yLo, yHi);
      return;
    case Command::Kind::AlongRows:
    case Command::Kind::DownColumns:
      blendqueue::blendStraight(*c.mask, c.kind == Command::Kind::AlongRows, c.px, c.py, c.across0, c.src, data,
                                stride, j.width, j.height, yLo, yHi);
      return;
  }
}

namespace {

// The row of an oval's coverage at or near picture row y, for asking for
// its memory early: an oval has a row for nearly every picture row of its box.
const CoverageRows::Row* ovalRowNear(const blendqueue::Reads& reads, const Command& c, int64_t y) {
  const std::vector<CoverageRows::Row>& rows = reads.ovals->item(c.index).coverage.rows;
  if (rows.empty()) return nullptr;
  return &rows[size_t(std::clamp<int64_t>(y - c.y0, 0, int64_t(rows.size()) - 1))];
}

}  // namespace

// Waiting blends in order (each(k) gives the k-th of n), on the picture
// rows from yLo to below yHi. A frame's masks are spread over memory: each
// one's runs and coverage are asked for a few blends ahead, to arrive while
// the ones before are done. So are a batched oval's rows and coverage,
// which another thread made: without that the band's blends of a frame of
// thousands of first sightings waited on them most of their time.
template <class Each>
void BlendQueue::blendRows(const BandJob& j, int64_t yLo, int64_t yHi, size_t n, Each&& each) {
  const Command* const commands = j.commands;
  constexpr size_t kAhead = 4;
  for (size_t k = 0; k < n; ++k) {
    // A band's blends lie all over the queue, which the drawing thread
    // wrote: each is asked for well before its fields are read.
    if (k + 4 * kAhead < n) {
      const char* const entry = reinterpret_cast<const char*>(&commands[each(k + 4 * kAhead)]);
      __builtin_prefetch(entry);
      __builtin_prefetch(entry + sizeof(Command) - 1);
    }
    // The mask's own fields, which say where its runs and coverage are, are
    // asked for earlier still: waiting for them stalled the look-ahead.
    if (k + 2 * kAhead < n) {
      const Command& far = commands[each(k + 2 * kAhead)];
      if (far.kind == Command::Kind::Mask || far.kind == Command::Kind::ShadowMask) {
        __builtin_prefetch(&far.mask->runs);
        __builtin_prefetch(&far.mask->packed);
      } else if (far.kind == Command::Kind::Oval) {
        __builtin_prefetch(&j.reads.ovals->item(far.index).coverage.rows);
      }
    }
    if (k + kAhead < n) {
      const Command& next = commands[each(k + kAhead)];
      if (next.kind == Command::Kind::Mask || next.kind == Command::Kind::ShadowMask) {
        __builtin_prefetch(next.mask->runs.data());
        __builtin_prefetch(next.mask->packed.data());
      } else if (next.kind == Command::Kind::Oval) {
        if (const CoverageRows::Row* row = ovalRowNear(j.reads, next, yLo)) __builtin_prefetch(row);
      }
    }
    if (k + kAhead / 2 < n) {
      const Command& near = commands[each(k + kAhead / 2)];
      if (near.kind == Command::Kind::Oval)
        if (const CoverageRows::Row* row = ovalRowNear(j.reads, near, yLo))
          __builtin_prefetch(j.reads.ovals->item(near.index).coverage.bytes(row->at));
    }
    blend(j, commands[each(k)], yLo, yHi);
  }
}

void BlendQueue::blendBand(void* job, size_t band) {
  const BandJob& j = *static_cast<const BandJob*>(job);
  const int64_t yLo = int64_t(band) * kBandRows, yHi = std::min(j.height, yLo + kBandRows);
  if (j.filling)
    scaledcopy::fillSolid(reinterpret_cast<uint32_t*>(j.data + yLo * j.stride), j.stride, j.width, yHi - yLo, j.fill);
  const std::vector<uint32_t>& blends = j.bands[band];
  blendRows(j, yLo, yHi, blends.size(), [&](size_t k) { return blends[k]; });
}

// A flight's piece: first the oval batch's runs, then the bands, each
// band once every run is made. Pieces are handed out in order, so a band's
// thread waits only for runs other threads are working on.
void BlendQueue::flyPiece(void* job, size_t i) {
  BandJob& j = *static_cast<BandJob*>(job);
  if (i < j.toMake) {
    j.reads.ovals->rasteriseRun(i);
    j.made->fetch_add(1, std::memory_order_release);
    return;
  }
  for (int spins = 0; j.made->load(std::memory_order_acquire) < j.toMake; ++spins)
    if (spins < 2000)
      _mm_pause();
    else
      std::this_thread::yield();
  blendBand(job, i - j.toMake);
}

bool BlendQueue::wouldFly(bool inBackground) const {
  return inBackground && workers::count() > 1 && pixels_ >= kFlightPixels && pic_.Height() > kBandRows;
}

// The waiting blends, done in the order they were taken over every row of
// the picture, the rows shared out in bands when there is enough to share.
// Each pixel sees the same blends in the same order as when each is done at
// once.
void BlendQueue::settle(const blendqueue::Reads& reads, bool inBackground, uint8_t* data, int stride,
                        bool ovalsToMake, const uint32_t* fill) {
  // A polygon's pixels were guessed from its work when it was taken; now
  // that its rows are made they are known, and a frame of thick strokes
  // (far more pixels than edge sub-rows) is shared out as it deserves.
  int64_t polygonPixels = 0;
  for (Command& c : commands_) {
    if (c.kind != Command::Kind::Polygon && c.kind != Command::Kind::StampShadow) continue;
    const blendqueue::GatheredRows& g = reads.polygons[c.index];
    const std::vector<CoverageRows::Row>& rows =
        (c.kind == Command::Kind::Polygon ? g.coverage : g.shadowCoverage).rows;
    if (!rows.empty()) {
      c.y0 = rows.front().y;
      c.y1 = rows.back().y + 1;
      polygonPixels += int64_t(rows.back().at) + rows.back().x1 - rows.back().x0;
    }
  }
  const int64_t H = pic_.Height();
  const bool flight = wouldFly(inBackground);
  if (ovalsToMake && !flight) {
    OvalBatch& ovals = *reads.ovals;
    workers::run(ovals.runs(pic_.Width(), H), [](void* b, size_t k) { static_cast<OvalBatch*>(b)->rasteriseRun(k); },
                 &ovals);
  }
  BandJob job{commands_.data(), boxes_.data(), reads, nullptr, data, stride, pic_.Width(), H};
  const bool shared =
      flight || pixels_ >= kSharedPixels || (polygonPixels >= kSharedPixels && workers::count() > 1);
  if (shared && H > kBandRows) {
    if (workers::count() > 1) pic_.wroteOnWorkers();
    const size_t bands = bandCount();
    if (bands_.size() < bands) bands_.resize(bands);
    for (size_t b = 0; b < bands; ++b) bands_[b].clear();
    for (size_t i = 0; i < commands_.size(); ++i) {
      const Command& c = commands_[i];
      const int64_t y0 = std::max<int64_t>(c.y0, 0), y1 = std::min(c.y1, H);
      for (int64_t b = y0 / kBandRows; b * kBandRows < y1; ++b) bands_[size_t(b)].push_back(uint32_t(i));
    }
    job.bands = bands_.data();
    if (fill) {
      job.filling = true;
      job.fill = *fill;
    }
    if (flight) {
      commands_.swap(flightCommands_);
      boxes_.swap(flightBoxes_);
      bands_.swap(flightBands_);
      // The swapped vectors keep their storage, which the job points into;
      // what the commands read is moved by its owner.
      flightJob_ = job;
      flightJob_.reads = sources_.handOver();
      flightMade_.store(0);
      flightJob_.made = &flightMade_;
      flightJob_.toMake = ovalsToMake ? flightJob_.reads.ovals->runs(pic_.Width(), H) : 0;
      flightTicket_ = workers::start(flightJob_.toMake + bands, flyPiece, &flightJob_);
      if (flightTicket_ == 0) sources_.doneWith(true);
    } else {
      workers::run(bands, blendBand, &job);
      sources_.doneWith(false);
    }
  } else {
    if (fill) scaledcopy::fillSolid(reinterpret_cast<uint32_t*>(data), stride, pic_.Width(), H, *fill);
    blendRows(job, 0, H, commands_.size(), [](size_t k) { return k; });
    sources_.doneWith(false);
  }
  commands_.clear();
  pixels_ = 0;
  boxCount_ = 0;
}

void BlendQueue::land() {
  if (flightTicket_ == 0) return;
  workers::finish(flightTicket_);
  flightTicket_ = 0;
  sources_.doneWith(true);
}

size_t BlendQueue::keptBytes() const {
  return memory_.size() + keptmemory::storageOf(boxes_) + keptmemory::storageOf(flightBoxes_);
}

void BlendQueue::release() {
  land();
  // The queues are lent again, full-sized, by the next command taken.
  commands_.lend(nullptr, 0);
  flightCommands_.lend(nullptr, 0);
  memory_ = HugeBlock();
  pixels_ = 0;
  std::vector<std::vector<uint32_t>>().swap(bands_);
  std::vector<std::vector<uint32_t>>().swap(flightBands_);
  std::vector<boxcoverage::FixedBox>().swap(boxes_);
  std::vector<boxcoverage::FixedBox>().swap(flightBoxes_);
  boxCount_ = 0;
}
