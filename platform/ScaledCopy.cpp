#include "platform/ScaledCopy.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <emmintrin.h>

#include "platform/PixelMath.h"
#include "platform/Workers.h"

namespace scaledcopy {
namespace {

// Rows per piece of work: the cut depends on the picture alone, never on the
// number of threads (every pixel is worked on its own anyway).
constexpr int64_t kBandRows = 16;

std::atomic<uint64_t> copies{0}, filledCopies{0};

size_t bandsOf(int64_t rows) { return static_cast<size_t>((rows + kBandRows - 1) / kBandRows); }

// Sets n pixels. The string store writes whole cache lines without reading
// them first, about twice as fast as a loop of vector stores here.
void fillPixels(uint32_t* d, size_t n, uint32_t pixel) {
#if defined(__x86_64__)
  asm volatile("rep stosl" : "+D"(d), "+c"(n) : "a"(pixel) : "memory");
#else
  std::fill_n(d, n, pixel);
#endif
}

struct CopyJob {
  const SampleMap* map;
  const uint8_t* src;
  int srcStride;
  uint8_t* dst;
  int dstStride;
  // For fillAndCopyOver: the destination's size and the fill.
  int64_t w = 0, h = 0;
  uint32_t pixel = 0;
};

// An opaque pixel replaces, a clear one leaves the destination: both are
// what OVER gives.
inline void overOne(uint32_t s, uint32_t& d) {
  if (s >= 0xff000000u)
    d = s;
  else if (s != 0)
    d = over(s, d);
}

// One row sampled column by column. Returns whether every sample was opaque.
bool copyRowSampled(const int32_t* columns, int64_t width, const uint32_t* in, uint32_t* out) {
  uint32_t alphas = 0xff;  // every sample's alpha, and-ed
  auto one = [&](int64_t x) {
    const int32_t sx = columns[x];
    if (sx < 0) {
      alphas = 0;
      return;
    }
    alphas &= in[sx] >> 24;
    overOne(in[sx], out[x]);
  };
  int64_t x = 0;
  // Four at a time: the effect's picture is mostly opaque, and four
  // opaque samples are one store.
  for (; x + 4 <= width; x += 4) {
    const int32_t c0 = columns[x], c1 = columns[x + 1], c2 = columns[x + 2], c3 = columns[x + 3];
    if ((c0 | c1 | c2 | c3) >= 0) {
      const uint32_t s0 = in[c0], s1 = in[c1], s2 = in[c2], s3 = in[c3];
      if ((s0 & s1 & s2 & s3) >= 0xff000000u) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_set_epi32(int(s3), int(s2), int(s1), int(s0)));
        continue;
      }
      // Four clear samples leave the destination as it is (a picture is
      // clear where nothing was drawn, beyond a smaller canvas's clear).
      if ((s0 | s1 | s2 | s3) == 0) {
        alphas = 0;
        continue;
      }
    }
    for (int64_t k = x; k < x + 4; ++k) one(k);
  }
  for (; x < width; ++x) one(x);
  return alphas == 0xff;
}

// Four samples not all opaque, over their destination pixels.
[[gnu::noinline]] void overFour(const uint32_t* from, uint32_t* to) {
  if ((from[0] | from[1] | from[2] | from[3]) == 0) return;
  for (int j = 0; j < 4; ++j) overOne(from[j], to[j]);
}

// One row through stretches of neighbouring columns: eight neighbours are
// two loads, and eight opaque ones two stores. Returns whether every
// sample was opaque and every column sampled. With a fill, the row's
// pixels are taken to be it before the copy: opaque samples are stored as
// ever, and the pixels of any others are set to it first.
bool copyRowStretched(const SampleMap& map, const uint32_t* in, uint32_t* out, const uint32_t* fill = nullptr) {
  const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
  auto opaqueFour = [&](__m128i v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), alpha)) == 0xffff; };
  bool opaque = !map.gaps;
  for (const SampleMap::Stretch& s : map.stretches) {
    const uint32_t* from = in + s.sx;
    uint32_t* to = out + s.x;
    const int64_t n = s.n;
    int64_t k = 0;
    for (; k + 8 <= n; k += 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + 4));
      if (opaqueFour(_mm_and_si128(a, b))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k + 4), b);
        continue;
      }
      opaque = false;
      if (fill) std::fill_n(to + k, 8, *fill);
      overFour(from + k, to + k);
      overFour(from + k + 4, to + k + 4);
    }
    if (k == n) continue;
    // The last few as the eight that end the stretch, when those are opaque:
    // storing the ones already done again changes nothing.
    if (n >= 8) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 8));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + n - 4));
      if (opaqueFour(_mm_and_si128(a, b))) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 8), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + n - 4), b);
        continue;
      }
    }
    for (; k < n; ++k) {
      opaque = opaque && from[k] >= 0xff000000u;
      if (fill) to[k] = *fill;
      overOne(from[k], to[k]);
    }
  }
  return opaque;
}

// Rows of the map copied in turn. A row sampling the same source row as
// the row before, all of whose samples were opaque, is that row again: a
// plain copy. Enlarging by half again makes every third row such a row.
class RowCopier {
 public:
  explicit RowCopier(const CopyJob& job) : job_(job), map_(*job.map) {}

  // Row i of the map; with a fill, onto pixels taken to be it (see
  // copyRowStretched).
  void copy(int64_t i, const uint32_t* fill = nullptr) {
    const int64_t width = static_cast<int64_t>(map_.columns.size());
    const int32_t sy = map_.rows[static_cast<size_t>(i)];
    auto* out = reinterpret_cast<uint32_t*>(job_.dst + static_cast<ptrdiff_t>(map_.y0 + i) * job_.dstStride) + map_.x0;
    if (sy < 0) {
      opaqueAbove_ = nullptr;
      return;
    }
    if (opaqueAbove_ && sy == rowAbove_) {
      std::memcpy(out, opaqueAbove_, static_cast<size_t>(width) * 4);
      return;
    }
    const auto* in = reinterpret_cast<const uint32_t*>(job_.src + static_cast<ptrdiff_t>(sy) * job_.srcStride);
    const bool opaque = map_.stretches.empty() ? copyRowSampled(map_.columns.data(), width, in, out)
                                               : copyRowStretched(map_, in, out, fill);
    opaqueAbove_ = opaque ? out : nullptr;
    rowAbove_ = sy;
  }

 private:
  const CopyJob& job_;
  const SampleMap& map_;
  const uint32_t* opaqueAbove_ = nullptr;
  int32_t rowAbove_ = -1;
};

void copyBand(void* ctx, size_t band) {
  const CopyJob& job = *static_cast<const CopyJob*>(ctx);
  const int64_t first = static_cast<int64_t>(band) * kBandRows;
  const int64_t last = std::min<int64_t>(first + kBandRows, static_cast<int64_t>(job.map->rows.size()));
  RowCopier rows(job);
  for (int64_t i = first; i < last; ++i) rows.copy(i);
}

// A band of the destination's rows, each filled and then copied onto. The
// pixels a row's samples cover opaquely are stored once: those a copy
// through stretches covers are left to it, and only the rest are filled
// ahead of it.
void fillAndCopyBand(void* ctx, size_t band) {
  const CopyJob& job = *static_cast<const CopyJob*>(ctx);
  const SampleMap& map = *job.map;
  const int64_t width = static_cast<int64_t>(map.columns.size()), rowCount = static_cast<int64_t>(map.rows.size());
  const bool fillsItself = !map.stretches.empty() && !map.gaps;
  const int64_t first = static_cast<int64_t>(band) * kBandRows, last = std::min(first + kBandRows, job.h);
  RowCopier rows(job);
  for (int64_t y = first; y < last; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(job.dst + static_cast<ptrdiff_t>(y) * job.dstStride);
    const int64_t i = y - map.y0;
    const bool sampled = i >= 0 && i < rowCount && width != 0 && map.rows[static_cast<size_t>(i)] >= 0;
    if (!sampled || !fillsItself) {
      // The whole row filled, then copied onto as ever (a row of the map
      // that samples nothing copies nothing, but ends the run of rows
      // alike).
      fillPixels(out, static_cast<size_t>(job.w), job.pixel);
      if (i >= 0 && i < rowCount) rows.copy(i);
      continue;
    }
    fillPixels(out, static_cast<size_t>(map.x0), job.pixel);
    fillPixels(out + map.x0 + width, static_cast<size_t>(job.w - map.x0 - width), job.pixel);
    rows.copy(i, &job.pixel);
  }
}

// The columns as stretches of neighbours, kept when they average eight
// columns or more: shorter ones cost more in their ends than they save.
void makeStretches(SampleMap& map) {
  map.stretches.clear();
  map.gaps = false;
  const std::vector<int32_t>& c = map.columns;
  for (size_t x = 0; x < c.size();) {
    if (c[x] < 0) {
      map.gaps = true;
      ++x;
      continue;
    }
    size_t end = x + 1;
    while (end < c.size() && c[end] == c[end - 1] + 1) ++end;
    map.stretches.push_back({int32_t(x), int32_t(end - x), c[x]});
    x = end;
  }
  if (map.stretches.size() * 8 > c.size()) map.stretches.clear();
}

// The stretch of slots that sample anything, as [lo, hi).
void span(const std::vector<int32_t>& map, int64_t& lo, int64_t& hi) {
  lo = 0;
  hi = static_cast<int64_t>(map.size());
  while (lo < hi && map[static_cast<size_t>(lo)] < 0) ++lo;
  while (hi > lo && map[static_cast<size_t>(hi - 1)] < 0) --hi;
}

bool isIndex(uint32_t v) { return (v & 0xff800000u) == 0xff800000u; }

}  // namespace

void fillIndexPicture(uint32_t* px, int stride, int64_t w, int64_t h) {
  for (int64_t y = 0; y < h; ++y) {
    uint32_t* row = px + static_cast<ptrdiff_t>(y) * (stride / 4);
    for (int64_t x = 0; x < w; ++x) row[x] = indexPixel(x, y);
  }
}

bool readProbe(const uint32_t* probe, int stride, int64_t w, int64_t h, SampleMap& map) {
  std::vector<int32_t> columns(static_cast<size_t>(w), -1), rows(static_cast<size_t>(h), -1);
  const ptrdiff_t rowWords = stride / 4;
  // Were the probe a product, the first row with anything drawn gives every
  // column's sample (a column sampling outside the source is drawn in no
  // row), and a column drawn in it gives every row's. The full check below
  // tells whether it is one.
  int64_t y = 0, x = 0;
  for (; y < h; ++y) {
    const uint32_t* row = probe + y * rowWords;
    for (x = 0; x < w && row[x] == kProbeBackground; ++x) {
    }
    if (x < w) break;
  }
  if (y < h) {
    const uint32_t* row = probe + y * rowWords;
    for (int64_t i = 0; i < w; ++i)
      if (isIndex(row[i])) columns[static_cast<size_t>(i)] = static_cast<int32_t>(row[i] & 2047);
    for (int64_t j = 0; j < h; ++j) {
      const uint32_t v = probe[j * rowWords + x];
      if (isIndex(v)) rows[static_cast<size_t>(j)] = static_cast<int32_t>(v >> 11 & 2047);
    }
  }
  // Every pixel must be what the two maps give it, the untouched ones too.
  for (int64_t j = 0; j < h; ++j) {
    const uint32_t* row = probe + j * rowWords;
    const int32_t sy = rows[static_cast<size_t>(j)];
    for (int64_t i = 0; i < w; ++i) {
      const int32_t sx = columns[static_cast<size_t>(i)];
      const uint32_t want = sx >= 0 && sy >= 0 ? indexPixel(sx, sy) : kProbeBackground;
      if (row[i] != want) return false;
    }
  }
  int64_t x0, x1, y0, y1;
  span(columns, x0, x1);
  span(rows, y0, y1);
  map.x0 = x0;
  map.y0 = y0;
  map.columns.assign(columns.begin() + x0, columns.begin() + std::max(x0, x1));
  map.rows.assign(rows.begin() + y0, rows.begin() + std::max(y0, y1));
  makeStretches(map);
  return true;
}

bool copyOver(const SampleMap& map, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride,
              bool srcOnWorkers) {
  copies.fetch_add(1, std::memory_order_relaxed);
  if (map.columns.empty() || map.rows.empty()) return false;
  CopyJob job{&map, reinterpret_cast<const uint8_t*>(src), srcStride, reinterpret_cast<uint8_t*>(dst), dstStride};
  const auto rows = static_cast<int64_t>(map.rows.size());
  return workers::runStreamed(rows * static_cast<int64_t>(map.columns.size()), srcOnWorkers, bandsOf(rows), copyBand,
                              &job);
}

bool fillAndCopyOver(const SampleMap& map, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride,
                     int64_t w, int64_t h, uint32_t pixel, bool srcOnWorkers) {
  copies.fetch_add(1, std::memory_order_relaxed);
  filledCopies.fetch_add(1, std::memory_order_relaxed);
  if (w <= 0 || h <= 0) return false;
  CopyJob job{&map, reinterpret_cast<const uint8_t*>(src), srcStride, reinterpret_cast<uint8_t*>(dst), dstStride,
              w, h, pixel};
  return workers::runStreamed(w * h, srcOnWorkers, bandsOf(h), fillAndCopyBand, &job);
}

uint64_t filledCopiesMade() { return filledCopies.load(std::memory_order_relaxed); }

uint64_t copiesMade() { return copies.load(std::memory_order_relaxed); }

void fillSolid(uint32_t* dst, int stride, int64_t w, int64_t h, uint32_t pixel) {
  if (w <= 0 || h <= 0) return;
  // On one thread: the string store fills a frame's canvas in a tenth of a
  // millisecond, less than waking the workers costs.
  if (stride == w * 4) return fillPixels(dst, static_cast<size_t>(w * h), pixel);
  for (int64_t y = 0; y < h; ++y)
    fillPixels(reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(dst) + static_cast<ptrdiff_t>(y) * stride),
               static_cast<size_t>(w), pixel);
}

}  // namespace scaledcopy
