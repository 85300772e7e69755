#include "platform/FastRaster.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/BlendQueue.h"
#include "platform/BoxCoverage.h"
#include "platform/CairoPath.h"
#include "platform/FixedPoint.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/PictureOver.h"
#include "platform/Routes.h"
#include "platform/SampleGrid.h"
#include "platform/Workers.h"
#include "platform/routes/Shared.h"
#include "platform/routes/SmallShapes.h"

// The entry points: each decides which route draws a shape, or that Cairo
// does, and calls the route's body in platform/routes/, one unit a family.
// Four routes are short enough to stand here with their decisions: boxes
// and the whole fill, and stroked and filled paths, whose work is the
// stroker's and the scan converter's. drawSmall's cases stand here too:
// every small oval and line goes through them, and most end at a cached
// mask's blend, queued from the cache's slot. This unit also holds what the
// layer keeps from call to call: its caches, their budget, and the
// settling of the waiting blends.

using blendqueue::blendBox;
using fastroutes::isWhole;

// Cairo's coarser rasterisers (no or fast antialiasing), and its stroked
// lines, cover the pixels on the picture's edge differently when a shape
// crosses it; such shapes are left to Cairo.
bool FastRaster::cutByPictureEdge(int aa, bool stroke, int64_t x0, int64_t y0, int64_t x1, int64_t y1) const {
  if (!stroke && !coarseAntialias(aa)) return false;
  return x0 < 0 || y0 < 0 || x1 > pic_.Width() || y1 > pic_.Height();
}

// A mask is kept once its shape is drawn a second time: many shapes (text
// turned by a random angle, say) are never drawn twice.
bool FastRaster::worthMasking(const Cache& cache, const Key& key) {
  return cache.find(key) || seenBefore(key);
}

bool FastRaster::seenBefore(const Key& key) {
  return !seen_.remember(maskcache::hashKey(key));
}

// Text turned by a new angle each time meets an angle again now and then
// by chance. A mask made at such a second sighting is made on this thread
// alone and seldom used again, while a fill is shared out with the stamps
// around it: small text keeps a mask from its third sighting on. Asked
// only of keys seen before.
bool FastRaster::seenTwice(const Key& key) {
  return !seenTwice_.remember(maskcache::hashKey(key));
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
         keptmemory::storageOf(waitingMasks_) + scan_.storageBytes() + flying_.storageBytes() +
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
  flying_ = ScanConverter();
  stroker_ = PathStroker();
  coverageScratch_ = Mask();
  shadowScratch_ = Mask();
  std::vector<uint8_t>().swap(expanded_);
  recent_.release();
  placed_ = Geom();
  oval_ = Geom();
  ovalPath_ = Geom();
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
  return routes_.has(masked) ? drawFromMask(d, hit ? hit->mask : nullptr, masked) : Route::Cairo;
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
  return cutSmall(d.key, d.ax - d.pad, d.ay - d.pad, d.mw, d.mh, {0, 0, pic_.Width(), pic_.Height()}, d.fineFill());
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
// the workers at the next settle (or, past the frame's share of masks, as a
// first sighting again); a shadow is cast first. The route taken: masked,
// FirstSight or Cairo.
__attribute__((always_inline)) inline Route FastRaster::drawFromMask(const SmallDraw& d, const Mask* coverage,
                                                                     Route masked) {
  if (!coverage) {
    if (d.queued && blendsWait() && !masks_.mustStartAfresh(maskBytes_))
      return gatherSmallMask(d.key, d.ax, d.ay, d.src());
    coverage = &shapeCoverage(d.key);
  }
  if (coverage->w == 0) return Route::Cairo;
  if (d.shadow) {
    if (!castSmallShadow(d)) return Route::Cairo;
    // Making the shadow may have made room in the mask cache: look again.
    coverage = &shapeCoverage(d.key);
  }
  blend(*coverage, d.ax, d.ay, d.src());
  return masked;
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

FastRaster::~FastRaster() { settle(); }

// The waiting blends, done in the order they were taken: the gathered
// polygons and the masks waiting to be made are made side by side, then
// the queue blends every command over the picture.
void FastRaster::settleQueue(bool inBackground) {
  pic_.setUnsettled(nullptr, nullptr);
  if (!inBackground) masks_.newFrame();  // a new share of masks to make
  flying_.finishBands();  // drawn before anything that waits
  queue_.land();
  if (queue_.empty()) return;
  const size_t n = waiting_;
  const int64_t work = waitingWork_;
  waiting_ = 0;
  waitingWork_ = 0;
  settling_ = n;
  const size_t pieces = n + waitingMasks_.size();
  if (work >= ScanConverter::kBandedWork) {
    // Each polygon is rasterised whole by one thread, the largest first,
    // so that the last to finish is a small one and no thread waits long
    // for the others. One larger than a thread's share of the batch would
    // hold up the rest: its rows are shared out by bands after them.
    const int64_t share = work / workers::count();
    for (size_t i = 0; i < n; ++i) {
      Gathered& g = gathered_[i];
      g.byBands = g.work >= ScanConverter::kBandedWork && g.work > share && !g.stamp && !g.mask && !g.shadowed;
    }
    makingOrder_.resize(pieces);
    for (size_t i = 0; i < pieces; ++i) makingOrder_[i] = uint32_t(i);
    // Ties in drawing order; std::sort, since a stable sort would take a
    // buffer from the heap at every settle.
    std::sort(makingOrder_.begin(), makingOrder_.begin() + ptrdiff_t(n), [&](uint32_t a, uint32_t b) {
      return gathered_[a].work != gathered_[b].work ? gathered_[a].work > gathered_[b].work : a < b;
    });
    workers::run(pieces, makeInOrder, this);
    for (size_t i = 0; i < n; ++i)
      if (gathered_[i].byBands) rasteriseByBands(gathered_[i], gatheredRows_[i]);
  } else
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
  // A full queue or batch flies: its first sightings are rasterised in the
  // flight too, while this thread goes on drawing.
  const bool ovalsLater = !ovalBatch_.empty() && ovalBatch_.shared() && queue_.wouldFly(inBackground);
  if (ovalsLater)
    rasteriseRecentNow();
  else
    rasteriseOvals();
  keepBatchedRecent();
  // A whole-picture fill that came before these blends is done by their
  // bands, each filling its rows as it comes to them.
  uint32_t fill;
  const bool filling = pic_.takeFill(fill);
  const Target target = beginWrites();
  queue_.settle({gatheredRows_.data(), &ovalBatch_}, inBackground, target.data, target.stride, ovalsLater,
                filling ? &fill : nullptr);
  // Whatever reads or writes the picture lands the flight first.
  if (queue_.inFlight()) pic_.setUnsettled(&settleThunk, this, &takePixel);
  keepGathered(gathered_, n);
  ovalBatch_.clear();
}

void FastRaster::makeInOrder(void* self, size_t i) {
  makeWaiting(self, static_cast<FastRaster*>(self)->makingOrder_[i]);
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

// A stroked path, rasterised here: the outline goes through the same cut
// to a box around the picture that Cairo is given, the stroker builds the
// polygon Cairo's stroker would, and the layer covers its pixels as
// Cairo's rasteriser does. Paths of upright and flat segments alone are
// boxes to Cairo and are left to it.
Route FastRaster::strokePath(const Graphics& g, const Geom& geom, double pen, Color colour, double alpha) {
  if (!routes_.has(Route::PathStroke)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (coarseAntialias(aa)) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  for (const auto& s : geom.steps)
    if (s.op == Geom::Arc || s.op == Geom::ArcNeg) return Route::Cairo;
  if (!(alpha > 0)) return Route::Nothing;
  const Box picture{0, 0, double(pic_.Width()), double(pic_.Height())};
  if (!geom.bounds.grown(strokeReach(pen)).intersects(picture)) return Route::Nothing;
  stroker_.begin(pic_.Width(), pic_.Height(), pen, kTolerance);
  writePath(stroker_, geom, 0, 0, cutBox(picture.x1, picture.y1, true, pen), true);
  // A short path is stroked on a worker when the gathered polygons are
  // rasterised. Its size is not known before: two edges down the rows its
  // points reach stand in for it.
  if (workers::count() > 1 && stroker_.strokable()) {
    if (stroker_.points() <= kStrokedLater) {
      gather(sourcePixel(colour, alpha), 2 * samplegrid::kSub * stroker_.rowsReached(), true);
      return Route::PathStroke;
    }
    // A longer one too while the bound on its work keeps it among the
    // polygons that wait: the drawing thread goes on to the next shape
    // while the workers stroke this one.
    if (stroker_.points() <= kStrokedLaterPoints) {
      if (const int64_t bound = stroker_.workBound(); bound < kWholeWork) {
        gather(sourcePixel(colour, alpha), bound, true);
        return Route::PathStroke;
      }
    }
  }
  scan_.reset(pic_.Width(), pic_.Height());
  if (!stroker_.stroke(scan_)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(colour, alpha));
  return Route::PathStroke;
}

// A round rectangle's outline. The layer's stroke of one costs about what
// Cairo's does on one thread (somewhat more for small ones): it is taken
// only with worker threads to rasterise it on. Its corners become the
// cubic curves Cairo makes of the arcs, so the stroker strokes the path
// Cairo would be given. One without corners (a plain rectangle is boxes to
// Cairo) or with a bad number is Cairo's.
Route FastRaster::strokeRoundRectangle(const Graphics& g, const Geom& outline, double pen) {
  if (workers::count() <= 1 || outline.bad || outline.empty()) return Route::Cairo;
  if (std::none_of(outline.steps.begin(), outline.steps.end(), [](const Geom::Step& s) { return s.op == Geom::Arc; }))
    return Route::Cairo;
  placed_.clear();
  transformGeom(outline, Affine{}, kTolerance, placed_);
  if (placed_.bad || placed_.empty()) return Route::Cairo;
  return strokePath(g, placed_, pen, g.DrawingColor, g.DrawingColor.opacity());
}

// A pie slice's border, stroked as any path; one reaching beyond
// kSafeCoordinate is Cairo's.
Route FastRaster::strokeSliceBorder(const Graphics& g, const Geom& slice, double pen, Color colour, double alpha) {
  const Box& b = slice.bounds;
  if (!(b.x0 > -kSafeCoordinate && b.y0 > -kSafeCoordinate && b.x1 < kSafeCoordinate && b.y1 < kSafeCoordinate))
    return Route::Cairo;
  return strokePath(g, slice, pen, colour, alpha);
}

// A filled path, rasterised here as the scan converter fills text: the
// outline Cairo would be given as it stands (no cut), its polygon as
// Cairo's filler builds it.
Route FastRaster::fillPath(const Graphics& g, const Geom& geom, Color colour, double alpha) {
  if (!routes_.has(Route::PathFill)) return Route::Cairo;
  const int aa = antialiasFor(g);
  if (coarseAntialias(aa)) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const Box& b = geom.bounds;
  if (!(b.x0 > -kSafeCoordinate && b.y0 > -kSafeCoordinate && b.x1 < kSafeCoordinate && b.y1 < kSafeCoordinate))
    return Route::Cairo;
  if (!(alpha > 0)) return Route::Nothing;
  if (!b.grown(1).intersects(Box{0, 0, double(pic_.Width()), double(pic_.Height())})) return Route::Nothing;
  scan_.reset(pic_.Width(), pic_.Height());
  if (!scan_.addFill(geom, kTolerance)) return Route::Cairo;
  if (!scan_.empty()) fillScanned(sourcePixel(colour, alpha));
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
    if (!(pen <= kMaxStraightPen) || shadowParamsOf(g, sp)) return Route::Cairo;
    const Box clip = cutBox(double(pic_.Width()), double(pic_.Height()), true, pen);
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

// Text placed on whole pixels, its shadow cast by whole pixels, its mask's
// box within kMaxStampSide and kMaxMaskPixels: the stamp's route draws it
// whole (fillStamp). A coarse rasteriser's stamp cut by the picture's edge
// is Cairo's.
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
  if (cutByPictureEdge(aa, false, Int(m.x0) + ox, Int(m.y0) + oy, Int(m.x0) + ox + mw, Int(m.y0) + oy + mh))
    return Route::Cairo;
  fillStamp(outline, m, aa, ox, oy, mw, mh, sourcePixel(colour, alpha), shadow ? &sp : nullptr);
  return drawn;
}

// No route strokes text: a text shape with a border is Cairo's, its fill
// with it.
Route FastRaster::fillTextShape(const Graphics& g, const TextOutlines::Outline& outline, const Affine& m,
                                Color colour, double alpha, double borderWidth) {
  if (borderWidth > 0) return Route::Cairo;
  return fillText(g, outline, m, colour, alpha);
}

// An opaque fill over the whole picture, without shadow, leaves every pixel
// the colour, as Cairo fills it: the picture is filled once the blends
// waiting before it are done, or by whatever next reads or writes it (see
// Picture::fillLater). A picture Cairo takes to be clear stays with Cairo.
Route FastRaster::fillWhole(const Graphics& g, double x, double y, double w, double h) {
  const Color c = g.DrawingColor;
  if (!routes_.has(Route::WholeFill) || c.transparency != 0 || pic_.knownClear()) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp)) return Route::Cairo;
  if (!(x <= 0 && y <= 0 && x + w >= double(pic_.Width()) && y + h >= double(pic_.Height()))) return Route::Cairo;
  const uint32_t pixel = 0xff000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | uint32_t(c.b);
  pic_.fillLater(pixel);
  pic_.markDrawn();
  return Route::WholeFill;
}

// A box on whole pixels covers its pixels wholly and no others in every
// antialiasing mode; the coarse modes cover other boxes in their own way
// and are left to Cairo.
Route FastRaster::fillRectangle(const Graphics& g, double x, double y, double w, double h) {
  if (const Route r = fillWhole(g, x, y, w, h); r != Route::Cairo) return r;
  if (!routes_.has(Route::Box)) return Route::Cairo;
  for (double v : {x, y, x + w, y + h})
    if (!(std::fabs(v) < kSafeCoordinate)) return Route::Cairo;
  ShadowParams sp;
  if (shadowParamsOf(g, sp) || pic_.knownClear()) return Route::Cairo;
  const double alpha = g.DrawingColor.opacity();
  if (!(alpha > 0)) return Route::Nothing;
  boxcoverage::FixedBox box{toFixed(x), toFixed(y), toFixed(x + w), toFixed(y + h)};
  const int aa = antialiasFor(g);
  if (coarseAntialias(aa) && ((box.x0 | box.y0 | box.x1 | box.y1) & 255))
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

// A picture drawn without smoothing is copied through Cairo's samples; one
// drawn one to one at whole pixels with smoothing is laid over the picture.
// Onto itself, with a shadow, or onto a picture Cairo takes to be clear
// (which it would copy onto rather than composite), a picture is Cairo's.
Route FastRaster::drawPicture(const Graphics& g, const Picture& src, const Box& dest, double dw, double dh,
                              double sx, double sy, double sw, double sh) {
  if (&src == &pic_ || pic_.knownClear()) return Route::Cairo;
  if (!g.AntiAliased) {
    ShadowParams sp;
    if (!routes_.has(Route::PictureCopy) || shadowParamsOf(g, sp) ||
        !dest.intersects(Box{0, 0, double(pic_.Width()), double(pic_.Height())}))
      return Route::Cairo;
    return copyPicture(g, src, dest, dw, dh, sx, sy, sw, sh) ? Route::PictureCopy : Route::Cairo;
  }
  pictureover::Region region;
  if (!routes_.has(Route::PictureOver) || g.ShadowBrush ||
      !pictureover::wholePixelRegion(pic_.Width(), pic_.Height(), src.Width(), src.Height(), dest.x0, dest.y0, dw,
                                     dh, sx, sy, sw, sh, region))
    return Route::Cairo;
  drawOver(src, region);
  return Route::PictureOver;
}
