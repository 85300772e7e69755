#include "platform/Picture.h"

#include <cairo.h>

#include "platform/CairoGraphics.h"
#include "platform/SampleGrid.h"
#include "platform/ScaledCopy.h"

namespace {
int clampSide(int64_t v) {
  if (v < 0) return 0;
  return v > samplegrid::kWidestPicture ? int(samplegrid::kWidestPicture) : static_cast<int>(v);
}
}  // namespace

// Only 32-bit pictures exist: every depth gives an ARGB picture.
Picture::Picture(int64_t width, int64_t height, int /*depth*/)
    : width_(clampSide(width)),
      height_(clampSide(height)),
      cairo_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, clampSide(width), clampSide(height))),
      surface_(*this) {
  data_ = cairo_image_surface_get_data(cairo_);
  stride_ = cairo_image_surface_get_stride(cairo_);
  graphics_ = std::make_unique<CairoGraphics>(*this);
}

Picture::~Picture() {
  graphics_.reset();
  cairo_surface_destroy(cairo_);
}

uint32_t* Picture::pixels() {
  settle();
  cairo_surface_flush(cairo_);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(cairo_));
}

const uint32_t* Picture::pixels() const {
  settle();
  cairo_surface_flush(cairo_);
  return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(cairo_));
}

int Picture::stride() const { return cairo_image_surface_get_stride(cairo_); }

void Picture::markDirty() { cairo_surface_mark_dirty(cairo_); }

void Picture::clearToTransparent() {
  beginCairoDrawing();
  // A whole-surface clear through Cairo, not a memset: Cairo then knows the
  // surface is clear and composites the next drawing as on a new surface.
  cairo_t* c = cairo_create(cairo_);
  cairo_set_operator(c, CAIRO_OPERATOR_CLEAR);
  cairo_paint(c);
  cairo_destroy(c);
  clear_ = true;
}

void Picture::fillNow() const {
  fillWaits_ = false;
  rowsOnWorkers_ = false;
  scaledcopy::fillSolid(reinterpret_cast<uint32_t*>(data_), stride_, width_, height_, fillPixel_);
}

void Picture::startPixelWrites() {
  cairo_surface_flush(cairo_);
  pixelWrites_ = true;
}

void Picture::endPixelWrites() const {
  cairo_surface_mark_dirty(cairo_);
  pixelWrites_ = false;
}

void RGBSurface::setPixel(int64_t x, int64_t y, Color c) {
  Picture& p = *pic_;
  // Compared as whole numbers: kMinWhole and every other point outside fall out here.
  if (x < 0 || y < 0 || x >= p.Width() || y >= p.Height()) return;
  // A picture 32 bits deep keeps red, green and blue and no transparency:
  // the plotted pixel takes the colour's channels and stays opaque.
  const uint32_t pixel = 0xff000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  p.clear_ = false;
  // A pixel plotted between shapes that wait for the worker threads waits
  // with them, rather than having them all done first.
  if (p.takePixel_ && p.takePixel_(p.settleCtx_, x, y, pixel)) return;
  p.beginPixelWrites();
  auto* row = reinterpret_cast<uint32_t*>(p.data_ + static_cast<ptrdiff_t>(y) * p.stride_);
  row[x] = pixel;
}

Color RGBSurface::Pixel(int64_t x, int64_t y) const {
  const Picture& p = *pic_;
  if (x < 0 || y < 0 || x >= p.Width() || y >= p.Height()) return Color::RGB(0, 0, 0);
  const uint32_t* px = p.pixels();
  const uint32_t v = px[static_cast<ptrdiff_t>(y) * (p.stride() / 4) + x];
  const uint32_t a = v >> 24;
  if (a == 0) return Color{0, 0, 0, 255};
  auto un = [a](uint32_t ch) { return static_cast<uint8_t>(ch >= a ? 255 : (ch * 255 + a / 2) / a); };
  return Color{un(v >> 16 & 255), un(v >> 8 & 255), un(v & 255), static_cast<uint8_t>(255 - a)};
}
