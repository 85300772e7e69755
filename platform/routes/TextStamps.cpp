// Text stamps: text placed on whole pixels, filled from a mask kept where
// it lands exactly (met again), from a one-off mask, or scanned, alone or
// gathered for the workers; a shadowed stamp casts its blurred silhouette
// first. fillText (FastRaster.cpp) takes a stamp or leaves it to Cairo;
// fillStamp draws every stamp taken, choosing among these.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Blur.h"
#include "platform/FastRaster.h"
#include "platform/FixedPoint.h"
#include "platform/KeptMemory.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/SampleGrid.h"
#include "platform/ShadowBlur.h"
#include "platform/Workers.h"
#include "platform/raster/ScanConverter.h"
#include "platform/routes/Shared.h"

using fastroutes::bitsOf;

namespace {

// Cairo's fixed point of a coordinate, moved by whole pixels: exact.
double snapped(double v, double by) { return fromFixed(toFixed(v) - Int(by) * samplegrid::kGridX); }

// Whether a coordinate of an outline turned and scaled by a transform's
// linear part lands on the same fixed point (moved alike) whatever whole
// pixels it is moved by, up to kSafeCoordinate: it is held exactly by a
// double with the pixels added (a multiple of 2^-32, as text at no turn and
// a plain size is), or its 256ths lie clear of a rounding tie by far more
// than adding the pixels can move them.
bool movesExactly(double v) {
  // Below 2^12, with the pixels added (below kSafeCoordinate, 2^20), a
  // multiple of 2^-32 needs at most 53 bits: a double holds it exactly.
  constexpr double kExactReach = 4096;
  static_assert(kSafeCoordinate + kExactReach < 1 << 21);
  if (!(std::fabs(v) < kExactReach)) return false;
  const double scaled = std::ldexp(v, 32);
  if (std::nearbyint(scaled) == scaled) return true;
  const double f = v * samplegrid::kGridX;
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
    inexact_.remember(h);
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
  if (!(lx1 - lx0 < kMaxStampSide && ly1 - ly0 < kMaxStampSide)) return false;
  ox = Int(std::floor(lx0)) - fastroutes::kPad;
  oy = Int(std::floor(ly0)) - fastroutes::kPad;
  mw = static_cast<int>(Int(std::ceil(lx1)) - ox + fastroutes::kPad);
  mh = static_cast<int>(Int(std::ceil(ly1)) - oy + fastroutes::kPad);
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

// A stamp as fillStamp's cases read it.
struct FastRaster::StampDraw {
  const TextOutlines::Outline& outline;
  const Affine& m;
  int aa;
  int64_t ox, oy;  // its mask's box, from its anchor pixel
  int mw, mh;
  uint32_t src;
  const ShadowParams* shadow;  // null for none
  Key key;                     // the whole stamp's
  int64_t ax, ay;              // its anchor pixel
  int64_t sx, sy;              // its shadow's anchor pixel
  uint8_t a8;                  // src's alpha
  uint32_t shadowSrc;
  bool knownClear;             // the picture's, before any of the stamp was drawn
  // Its shadow is still to be cast, from its mask or its one-off coverage.
  bool shadowLeft = false;
  // The mask it is drawn from, where it is kept: cut at the picture's sides
  // when it reaches past them.
  Key maskKey{};
  int64_t maskOx = 0;
  int maskW = 0;

  // The whole stamp's coverage on k as a mask used once: blended from its
  // pixels, no runs looked for.
  void coverOnce(Mask& k) const {
    stampCoverage(outline.path, m, ox, oy, mw, mh, aa, k);
    k.dense = false;
    k.runs.clear();
    k.packed.clear();
  }
};

// A stamp that reaches beyond the picture's sides changes how Cairo samples
// the rows there (a cut at the top or bottom leaves the rows as they were),
// so a mask of the whole stamp would differ along that side. Its mask is
// then made of its part within the picture's columns, cut at the same sides
// as the picture cuts it, and kept for that cut alone: a vine of words
// swinging past a side draws the same stamps at the same places frame after
// frame. A stamp seen for the first time (text turned by a new angle each
// time) is filled straight into the picture: that costs no more than making
// its mask. A small stamp seen a second time is filled too (see seenTwice):
// its polygon joins the ones gathered around it. A mask is kept only where
// it is exact wherever it lands (see exactAnywhere).
void FastRaster::fillStamp(const TextOutlines::Outline& outline, const Affine& m, int aa, int64_t ox, int64_t oy,
                           int mw, int mh, uint32_t src, const ShadowParams* shadow) {
  const int64_t ax = Int(m.x0), ay = Int(m.y0);
  const Key key{2, outline.id, bitsOf(m.xx), bitsOf(m.yx), bitsOf(m.xy), bitsOf(m.yy), static_cast<uint64_t>(aa)};
  StampDraw d{outline, m, aa, ox, oy, mw, mh, src, shadow, key, ax, ay,
              shadow ? ax + Int(shadow->ox) : 0, shadow ? ay + Int(shadow->oy) : 0, static_cast<uint8_t>(src >> 24),
              shadow ? sourcePixel(shadow->colour, shadow->colour.opacity()) : 0, pic_.knownClear()};
  const int64_t left = ax + ox;
  const bool reaches = left < 0 || left + mw > pic_.Width();
  d.shadowLeft = shadow != nullptr;
  if (reaches && shadow) {
    castWholeShadow(d);
    d.shadowLeft = false;
  }
  // A stamp wholly beside the picture (its box is padded beyond its ink)
  // covers none of its pixels: the cut folds it onto a side, where its
  // windings cancel. Its shadow, cast above, may still fall within.
  const int64_t inLeft = std::max<int64_t>(left, 0), inRight = std::min<int64_t>(left + mw, pic_.Width());
  if (!d.shadowLeft && (inLeft >= inRight || ay + oy + mh <= 0 || ay + oy >= pic_.Height())) {
    pic_.markDrawn();  // as filling it would
    return;
  }
  // The cut mask: its box and its key, which holds the part within the
  // columns (the whole stamp's key leaves that word at 0). Only where the
  // stamp would otherwise be filled straight into the picture.
  d.maskKey = d.key;
  d.maskOx = ox;
  d.maskW = mw;
  if (reaches) {
    d.maskOx = inLeft - ax;
    d.maskW = static_cast<int>(inRight - inLeft);
    d.maskKey[7] = uint64_t(uint32_t(int32_t(d.maskOx))) << 32 | uint32_t(d.maskW);
  }
  const bool ownAntialias = !coarseAntialias(aa);
  const bool maskable = !reaches || (!d.shadowLeft && ownAntialias && !d.knownClear);
  bool keep = maskable && masks_.find(d.maskKey);
  if (!keep && maskable && seenBefore(d.maskKey)) {
    const bool small = int64_t(d.maskW) * mh <= kMaxTwiceFilled;
    keep = (d.shadowLeft || !small || seenTwice(d.maskKey)) && exactAnywhere(d.key, outline.path, m);
  }
  if (keep) return fillFromMask(d);
  if (!d.shadowLeft && ownAntialias && !pic_.knownClear() && scanStamp(d)) return;
  fillOnce(d);
}

// A shadowed stamp past a side casts its shadow from the whole stamp, kept
// with the stamp's other shadows, and is then filled as any stamp past a
// side: a mask of the stamp would differ from Cairo's cut along that side,
// and every shadow cast over it later would carry the difference on.
// (Cairo cuts the silhouette too, where it crosses the picture widened by
// the blur; the whole stamp's stays within a level or two of it, and costs
// a fifth of covering the cut silhouette anew.)
void FastRaster::castWholeShadow(const StampDraw& d) {
  const Mask& shade = obtain(shadows_, shadowBytes_, shadowKey(d.key, d.a8, d.shadow->sigma), shadowScratch_,
                             [&](Mask& out) {
                               Mask& k = coverageScratch_;
                               d.coverOnce(k);
                               makeShadow(k, d.a8, d.shadow->sigma, out, expanded_);
                             });
  blend(shade, d.sx, d.sy, d.shadowSrc, true);
}

// A stamp no mask is kept for, filled straight into the picture: gathered
// for the workers, or scanned here. False when the scan converter does not
// take it (an outline of upright and flat lines alone is a box to Cairo).
bool FastRaster::scanStamp(const StampDraw& d) {
  if (gatherStamp(d.outline, d.m, d.aa, d.src)) return true;
  placed_.clear();
  transformGeom(d.outline.path, d.m, kTolerance, placed_);
  scan_.reset(pic_.Width(), pic_.Height());
  if (!scan_.addFill(placed_, kTolerance)) return false;
  if (!scan_.empty()) fillScanned(d.src);
  return true;
}

// A stamp no mask is kept for and not scanned, with its shadow if still to
// be cast, from a mask made for it alone: a shadowed one on a worker, while
// blends wait, or blended here from its pixels (see blendOnce). It is not
// handed back to Cairo: even a one-off mask costs less than Cairo's fill.
void FastRaster::fillOnce(const StampDraw& d) {
  if (d.shadowLeft && !d.knownClear) {
    const StampShadow cast{d.a8, d.shadow->sigma, Int(d.shadow->ox), Int(d.shadow->oy), d.shadowSrc};
    if (gatherStamp(d.outline, d.m, d.aa, d.src, &cast)) return;
  }
  Mask& k = coverageScratch_;
  d.coverOnce(k);
  if (d.shadowLeft) castShadowOnce(k, d.a8, d.shadow->sigma, d.sx, d.sy, d.shadowSrc, d.knownClear);
  // Casting the shadow may have drawn on a picture known to be clear: it is
  // asked again.
  if (pic_.knownClear()) {
    k.findRuns();
    blend(k, d.ax, d.ay, d.src);
  } else {
    blendOnce(k, d.ax, d.ay, d.src);
  }
}

// A stamp from its kept mask (cut where it reaches past a side), made on
// the workers while blends wait, or now; its shadow, if still to be cast,
// from the mask's silhouette blurred. The shadow's mask lives in its own
// cache and scratch mask, so making it leaves the coverage mask where it is.
void FastRaster::fillFromMask(const StampDraw& d) {
  if (!d.shadowLeft && !d.knownClear && !masks_.find(d.maskKey) &&
      gatherMask(d.maskKey, d.outline, d.m, d.aa, d.maskOx, d.oy, d.maskW, d.mh, d.src))
    return;
  const Mask& coverage = lookup(masks_, maskBytes_, d.maskKey, [&](Mask& k) {
    stampCoverage(d.outline.path, d.m, d.maskOx, d.oy, d.maskW, d.mh, d.aa, k);
  });
  if (d.shadowLeft) {
    if (coverage.waiting) settle();  // its shadow is cast from it now
    blend(blurredShadow(d.key, coverage, d.a8, d.shadow->sigma), d.sx, d.sy, d.shadowSrc, true);
  }
  blend(coverage, d.ax, d.ay, d.src);
}

// The work of filling a stamp, in edge sub-rows, from above: each edge
// covers a pixel row's sub-rows for each pixel of its height and one more
// at most, and no line grows by more than the linear part's largest
// stretch.
double FastRaster::stampWork(const TextOutlines::Outline& outline, const Affine& m) {
  const double f2 = m.xx * m.xx + m.yx * m.yx + m.xy * m.xy + m.yy * m.yy, det = m.xx * m.yy - m.xy * m.yx;
  const double stretch = std::sqrt((f2 + std::sqrt(std::max(0.0, f2 * f2 - 4 * det * det))) / 2);
  return outline.length * stretch * samplegrid::kSub + 2 * double(outline.path.steps.size());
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

// A one-off stamp waits as a gathered polygon whose outline is placed and
// filled on a worker thread when the batch is rasterised: placing it,
// flattening its curves and setting up its edges cost more than covering
// its few rows. Only the largest stamps are filled at once, their rows
// shared out by bands (see kMaxWaitingStampWork). A shadowed stamp's mask,
// its shadow's blur and both their rows are made on the worker too (see
// shadowStamp), for shadows of a modest size.
bool FastRaster::gatherStamp(const TextOutlines::Outline& outline, const Affine& m, int aa, uint32_t src,
                             const StampShadow* shadow) {
  if (workers::count() <= 1) return false;
  const double work = stampWork(outline, m);
  if (!(work < double(kMaxWaitingStampWork))) return false;
  int64_t pixels = fastroutes::pixelsOfWork(int64_t(work));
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
  // A mask cut at a picture side (key[7] holds the cut) is met again at its
  // place in a later frame, not at once; made at once, a frame's worth of
  // them (a vine of words swinging past a side, seen again) would each
  // hold up the drawing thread, so it waits with the stamps filled on the
  // workers.
  const double work = stampWork(outline, m);
  const int64_t most = key[7] ? kMaxWaitingStampWork : ScanConverter::kBandedWork;
  if (!(work < double(most))) return false;
  Mask& target = insertWaiting(key, ox, oy, mw, mh);
  Gathered& g = gatherOutline(outline, m, aa);
  g.stamp = false;
  g.mask = &target;
  waitingWork_ += int64_t(work);
  const int64_t px = Int(m.x0) + ox, py = Int(m.y0) + oy;
  // Its blend waits even beside the picture (a mask cut at its side too):
  // the mask is made at settling.
  takePending({Command::Kind::Mask, &target, px, py, src, 0, false, py, py + mh},
              fastroutes::pixelsOfWork(int64_t(work)));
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
