#pragma once
// The ways the drawing layer draws a shape (its routes: through a cached
// mask, rasterised on the spot or on the workers, or by Cairo), which of
// them are on, and the sizes that decide which one a shape takes.
#include <cstddef>
#include <cstdint>

#include "platform/raster/ScanConverter.h"

// The ways a shape can be drawn. Each entry point of the layer returns the
// one it took.
enum class Route : uint8_t {
  Cairo,         // left to Cairo itself
  Nothing,       // nothing to draw: transparent, or wholly beside the picture
  SmallMask,     // small ovals and lines drawn again, from their cached masks
  FirstSight,    // small ovals seen for the first time, rasterised as Cairo would
  LargeOval,     // ovals no mask is kept for, through the scan converter
  StraightLine,  // lines upright or flat in fixed point, from a three-column mask
  SlantedLine,   // other lines, their stroked quadrilateral scanned
  Box,           // filled rectangles, covered by area
  WholeFill,     // an opaque fill over the whole picture
  PathStroke,    // stroked paths, through the stroker and the scan converter
  PathFill,      // filled paths, through the scan converter
  TextStamp,     // text, from cached or one-off masks or scanned
  StampShadow,   // shadowed text, the shadow from a blurred mask
  ShapeShadow,   // shadowed small ovals and lines, the shadow from a blurred mask
  PictureCopy,   // pictures copied or scaled pixel by pixel
  PictureOver,   // pictures drawn one to one at whole pixels, source over
};

// The routes that can be switched off, each with its name (lower-case
// words, as the benchmarks take them).
struct RouteName {
  Route route;
  const char* name;
};
constexpr RouteName kRouteNames[] = {
    {Route::SmallMask, "small-masks"},
    {Route::FirstSight, "first-sights"},
    {Route::LargeOval, "large-ovals"},
    {Route::StraightLine, "straight-lines"},
    {Route::SlantedLine, "slanted-lines"},
    {Route::Box, "boxes"},
    {Route::WholeFill, "whole-fills"},
    {Route::PathStroke, "path-strokes"},
    {Route::PathFill, "path-fills"},
    {Route::TextStamp, "text-stamps"},
    {Route::StampShadow, "stamp-shadows"},
    {Route::ShapeShadow, "shape-shadows"},
    {Route::PictureCopy, "picture-copies"},
    {Route::PictureOver, "picture-overs"},
};

// A set of routes, switched on or off one at a time (to compare one with
// Cairo alone, or to bisect a difference). A route switched off gives its
// shapes to the next way down, in the end to Cairo. Cairo and "nothing to
// draw" are always on.
class Routes {
 public:
  static constexpr Routes all() { return Routes(~uint32_t(0)); }
  static constexpr Routes none() { return Routes(kAlways); }
  constexpr bool has(Route r) const { return (bits_ >> unsigned(r) & 1) != 0; }
  constexpr Routes without(Route r) const { return Routes((bits_ & ~bit(r)) | kAlways); }
  constexpr Routes with(Route r) const { return Routes(bits_ | bit(r)); }
  // Whether any route besides Cairo is on.
  constexpr bool any() const { return (bits_ & ~kAlways) != 0; }
  constexpr bool operator==(const Routes&) const = default;

 private:
  static constexpr uint32_t bit(Route r) { return uint32_t(1) << unsigned(r); }
  static constexpr uint32_t kAlways = uint32_t(1) << unsigned(Route::Cairo) | uint32_t(1) << unsigned(Route::Nothing);
  constexpr explicit Routes(uint32_t bits) : bits_(bits) {}
  uint32_t bits_;
};
static_assert(unsigned(Route::PictureOver) < 32, "a Routes set holds a bit per route");

// Ovals and lines up to this size, with pens up to kMaxSmallPen, go through
// masks.
constexpr double kMaxSmallShape = 160;
constexpr double kMaxSmallPen = 16;
// Filled ovals up to this size too: their masks are mostly full runs.
constexpr double kMaxFilledOval = 2048;
// Ovals whose box is up to this many pixels either way are sampled in the
// box itself (SmallPolygon) when first seen or batched, and so are filled
// ovals' masks; larger ones go to the scan converter or Cairo.
constexpr int kMaxFirstSightOval = 120;
// Small shapes' masks made on the workers between two times the picture is
// wanted whole (a frame, as a rule). Ovals met again beyond that are drawn
// as first sightings once more, to the same pixels, and get their masks in
// the frames after: a field of dots all seen a second time at once would
// otherwise make every mask in one frame, the slowest of all.
constexpr size_t kMasksPerFrame = 4096;
// Outlines of ovals too large for masks are batched for the workers up to
// this pen.
constexpr double kMaxLargePen = 4096;
// Ovals at least this wide and tall (a few 1/256 of a pixel) have curves
// that Cairo strokes and fills as the layer does, so one batched for the
// workers that the batch's sampler cannot take is drawn through the scan
// converter in its turn. Thinner ones are not batched.
constexpr double kMinBatchedOval = 1.0 / 32;
// Lines upright or flat in fixed point are drawn from a three-column mask
// up to this pen, and so are lines reaching far beyond the picture, once
// cut; thicker ones go another way.
constexpr double kMaxStraightPen = 64;
// The lines across a straight line's mask at that pen: half the pen and
// room for antialiasing either side of the middle one.
constexpr int kMaxStraightColumns = 2 * (int(kMaxStraightPen) / 2 + 2) + 1;
// Other lines are scanned as their stroked quadrilateral up to this pen;
// wider ones are left to Cairo.
constexpr double kMaxSlantedPen = 4096;
// Text stamps whose mask box is wider or taller than kMaxStampSide, or
// holds more than kMaxMaskPixels, are left to Cairo.
constexpr double kMaxStampSide = 4096;
constexpr int64_t kMaxMaskPixels = 2048 * 1024;
// Text masks up to this size are made at a third sighting.
constexpr int64_t kMaxTwiceFilled = 96 * 96;
// One-off stamp shadows up to this size are made on the workers.
constexpr int64_t kMaxWaitingShadow = 512 * 512;
// One-off stamps up to this work (edge sub-rows) wait with the gathered
// polygons. Larger ones than the scan converter shares out by themselves
// still do: filled at once, each would settle every blend waiting before
// it and wake the workers for itself alone, stamp after stamp.
constexpr int64_t kMaxWaitingStampWork = 4 * ScanConverter::kBandedWork;
// Blends waiting at a settle the drawing thread waits for are shared among
// the workers by bands from this many pixels: fewer cost less than waking
// them.
constexpr int64_t kSharedPixels = 1 << 18;
// Blends of a full queue are left to the workers while the drawing thread
// goes on (the flight) from this many pixels.
constexpr int64_t kFlightPixels = 1 << 14;
// With worker threads, polygons below this work (edge sub-rows) wait with
// the blends and polygons around them, even polygons worth sharing out by
// themselves and even when nothing waited before: rasterised whole, one
// thread each, side by side with the shapes drawn after them, they cost
// about a quarter less than cut into bands (no band starts to set up, no
// edges ordered where bands meet), a frame of many large strokes keeps
// every thread busy, and they are blended by bands with the rest. Larger
// ones are shared out by bands at once.
constexpr int64_t kWholeWork = 64 * ScanConverter::kBandedWork;
// A polygon gathered for the workers costs about twice what it costs drawn
// at once: its rows are kept and blended later, its edges and rows read on
// other threads, and a piece handed out costs what a short line's rows do.
// So one below this work (edge sub-rows) is drawn at once, as on one
// thread, when the blends waiting before it settle on the drawing thread
// alone; only after polygons that wait for the workers does it wait too.
constexpr int64_t kGatheredWork = 1024;
// Paths of up to this many points (a few curves: effects draw thousands a
// frame) are stroked on a worker with the gathered polygons rather than on
// the drawing thread.
constexpr size_t kStrokedLater = 16;
// Longer paths are stroked on a worker too, up to this many points, when
// the bound on their work (PathStroker::workBound) is below kWholeWork.
constexpr size_t kStrokedLaterPoints = 4096;
