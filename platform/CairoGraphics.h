#pragma once
// The drawing context of a Picture, drawing with Cairo. It applies the
// layer's rules (docs/drawing-layer.md) before anything reaches Cairo: NaN
// and infinite geometry is dropped, huge geometry is clipped in double
// precision, sizes are normalised. Then it offers the shape to the layer's
// own routes (FastRaster), which draw it with the pixels plain Cairo would
// give or leave it to Cairo.
#include <cstddef>
#include <memory>

#include "platform/Graphics.h"
#include "platform/Routes.h"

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

  // The layer's own routes that shapes may take (see Routes.h), all on by
  // default. A route switched off gives its shapes to the next way down,
  // in the end Cairo; with none on every operation goes straight through
  // Cairo. The benchmarks and the tests compare them.
  void setRoutes(Routes routes);
  Routes routes() const { return routes_; }
  // The route the last shape drawn took (for tests).
  Route lastRoute() const { return last_; }
  // Memory held by the fast paths' mask caches.
  size_t cachedMaskBytes() const;
  void clearMaskCaches();  // gives their memory back; masks are made again as needed

  cairo_t* cairo() const { return cr_; }

  struct Impl;

 private:
  Picture& pic_;
  cairo_t* cr_;
  Routes routes_ = Routes::all();
  Route last_ = Route::Cairo;
  // Whether the layer may draw the next shape; until it takes one of its
  // routes, the shape is Cairo's.
  bool layer() {
    last_ = Route::Cairo;
    return routes_.any();
  }
  // Whether the layer drew the shape itself, by this route.
  bool took(Route r) {
    last_ = r;
    return r != Route::Cairo;
  }
  std::unique_ptr<Impl> impl_;
};
