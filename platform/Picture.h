#pragma once
// An off-screen picture backed by a Cairo image surface (32 bits, ARGB
// premultiplied), with its drawing context and its pixel surface.
#include <cstdint>
#include <memory>
#include <type_traits>

#include "Color.h"
#include "Graphics.h"

typedef struct _cairo_surface cairo_surface_t;

class Picture;

// Sets single pixels of a picture. A pixel inside the picture is replaced by
// the colour's red, green and blue, opaque (no blending: the colour's
// transparency is not kept); a pixel outside changes nothing. Coordinates are whole numbers: truncate a Double with Int first.
class RGBSurface {
 public:
  explicit RGBSurface(Picture& pic) : pic_(&pic) {}

  template <class X, class Y>
  void Pixel(X x, Y y, Color c) {
    static_assert(std::is_integral_v<X> && std::is_integral_v<Y>,
                  "Pixel takes whole numbers: convert a Double with Int first");
    setPixel(static_cast<int64_t>(x), static_cast<int64_t>(y), c);
  }
  Color Pixel(int64_t x, int64_t y) const;  // opaque black outside the picture

  void setPixel(int64_t x, int64_t y, Color c);

 private:
  Picture* pic_;
};

class Picture {
 public:
  Picture(int64_t width, int64_t height, int depth = 32);
  ~Picture();
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  int64_t Width() const { return width_; }
  int64_t Height() const { return height_; }
  ::Graphics& Graphics() { return *graphics_; }
  ::RGBSurface& RGBSurface() { return surface_; }

  // Raw access for the layer, presentation and tests.
  cairo_surface_t* cairoSurface() const {
    settle();
    return cairo_;
  }
  uint32_t* pixels();  // premultiplied ARGB32, row stride stride()/4
  const uint32_t* pixels() const;
  int stride() const;  // bytes per row
  void markDirty();    // after writing pixels() directly
  // Every pixel fully transparent again, as a new picture starts: drawing on
  // it afterwards gives exactly what it gives on a new picture.
  void clearToTransparent();

  // Direct pixel writes and Cairo drawing take turns on one surface: the
  // pixel surface calls beginPixelWrites before writing, and the drawing
  // context calls beginCairoDrawing before Cairo draws (a picture drawing
  // this one, syncForCairo before Cairo reads it), which tells Cairo about
  // the written pixels.
  void beginPixelWrites() {
    settle();
    rowsOnWorkers_ = false;
    if (!pixelWrites_) startPixelWrites();
  }
  void beginCairoDrawing() {
    syncForCairo();
    rowsOnWorkers_ = false;
  }
  void syncForCairo() const {
    settle();
    if (pixelWrites_) endPixelWrites();
  }
  // Drawing that the layer has taken but not yet put into the pixels (it
  // gathers shapes to rasterise several at once): whatever reads or writes
  // the pixels, or hands them to Cairo, settles it first. A single pixel
  // written meanwhile may instead wait with it, in its turn: takePixel
  // returns false when it did not take the pixel.
  using PixelTaker = bool (*)(void* ctx, int64_t x, int64_t y, uint32_t pixel);
  void setUnsettled(void (*settle)(void*), void* ctx, PixelTaker takePixel = nullptr) const {
    settle_ = settle;
    settleCtx_ = ctx;
    takePixel_ = settle ? takePixel : nullptr;
  }
  void settle() const {
    if (settle_) {
      const auto f = settle_;
      settle_ = nullptr;
      takePixel_ = nullptr;
      // A fill put off (always older than what waits) is taken over by the
      // waiting work, or done at its first write.
      f(settleCtx_);
    }
    if (fillWaits_) [[unlikely]] fillNow();
  }

  // A fill of every pixel with one opaque value, put off until anything
  // reads or writes the pixels. The frame's canvas is filled and then
  // covered by the effect's picture, and the effect's picture is filled and
  // then drawn on: the copy, or the bands of the first blends, take the fill
  // over and fill each row as they come to it, while the row is in the
  // nearest cache, rather than the whole picture passing through memory
  // once more. A fill put off and not yet done when another comes is
  // dropped.
  void fillLater(uint32_t pixel) {
    if (!settle_) fillWaits_ = false;
    beginPixelWrites();
    fillPixel_ = pixel;
    fillWaits_ = true;
  }
  // The fill put off, handed over to be done by the caller: only when
  // nothing waits after it. False when there is none to hand over.
  bool takeFill(uint32_t& pixel) {
    if (!fillWaits_ || settle_) return false;
    fillWaits_ = false;
    pixel = fillPixel_;
    return true;
  }

  // Whether Cairo takes the picture to be wholly transparent, as a new or
  // cleared picture is until something is drawn on it: Cairo composites the
  // first drawing on such a picture with its own rounding, and the fast
  // paths follow it. Everything that draws calls markDrawn.
  bool knownClear() const { return clear_; }
  void markDrawn() { clear_ = false; }

  // Whether the worker threads wrote the rows last, by bands: then the rows
  // sit in their caches, and a pass over the whole picture is cheaper shared
  // out than done by the drawing thread, which would fetch every row (see
  // workers::runStreamed). Whatever writes on the drawing thread begins its
  // writes (beginPixelWrites, beginCairoDrawing) and so takes the rows back;
  // work that wrote them on the workers says so afterwards.
  bool rowsOnWorkers() const { return rowsOnWorkers_; }
  void wroteOnWorkers() const { rowsOnWorkers_ = true; }

 private:
  void startPixelWrites();
  void fillNow() const;
  void endPixelWrites() const;
  mutable bool pixelWrites_ = false;
  mutable void (*settle_)(void*) = nullptr;
  mutable void* settleCtx_ = nullptr;
  mutable PixelTaker takePixel_ = nullptr;
  mutable bool fillWaits_ = false;
  mutable bool rowsOnWorkers_ = false;
  uint32_t fillPixel_ = 0;
  bool clear_ = true;
  friend class RGBSurface;
  uint8_t* data_ = nullptr;  // the surface's pixels, for direct writes
  int stride_ = 0;
  int64_t width_, height_;
  cairo_surface_t* cairo_;
  std::unique_ptr<::Graphics> graphics_;
  ::RGBSurface surface_;
};
