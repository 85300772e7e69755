#pragma once
// The drawing context of a Picture, drawing with Cairo. It applies the
// layer's rules (docs/drawing-layer.md) before anything reaches Cairo: NaN
// and infinite geometry is dropped, huge geometry is clipped in double
// precision, sizes are normalised. Small repeated shapes, shadows and text
// stamps go through caches that reproduce what plain Cairo draws.
#include <cstddef>
#include <memory>

#include "platform/Graphics.h"

typedef struct _cairo cairo_t;

class CairoGraphics : public Graphics {
 public:
  explicit CairoGraphics(Picture& pic);
  ~CairoGraphics() override;
  CairoGraphics(const CairoGraphics&) = delete;
  CairoGraphics& operator=(const CairoGraphics&) = delete;

  double Width() const override;
  double Height() const override;

  void FillOval(double x, double y, double w, double h) override;
  void DrawOval(double x, double y, double w, double h) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void FillRectangle(double x, double y, double w, double h) override;
  void DrawRectangle(double x, double y, double w, double h) override;
  void FillRoundRectangle(double x, double y, double w, double h, double arcW, double arcH) override;
  void DrawRoundRectangle(double x, double y, double w, double h, double arcW, double arcH) override;
  void DrawPath(const GraphicsPath& path, bool closed = false) override;
  void FillPath(const GraphicsPath& path) override;
  void DrawText(const std::string& text, double x, double y, double wrapWidth = 0,
                bool condense = false) override;
  void DrawPicture(const Picture& pic, double x, double y) override;
  void DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx, double sy,
                   double sw, double sh) override;
  void DrawObject(const TextShape& shape, double x = 0, double y = 0) override;
  void DrawObject(const ArcShape& shape, double x = 0, double y = 0) override;

  // With fast paths off every operation goes straight through Cairo; the
  // benchmark and the tests compare the two. On by default.
  void setFastPaths(bool on) { fast_ = on; }
  bool fastPaths() const { return fast_; }
  // Memory held by the fast paths' mask caches.
  size_t cachedMaskBytes() const;
  void clearMaskCaches();  // gives their memory back; masks are made again as needed

  cairo_t* cairo() const { return cr_; }

  struct Impl;

 private:
  Picture& pic_;
  cairo_t* cr_;
  bool fast_ = true;
  std::unique_ptr<Impl> impl_;
};
