#pragma once
// The sizes that decide which way the drawing layer draws a shape: through
// a cached mask, rasterised on the spot or on the workers, or by Cairo.
#include <cstdint>

#include "platform/raster/ScanConverter.h"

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
// Outlines of ovals too large for masks are batched for the workers up to
// this pen.
constexpr double kMaxLargePen = 4096;
// An upright line's columns for pens up to 64: thicker ones go another way.
constexpr int kMaxStraightColumns = 2 * (32 + 2) + 1;
// Larger text is drawn by Cairo directly.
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
