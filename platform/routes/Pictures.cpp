// Pictures drawn onto the picture: copied through the samples Cairo's
// nearest sampling takes for the placement, asked of Cairo once per
// placement (picture copies), or laid one to one over it at whole pixels
// (picture overs). drawPicture (FastRaster.cpp) decides between them.
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/CairoPath.h"
#include "platform/FastRaster.h"
#include "platform/LayerCommon.h"
#include "platform/Picture.h"
#include "platform/PictureOver.h"
#include "platform/ScaledCopy.h"

// Asks Cairo where this placement samples: the index picture drawn as the
// picture would be, onto opaque black of the target's size.
bool FastRaster::probePlacement(const Graphics& g, const Placement& p, const Box& dest) {
  // The two pictures' memory is kept from probe to probe, per thread: a
  // window resized draws on a new canvas at every size, and fresh memory
  // costs a page fault per 4 KB, more than the probe's drawing.
  thread_local std::vector<uint32_t> indexMemory, probeMemory;
  auto surfaceIn = [](std::vector<uint32_t>& memory, int64_t w, int64_t h) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, int(w));
    const size_t words = size_t(stride / 4) * size_t(h);
    if (stride <= 0) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
    if (memory.size() < words) memory.resize(words);
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(memory.data()),
                                               CAIRO_FORMAT_ARGB32, int(w), int(h), stride);
  };
  cairo_surface_t* index = surfaceIn(indexMemory, p.srcW, p.srcH);
  cairo_surface_t* probe = surfaceIn(probeMemory, p.dstW, p.dstH);
  bool ok = cairo_surface_status(index) == CAIRO_STATUS_SUCCESS &&
            cairo_surface_status(probe) == CAIRO_STATUS_SUCCESS;
  if (ok) {
    cairo_surface_flush(index);
    scaledcopy::fillIndexPicture(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(index)),
                                 cairo_image_surface_get_stride(index), p.srcW, p.srcH);
    cairo_surface_mark_dirty(index);
    cairo_t* c = cairo_create(probe);
    cairo_set_source_rgb(c, 0, 0, 0);
    cairo_paint(c);
    cairo_set_antialias(c, antialiasFor(g));
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
    paintPicture(c, index, dest, p.dw, p.dh, p.sx, p.sy, p.sw, p.sh, 0, 0, double(p.dstW), double(p.dstH),
                 g.AntiAliased);
    ok = cairo_status(c) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(c);
    cairo_surface_flush(probe);
    ok = ok && scaledcopy::readProbe(reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(probe)),
                                     cairo_image_surface_get_stride(probe), p.dstW, p.dstH, placements_.samples);
  }
  cairo_surface_destroy(index);
  cairo_surface_destroy(probe);
  return ok;
}

// A picture drawn without smoothing is copied through the placement's
// samples. False leaves it to Cairo: a source too large to index, or a
// placement Cairo does not sample as one column map times one row map.
bool FastRaster::copyPicture(const Graphics& g, const Picture& src, const Box& dest, double dw, double dh, double sx,
                             double sy, double sw, double sh) {
  if (src.Width() <= 0 || src.Height() <= 0 || src.Width() > scaledcopy::kMaxIndexedSide ||
      src.Height() > scaledcopy::kMaxIndexedSide)
    return false;
  Placements& at = placements_;
  const Placement p{pic_.Width(), pic_.Height(), src.Width(), src.Height(), dest.x0, dest.y0, dw, dh, sx, sy, sw, sh};
  if (!at.known || !(p == at.current)) {
    // Asking costs a few plain draws. A placement is asked about when first
    // met, as the presentation's is, until one asked about is left after a
    // single draw: pictures that move from draw to draw are asked about
    // only once met twice running.
    if (at.known && at.draws < 2) at.askAtOnce = false;
    if (!at.askAtOnce && !(at.metOnce && p == at.met)) {
      at.met = p;
      at.metOnce = true;
      return false;
    }
    at.current = p;
    at.known = true;
    at.draws = 0;
    at.copies = probePlacement(g, p, dest);
  }
  ++at.draws;
  if (!at.copies) return false;
  const uint32_t* from = src.pixels();
  uint32_t fill;
  const bool filling = pic_.takeFill(fill);
  pic_.beginPixelWrites();
  pic_.markDrawn();
  const bool shared =
      filling ? scaledcopy::fillAndCopyOver(at.samples, from, src.stride(), pic_.pixels(), pic_.stride(), pic_.Width(),
                                            pic_.Height(), fill, src.rowsOnWorkers())
              : scaledcopy::copyOver(at.samples, from, src.stride(), pic_.pixels(), pic_.stride(), src.rowsOnWorkers());
  if (shared) pic_.wroteOnWorkers();
  return true;
}

// One to one at whole pixels, with smoothing on: Cairo composites each
// source pixel over its destination pixel (its filter samples a pixel's own
// centre), on the drawing thread alone. The layer does the same by bands on
// the workers.
void FastRaster::drawOver(const Picture& src, const pictureover::Region& region) {
  const uint32_t* from = src.pixels();
  pic_.beginPixelWrites();
  pic_.markDrawn();
  if (pictureover::drawOver(region, from, src.stride(), pic_.pixels(), pic_.stride(), src.rowsOnWorkers()))
    pic_.wroteOnWorkers();
}
