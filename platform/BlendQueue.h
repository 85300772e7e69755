#pragma once
// The drawing layer's waiting blends. A blend taken is a small tagged
// command in a queue; at a settle the commands are done in the order taken,
// over the whole picture or shared among the worker threads by bands of
// picture rows (the flight: a full queue's bands left to the workers while
// the drawing thread goes on). The rows below blend a command's coverage
// into the picture as Cairo's compositing would.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Blend.h"
#include "platform/BoxCoverage.h"
#include "platform/CoverageRows.h"
#include "platform/MaskArena.h"
#include "platform/MaskCache.h"
#include "platform/PixelMath.h"

class OvalBatch;
class Picture;

namespace blendqueue {

// A blend taken but not yet done. Cached masks stay where they are until
// their cache is cleared, and every clear settles first. Blends are done
// in the order taken; many of them together are shared among the worker
// threads by bands of picture rows, each band taking every blend in
// order, so every pixel sees the same blends in the same order as when
// each is done at once.
struct Command {
  enum class Kind : uint8_t {
    Mask,         // *mask with its top left at (px, py)
    ShadowMask,   // the same, a shadow: through its mask by OVER
    Polygon,      // the gathered polygon at index
    StampShadow,  // the shadow of the gathered stamp at index
    Oval,         // the oval batch's item at index
    Pixel,        // src written at (px, py)
    Box,          // the queue's rectangle at index, inside the picture
    AlongRows,    // a flat line from its three-column *mask: ends px and
    DownColumns,  // py along it, its first pixel across at across0
  };
  Kind kind;
  const maskcache::Mask* mask;
  int64_t px, py;
  uint32_t src;
  uint32_t index;
  bool ontoClear;
  int64_t y0 = 0, y1 = 0;  // the picture rows it may touch, known without reading the mask
  int64_t across0 = 0;
};
constexpr size_t kMaxPending = 8192;
// A stamp's shadow and the stamp are queued as a pair, the shadow without
// a check for room: one blend may wait past kMaxPending.
constexpr size_t kQueueRoom = kMaxPending + 1;
constexpr size_t kReservedPending = 512;
constexpr int64_t kMaxPendingPixels = int64_t(8) << 20;
// Bands of a few dozen rows: enough of them to keep every thread busy,
// few enough that each blend is looked at only a few dozen times.
constexpr int64_t kBandRows = 24;

// A gathered polygon's rows, made at the settle that blends them.
struct GatheredRows {
  CoverageRows coverage;
  CoverageRows shadowCoverage;  // a shadowed stamp's shadow
  bool once = false;            // rows from a mask, blended as a one-off mask is
  size_t kept = 0;              // its storage when last counted (see FastRaster::keepGathered)
  size_t storageBytes() const { return coverage.storageBytes() + shadowCoverage.storageBytes(); }
  void releaseStorage() {
    coverage.release();
    shadowCoverage.release();
  }
};

// What the commands of a settle read besides themselves and the cached
// masks they point to: the gathered polygons' rows and the oval batch.
struct Reads {
  const GatheredRows* polygons = nullptr;
  OvalBatch* ovals = nullptr;  // rasterised in the flight itself when the settle says so
};

// The owner of what the commands read, told when the queue is done with it.
class Sources {
 public:
  // The settle's blends are left to the workers while the drawing thread
  // goes on: what they read moves out of its way. Returns where it lies now.
  virtual Reads handOver() = 0;
  // Every blend that read it is in the picture (after a settle, or the
  // flight's landing with `flight`).
  virtual void doneWith(bool flight) = 0;

 protected:
  ~Sources() = default;
};

// A mask's blend on the picture rows from yLo to below yHi: a fill mixes an
// opaque colour in, a shadow goes through its mask by OVER; on a picture
// Cairo knows to be clear pixels are replaced (ontoClear).
void blendMaskRows(uint8_t* data, int stride, int64_t picW, int64_t yLo, int64_t yHi, const maskcache::Mask& mask,
                   int64_t px, int64_t py, uint32_t src, bool ontoClear, bool shadow);
// A straight line's pixels from its three-column mask (first end, middle,
// last end across the line), on the picture rows from yLo to below yHi.
void blendStraight(const maskcache::Mask& m, bool horizontal, int64_t A, int64_t B, int64_t across0, uint32_t src,
                   uint8_t* data, int stride, int64_t picW, int64_t picH, int64_t yLo, int64_t yHi);

}  // namespace blendqueue

// The queue of waiting blends and the flight. Its owner takes commands and
// makes, at each settle, what they read (see Sources); the queue does them
// in order and keeps the memory they use from frame to frame.
class BlendQueue {
 public:
  using Command = blendqueue::Command;
  BlendQueue(const Picture& pic, blendqueue::Sources& sources) : pic_(pic), sources_(sources) {}
  BlendQueue(const BlendQueue&) = delete;
  BlendQueue& operator=(const BlendQueue&) = delete;

  bool empty() const { return commands_.empty(); }
  size_t size() const { return commands_.size(); }
  // Pixels the waiting commands cover, as they were counted when taken.
  int64_t pixels() const { return pixels_; }
  // Whether blends wait, queued or still being done on the workers.
  bool waits() const { return !commands_.empty() || flightTicket_ != 0; }
  bool inFlight() const { return flightTicket_ != 0; }
  bool lent() const { return commands_.lent(); }
  // Takes a command that covers about `pixels` pixels. True when the
  // queue is full and is to be settled.
  bool take(const Command& c, int64_t pixels) {
    if (!commands_.lent()) [[unlikely]] lend();
    commands_.push_back(c);
    pixels_ += pixels;
    return commands_.size() >= blendqueue::kMaxPending || pixels_ >= blendqueue::kMaxPendingPixels;
  }
  // Keeps a rectangle for a Box command: its index.
  uint32_t keepBox(const boxcoverage::FixedBox& box) {
    if (boxCount_ == boxes_.size()) boxes_.emplace_back();
    boxes_[boxCount_] = box;
    return static_cast<uint32_t>(boxCount_++);
  }
  // Does the waiting commands, once what they read is made, into the
  // picture's pixels. With inBackground (a queue or batch full), their
  // blending may be left to the workers while the drawing thread goes on:
  // the flight, which the owner lands before anything touches the picture.
  // With ovalsToMake the oval batch is not yet rasterised: the flight does
  // that first (and a settle that does not fly, before its blends). With a
  // fill, every pixel is first set to it (a whole-picture fill put off till
  // now): bands fill their rows before blending them, while those rows are
  // in the nearest cache.
  void settle(const blendqueue::Reads& reads, bool inBackground, uint8_t* data, int stride, bool ovalsToMake = false,
              const uint32_t* fill = nullptr);
  // Whether a settle with inBackground now would be a flight.
  bool wouldFly(bool inBackground) const;
  // The flight's end: its blends are all in the picture when this returns.
  void land();

  size_t keptBytes() const;
  // Gives back all it keeps; landed first.
  void release();

 private:
  // One settle's blends and what they read, for the band pieces.
  struct BandJob {
    const Command* commands;
    const boxcoverage::FixedBox* boxes;
    blendqueue::Reads reads;
    const std::vector<uint32_t>* bands;  // the blends that touch each band
    uint8_t* data;
    int stride;
    int64_t width, height;
    bool filling = false;  // every band's rows set to fill first
    uint32_t fill = 0;
    // A flight's first pieces rasterise the oval batch's runs; its bands
    // wait until all of them are made.
    size_t toMake = 0;
    std::atomic<size_t>* made = nullptr;
  };
  void lend();
  size_t bandCount() const;
  static void blendBand(void* job, size_t band);
  static void flyPiece(void* job, size_t i);
  static void blend(const BandJob& j, const Command& c, int64_t yLo, int64_t yHi);
  template <class Each>
  static void blendRows(const BandJob& j, int64_t yLo, int64_t yHi, size_t n, Each&& each);

  const Picture& pic_;
  blendqueue::Sources& sources_;
  // The waiting commands, and the flight's (below): both in memory_.
  HugeBlock memory_;
  LentList<Command> commands_;
  int64_t pixels_ = 0;
  std::vector<boxcoverage::FixedBox> boxes_;  // rectangles waiting, the first boxCount_ of them
  size_t boxCount_ = 0;
  std::vector<std::vector<uint32_t>> bands_;  // the waiting commands that touch each band
  // The flight: a full queue's commands being done by bands on the workers
  // (flightTicket_ not 0) while the drawing thread queues the next ones.
  LentList<Command> flightCommands_;
  std::vector<boxcoverage::FixedBox> flightBoxes_;
  std::vector<std::vector<uint32_t>> flightBands_;
  BandJob flightJob_{};
  std::atomic<size_t> flightMade_{0};
  uint64_t flightTicket_ = 0;
};

namespace blendqueue {

// Partly covered pixels of a fill: Cairo mixes an opaque colour in
// (lerpCoverage) and blends a translucent one by OVER. A shadow goes
// through its mask by OVER whatever its alpha (see blendShadowRow).
inline void blendFillRow(uint32_t* row, const uint8_t* cov, int64_t n, uint32_t src) {
  if ((src >> 24) == 255)
    blend::lerpCoverage(row, cov, n, src);
  else
    blend::overCoverage(row, cov, n, src);
}
inline void blendShadowRow(uint32_t* row, const uint8_t* cov, int64_t n, uint32_t src) {
  blend::overCoverage(row, cov, n, src);
}

// A row's stretches of coverage: none, full, or partial (neither).
enum class Stretch { Empty, Full, Partial };

// The end of the stretch of kind S that goes on at x (or x itself), found
// sixteen bytes a test: a large shape's rows are long stretches of each
// kind, which a test a byte took longer to find than to blend.
template <Stretch S>
inline int64_t stretchEnd(const uint8_t* cov, int64_t x, int64_t n) {
#if defined(__SSE2__)
  for (; x + 16 <= n; x += 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cov + x));
    const int none = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128()));
    const int full = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1)));
    const int in = S == Stretch::Empty ? none : S == Stretch::Full ? full : ~(none | full) & 0xFFFF;
    if (in != 0xFFFF) return x + __builtin_ctz(unsigned(~in));
  }
#endif
  const auto in = [](uint8_t c) { return S == Stretch::Empty ? c == 0 : S == Stretch::Full ? c == 255 : c != 0 && c != 255; };
  while (x < n && in(cov[x])) ++x;
  return x;
}

// One row of coverage over the picture's pixels: runs of full coverage as
// solid spans, partial runs through their coverage, empty pixels skipped.
inline void blendCoverageRow(uint32_t* row, const uint8_t* cov, int64_t n, uint32_t src) {
  // A short row (a slanted line's few pixels) goes in one call: a coverage
  // of 0 leaves a pixel as it is and one of 255 gives what a solid span
  // gives, to the byte, and telling the runs apart costs more than it saves.
  if (n <= 16) return blendFillRow(row, cov, n, src);
  const bool opaque = (src >> 24) == 255;
  int64_t x = 0;
  while (x < n) {
    if (cov[x] == 0) {
      x = stretchEnd<Stretch::Empty>(cov, x + 1, n);
      continue;
    }
    int64_t end;
    if (cov[x] == 255) {
      end = stretchEnd<Stretch::Full>(cov, x + 1, n);
      if (opaque)
        std::fill(row + x, row + end, src);
      else
        blend::overSolid(row + x, end - x, src);
    } else {
      end = stretchEnd<Stretch::Partial>(cov, x + 1, n);
      blendFillRow(row + x, cov + x, end - x, src);
    }
    x = end;
  }
}

// A box Cairo covers by area: each pixel by the share of its rows times the
// share of its columns inside the box, all in 24.8 fixed point. The box lies
// within the picture (pulling its sides in to the picture's leaves every
// share inside as it is); only its rows from yLo to below yHi are blended.
// The rows between its top and bottom pixel share one line of coverage.
inline void blendBox(const boxcoverage::FixedBox& box, uint32_t src, uint8_t* data, int stride, int64_t yLo, int64_t yHi) {
  using boxcoverage::FixedBox;
  const int64_t left = box.x0 >> 8, right = (box.x1 - 1) >> 8;
  const int64_t py0 = std::max(box.y0 >> 8, yLo), py1 = std::min((box.y1 - 1) >> 8, yHi - 1);
  if (py0 > py1) return;
  const bool opaque = (src >> 24) == 255;
  if (((box.x0 | box.y0 | box.x1 | box.y1) & 255) == 0) {
    // On whole pixels every pixel is covered wholly: one block.
    uint32_t* first = reinterpret_cast<uint32_t*>(data + py0 * stride) + left;
    const int64_t rowWords = stride / 4, w = right - left + 1, h = py1 - py0 + 1;
    if (opaque)
      for (int64_t y = 0; y < h; ++y) std::fill(first + y * rowWords, first + y * rowWords + w, src);
    else
      blend::overSolidBlock(first, rowWords, w, h, src);
    return;
  }
  // Every line of a box is its first pixel, a middle stretch covered alike
  // and its last pixel; only the first and last rows differ from the rest.
  const int firstColumn = FixedBox::share(box.x0, box.x1, left), lastColumn = FixedBox::share(box.x0, box.x1, right);
  int lineShare = -1;
  uint8_t first = 0, middle = 0, last = 0;
  // A translucent source through one coverage is a solid source of its
  // own: over(mulPixel(src, m), d) pixel by pixel.
  uint32_t firstSource = 0, middleSource = 0, lastSource = 0;
  // One pixel through its coverage, as blendCoverageRow blends it.
  const auto blendPixel = [&](uint32_t* p, uint8_t c, uint32_t covered) {
    if (c == 0) return;
    if (!opaque)
      *p = over(covered, *p);
    else if (c == 255)
      *p = src;
    else
      blend::lerpCoverage(p, &c, 1, src);
  };
  for (int64_t py = py0; py <= py1; ++py) {
    const int rowShare = FixedBox::share(box.y0, box.y1, py);
    if (rowShare != lineShare) {
      lineShare = rowShare;
      first = FixedBox::coverage(rowShare, firstColumn);
      middle = FixedBox::coverage(rowShare, 256);
      last = FixedBox::coverage(rowShare, lastColumn);
      firstSource = mulPixel(src, first);
      middleSource = mulPixel(src, middle);
      lastSource = mulPixel(src, last);
    }
    uint32_t* row = reinterpret_cast<uint32_t*>(data + py * stride);
    int64_t from = left, to = right + 1;  // the middle stretch
    if (!opaque && first != middle && last != middle && right > left) {
      blend::overCoveragePair(row + from++, first, row + --to, last, src);
    } else {
      if (first != middle) blendPixel(row + from++, first, firstSource);
      if (to > from && last != middle) blendPixel(row + --to, last, lastSource);
    }
    if (from >= to || middle == 0) continue;
    if (middle == 255 && opaque) {
      std::fill(row + from, row + to, src);
    } else if (!opaque) {
      blend::overSolid(row + from, to - from, middleSource);
    } else {
      // An opaque source through a partial coverage blends as a partial run.
      constexpr int64_t kChunk = 64;
      uint8_t cov[kChunk];
      std::fill(cov, cov + kChunk, middle);
      for (int64_t x = from; x < to; x += kChunk) blendCoverageRow(row + x, cov, std::min(kChunk, to - x), src);
    }
  }
}

}  // namespace blendqueue
