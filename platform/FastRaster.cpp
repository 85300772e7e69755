#include "platform/FastRaster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/Blend.h"
#include "platform/BlendQueue.h"
#include "platform/Blur.h"
#include "platform/FixedPoint.h"
#include "platform/ShadowBlur.h"
#include "platform/BoxCoverage.h"
#include "platform/CairoPath.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/PixelMath.h"
#include "platform/Routes.h"
#include "platform/SampleGrid.h"
#include "platform/SmallOvals.h"
#include "platform/Workers.h"

using blendqueue::blendBox;
using blendqueue::blendCoverageRow;
using blendqueue::blendFillRow;
using blendqueue::blendShadowRow;
using blendqueue::kMaxPending;

namespace {

// Gathered polygons keep their storage for the next batch, unless one took
// more than this for a large shape, or all together keep more than the
// second.
constexpr size_t kKeptPerGathered = size_t(256) << 10;
constexpr size_t kKeptGathered = size_t(8) << 20;
constexpr int kPad = 2;                          // room around a shape for antialiasing

// An oval's coverage rows, laid out as a w x h mask whose top left is at
// (left, top).
void rowsToMask(const OvalBatch::Item& it, int64_t left, int64_t top, int w, int h, std::vector<uint8_t>& a) {
  a.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (const OvalBatch::Row& r : it.coverage.rows)
    std::memcpy(&a[size_t(r.y - top) * size_t(w) + size_t(r.x0 - left)], it.coverage.bytes(r.at), size_t(r.x1 - r.x0));
}

uint64_t bitsOf(double v) {
  uint64_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// Cairo's product when it fills an alpha-only surface (a shadow's
// silhouette): x * a / 255 rounded from 0x7f, not pixman's 0x80, which
// moves 128 of the 65,536 products down by one.
inline uint32_t mulA8(uint32_t x, uint32_t a) {
  const uint32_t t = x * a + 0x7f;
  return (t + (t >> 8)) >> 8;
}

bool isWhole(double v) { return std::floor(v) == v; }

// The w x h coverage of a cached mask while it is made, in memory each
// thread keeps from mask to mask: a buffer of its own per mask had its
// pages faulted in and given back for every large one. A mask takes it
// with swap and gives it back the same way.
std::vector<uint8_t>& scratchCoverage() {
  static thread_local std::vector<uint8_t> a;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, a);
  return a;
}

}  // namespace

// Cairo's coarser rasterisers (no or fast antialiasing), and its stroked
// lines, cover the pixels on the picture's edge differently when a shape
// crosses it; such shapes are left to Cairo.
bool FastRaster::cutByPictureEdge(int aa, bool stroke, int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  if (!stroke && aa != CAIRO_ANTIALIAS_NONE && aa != CAIRO_ANTIALIAS_FAST) return false;
  return x0 < 0 || y0 < 0 || x1 > pic_.Width() || y1 > pic_.Height();
}

// A mask is kept once its shape is drawn a second time: many shapes (text
// turned by a random angle, say) are never drawn twice.
bool FastRaster::worthMasking(const Cache& cache, const Key& key) {
  return cache.find(key) || seenBefore(key);
}

bool FastRaster::seenBefore(const Key& key) {
  if (seen_.size() > 250000) seen_.clear();
  return !seen_.insert(maskcache::hashKey(key));
}

// Text turned by a new angle each time meets an angle again now and then
// by chance. A mask made at such a second sighting is made on this thread
// alone and seldom used again, while a fill is shared out with the stamps
// around it: small text keeps a mask from its third sighting on. Asked
// only of keys seen before.
bool FastRaster::seenTwice(const Key& key) {
  if (seenTwice_.size() > 250000) seenTwice_.clear();
  return !seenTwice_.insert(maskcache::hashKey(key));
}

void FastRaster::clearCaches() {
  settle();
  lastStraight_ = {};
  seen_.clear();
  seenTwice_.clear();
  inexact_.clear();
  masks_.clear();
  shadows_.clear();
  maskBytes_ = shadowBytes_ = 0;
}

size_t FastRaster::keptBytes() const {
  return masks_.bytes() + shadows_.bytes() + seen_.bytes() + seenTwice_.bytes() + inexact_.bytes() +
         queue_.keptBytes() + gatheredBytes_ + ovalBatch_.keptBytes() + flightOvals_.keptBytes() +
         keptmemory::storageOf(gathered_) + keptmemory::storageOf(gatheredRows_) +
         keptmemory::storageOf(flightRows_) + keptmemory::storageOf(stampOutlines_) +
         keptmemory::storageOf(waitingMasks_) + scan_.storageBytes() +
         stroker_.storageBytes() + coverageScratch_.a.capacity() + shadowScratch_.a.capacity() +
         expanded_.capacity();
}

void FastRaster::releaseKept() {
  settle();
  queue_.release();
  clearCaches();
  seen_.release();
  seenTwice_.release();
  inexact_.release();
  std::vector<Gathered>().swap(gathered_);
  std::vector<GatheredRows>().swap(gatheredRows_);
  std::vector<GatheredRows>().swap(flightRows_);
  gatheredBytes_ = 0;
  flightRowCount_ = 0;
  std::vector<Geom>().swap(stampOutlines_);
  stampOutlineCount_ = 0;
  std::vector<WaitingMask>().swap(waitingMasks_);
  ovalBatch_.release();
  flightOvals_.release();
  scan_ = ScanConverter();
  stroker_ = PathStroker();
  coverageScratch_ = Mask();
  shadowScratch_ = Mask();
  std::vector<uint8_t>().swap(expanded_);
  recent_.release();
  placed_ = Geom();
  oval_ = Geom();
  ovalPath_ = Geom();
}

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

template <class Make>
const FastRaster::Mask& FastRaster::lookup(Cache& cache, size_t& bytes, const Key& key, Make&& make) {
  if (const Mask* cached = cache.find(key)) return *cached;
  // A cache over the budget starts afresh at the next drawing call: masks
  // found earlier in this one are still in use.
  cache.mustStartAfresh(bytes);
  Mask m;
  std::vector<uint8_t>& scratch = scratchCoverage();
  m.a.swap(scratch);
  make(m);
  const Mask& kept = cache.insert(key, m);
  m.a.swap(scratch);
  bytes += kept.runs.size() * sizeof(Run) + kept.packed.size() + kept.a.size() + sizeof(Mask) + sizeof(Key) + 32;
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

namespace {

// The polygon Cairo strokes a slanted line as: the quadrilateral of its two
// ends moved half the pen either way across it (butt caps), every corner in
// fixed point. False for what is left to Cairo: lines flat in fixed point
// (boxes to it), lines shorter than a pixel (which lose corners to its
// flattening tolerance), far or huge numbers.
bool addStrokedSegment(ScanConverter& sc, double x1, double y1, double x2, double y2, double pen) {
  if (!(pen <= 4096)) return false;
  for (double v : {x1, y1, x2, y2})
    if (!(std::fabs(v) < ScanConverter::kRange)) return false;
  const ScanConverter::Point p1{toFixed(x1), toFixed(y1)}, p2{toFixed(x2), toFixed(y2)};
  if (p1.x == p2.x || p1.y == p2.y) return false;
  const double dx = double(p2.x - p1.x) / 256.0, dy = double(p2.y - p1.y) / 256.0;
  const double length = std::hypot(dx, dy);
  if (!(length > 1)) return false;
  const double half = pen / 2.;
  const ScanConverter::Point off{toFixed(-(dy / length) * half), toFixed(dx / length * half)};
  const ScanConverter::Point a{p1.x + off.x, p1.y + off.y}, b{p2.x + off.x, p2.y + off.y};
  const ScanConverter::Point c{p2.x - off.x, p2.y - off.y}, d{p1.x - off.x, p1.y - off.y};
  sc.addEdge(a, b, -1);
  sc.addEdge(b, c, -1);
  sc.addEdge(d, a, -1);
  sc.addEdge(d, c, +1);
  return true;
}

}  // namespace

void FastRaster::renderCoverage(const Geom& geom, int w, int h, int antialias, std::vector<uint8_t>& out,
                                double strokeWidth) {
  out.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  if (w <= 0 || h <= 0) return;
  // Slanted line strokes and fills of lines and curves are covered here as
  // Cairo covers them, without a surface and context made for each mask.
  if (antialias != CAIRO_ANTIALIAS_NONE && antialias != CAIRO_ANTIALIAS_FAST) {
    static thread_local ScanConverter sc;
    static thread_local uint64_t kept = 0;
    keptmemory::refresh(kept, sc);
    sc.reset(w, h);
    const auto& st = geom.steps;
    const bool own = strokeWidth > 0
                         ? st.size() == 2 && st[0].op == Geom::Move && st[1].op == Geom::Line &&
                               addStrokedSegment(sc, st[0].a[0], st[0].a[1], st[1].a[0], st[1].a[1], strokeWidth)
                         : sc.addFill(geom, kTolerance);
    if (own) {
      sc.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
        std::memcpy(&out[size_t(y) * size_t(w) + size_t(x0)], cov, size_t(x1 - x0));
      });
      return;
    }
  }
  // A surface over memory kept from mask to mask: a new one each time would
  // have its memory mapped, faulted in and cleared afresh for every large
  // mask, which costs more than drawing it.
  static thread_local std::vector<uint8_t> pixels;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, pixels);
  const int rowBytes = cairo_format_stride_for_width(CAIRO_FORMAT_A8, w);
  if (rowBytes <= 0) return;
  const size_t bytes = size_t(rowBytes) * size_t(h);
  if (pixels.size() < bytes) pixels.resize(bytes);
  std::memset(pixels.data(), 0, bytes);
  cairo_surface_t* s = cairo_image_surface_create_for_data(pixels.data(), CAIRO_FORMAT_A8, w, h, rowBytes);
  cairo_t* c = cairo_create(s);
  cairo_set_antialias(c, static_cast<cairo_antialias_t>(antialias));
  cairo_set_source_rgba(c, 0, 0, 0, 1);
  const bool stroke = strokeWidth > 0;
  writePath(c, geom, 0, 0, Box{0, 0, double(w), double(h)}.grown(16 + strokeWidth * kMiterLimit), stroke);
  if (stroke) {
    cairo_set_line_width(c, strokeWidth);
    cairo_stroke(c);
  } else {
    cairo_fill(c);
  }
  cairo_destroy(c);
  cairo_surface_flush(s);
  const uint8_t* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  if (data)
    for (int y = 0; y < h; ++y) std::memcpy(&out[static_cast<size_t>(y) * w], data + y * stride, w);
  cairo_surface_destroy(s);
}

uint32_t FastRaster::sourcePixel(Color c, double alpha) {
  // Cairo keeps a colour as 16-bit premultiplied channels, rounded, and
  // hands their top 8 bits to pixman. A channel's v / 255.0 is looked up,
  // the very quotient, rather than divided anew for every shape.
  static const std::array<double, 256> unit = [] {
    std::array<double, 256> t{};
    for (int v = 0; v < 256; ++v) t[size_t(v)] = v / 255.0;
    return t;
  }();
  const double a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  auto shortOf = [](double u) { return static_cast<uint32_t>(static_cast<uint16_t>(u * 65535.0 + 0.5)) >> 8; };
  return shortOf(a) << 24 | shortOf(unit[c.r] * a) << 16 | shortOf(unit[c.g] * a) << 8 | shortOf(unit[c.b] * a);
}

void FastRaster::blendMask(uint8_t* data, int stride, int64_t picW, int64_t picH, const Mask& mask, int64_t px,
                           int64_t py, uint32_t src, bool ontoClear, bool shadow) {
  blendqueue::blendMaskRows(data, stride, picW, 0, picH, mask, px, py, src, ontoClear, shadow);
}

void FastRaster::blend(const Mask& m, int64_t ax, int64_t ay, uint32_t src, bool shadow) {
  if (m.w <= 0 || m.h <= 0) return;
  // A cached mask can wait with the other blends; a scratch mask is made
  // anew for the next shape, so it is blended now.
  const bool cached = &m != &coverageScratch_ && &m != &shadowScratch_ && !m.dense;
  if (cached && (workers::count() > 1 || m.waiting))
    return blendWaiting({&m, m.ox, m.oy, m.pixels, m.w, m.h}, ax, ay, src, shadow);
  const bool ontoClear = pic_.knownClear();
  const int64_t px = ax + m.ox, py = ay + m.oy;
  pic_.beginPixelWrites();
  pic_.markDrawn();
  cairo_surface_t* s = pic_.cairoSurface();
  blendMask(cairo_image_surface_get_data(s), cairo_image_surface_get_stride(s), pic_.Width(), pic_.Height(), m,
            px, py, src, ontoClear, shadow);
}

void FastRaster::blendWaiting(const Cache::Hit& hit, int64_t ax, int64_t ay, uint32_t src, bool shadow) {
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

// A small shape is keyed by its geometry relative to an anchor pixel, the
// exact numbers (a coarser sub-pixel phase would move Cairo's samples across
// edges), the pen and the antialiasing; its mask goes to the anchor.
FastRaster::Key FastRaster::shapeKey(const SmallShape& s, double dx, double dy, int aa, int64_t& ax, int64_t& ay) {
  const double x1 = s.a[0] + dx, y1 = s.a[1] + dy;
  if (s.kind == SmallShape::Line) {
    const double x2 = s.a[2] + dx, y2 = s.a[3] + dy;
    const double fx = std::floor(std::min(x1, x2)), fy = std::floor(std::min(y1, y2));
    ax = Int(fx);
    ay = Int(fy);
    return Key{uint64_t(s.kind), bitsOf(x1 - fx), bitsOf(y1 - fy), bitsOf(x2 - fx), bitsOf(y2 - fy),
               static_cast<uint64_t>(aa), bitsOf(s.pen)};
  }
  const double fx = std::floor(x1), fy = std::floor(y1);
  ax = Int(fx);
  ay = Int(fy);
  return Key{uint64_t(s.kind), bitsOf(x1 - fx), bitsOf(y1 - fy), bitsOf(s.a[2]), bitsOf(s.a[3]),
             static_cast<uint64_t>(aa), bitsOf(s.pen)};
}

// The mask box of a small shape: room for antialiasing and for half the pen
// on either side of its geometry.
void FastRaster::smallMaskBox(const Key& key, int& pad, int& w, int& h) {
  double v[4], pen;
  for (int i = 0; i < 4; ++i) std::memcpy(&v[i], &key[1 + i], sizeof(double));
  std::memcpy(&pen, &key[6], sizeof pen);
  const auto kind = static_cast<SmallShape::Kind>(key[0]);
  pad = kPad + (kind != SmallShape::FilledOval ? static_cast<int>(std::ceil(pen / 2)) + 1 : 0);
  const double right = kind == SmallShape::Line ? std::max(v[0], v[2]) : v[0] + v[2];
  const double bottom = kind == SmallShape::Line ? std::max(v[1], v[3]) : v[1] + v[3];
  w = static_cast<int>(std::ceil(pad + right)) + pad;
  h = static_cast<int>(std::ceil(pad + bottom)) + pad;
}

// key[7], when not 0, holds the part of the mask inside the picture (left,
// top, right, bottom, 16 bits each): Cairo's strokes and coarse rasterisers
// treat the picture's edge in their own way, so such masks are drawn by
// Cairo on a surface whose edges are the picture's.
const FastRaster::Mask& FastRaster::shapeCoverage(const Key& key) {
  return lookup(masks_, maskBytes_, key, [&](Mask& m) { coverSmall(key, m, [&](Mask& k) { return takeRecent(key, k); }); });
}

// A small shape's mask as Cairo covers it, from its key alone; kept(m) may
// fill m.a with coverage already known for a mask of m's size. Touches
// nothing of the layer's, so a worker can make it.
template <class Kept>
void FastRaster::coverSmall(const Key& key, Mask& m, Kept&& kept) {
  {
    double v[4], pen;
    for (int i = 0; i < 4; ++i) std::memcpy(&v[i], &key[1 + i], sizeof(double));
    std::memcpy(&pen, &key[6], sizeof pen);
    const auto kind = static_cast<SmallShape::Kind>(key[0]);
    const bool stroke = kind != SmallShape::FilledOval;
    int pad;
    smallMaskBox(key, pad, m.w, m.h);
    m.ox = -pad;
    m.oy = -pad;
    int cx0 = 0, cy0 = 0, cx1 = m.w, cy1 = m.h;
    if (key[7]) {
      cx0 = int(key[7] >> 48 & 0xffff);
      cy0 = int(key[7] >> 32 & 0xffff);
      cx1 = int(key[7] >> 16 & 0xffff);
      cy1 = int(key[7] & 0xffff);
    }
    // Kept from mask to mask: a frame's first sightings make thousands.
    static thread_local Geom geom;
    static thread_local uint64_t geomKept = 0;
    keptmemory::refresh(geomKept, geom);
    geom.clear();
    const double sx = pad - cx0, sy = pad - cy0;
    // A filled oval's coverage comes from the layer's own filler and
    // sampler, as Cairo would cover it on a mask this size.
    auto cover = [&](int w, int h, std::vector<uint8_t>& out) {
      const int aa = int(key[5]);
      if (kind != SmallShape::FilledOval || aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST ||
          !filledOvalCoverage(sx + v[0], sy + v[1], v[2], v[3], w, h, out))
        renderCoverage(geom, w, h, aa, out, stroke ? pen : 0);
    };
    if (kind == SmallShape::Line) {
      geom.moveTo(sx + v[0], sy + v[1]);
      geom.lineTo(sx + v[2], sy + v[3]);
    } else {
      const double left = sx + v[0], top = sy + v[1], w = v[2], h = v[3];
      geom.arc(left + w / 2, top + h / 2, w / 2, h / 2, 0, 2 * pi);
      geom.close();
    }
    if (!key[7]) {
      if (!kept(m)) cover(m.w, m.h, m.a);
    } else {
      static thread_local std::vector<uint8_t> part;
      static thread_local uint64_t partKept = 0;
      keptmemory::refresh(partKept, part);
      cover(cx1 - cx0, cy1 - cy0, part);
      m.a.assign(size_t(m.w) * m.h, 0);
      for (int y = cy0; y < cy1; ++y)
        std::memcpy(&m.a[size_t(y) * m.w + cx0], &part[size_t(y - cy0) * (cx1 - cx0)], size_t(cx1 - cx0));
    }
    // Ink on the mask's border may have been cut off: such a shape is left
    // to Cairo (an empty mask says so).
    bool touches = false;
    for (int x = 0; x < m.w && !touches; ++x) touches = m.a[x] || m.a[size_t(m.h - 1) * m.w + x];
    for (int y = 0; y < m.h && !touches; ++y) touches = m.a[size_t(y) * m.w] || m.a[size_t(y) * m.w + m.w - 1];
    if (touches) {
      m.w = m.h = 0;
      m.a.clear();
    }
  }
}

// A small shape met a second time while blends wait: its mask goes into
// the cache at once, to be made on a worker with the gathered polygons, and
// its blend waits with the others (a bolt's segments are new shapes in an
// effect's first frame, an outline grid's ovals in every call that changes
// their size; making their masks one by one held up the drawing thread). A
// small shape's mask box leaves room for its pen and antialiasing on every
// side, so its ink never reaches the border (see coverSmall).
void FastRaster::gatherSmallMask(const Key& key, int64_t ax, int64_t ay, uint32_t src) {
  int pad, w, h;
  smallMaskBox(key, pad, w, h);
  Mask& target = insertWaiting(key, -pad, -pad, w, h);
  waitingMasks_.push_back({&target, key});
  // A few dozen lines are worth the workers, a few ovals.
  const bool line = static_cast<SmallShape::Kind>(key[0]) == SmallShape::Line;
  waitingWork_ += line ? ScanConverter::kBandedWork / 64 : int64_t(w) * h;
  const int64_t px = ax + target.ox, py = ay + target.oy;
  // Its blend waits even beside the picture (a mask cut at its side too):
  // the mask is made at settling.
  takePending({Command::Kind::Mask, &target, px, py, src, 0, false, py, py + target.h},
              int64_t(target.w) * target.h / 4);
}

// A mask put in the cache before it is made (on a worker, at the next
// settle): its box is set, its runs are counted once made.
FastRaster::Mask& FastRaster::insertWaiting(const Key& key, int64_t ox, int64_t oy, int w, int h) {
  Mask blank;
  blank.ox = ox;
  blank.oy = oy;
  blank.w = w;
  blank.h = h;
  blank.waiting = true;
  maskBytes_ += sizeof(Mask) + sizeof(Key) + 32;
  return masks_.insert(key, blank);
}

void FastRaster::madeWaiting(Mask& m) {
  m.waiting = false;
  maskBytes_ += m.runs.size() * sizeof(Run) + m.packed.size();
}

// Piece i of what a settle makes side by side: the gathered polygons, then
// the waiting small masks.
void FastRaster::makeWaiting(void* self, size_t i) {
  FastRaster& r = *static_cast<FastRaster*>(self);
  if (i < r.settling_) return rasteriseGathered(self, i);
  const WaitingMask& w = r.waitingMasks_[i - r.settling_];
  Mask& k = *w.mask;
  std::vector<uint8_t>& scratch = scratchCoverage();
  k.a.swap(scratch);
  coverSmall(w.key, k, [](Mask&) { return false; });
  r.masks_.keepRuns(k);
  k.a.swap(scratch);
}

// The shadow of a coverage mask: its silhouette at the shape's alpha,
// blurred. It keeps the coverage mask's placement, widened by the blur.
FastRaster::Key FastRaster::shadowKey(const Key& base, uint8_t alpha, double sigma) {
  Key key{};
  key[0] = base[0] + 100;
  for (int i = 1; i < 8; ++i) key[i] = base[i];
  key[8] = alpha;
  key[9] = bitsOf(sigma);
  return key;
}

// The silhouette of a coverage mask (its runs, or its pixels where it has
// none) at the shape's alpha, blurred, on a mask widened by the blur.
void FastRaster::makeShadow(const Mask& coverage, uint8_t alpha, double sigma, Mask& m,
                            std::vector<uint8_t>& expanded) {
  const int r = blurRadius(sigma);
  m.ox = coverage.ox - r;
  m.oy = coverage.oy - r;
  m.w = coverage.w + 2 * r;
  m.h = coverage.h + 2 * r;
  m.a.assign(static_cast<size_t>(m.w) * m.h, 0);
  if (coverage.runs.empty()) {
    const uint8_t* cov = coverage.coverage(expanded);
    for (int y = 0; y < coverage.h; ++y)
      for (int x = 0; x < coverage.w; ++x)
        m.a[static_cast<size_t>(y + r) * m.w + x + r] =
            static_cast<uint8_t>(mulA8(cov[size_t(y) * coverage.w + x], alpha));
  }
  for (const Run& run : coverage.runs) {
    uint8_t* row = &m.a[static_cast<size_t>(run.y + r) * m.w + r];
    if (run.full()) {
      std::fill(row + run.x0, row + run.x1, alpha);
      continue;
    }
    const uint8_t* cov = &coverage.packed[run.off];
    for (int x = run.x0; x < run.x1; ++x) row[x] = static_cast<uint8_t>(mulA8(cov[x - run.x0], alpha));
  }
  shadowBlurA8(m.a.data(), m.w, m.h, m.w, sigma);
}

// The shadow of a coverage mask. It keeps the coverage mask's placement,
// widened by the blur.
const FastRaster::Mask& FastRaster::blurredShadow(const Key& base, const Mask& coverage, uint8_t alpha,
                                                  double sigma) {
  return obtain(shadows_, shadowBytes_, shadowKey(base, alpha, sigma), shadowScratch_,
                [&](Mask& m) { makeShadow(coverage, alpha, sigma, m, expanded_); });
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

void FastRaster::blendOnce(const Mask& m, int64_t ax, int64_t ay, uint32_t src, bool shadow) {
  if (m.w <= 0 || m.h <= 0) return;
  const int64_t px = ax + m.ox, py = ay + m.oy;
  if (std::max<int64_t>(0, px) >= std::min<int64_t>(pic_.Width(), px + m.w) ||
      std::max<int64_t>(0, py) >= std::min<int64_t>(pic_.Height(), py + m.h))
    return;
  const Target target = beginWrites();
  eachOnceRow(m, px, py, pic_.Width(), pic_.Height(), [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    uint32_t* row = reinterpret_cast<uint32_t*>(target.data + y * target.stride) + x0;
    if (shadow)
      blendShadowRow(row, cov, x1 - x0, src);
    else
      blendFillRow(row, cov, x1 - x0, src);
  });
}

// A small shape as drawSmall's cases read it.
struct FastRaster::SmallDraw {
  SmallDraw(const Graphics& graphics, const SmallShape& s)
      : g(graphics), shape(s), alpha(graphics.DrawingColor.opacity()) {}
  const Graphics& g;
  const SmallShape& shape;
  double alpha;
  int aa = 0;
  ShadowParams sp;
  bool shadow = false;
  bool queued = false;  // unshadowed, with worker threads: its blend may wait
  Key key{};
  int64_t ax = 0, ay = 0;       // the anchor pixel its mask goes to
  int pad = 0, mw = 0, mh = 0;  // its mask's box, from (ax - pad, ay - pad)
  uint32_t src() const { return sourcePixel(g.DrawingColor, alpha); }
};

// A small oval or line: drawn again, from its cached mask; seen for the
// first time, rasterised as Cairo would; otherwise from a mask made now or
// on the workers. A shadowed one is drawn from masks alone, shadow first.
Route FastRaster::drawSmall(const Graphics& g, const SmallShape& shape) {
  for (double v : shape.a)
    if (!(std::fabs(v) < kSafeCoordinate)) return Route::Cairo;
  SmallDraw d(g, shape);
  if (!(d.alpha > 0)) return Route::Nothing;  // and so no shadow either
  if (!readSmall(d)) return Route::Cairo;
  const Route masked = d.shadow ? Route::ShapeShadow : Route::SmallMask;
  if (d.queued && routes_.has(masked) && blendCachedInside(d)) return masked;
  if (!placeSmall(d)) return d.shadow ? Route::Cairo : Route::Nothing;
  const Cache::Hit* hit = masks_.findHit(d.key);
  if (hit && d.queued) return routes_.has(masked) && blendCached(d, *hit) ? masked : Route::Cairo;
  if (!hit && !seenBefore(d.key)) {
    if (!d.shadow && !d.key[7] && routes_.has(Route::FirstSight) &&
        drawFirstSight(g, shape, d.key, d.aa, d.ax - d.pad, d.ay - d.pad, d.mw, d.mh))
      return Route::FirstSight;
    if (!maskBeatsCairo(d)) return Route::Cairo;
  }
  return routes_.has(masked) && drawFromMask(d, hit ? hit->mask : nullptr) ? masked : Route::Cairo;
}

// Its antialiasing, shadow and key; false for a shadow cast too far.
__attribute__((always_inline)) inline bool FastRaster::readSmall(SmallDraw& d) const {
  d.aa = antialiasFor(d.g);
  d.shadow = shadowParamsOf(d.g, d.sp);
  if (d.shadow && !(std::fabs(d.sp.ox) < kSafeCoordinate && std::fabs(d.sp.oy) < kSafeCoordinate)) return false;
  d.key = shapeKey(d.shape, 0, 0, d.aa, d.ax, d.ay);
  d.queued = !d.shadow && workers::count() > 1;
  return true;
}

// The usual case first, a shape drawn again inside the picture: its cached
// mask's box is the one placeSmall works out, and says so at once.
__attribute__((always_inline)) inline bool FastRaster::blendCachedInside(const SmallDraw& d) {
  const Cache::Hit* hit = masks_.findHit(d.key);
  if (!(hit && hit->w > 0 && d.ax + hit->ox >= 0 && d.ay + hit->oy >= 0 && d.ax + hit->ox + hit->w <= pic_.Width() &&
        d.ay + hit->oy + hit->h <= pic_.Height()))
    return false;
  blendWaiting(*hit, d.ax, d.ay, d.src());
  return true;
}

// Its mask's box; false when wholly beside the picture.
__attribute__((always_inline)) inline bool FastRaster::placeSmall(SmallDraw& d) const {
  smallMaskBox(d.key, d.pad, d.mw, d.mh);
  const int64_t x0 = d.ax - d.pad, y0 = d.ay - d.pad, mw = d.mw, mh = d.mh;
  if (x0 >= 0 && y0 >= 0 && x0 + mw <= pic_.Width() && y0 + mh <= pic_.Height()) return true;
  // Cairo cuts every shape at the picture's edge before it rasterises
  // it. A cut at a side adds upright edges that start and end inside
  // pixel rows, which changes how it samples those rows, so a shape that
  // crosses a side gets its mask drawn on a surface cut alike. A fill cut
  // at the top or bottom keeps every row as it was, and keeps its mask;
  // strokes and the coarse rasterisers are cut at every edge.
  const int64_t cx0 = std::max<int64_t>(0, -x0), cy0 = std::max<int64_t>(0, -y0);
  const int64_t cx1 = std::min<int64_t>(mw, pic_.Width() - x0), cy1 = std::min<int64_t>(mh, pic_.Height() - y0);
  if (cx0 >= cx1 || cy0 >= cy1) return false;
  const bool fineFill =
      d.shape.kind == SmallShape::FilledOval && d.aa != CAIRO_ANTIALIAS_NONE && d.aa != CAIRO_ANTIALIAS_FAST;
  if (!fineFill)
    d.key[7] = uint64_t(cx0) << 48 | uint64_t(cy0) << 32 | uint64_t(cx1) << 16 | uint64_t(cy1);
  else if (cx0 > 0 || cx1 < mw)
    d.key[7] = uint64_t(cx0) << 48 | uint64_t(cx1) << 16 | uint64_t(mh);
  return true;
}

// A shape drawn again: its blend waits, taken from the slot alone (a small
// shape's mask is never dense). An empty mask leaves it to Cairo.
__attribute__((always_inline)) inline bool FastRaster::blendCached(const SmallDraw& d, const Cache::Hit& hit) {
  if (hit.w == 0) return false;
  blendWaiting(hit, d.ax, d.ay, d.src());
  return true;
}

// A shape seen for the first time that no first sighting takes: Cairo would
// draw it at once, so every waiting blend would have to be done first; a
// translucent fill's mask, made now, waits with them instead (it blends as
// Cairo draws it, to the level; an opaque colour's edge pixels and a
// stroke's may differ by one).
__attribute__((always_inline)) inline bool FastRaster::maskBeatsCairo(const SmallDraw& d) const {
  return blendsWait() && d.shape.kind == SmallShape::FilledOval && d.alpha < 1;
}

// From its mask (coverage, when cached), made now or, while blends wait, on
// the workers at the next settle; a shadow is cast first.
__attribute__((always_inline)) inline bool FastRaster::drawFromMask(const SmallDraw& d, const Mask* coverage) {
  if (!coverage) {
    if (d.queued && blendsWait() && !masks_.mustStartAfresh(maskBytes_)) {
      gatherSmallMask(d.key, d.ax, d.ay, d.src());
      return true;
    }
    coverage = &shapeCoverage(d.key);
  }
  if (coverage->w == 0) return false;
  if (d.shadow) {
    if (!castSmallShadow(d)) return false;
    // Making the shadow may have made room in the mask cache: look again.
    coverage = &shapeCoverage(d.key);
  }
  blend(*coverage, d.ax, d.ay, d.src());
  return true;
}

// A small shape's shadow, from its silhouette's mask blurred.
bool FastRaster::castSmallShadow(const SmallDraw& d) {
  int64_t sx, sy;
  const Key silhouette = shapeKey(d.shape, d.sp.ox, d.sp.oy, d.aa, sx, sy);
  const Mask& sc = shapeCoverage(silhouette);
  if (sc.w == 0) return false;
  if (sc.waiting) settle();  // its shadow is cast from it now
  const uint8_t a8 = static_cast<uint8_t>(d.src() >> 24);
  const Mask& s = blurredShadow(silhouette, sc, a8, d.sp.sigma);
  blend(s, sx, sy, sourcePixel(d.sp.colour, d.sp.colour.opacity()), true);
  return true;
}

void FastRaster::startAfresh() {
  settle();  // blends still waiting point into the caches
  lastStraight_ = {};
  if (masks_.overBudget) {
    masks_.clear();
    maskBytes_ = 0;
  }
  if (shadows_.overBudget) {
    shadows_.clear();
    shadowBytes_ = 0;
  }
  masks_.overBudget = shadows_.overBudget = false;
  masks_.checkedAt = shadows_.checkedAt = 0;
}

Route FastRaster::fillOval(const Graphics& g, double x, double y, double w, double h) {
  keepWithinBudget();
  if (w <= kMaxFilledOval && h <= kMaxFilledOval)
    if (const Route r = drawSmall(g, SmallShape{SmallShape::FilledOval, {x, y, w, h}, 0}); r != Route::Cairo) return r;
  return rasteriseOval(g, x, y, w, h, 0, false);
}

Route FastRaster::drawOval(const Graphics& g, double x, double y, double w, double h, double pen) {
  keepWithinBudget();
  if (!(w > kMaxSmallShape || h > kMaxSmallShape || pen > kMaxSmallPen))
    if (const Route r = drawSmall(g, SmallShape{SmallShape::StrokedOval, {x, y, w, h}, pen}); r != Route::Cairo)
      return r;
  return rasteriseOval(g, x, y, w, h, pen, true);
}

// An oval no mask is kept for (too large, drawn once, or crossing the
// picture's sides), rasterised here: the outline Cairo would be given, cut
// to the same box around the picture, its arc as Cairo's curves; the
// stroker or filler builds Cairo's polygon from it and the scan converter
// covers it, cut at the picture's sides as Cairo cuts it.
Route FastRaster::rasteriseOval(const Graphics& g, double x, double y, double w, double h, double pen, bool stroke) {
  if (!routes_.has(Route::LargeOval)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  ovalOutline(oval_, x, y, w, h);
  if (oval_.bad) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  const Box picture{0, 0, double(pic_.Width()), double(pic_.Height())};
  const double reach = stroke ? strokeReach(pen) : 1;
  if (!oval_.bounds.grown(reach).intersects(picture)) return Route::Nothing;
  if (stroke && batchOutline(g, x, y, w, h, pen, reach)) return Route::LargeOval;
  if (!ovalPolygon(scan_, x, y, w, h, pen, stroke)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(g.DrawingColor, alpha));
  return Route::LargeOval;
}

// A large outline waits with the other blends, its polygon built and
// covered on the workers: the stroker's work for a large ring costs as
// much as covering it. Only outlines the stroker surely takes: within the
// scan converter's range (so CairoGraphics passes the arc on uncut), a few
// 1/256 of a pixel across or more (so it has curves, not upright and flat
// lines alone), a pen wider than nothing.
bool FastRaster::batchOutline(const Graphics& g, double x, double y, double w, double h, double pen, double reach) {
  if (workers::count() < 2) return false;
  constexpr double kSide = 1.0 / 32, kRange = ScanConverter::kRange / 2;
  if (!(w >= kSide && h >= kSide && std::fabs(x) < kRange && std::fabs(y) < kRange && w < kRange && h < kRange))
    return false;
  if (!(pen > 0 && pen <= kMaxLargePen)) return false;
  const int64_t W = pic_.Width(), H = pic_.Height();
  const int64_t top = std::max<int64_t>(0, Int(std::floor(y - reach)));
  const int64_t bottom = std::min<int64_t>(H, Int(std::ceil(y + h + reach)) + 1);
  const int64_t left = std::max<int64_t>(0, Int(std::floor(x - reach)));
  const int64_t right = std::min<int64_t>(W, Int(std::ceil(x + w + reach)) + 1);
  if (top >= bottom || left >= right) return false;
  // Its pixels, roughly: the ring, as far as the picture shows it.
  const int64_t pixels =
      std::min((bottom - top) * (right - left), 2 * ((bottom - top) + (right - left)) * (Int(pen) + 2));
  const size_t at = ovalBatch_.size();
  OvalBatch::Oval o{x, y, w, h, pen, left, top, int(right - left), int(bottom - top),
                    sourcePixel(g.DrawingColor, g.DrawingColor.opacity())};
  o.large = true;
  ovalBatch_.add(o);
  takePending({Command::Kind::Oval, nullptr, 0, 0, 0, uint32_t(at), false, top, bottom}, pixels);
  if (ovalBatch_.full()) settleQueue(true);
  return true;
}

bool FastRaster::ovalPolygon(ScanConverter& sc, double x, double y, double w, double h, double pen, bool stroke) {
  return ::ovalPolygon(sc, stroker_, oval_, ovalPath_, pic_.Width(), pic_.Height(), x, y, w, h, pen, stroke);
}

namespace {

// Whether two coordinates are one in Cairo's 24.8 fixed point, and clear of
// a rounding tie, so that every point between them is that value too.
bool sameFixed(double a, double b) {
  const double fa = a * 256, fb = b * 256;
  if (!(std::fabs(fa) < 1e9 && std::fabs(fb) < 1e9)) return false;
  auto nearTie = [](double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; };
  if (nearTie(fa) || nearTie(fb)) return false;
  return std::floor(fa + 0.5) == std::floor(fb + 0.5);
}

}  // namespace

// A line that is horizontal or vertical in Cairo's fixed point is stroked as
// a box: every pixel column (row) between its end pixels is covered alike.
// Cairo draws a short stand-in with the same sub-pixel ends once; its end
// columns and one middle column are blended along the whole line. The ends
// beyond the picture are pulled in, which leaves the visible pixels as
// they are, so lines that cross the whole picture are cheap.
Route FastRaster::drawStraight(const Graphics& g, double x1, double y1, double x2, double y2, double pen) {
  if (!routes_.has(Route::StraightLine)) return Route::Cairo;
  if (!(pen <= 64)) return Route::Cairo;
  // Ends one in fixed point lie within 1/256 of each other: most lines are
  // turned away here, before the rounding tests below.
  if (!(std::fabs(y1 - y2) < 0.01) && !(std::fabs(x1 - x2) < 0.01)) return Route::Cairo;
  const bool horizontal = sameFixed(y1, y2) && std::fabs(y1) < kSafeCoordinate;
  const bool vertical = !horizontal && sameFixed(x1, x2) && std::fabs(x1) < kSafeCoordinate;
  if (!horizontal && !vertical) return Route::Cairo;
  const double along = double(horizontal ? pic_.Width() : pic_.Height());
  const double across = double(horizontal ? pic_.Height() : pic_.Width());
  double a = horizontal ? x1 : y1, b = horizontal ? x2 : y2;
  const double c = horizontal ? y1 : x1;
  if (a > b) std::swap(a, b);
  if (!(a < along + 4 && b > -4)) return Route::Cairo;  // NaN, or wholly beside the picture
  if (a < -4) a = -4;
  if (b > along + 4) b = along + 4;
  if (!(b - a >= 3)) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const int aa = antialiasFor(g);
  const double fa = a - std::floor(a), fb = b - std::floor(b), fc = c - std::floor(c);
  const int pad = static_cast<int>(std::ceil(pen / 2)) + 2;
  const int64_t across0 = Int(std::floor(c)) - pad;
  if (across0 + 2 * pad + 1 <= 0 || across0 >= int64_t(across)) return Route::Nothing;  // beside the picture
  const uint64_t kind = horizontal ? 5 : 6, wa = bitsOf(fa), wb = bitsOf(fb), wc = bitsOf(fc), wpen = bitsOf(pen);
  // Lines drawn one after another mostly share their mask (the same pen
  // and ends on the same fractions): the last one found is kept at hand.
  // It is compared word by word before any key is built: loads just after
  // a key is stored on the stack can be held up by those stores.
  const Key& last = lastStraight_.key;
  const Mask* found = lastStraight_.mask && last[0] == kind && last[1] == wa && last[2] == wb && last[3] == wc &&
                              last[5] == uint64_t(aa) && last[6] == wpen
                          ? lastStraight_.mask
                          : nullptr;
  if (!found) {
    lastStraight_.mask = nullptr;
    const Key key{kind, wa, wb, wc, 0, static_cast<uint64_t>(aa), wpen, 0, 0, 0};
    // The stand-in runs along nine pixels: its first end in the third, its
    // last in the seventh. The mask keeps, per pixel across, the coverage of
    // the first end, the middle and the last end.
    const Mask& made = lookup(masks_, maskBytes_, key, [&](Mask& k) {
      k.dense = true;
      const int n = 2 * pad + 1;
      Geom geom;
      const double s0 = 2 + fa, s1 = 6 + fb, t = pad + fc;
      if (horizontal) {
        geom.moveTo(s0, t);
        geom.lineTo(s1, t);
      } else {
        geom.moveTo(t, s0);
        geom.lineTo(t, s1);
      }
      std::vector<uint8_t> cov;
      renderCoverage(geom, horizontal ? 9 : n, horizontal ? n : 9, aa, cov, pen);
      auto at = [&](int i, int j) { return horizontal ? cov[size_t(j) * 9 + i] : cov[size_t(i) * n + j]; };
      k.w = 3;
      k.h = n;
      k.a.assign(size_t(3) * n, 0);
      bool ok = true;
      for (int j = 0; j < n && ok; ++j) {
        for (int i : {0, 1, 7, 8}) ok = ok && at(i, j) == 0;
        ok = ok && at(3, j) == at(4, j) && at(4, j) == at(5, j);
        k.a[size_t(j) * 3] = at(2, j);
        k.a[size_t(j) * 3 + 1] = at(4, j);
        k.a[size_t(j) * 3 + 2] = at(6, j);
      }
      for (int i = 0; i < 9 && ok; ++i) ok = at(i, 0) == 0 && at(i, n - 1) == 0;
      if (!ok) {
        k.w = k.h = 0;
        k.a.clear();
      }
    });
    found = &made;
    // Kept at hand for the lines after it, with the lines across it that it
    // covers (what a queued line counts).
    if (made.w != 0 && made.h <= kMaxStraightColumns) {
      int lo = 0, hi = made.h;
      const auto covered = [&](int j) {
        const uint8_t* c = &made.a[size_t(j) * 3];
        return (c[0] | c[1] | c[2]) != 0;
      };
      while (lo < hi && !covered(lo)) ++lo;
      while (hi > lo && !covered(hi - 1)) --hi;
      lastStraight_ = {key, &made, lo, hi};
    }
  }
  const Mask& m = *found;
  if (m.w == 0 || m.h > kMaxStraightColumns) return Route::Cairo;
  const uint32_t src = sourcePixel(g.DrawingColor, alpha);
  const int64_t A = Int(std::floor(a)), B = Int(std::floor(b));
  const int64_t H = pic_.Height();
  if (workers::count() > 1) {
    // It waits with the other blends (its mask stays in the cache). Only
    // the lines across it that its mask covers count: a thin pen covers one
    // or two of the mask's seven, and counting all of them would settle the
    // queue, waking the worker threads, several times as often.
    const int lo = lastStraight_.lo, hi = lastStraight_.hi;
    const int64_t W = pic_.Width();
    const int64_t y0 = horizontal ? std::max<int64_t>(across0 + lo, 0) : std::max<int64_t>(A, 0);
    const int64_t y1 = horizontal ? std::min<int64_t>(across0 + hi, H) : std::min<int64_t>(B + 1, H);
    const int64_t length = horizontal ? std::min<int64_t>(B + 1, W) - std::max<int64_t>(A, 0) : hi - lo;
    if (y0 >= y1 || length <= 0) {
      pic_.markDrawn();  // as a blend done at once would
      return Route::StraightLine;
    }
    Command c{horizontal ? Command::Kind::AlongRows : Command::Kind::DownColumns, &m, A, B, src, 0, false, y0, y1};
    c.across0 = across0;
    takePending(c, (y1 - y0) * length);
    return Route::StraightLine;
  }
  const Target target = beginWrites();
  blendqueue::blendStraight(m, horizontal, A, B, across0, src, target.data, target.stride, pic_.Width(), H, 0, H);
  return Route::StraightLine;
}

FastRaster::Target FastRaster::beginWrites() {
  pic_.beginPixelWrites();
  pic_.markDrawn();
  cairo_surface_t* surface = pic_.cairoSurface();
  return {cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface)};
}

void FastRaster::fillScanned(uint32_t src) {
  const int64_t work = scan_.work();
  if (workers::count() > 1 && (work < ScanConverter::kBandedWork || (work < kGatheredWork && blendsWait()))) {
    gather(src, work, false);
    return;
  }
  const Target target = beginWrites();
  uint8_t* const data = target.data;
  const int stride = target.stride;
  scan_.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    blendCoverageRow(reinterpret_cast<uint32_t*>(data + y * stride) + x0, cov, x1 - x0, src);
  });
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
  return g;
}

// Takes scan_'s polygon (or, for a stroke built later, stroker_'s path)
// into the next gathered slot; work is its size in edge sub-rows.
void FastRaster::gather(uint32_t src, int64_t work, bool stroke) {
  Gathered& g = nextGathered();
  const size_t i = waiting_ - 1;
  g.stroke = stroke;
  if (stroke)
    std::swap(g.stroker, stroker_);  // every caller begins stroker_ afresh
  else
    std::swap(g.polygon, scan_);  // every caller resets scan_ before it adds edges
  waitingWork_ += work;
  // Its pixels are not known before it is rasterised: its edge sub-rows
  // stand in for them (about sixteen a row covered).
  takePending({Command::Kind::Polygon, nullptr, 0, 0, src, static_cast<uint32_t>(i), false}, work / 16);
  if (waiting_ == kBatch) settleQueue(true);
}

// Inlined where it is called: a frame queues blends by the thousand, each
// then built in its slot rather than on the stack and copied there.
__attribute__((always_inline)) inline void FastRaster::takePending(const Command& c, int64_t pixels,
                                                                   bool settleWhenFull) {
  pic_.markDrawn();
  pic_.setUnsettled(&settleThunk, this, &takePixel);
  if (!queue_.lent()) [[unlikely]] waitingMasks_.reserve(kMaxPending);
  if (queue_.take(c, pixels) && settleWhenFull) settleQueue(true);
}

// A pixel plotted while blends wait (an effect plotting a pixel between its
// shapes, a frame at a time) waits with them: doing them all first would
// wake the worker threads for every plot.
bool FastRaster::takePixel(void* self, int64_t x, int64_t y, uint32_t pixel) {
  static_cast<FastRaster*>(self)->takePending({Command::Kind::Pixel, nullptr, x, y, pixel, 0, false, y, y + 1}, 1);
  return true;
}

void FastRaster::rasteriseGathered(void* self, size_t i) {
  FastRaster& r = *static_cast<FastRaster*>(self);
  Gathered& g = r.gathered_[i];
  GatheredRows& rows = r.gatheredRows_[i];
  rows.coverage.clear();
  if (g.mask) {
    Mask& k = *g.mask;
    std::vector<uint8_t>& scratch = scratchCoverage();
    k.a.swap(scratch);
    stampCoverage(r.stampOutlines_[g.outline], g.place, k.ox, k.oy, k.w, k.h, g.aa, k);
    r.masks_.keepRuns(k);
    k.a.swap(scratch);
    return;
  }
  if (g.shadowed) return shadowStamp(r, g, rows);
  if (g.stamp) {
    static thread_local Geom placed;
    placed.clear();
    transformGeom(r.stampOutlines_[g.outline], g.place, kTolerance, placed);
    g.polygon.reset(r.pic_.Width(), r.pic_.Height());
    g.filled = g.polygon.addFill(placed, kTolerance);
    if (!g.filled) return;  // see fillStampByMask
  }
  if (g.stroke) {
    g.stroke = false;
    g.polygon.reset(r.pic_.Width(), r.pic_.Height());
    g.stroker.stroke(g.polygon);  // strokable: checked when it was taken
  }
  g.polygon.renderHere([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) { rows.coverage.add(y, x0, x1, cov); });
}

FastRaster::~FastRaster() { settle(); }

// The waiting blends, done in the order they were taken: the gathered
// polygons and the masks waiting to be made are made side by side, then
// the queue blends every command over the picture.
void FastRaster::settleQueue(bool inBackground) {
  pic_.setUnsettled(nullptr, nullptr);
  queue_.land();
  if (queue_.empty()) return;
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
    if (!g.filled) fillStampByMask(g, gatheredRows_[i]);
    if (g.mask) {
      madeWaiting(*g.mask);
      g.mask = nullptr;
    }
  }
  stampOutlineCount_ = 0;
  rasteriseOvals();
  keepBatchedRecent();
  const Target target = beginWrites();
  queue_.settle({gatheredRows_.data(), &ovalBatch_}, inBackground, target.data, target.stride);
  // Whatever reads or writes the picture lands the flight first.
  if (queue_.inFlight()) pic_.setUnsettled(&settleThunk, this, &takePixel);
  keepGathered(gathered_, n);
  ovalBatch_.clear();
}

blendqueue::Reads FastRaster::handOver() {
  gatheredRows_.swap(flightRows_);
  flightRowCount_ = settling_;
  std::swap(ovalBatch_, flightOvals_);
  return {flightRows_.data(), &flightOvals_};
}

void FastRaster::doneWith(bool flight) {
  if (!flight) return keepGathered(gatheredRows_, settling_);
  flightOvals_.clear();
  keepGathered(flightRows_, flightRowCount_);
  flightRowCount_ = 0;
}


// An oval seen for the first time, rasterised here as Cairo would
// rasterise it (see SmallOvals.h): a mask would be made for nothing, and
// Cairo's set-up costs more than the oval's few rows. Its box (the mask's)
// lies inside the picture, so nothing is cut at the picture's sides.
bool FastRaster::drawFirstSight(const Graphics& g, const SmallShape& s, const Key& key, int aa, int64_t left,
                                int64_t top, int w, int h) {
  if (s.kind == SmallShape::Line || aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST) return false;
  if (w > kMaxFirstSightOval || h > kMaxFirstSightOval || pic_.knownClear()) return false;
  if (left < 0 || top < 0 || left + w > pic_.Width() || top + h > pic_.Height()) return false;
  const double ow = s.a[2], oh = s.a[3];
  // Ovals a few 1/256 of a pixel across or more always have curves that
  // Cairo strokes and fills as the layer does, so one the batch's sampler
  // cannot take is drawn through the scan converter when it is blended.
  constexpr double kBatchedSide = 1.0 / 32;
  if (workers::count() > 1 && ow >= kBatchedSide && oh >= kBatchedSide) {
    // It waits with the other blends, in its turn.
    const double pen = s.kind == SmallShape::StrokedOval ? s.pen : 0;
    const size_t at = ovalBatch_.size();
    ovalBatch_.add({s.a[0], s.a[1], ow, oh, pen, left, top, w, h, sourcePixel(g.DrawingColor, g.DrawingColor.opacity())});
    recent_.keep(key, w, h).batched = int64_t(at);
    takePending({Command::Kind::Oval, nullptr, 0, 0, 0, uint32_t(at), false, top, top + h}, int64_t(w) * h / 2);
    if (ovalBatch_.full()) settleQueue(true);
    return true;
  }
  const OvalCurves::Shape& curves = ovalCurves_.of(ow / 2, oh / 2);
  if (!curves.usable) return false;
  const double cx = s.a[0] + ow / 2, cy = s.a[1] + oh / 2;
  // The picture's rows under the oval are asked for now, to arrive while
  // its polygon is built and sampled.
  const Target target = beginWrites();
  uint8_t* const data = target.data;
  const int stride = target.stride;
  for (int64_t y = top; y < top + h; ++y) {
    __builtin_prefetch(data + y * stride + left * 4, 1);
    __builtin_prefetch(data + y * stride + (left + w) * 4 - 1, 1);
  }
  if (!small_) small_ = std::make_unique<SmallPolygon>();
  SmallPolygon& poly = *small_;
  poly.reset(left, top, w, h);
  if (s.kind == SmallShape::FilledOval) {
    if (!ovalCurves_.fill(poly, curves, cx, cy)) return false;
  } else {
    stroker_.begin(pic_.Width(), pic_.Height(), s.pen, kTolerance);
    writeOvalPath(stroker_, curves, cx, cy);
    if (!stroker_.stroke(poly) || !poly.usable()) return false;
  }
  const uint32_t src = sourcePixel(g.DrawingColor, g.DrawingColor.opacity());
  Recent& kept = recent_.keep(key, w, h);
  kept.a.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  poly.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    std::memcpy(&kept.a[size_t(y - top) * size_t(w) + size_t(x0 - left)], cov, size_t(x1 - x0));
    blendCoverageRow(reinterpret_cast<uint32_t*>(data + y * stride) + x0, cov, x1 - x0, src);
  });
  kept.valid = true;
  return true;
}


// A shape's coverage kept from its first sighting, as its mask: the box is
// the mask's, and whole-pixel moves leave Cairo's sampling of a shape as it
// was, so it is the mask Cairo would make.
bool FastRaster::takeRecent(const Key& key, Mask& m) {
  Recent* r = recent_.find(key, m.w, m.h);
  if (!r) return false;
  if (r->batched >= 0) {
    // Still waiting in the batch: rasterised now, and left done there.
    ovalBatch_.rasteriseNow(size_t(r->batched), pic_.Width(), pic_.Height());
    const OvalBatch::Item& it = ovalBatch_.item(size_t(r->batched));
    r->batched = -1;
    if (!it.usable) return false;
    rowsToMask(it, it.oval.left, it.oval.top, r->w, r->h, m.a);
    return true;
  }
  r->valid = false;
  m.a.swap(r->a);
  return true;
}

// First sightings kept for their masks keep their coverage past the batch.
void FastRaster::keepBatchedRecent() {
  for (Recent& r : recent_) {
    if (r.batched < 0) continue;
    const OvalBatch::Item& it = ovalBatch_.item(size_t(r.batched));
    r.valid = it.usable;
    if (it.usable) rowsToMask(it, it.oval.left, it.oval.top, r.w, r.h, r.a);
    r.batched = -1;
  }
}

// The gathered first sightings, rasterised on the workers. An oval the
// batch's sampler left alone goes through the scan converter, as any other
// oval would.
void FastRaster::rasteriseOvals() {
  if (ovalBatch_.empty()) return;
  ovalBatch_.rasterise(pic_.Width(), pic_.Height());
  static thread_local ScanConverter other;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, other);
  for (size_t i = 0; i < ovalBatch_.size(); ++i) {
    OvalBatch::Item& it = ovalBatch_.item(i);
    if (it.usable) continue;
    const OvalBatch::Oval& o = it.oval;
    it.coverage.clear();
    if (!ovalPolygon(other, o.x, o.y, o.w, o.h, o.pen, o.pen > 0)) continue;
    other.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
      it.coverage.add(y, x0, x1, cov);
    });
    it.usable = true;
  }
}

// A slanted line of any length, rasterised here: Cairo strokes a line as the
// quadrilateral of its two ends moved half the pen either way across it
// (butt caps), every corner in fixed point, and the layer covers that
// quadrilateral's pixels as Cairo's rasteriser does.
Route FastRaster::drawSlanted(const Graphics& g, double x1, double y1, double x2, double y2, double pen) {
  if (!routes_.has(Route::SlantedLine)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  scan_.reset(pic_.Width(), pic_.Height());
  if (!addStrokedSegment(scan_, x1, y1, x2, y2, pen)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(g.DrawingColor, alpha));
  return Route::SlantedLine;
}

// A stroked path, rasterised here: the outline goes through the same cut
// to a box around the picture that Cairo is given, the stroker builds the
// polygon Cairo's stroker would, and the layer covers its pixels as
// Cairo's rasteriser does. Paths of upright and flat segments alone are
// boxes to Cairo and are left to it.
Route FastRaster::strokePath(const Graphics& g, const Geom& geom, double pen) {
  if (!routes_.has(Route::PathStroke)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  for (const auto& s : geom.steps)
    if (s.op == Geom::Arc || s.op == Geom::ArcNeg) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  const Box picture{0, 0, double(pic_.Width()), double(pic_.Height())};
  if (!geom.bounds.grown(strokeReach(pen)).intersects(picture)) return Route::Nothing;
  stroker_.begin(pic_.Width(), pic_.Height(), pen, kTolerance);
  writePath(stroker_, geom, 0, 0, picture.grown(strokeReach(pen) + 16), true);
  // A path of a few curves (effects draw thousands a frame) is stroked on
  // a worker when the gathered polygons are rasterised. Its size is not
  // known before: two edges down the rows its points reach stand in for it.
  constexpr size_t kStrokedLater = 16;
  if (workers::count() > 1 && stroker_.points() <= kStrokedLater && stroker_.strokable()) {
    gather(sourcePixel(g.DrawingColor, alpha), 2 * samplegrid::kSub * stroker_.rowsReached(), true);
    return Route::PathStroke;
  }
  scan_.reset(pic_.Width(), pic_.Height());
  if (!stroker_.stroke(scan_)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(g.DrawingColor, alpha));
  return Route::PathStroke;
}

// A filled path, rasterised here as the scan converter fills text: the
// outline Cairo would be given as it stands (no cut), its polygon as
// Cairo's filler builds it.
Route FastRaster::fillPath(const Graphics& g, const Geom& geom) {
  if (!routes_.has(Route::PathFill)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const Box& b = geom.bounds;
  if (!(b.x0 > -kSafeCoordinate && b.y0 > -kSafeCoordinate && b.x1 < kSafeCoordinate && b.y1 < kSafeCoordinate))
    return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  if (!b.grown(1).intersects(Box{0, 0, double(pic_.Width()), double(pic_.Height())})) return Route::Nothing;
  scan_.reset(pic_.Width(), pic_.Height());
  if (!scan_.addFill(geom, kTolerance)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(g.DrawingColor, alpha));
  return Route::PathFill;
}

Route FastRaster::drawLine(const Graphics& g, double x1, double y1, double x2, double y2, double pen) {
  keepWithinBudget();
  const auto near = [](double v) { return v > -kSafeCoordinate && v < kSafeCoordinate; };
  if (!(near(x1) && near(y1) && near(x2) && near(y2))) {
    // Cairo is given only the part of such a line inside a box around the
    // picture (its fixed point would overflow): whether that part is
    // horizontal or vertical decides the straight path. A line from a
    // tangent gone wild, slanting by a pixel over 1e19, is flat once cut.
    // Shadows are cut at their own box and go the plain way.
    ShadowParams sp;
    if (!(pen <= 64) || shadowParamsOf(g, sp)) return Route::Cairo;
    const Box clip = Box{0, 0, double(pic_.Width()), double(pic_.Height())}.grown(strokeReach(pen) + 16);
    if (!clipStrokeSegment(x1, y1, x2, y2, clip)) return Route::Cairo;
    if (const Route r = drawStraight(g, x1, y1, x2, y2, pen); r != Route::Cairo) return r;
    return drawSlanted(g, x1, y1, x2, y2, pen);
  }
  if (const Route r = drawStraight(g, x1, y1, x2, y2, pen); r != Route::Cairo) return r;
  const bool small = !(std::fabs(x2 - x1) > kMaxSmallShape || std::fabs(y2 - y1) > kMaxSmallShape || pen > kMaxSmallPen);
  if (small)
    if (const Route r = drawSmall(g, SmallShape{SmallShape::Line, {x1, y1, x2, y2}, pen}); r != Route::Cairo) return r;
  return drawSlanted(g, x1, y1, x2, y2, pen);
}

namespace {

// Cairo's fixed point of a coordinate, moved by whole pixels: exact.
double snapped(double v, double by) { return fromFixed(toFixed(v) - Int(by) * 256); }

// Whether a coordinate of an outline turned and scaled by a transform's
// linear part lands on the same fixed point (moved alike) whatever whole
// pixels it is moved by, up to kSafeCoordinate: it is held exactly by a
// double with the pixels added (a multiple of 2^-32, as text at no turn and
// a plain size is), or its 256ths lie clear of a rounding tie by far more
// than adding the pixels can move them.
bool movesExactly(double v) {
  if (!(std::fabs(v) < 4096)) return false;
  const double scaled = std::ldexp(v, 32);
  if (std::nearbyint(scaled) == scaled) return true;
  const double f = v * 256;
  return std::fabs(f - std::floor(f) - 0.5) > 1e-6;
}

}  // namespace

// The outline at its fixed-point places, moved by (-dx, -dy) pixels.
void FastRaster::snapToFixed(const Geom& placed, double dx, double dy, Geom& out) {
  for (const auto& s : placed.steps) {
    const double* a = s.a;
    switch (s.op) {
      case Geom::Move: out.moveTo(snapped(a[0], dx), snapped(a[1], dy)); break;
      case Geom::Line: out.lineTo(snapped(a[0], dx), snapped(a[1], dy)); break;
      case Geom::Curve:
        out.curveTo(snapped(a[0], dx), snapped(a[1], dy), snapped(a[2], dx), snapped(a[3], dy), snapped(a[4], dx),
                    snapped(a[5], dy));
        break;
      case Geom::Close: out.close(); break;
      default: out.bad = true; break;  // text outlines have no arcs
    }
  }
  if (placed.bad) out.bad = true;
}

// A text mask is kept and blended wherever the text lands again. Cairo
// rounds each point of the placed outline to fixed point, and placing adds
// the whole pixels to the turned point before rounding: a point close to a
// rounding tie may round the other way at another place, moving a vertex
// by 1/256 of a pixel and with it the sub-rows an edge covers. The mask is
// kept only when no point of the outline can do so; keys found wanting are
// remembered and always drawn for their place.
bool FastRaster::exactAnywhere(const Key& key, const Geom& outline, const Affine& m) {
  const uint64_t h = maskcache::hashKey(key);
  if (inexact_.contains(h)) return false;
  Affine linear = m;
  linear.x0 = linear.y0 = 0;
  placed_.clear();
  transformGeom(outline, linear, kTolerance, placed_);
  bool exact = !placed_.bad;
  for (const auto& s : placed_.steps) {
    const int n = s.op == Geom::Curve ? 6 : s.op == Geom::Close ? 0 : 2;
    for (int i = 0; i < n && exact; ++i) exact = movesExactly(s.a[i]);
  }
  if (!exact) {
    if (inexact_.size() > 250000) inexact_.clear();
    inexact_.insert(h);
  }
  return exact;
}

// The mask box of a stamp relative to its anchor pixel: the outline's box
// turned and scaled by the linear part, with room for antialiasing. False
// for a box too large for a mask.
bool FastRaster::stampBox(const Box& b, const Affine& m, int64_t& ox, int64_t& oy, int& mw, int& mh) {
  double lx0 = 1e300, ly0 = 1e300, lx1 = -1e300, ly1 = -1e300;
  for (double cx : {b.x0, b.x1})
    for (double cy : {b.y0, b.y1}) {
      const double px = m.xx * cx + m.xy * cy, py = m.yx * cx + m.yy * cy;
      lx0 = std::min(lx0, px);
      ly0 = std::min(ly0, py);
      lx1 = std::max(lx1, px);
      ly1 = std::max(ly1, py);
    }
  if (!(lx1 - lx0 < 4096 && ly1 - ly0 < 4096)) return false;
  ox = Int(std::floor(lx0)) - kPad;
  oy = Int(std::floor(ly0)) - kPad;
  mw = static_cast<int>(Int(std::ceil(lx1)) - ox + kPad);
  mh = static_cast<int>(Int(std::ceil(ly1)) - oy + kPad);
  return int64_t(mw) * mh <= kMaxMaskPixels;
}

// A stamp's coverage mask. The outline is placed where it is drawn, each
// point rounded to the fixed point Cairo gives it there, and moved onto the
// mask by whole pixels, which moves those points exactly: the mask is what
// Cairo draws at this place. Safe on any thread.
void FastRaster::stampCoverage(const Geom& outline, const Affine& m, int64_t ox, int64_t oy, int mw, int mh, int aa,
                               Mask& k) {
  static thread_local Geom placed, snapped;
  k.ox = ox;
  k.oy = oy;
  k.w = mw;
  k.h = mh;
  placed.clear();
  transformGeom(outline, m, kTolerance, placed);
  snapped.clear();
  snapToFixed(placed, double(Int(m.x0) + ox), double(Int(m.y0) + oy), snapped);
  renderCoverage(snapped, mw, mh, aa, k.a, 0);
}

// A one-off stamp waits as a gathered polygon whose outline is placed and
// filled on a worker thread when the batch is rasterised: placing it,
// flattening its curves and setting up its edges cost more than covering
// its few rows. Only the largest stamps are filled at once, their rows
// shared out as before (see kMaxWaitingStampWork). A shadowed stamp's mask, its shadow's
// blur and both their rows are made on the worker too (see shadowStamp),
// for shadows of a modest size.
// The work of filling a stamp, in edge sub-rows, from above: each edge
// covers 15 sub-rows a pixel of its height and one more at most, and no
// line grows by more than the linear part's largest stretch.
double FastRaster::stampWork(const TextOutlines::Outline& outline, const Affine& m) {
  const double f2 = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy, det = m.xx * m.yy - m.xy * m.yx;
  const double stretch = std::sqrt((f2 + std::sqrt(std::max(0.0, f2 * f2 - 4 * det * det))) / 2);
  return outline.length * stretch * 15 + 2 * double(outline.path.steps.size());
}

// The next gathered item, for a stamp of this outline and placing.
FastRaster::Gathered& FastRaster::gatherOutline(const TextOutlines::Outline& outline, const Affine& m, int aa) {
  Gathered& g = nextGathered();
  // Stamps of one text in a row share one copy of its outline.
  if (stampOutlineCount_ == 0 || outline.id != lastStampOutline_ || outline.id == 0) {
    if (stampOutlineCount_ == stampOutlines_.size()) stampOutlines_.emplace_back();
    stampOutlines_[stampOutlineCount_++] = outline.path;
    lastStampOutline_ = outline.id;
  }
  g.stamp = true;
  g.outline = static_cast<uint32_t>(stampOutlineCount_ - 1);
  g.place = m;
  g.aa = aa;
  return g;
}

bool FastRaster::gatherStamp(const TextOutlines::Outline& outline, const Affine& m, int aa, uint32_t src,
                             const StampShadow* shadow) {
  if (workers::count() <= 1) return false;
  const double work = stampWork(outline, m);
  if (!(work < double(kMaxWaitingStampWork))) return false;
  int64_t pixels = int64_t(work) / 16;
  if (shadow) {
    int64_t ox, oy;
    int mw, mh;
    if (!stampBox(outline.path.bounds, m, ox, oy, mw, mh)) return false;
    const int64_t r = blurRadius(shadow->sigma);
    pixels = (int64_t(mw) + 2 * r) * (int64_t(mh) + 2 * r);
    if (pixels > kMaxWaitingShadow) return false;
  }
  Gathered& g = gatherOutline(outline, m, aa);
  const uint32_t i = static_cast<uint32_t>(&g - gathered_.data());
  g.src = src;
  g.shadowed = shadow != nullptr;
  waitingWork_ += int64_t(work);
  if (shadow) {
    g.shadowAlpha = shadow->alpha;
    g.sigma = shadow->sigma;
    g.shadowDx = shadow->dx;
    g.shadowDy = shadow->dy;
    // A batch of them is worth the workers whatever their edges.
    waitingWork_ += ScanConverter::kBandedWork / 8;
    // Its stamp's blend must follow before anything settles.
    takePending({Command::Kind::StampShadow, nullptr, 0, 0, shadow->src, i, false}, pixels, false);
  }
  takePending({Command::Kind::Polygon, nullptr, 0, 0, src, i, false}, pixels);
  if (waiting_ == kBatch) settleQueue(true);
  return true;
}

// A stamp whose mask is to be kept (met again, see fillText), drawn while
// blends wait: its mask goes into the cache at once, to be made on a worker
// with the gathered polygons, and its blend waits with the others. A text
// drawn at a new size each time and mirrored (a vine of words) asks for a
// mask every other stamp. Anything that reads the mask before the blends
// are settled settles them first (blends that are done at once do so).
bool FastRaster::gatherMask(const Key& key, const TextOutlines::Outline& outline, const Affine& m, int aa,
                            int64_t ox, int64_t oy, int mw, int mh, uint32_t src) {
  if (workers::count() <= 1 || masks_.mustStartAfresh(maskBytes_)) return false;
  // A mask large enough to have its rows shared out is made at once: every
  // later sighting waits for it, and one worker alone would make it slowly.
  const double work = stampWork(outline, m);
  if (!(work < double(ScanConverter::kBandedWork))) return false;
  Mask& target = insertWaiting(key, ox, oy, mw, mh);
  Gathered& g = gatherOutline(outline, m, aa);
  g.stamp = false;
  g.mask = &target;
  waitingWork_ += int64_t(work);
  const int64_t px = Int(m.x0) + ox, py = Int(m.y0) + oy;
  // Its blend waits even beside the picture (a mask cut at its side too):
  // the mask is made at settling.
  // which a batch with no blend waiting would not come to.
  takePending({Command::Kind::Mask, &target, px, py, src, 0, false, py, py + mh}, int64_t(work) / 16);
  if (waiting_ == kBatch) settleQueue(true);
  return true;
}

// A shadowed stamp, on a worker: its one-off mask as fillText makes it, the
// shadow cast from it, and the rows of both as blendOnce would blend them.
void FastRaster::shadowStamp(const FastRaster& r, Gathered& g, GatheredRows& rows) {
  static thread_local Mask k, s;
  static thread_local std::vector<uint8_t> expanded;
  static thread_local uint64_t kept = 0;
  keptmemory::refresh(kept, k, s, expanded);
  rows.once = true;
  rows.shadowCoverage.clear();
  const Geom& outline = r.stampOutlines_[g.outline];
  int64_t ox, oy;
  int mw, mh;
  if (!stampBox(outline.bounds, g.place, ox, oy, mw, mh)) return;  // taken only when it fits
  stampCoverage(outline, g.place, ox, oy, mw, mh, g.aa, k);
  k.runs.clear();
  k.packed.clear();
  makeShadow(k, g.shadowAlpha, g.sigma, s, expanded);
  const int64_t ax = Int(g.place.x0), ay = Int(g.place.y0), W = r.pic_.Width(), H = r.pic_.Height();
  eachOnceRow(s, ax + g.shadowDx + s.ox, ay + g.shadowDy + s.oy, W, H,
              [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
                rows.shadowCoverage.add(y, x0, x1, cov);
              });
  eachOnceRow(k, ax + ox, ay + oy, W, H, [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
    rows.coverage.add(y, x0, x1, cov);
  });
}

// A waiting stamp the scan converter did not take (an outline of upright
// and flat lines alone is a box to Cairo): a mask is made for it, as for
// any one-off stamp, and its rows blended from their pixels in their turn.
void FastRaster::fillStampByMask(Gathered& g, GatheredRows& rows) {
  const Geom& outline = stampOutlines_[g.outline];
  int64_t ox, oy;
  int mw, mh;
  g.filled = true;
  rows.once = true;
  rows.coverage.clear();
  if (!stampBox(outline.bounds, g.place, ox, oy, mw, mh)) return;  // taken only when it fits
  Mask& k = coverageScratch_;
  stampCoverage(outline, g.place, ox, oy, mw, mh, g.aa, k);
  eachOnceRow(k, Int(g.place.x0) + ox, Int(g.place.y0) + oy, pic_.Width(), pic_.Height(),
              [&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
                rows.coverage.add(y, x0, x1, cov);
              });
}

// The shadow of a stamp's one-off coverage k, cast with the stamp's anchor
// at (sx, sy), blended from its pixels (or by runs on a picture Cairo knows
// to be clear).
void FastRaster::castShadowOnce(const Mask& k, uint8_t a8, double sigma, int64_t sx, int64_t sy, uint32_t shadowSrc,
                                bool knownClear) {
  makeShadow(k, a8, sigma, shadowScratch_, expanded_);
  shadowScratch_.runs.clear();
  if (knownClear) {
    shadowScratch_.findRuns();
    blend(shadowScratch_, sx, sy, shadowSrc, true);
  } else {
    blendOnce(shadowScratch_, sx, sy, shadowSrc, true);
  }
}

Route FastRaster::fillText(const Graphics& g, const TextOutlines::Outline& outline, const Affine& m, Color colour,
                           double alpha) {
  keepWithinBudget();
  if (!(std::fabs(m.x0) < kSafeCoordinate && std::fabs(m.y0) < kSafeCoordinate) || !isWhole(m.x0) || !isWhole(m.y0))
    return Route::Cairo;
  if (!(alpha > 0)) return Route::Nothing;
  ShadowParams sp;
  const bool shadow = shadowParamsOf(g, sp);
  const Route drawn = shadow ? Route::StampShadow : Route::TextStamp;
  if (!routes_.has(drawn)) return Route::Cairo;
  if (shadow && !(std::fabs(sp.ox) < kSafeCoordinate && std::fabs(sp.oy) < kSafeCoordinate && isWhole(sp.ox) &&
                  isWhole(sp.oy)))
    return Route::Cairo;
  int64_t ox, oy;
  int mw, mh;
  if (!stampBox(outline.path.bounds, m, ox, oy, mw, mh)) return Route::Cairo;
  const int aa = antialiasFor(g);
  const Key key{2, outline.id, bitsOf(m.xx), bitsOf(m.yx), bitsOf(m.xy), bitsOf(m.yy), static_cast<uint64_t>(aa)};
  if (cutByPictureEdge(aa, false, Int(m.x0) + ox, Int(m.y0) + oy, Int(m.x0) + ox + mw, Int(m.y0) + oy + mh)) return Route::Cairo;
  // A stamp that reaches beyond the picture's sides is filled straight into
  // it: the cut at a side changes how Cairo samples the rows there, so a
  // mask made apart would differ along it (a cut at the top or bottom
  // leaves the rows as they were). So is a stamp seen for the first time
  // (text turned by a new angle each time): that costs no more than making
  // its mask. A small stamp seen a second time is filled too (see
  // seenTwice): its polygon joins the ones gathered around it. A mask is
  // kept only where it is exact wherever it lands (see exactAnywhere).
  const int64_t left = Int(m.x0) + ox;
  const bool reaches = left < 0 || left + mw > pic_.Width();
  const bool ownAntialias = aa != CAIRO_ANTIALIAS_NONE && aa != CAIRO_ANTIALIAS_FAST;
  const bool knownClear = pic_.knownClear();
  const int64_t ax = Int(m.x0), ay = Int(m.y0);
  auto makeCoverage = [&](Mask& k) { stampCoverage(outline.path, m, ox, oy, mw, mh, aa, k); };
  const uint32_t src = sourcePixel(colour, alpha);
  const uint8_t a8 = static_cast<uint8_t>(src >> 24);
  const uint32_t shadowSrc = shadow ? sourcePixel(sp.colour, sp.colour.opacity()) : 0;
  // A shadowed stamp past a side casts its shadow from the whole stamp,
  // kept with the stamp's other shadows, and is then filled as any stamp
  // past a side: a mask of the stamp would differ from Cairo's cut along
  // that side, and every shadow cast over it later would carry the
  // difference on. (Cairo cuts the silhouette too, where it crosses the
  // picture widened by the blur; the whole stamp's stays within a level or
  // two of it, and costs a fifth of covering the cut silhouette anew.)
  bool shadowLeft = shadow;
  if (reaches && shadow) {
    const Mask& shade = obtain(shadows_, shadowBytes_, shadowKey(key, a8, sp.sigma), shadowScratch_, [&](Mask& out) {
      Mask& k = coverageScratch_;
      makeCoverage(k);
      k.dense = false;
      k.runs.clear();
      k.packed.clear();
      makeShadow(k, a8, sp.sigma, out, expanded_);
    });
    blend(shade, ax + Int(sp.ox), ay + Int(sp.oy), shadowSrc, true);
    shadowLeft = false;
  }
  const bool maskable = !reaches;
  bool keep = maskable && masks_.find(key);
  if (!keep && maskable && seenBefore(key)) {
    const bool small = int64_t(mw) * mh <= kMaxTwiceFilled;
    keep = (shadowLeft || !small || seenTwice(key)) && exactAnywhere(key, outline.path, m);
  }
  if (!keep && !shadowLeft && ownAntialias && !pic_.knownClear()) {
    if (gatherStamp(outline, m, aa, sourcePixel(colour, alpha))) return drawn;
    placed_.clear();
    transformGeom(outline.path, m, kTolerance, placed_);
    scan_.reset(pic_.Width(), pic_.Height());
    if (scan_.addFill(placed_, kTolerance)) {
      if (!scan_.empty()) fillScanned(sourcePixel(colour, alpha));
      return drawn;
    }
  }
  // Text is never handed back to Cairo: even a one-off mask costs less than
  // Cairo's fill of the whole picture (see stampCoverage).
  if (!keep) {
    // Made for this stamp alone: no runs are looked for, the stamp and its
    // shadow are blended from their pixels (see blendOnce).
    if (shadowLeft && !knownClear) {
      const StampShadow cast{a8, sp.sigma, Int(sp.ox), Int(sp.oy), shadowSrc};
      if (gatherStamp(outline, m, aa, src, &cast)) return drawn;
    }
    Mask& k = coverageScratch_;
    makeCoverage(k);
    k.dense = false;
    k.runs.clear();
    k.packed.clear();
    if (shadowLeft) castShadowOnce(k, a8, sp.sigma, ax + Int(sp.ox), ay + Int(sp.oy), shadowSrc, knownClear);
    if (pic_.knownClear()) k.findRuns();
    // A blend on a clear picture has drawn on it: look again.
    if (pic_.knownClear())
      blend(k, ax, ay, src);
    else
      blendOnce(k, ax, ay, src);
    return drawn;
  }
  if (!shadowLeft && !knownClear && !masks_.find(key) && gatherMask(key, outline, m, aa, ox, oy, mw, mh, src))
    return drawn;
  const Mask& coverage = lookup(masks_, maskBytes_, key, makeCoverage);
  if (shadowLeft && coverage.waiting) settle();  // its shadow is cast from it now
  if (shadowLeft)
    blend(blurredShadow(key, coverage, a8, sp.sigma), ax + Int(sp.ox), ay + Int(sp.oy), shadowSrc, true);
  // Making the shadow's mask leaves the coverage mask where it is: they live
  // in separate caches and scratch masks.
  blend(coverage, ax, ay, src);
  return drawn;
}


// A box on whole pixels covers its pixels wholly and no others in every
// antialiasing mode; the coarse modes cover other boxes in their own way
// and are left to Cairo.
Route FastRaster::fillRectangle(const Graphics& g, double x, double y, double w, double h) {
  if (!routes_.has(Route::Box)) return Route::Cairo;
  for (double v : {x, y, x + w, y + h})
    if (!(std::fabs(v) < kSafeCoordinate)) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  boxcoverage::FixedBox box{toFixed(x), toFixed(y), toFixed(x + w), toFixed(y + h)};
  const int aa = antialiasFor(g);
  if ((aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST) && ((box.x0 | box.y0 | box.x1 | box.y1) & 255))
    return Route::Cairo;
  if (box.empty()) return Route::Nothing;
  const int64_t W = pic_.Width(), H = pic_.Height();
  box.x0 = std::max<int64_t>(box.x0, 0);
  box.y0 = std::max<int64_t>(box.y0, 0);
  box.x1 = std::min<int64_t>(box.x1, W * 256);
  box.y1 = std::min<int64_t>(box.y1, H * 256);
  if (box.empty()) return Route::Nothing;  // wholly outside the picture
  if (!(g.DrawingColor == boxColour_ && alpha == boxAlpha_)) {
    boxColour_ = g.DrawingColor;
    boxAlpha_ = alpha;
    boxSource_ = sourcePixel(g.DrawingColor, alpha);
  }
  const int64_t top = box.y0 >> 8, bottom = (box.y1 - 1) >> 8;
  if (blendsWait()) {
    // It waits with the other blends: a rectangle among other shapes would
    // otherwise do every waiting blend at once, for each rectangle. With
    // nothing waiting it is cheaper done at once than shared out.
    const Command c{Command::Kind::Box, nullptr, 0, 0, boxSource_, queue_.keepBox(box), false, top, bottom + 1};
    takePending(c, (bottom - top + 1) * (((box.x1 - 1) >> 8) - (box.x0 >> 8) + 1));
    return Route::Box;
  }
  const Target target = beginWrites();
  blendBox(box, boxSource_, target.data, target.stride, 0, H);
  return Route::Box;
}
