#pragma once
// Pictures drawn onto pictures one to one at whole-pixel places, done by the
// layer: every destination pixel takes its source pixel OVER it, with
// pixman's rounding, in bands of rows, shared with the worker threads from
// workers::kStreamedPixels or when they drew the source last (Workers.h). A
// picture with an alpha channel drawn this way (a layer built up and laid
// onto the frame) is mostly clear, and Cairo composites it on the drawing
// thread alone.
#include <cstdint>

namespace pictureover {

// The part of a placement that lands on the destination: w x h pixels at
// (dstX, dstY), taken from (srcX, srcY) on.
struct Region {
  int64_t dstX = 0, dstY = 0, srcX = 0, srcY = 0, w = 0, h = 0;
};

// The region a placement covers (destination box dx, dy, dw, dh showing the
// source box sx, sy, sw, sh, both of positive size) when it is drawn one to
// one at whole pixels, the source box from the source's corner and within
// it; false for any other placement (scaled, a fraction of a pixel off, a
// box from elsewhere in the source or past it, too far away), which stays
// with Cairo. An empty region is true: nothing to draw.
bool wholePixelRegion(int64_t dstW, int64_t dstH, int64_t srcW, int64_t srcH, double dx, double dy, double dw,
                      double dh, double sx, double sy, double sw, double sh, Region& r);

// Draws the region's source pixels over the destination's. src and dst are
// the pictures' first pixels, strides in bytes; srcOnWorkers: the worker
// threads wrote the source's rows last. True when the work was shared out.
bool drawOver(const Region& r, const uint32_t* src, int srcStride, uint32_t* dst, int dstStride, bool srcOnWorkers);

// How many regions drawOver has drawn in this process (the tests check the
// layer took this way).
uint64_t drawsMade();

}  // namespace pictureover
