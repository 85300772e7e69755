#pragma once
// What the route units of FastRaster (platform/routes/*.cpp and
// FastRaster.cpp) share: the mask caches' look-ups, the queue's intake and
// the picture's writes. They run for nearly every shape drawn, so they are
// defined here, to be inlined in each unit that calls them.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/BlendQueue.h"
#include "platform/FastRaster.h"
#include "platform/Picture.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"

namespace fastroutes {

constexpr int kPad = 2;  // room around a shape for antialiasing

// What a cache counts for each mask besides its runs and coverage: the mask
// and its key, and a share of the table around them.
constexpr size_t kMaskEntryBytes = sizeof(maskcache::Mask) + sizeof(maskcache::Key) + 32;

// A polygon's pixels, while they are not known before it is rasterised: its
// work (edge sub-rows) stands in for them, about sixteen to a row covered.
inline int64_t pixelsOfWork(int64_t work) { return work / 16; }

inline uint64_t bitsOf(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

inline bool isWhole(double v) { return std::floor(v) == v; }

// The w x h coverage of a cached mask while it is made, in memory each
// thread keeps from mask to mask: a buffer of its own per mask had its
// pages faulted in and given back for every large one. A mask takes it
// with swap and gives it back the same way.
std::vector<uint8_t>& scratchCoverage();

// The polygon Cairo strokes a slanted line as: the quadrilateral of its two
// ends moved half the pen either way across it (butt caps), every corner in
// fixed point. False for what is left to Cairo: lines flat in fixed point
// (boxes to it), lines shorter than a pixel (which lose corners to its
// flattening tolerance), far or huge numbers.
bool addStrokedSegment(ScanConverter& sc, double x1, double y1, double x2, double y2, double pen);

}  // namespace fastroutes

template <class Make>
const FastRaster::Mask& FastRaster::lookup(Cache& cache, size_t& bytes, const Key& key, Make&& make) {
  if (const Mask* cached = cache.find(key)) return *cached;
  // A cache over the budget starts afresh at the next drawing call: masks
  // found earlier in this one are still in use.
  cache.mustStartAfresh(bytes);
  Mask m;
  std::vector<uint8_t>& scratch = fastroutes::scratchCoverage();
  m.a.swap(scratch);
  make(m);
  const Mask& kept = cache.insert(key, m);
  m.a.swap(scratch);
  bytes += kept.runs.size() * sizeof(Run) + kept.packed.size() + kept.a.size() + fastroutes::kMaskEntryBytes;
  return kept;
}

template <class Make>
const FastRaster::Mask& FastRaster::obtain(Cache& cache, size_t& bytes, const Key& key, Mask& scratch,
                                           Make&& make) {
  if (worthMasking(cache, key)) return lookup(cache, bytes, key, make);
  make(scratch);
  scratch.findRuns();
  return scratch;
}

// A mask used once, blended from its pixels: finding its runs would cost
// more than the blend. Each row from its first to its last covered pixel
// goes through OVER with its coverage, which leaves uncovered pixels as
// they are and gives covered ones what a full run gives: the same pixels
// as blendMask, on a picture not known to be clear. row(y, x0, x1, cov)
// gets each such stretch inside the picture.
template <class Row>
void FastRaster::eachOnceRow(const Mask& m, int64_t px, int64_t py, int64_t picW, int64_t picH, Row&& row) {
  const int64_t x0 = std::max<int64_t>(0, px), x1 = std::min<int64_t>(picW, px + m.w);
  const int64_t y0 = std::max<int64_t>(0, py), y1 = std::min<int64_t>(picH, py + m.h);
  if (x0 >= x1) return;
  for (int64_t y = y0; y < y1; ++y) {
    const uint8_t* cov = &m.a[size_t(y - py) * size_t(m.w)];
    int64_t from = x0 - px, to = x1 - px;  // in the mask's row
    for (uint64_t word; from + 8 <= to; from += 8) {
      std::memcpy(&word, cov + from, 8);
      if (word) break;
    }
    while (from < to && cov[from] == 0) ++from;
    while (to > from && cov[to - 1] == 0) --to;
    if (from < to) row(y, px + from, px + to, cov + from);
  }
}

inline FastRaster::Target FastRaster::beginWrites() {
  pic_.beginPixelWrites();
  pic_.markDrawn();
  cairo_surface_t* surface = pic_.cairoSurface();
  return {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
}

// Inlined where it is called: a frame queues blends by the thousand, each
// then built in its slot rather than on the stack and copied there.
__attribute__((always_inline)) inline void FastRaster::takePending(const Command& c, int64_t pixels,
                                                                   bool settleWhenFull) {
  pic_.markDrawn();
  pic_.setUnsettled(&settleThunk, this, &takePixel);
  if (!queue_.lent()) [[unlikely]] waitingMasks_.reserve(blendqueue::kMaxPending);
  if (queue_.take(c, pixels) && settleWhenFull) settleQueue(true);
}

inline void FastRaster::blendWaiting(const Cache::Hit& hit, int64_t ax, int64_t ay, uint32_t src, bool shadow) {
  if (hit.w <= 0 || hit.h <= 0) return;
  const int64_t px = ax + hit.ox, py = ay + hit.oy;
  if (px >= pic_.Width() || py >= pic_.Height() || px + hit.w <= 0 || py + hit.h <= 0) {
    pic_.markDrawn();  // as a blend done at once would
    return;
  }
  takePending({shadow ? Command::Kind::ShadowMask : Command::Kind::Mask, hit.mask, px, py, src, 0, pic_.knownClear(),
               py, py + hit.h},
              hit.pixels);
}
