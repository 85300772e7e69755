// Small shapes: ovals and lines up to kMaxSmallShape across (pens up to
// kMaxSmallPen), which effects draw by the thousand. drawSmall decides
// (FastRaster.cpp); here are the masks it draws them from, made now or on
// the workers, the shadows cast from them, and the first sighting of a
// small oval, rasterised as Cairo would and kept in case it comes again.
#include <cairo.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/BlendQueue.h"
#include "platform/Blur.h"
#include "platform/FastRaster.h"
#include "platform/KeptMemory.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/SmallOvals.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"
#include "platform/routes/Shared.h"
#include "platform/routes/SmallShapes.h"

using blendqueue::blendCoverageRow;

namespace {

// An oval's coverage rows, laid out as a w x h mask whose top left is at
// (left, top).
void rowsToMask(const OvalBatch::Item& it, int64_t left, int64_t top, int w, int h, std::vector<uint8_t>& a) {
  a.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  for (const OvalBatch::Row& r : it.coverage.rows)
    std::memcpy(&a[size_t(r.y - top) * size_t(w) + size_t(r.x0 - left)], it.coverage.bytes(r.at), size_t(r.x1 - r.x0));
}

}  // namespace

// key[7], when not 0, holds the part of the mask inside the surface Cairo
// draws the shape on (left, top, right, bottom, 16 bits each; see
// cutSmall): the picture, or for a shadow's silhouette the picture grown by
// the blur's radius. Cairo's strokes and coarse rasterisers treat the
// surface's edge in their own way, so such masks are drawn by Cairo on a
// surface whose edges are those.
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
      if (kind != SmallShape::FilledOval || coarseAntialias(aa) ||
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
// their size; made one by one, their masks would hold up the drawing
// thread). A
// small shape's mask box leaves room for its pen and antialiasing on every
// side, so its ink never reaches the border (see coverSmall).
Route FastRaster::gatherSmallMask(const Key& key, int64_t ax, int64_t ay, uint32_t src) {
  int pad, w, h;
  smallMaskBox(key, pad, w, h);
  const int64_t left = ax - pad, top = ay - pad;
  if (masks_.waitingSinceWhole >= kMasksPerFrame) {
    // Past the frame's share: an oval drawFirstSight would batch is
    // batched again instead, its mask left to a later frame; met once more
    // in this frame, it is worth its mask at once. The key holds the oval's
    // place within its anchor pixel exactly, so the anchor and that place
    // add up to the numbers it was drawn with.
    double v[4], pen;
    for (int i = 0; i < 4; ++i) std::memcpy(&v[i], &key[1 + i], sizeof(double));
    std::memcpy(&pen, &key[6], sizeof pen);
    const auto kind = static_cast<SmallShape::Kind>(key[0]);
    const int aa = int(key[5]);
    if (kind != SmallShape::Line && !key[7] && !coarseAntialias(aa) &&
        routes_.has(Route::FirstSight) && w <= kMaxFirstSightOval && h <= kMaxFirstSightOval &&
        !pic_.knownClear() && left >= 0 && top >= 0 && left + w <= pic_.Width() && top + h <= pic_.Height() &&
        v[2] >= kMinBatchedOval && v[3] >= kMinBatchedOval && masks_.putOff.insert(maskcache::hashKey(key))) {
      const size_t at = ovalBatch_.size();
      ovalBatch_.add({double(ax) + v[0], double(ay) + v[1], v[2], v[3], kind == SmallShape::StrokedOval ? pen : 0,
                      left, top, w, h, src});
      recent_.keep(key, w, h).batched = int64_t(at);
      takePending({Command::Kind::Oval, nullptr, 0, 0, 0, uint32_t(at), false, top, top + h}, int64_t(w) * h / 2);
      if (ovalBatch_.full()) settleQueue(true);
      return Route::FirstSight;
    }
  }
  ++masks_.waitingSinceWhole;
  Mask& target = insertWaiting(key, -pad, -pad, w, h);
  waitingMasks_.push_back({&target, key});
  // A few dozen lines are worth the workers, a few ovals.
  const bool line = static_cast<SmallShape::Kind>(key[0]) == SmallShape::Line;
  waitingWork_ += line ? ScanConverter::kBandedWork / 64 : int64_t(w) * h;
  const int64_t px = left, py = top;
  // Its blend waits even beside the picture (a mask cut at its side too):
  // the mask is made at settling.
  takePending({Command::Kind::Mask, &target, px, py, src, 0, false, py, py + target.h},
              int64_t(target.w) * target.h / 4);
  return Route::SmallMask;
}

// Piece i of what a settle makes side by side: the gathered polygons, then
// the waiting small masks.
void FastRaster::makeWaiting(void* self, size_t i) {
  FastRaster& r = *static_cast<FastRaster*>(self);
  if (i < r.settling_) return rasteriseGathered(self, i);
  const WaitingMask& w = r.waitingMasks_[i - r.settling_];
  Mask& k = *w.mask;
  std::vector<uint8_t>& scratch = fastroutes::scratchCoverage();
  k.a.swap(scratch);
  coverSmall(w.key, k, [](Mask&) { return false; });
  r.masks_.keepRuns(k);
  k.a.swap(scratch);
}

// A small shape's shadow, from its silhouette's mask blurred.
bool FastRaster::castSmallShadow(const SmallDraw& d) {
  int64_t sx, sy;
  Key silhouette = shapeKey(d.shape, d.sp.ox, d.sp.oy, d.aa, sx, sy);
  // Cairo draws the silhouette on a surface that reaches the blur's radius
  // past the picture's sides, and cuts it there; wholly beyond, no shadow.
  int pad, w, h;
  smallMaskBox(silhouette, pad, w, h);
  const int64_t r = blurRadius(d.sp.sigma);
  if (!cutSmall(silhouette, sx - pad, sy - pad, w, h, {-r, -r, pic_.Width() + r, pic_.Height() + r}, d.fineFill()))
    return true;
  const Mask& sc = shapeCoverage(silhouette);
  if (sc.w == 0) return false;
  if (sc.waiting) settle();  // its shadow is cast from it now
  const uint8_t a8 = static_cast<uint8_t>(d.src() >> 24);
  const Mask& s = blurredShadow(silhouette, sc, a8, d.sp.sigma);
  blend(s, sx, sy, sourcePixel(d.sp.colour, d.sp.colour.opacity()), true);
  return true;
}

// An oval seen for the first time, rasterised here as Cairo would
// rasterise it (see SmallOvals.h): a mask would be made for nothing, and
// Cairo's set-up costs more than the oval's few rows. Its box (the mask's)
// lies inside the picture, so nothing is cut at the picture's sides.
bool FastRaster::drawFirstSight(const Graphics& g, const SmallShape& s, const Key& key, int aa, int64_t left,
                                int64_t top, int w, int h) {
  if (s.kind == SmallShape::Line || coarseAntialias(aa)) return false;
  if (w > kMaxFirstSightOval || h > kMaxFirstSightOval || pic_.knownClear()) return false;
  if (left < 0 || top < 0 || left + w > pic_.Width() || top + h > pic_.Height()) return false;
  const double ow = s.a[2], oh = s.a[3];
  if (workers::count() > 1 && ow >= kMinBatchedOval && oh >= kMinBatchedOval) {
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
  // An oval too thin for the batch's sampler, drawn while blends wait (a
  // spiral of dots starting from nothing draws one in every pass): it is
  // sampled here and its rows wait with the batch, in its turn. Blending
  // it at once would have every waiting blend done first, on this thread.
  const bool waits = workers::count() > 1 && blendsWait();
  uint8_t* data = nullptr;
  int stride = 0;
  if (!waits) {
    // The picture's rows under the oval are asked for now, to arrive while
    // its polygon is built and sampled.
    const Target target = beginWrites();
    data = target.data;
    stride = target.stride;
    for (int64_t y = top; y < top + h; ++y) {
      __builtin_prefetch(data + y * stride + left * 4, 1);
      __builtin_prefetch(data + y * stride + (left + w) * 4 - 1, 1);
    }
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
  if (waits) {
    const size_t at = ovalBatch_.size();
    const double pen = s.kind == SmallShape::StrokedOval ? s.pen : 0;
    CoverageRows& rows = ovalBatch_.addDone({s.a[0], s.a[1], ow, oh, pen, left, top, w, h, src});
    poly.render([&](int64_t y, int64_t x0, int64_t x1, const uint8_t* cov) {
      std::memcpy(&kept.a[size_t(y - top) * size_t(w) + size_t(x0 - left)], cov, size_t(x1 - x0));
      rows.add(y, x0, x1, cov);
    });
    kept.valid = true;
    takePending({Command::Kind::Oval, nullptr, 0, 0, 0, uint32_t(at), false, top, top + h}, int64_t(w) * h / 2);
    if (ovalBatch_.full()) settleQueue(true);
    return true;
  }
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

void FastRaster::rasteriseRecentNow() {
  for (const Recent& r : recent_)
    if (r.batched >= 0 && !ovalBatch_.item(size_t(r.batched)).done)
      ovalBatch_.rasteriseNow(size_t(r.batched), pic_.Width(), pic_.Height(), true);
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
