#include "platform/CairoGraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Blur.h"
#include "platform/CairoPath.h"
#include "platform/FastRaster.h"
#include "platform/Geometry.h"
#include "platform/LayerCommon.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/TextOutlines.h"
#include "platform/Workers.h"

namespace {

bool isFinite(double v) { return std::isfinite(v); }

// The pen width a stroke uses: 0 or less (or NaN) is a one-pixel hairline.
double strokeWidth(double pen) {
  if (!(pen > 0)) return 1.0;
  return pen > kMaxPen ? kMaxPen : pen;
}

double clampUnitInterval(double v) {
  if (!(v > 0)) return 0;
  return v > 1 ? 1 : v;
}

void setSource(cairo_t* c, Color col, double alpha) {
  cairo_set_source_rgba(c, col.r / 255.0, col.g / 255.0, col.b / 255.0, alpha);
}

}  // namespace

struct CairoGraphics::Impl {
  CairoGraphics& g;
  Picture& pic;
  TextOutlines text;
  FastRaster raster;
  // Outlines are built in these, whose storage is kept from call to call:
  // a frame allocates nothing once it has run.
  Geom shapeScratch, placedScratch, auxScratch;
  Geom& shape() {
    shapeScratch.clear();
    return shapeScratch;
  }

  Impl(CairoGraphics& owner, Picture& p) : g(owner), pic(p), raster(p) {}

  Box pictureBox() const { return {0, 0, double(pic.Width()), double(pic.Height())}; }

  cairo_t* cr() { return g.cr_; }

  void begin() {
    pic.beginCairoDrawing();
    cairo_t* c = cr();
    if (cairo_status(c) != CAIRO_STATUS_SUCCESS) {
      // A context in an error state draws nothing ever after: start afresh.
      cairo_destroy(c);
      g.cr_ = cairo_create(pic.cairoSurface());
      c = g.cr_;
    }
    cairo_new_path(c);
    cairo_set_antialias(c, antialiasFor(g));
    cairo_set_operator(c, CAIRO_OPERATOR_OVER);
  }

  // Sets the outline on context c, offset by (tx, ty), clipped for the box of
  // the target (width x height), and fills or strokes it with c's source.
  void paintGeom(cairo_t* c, const Geom& geom, bool stroke, double width, double tx, double ty, double targetW,
                 double targetH) {
    if (c == cr()) pic.markDrawn();
    cairo_new_path(c);
    writePath(c, geom, tx, ty, cutBox(targetW, targetH, stroke, width), stroke);
    if (stroke) {
      cairo_set_line_width(c, width);
      cairo_stroke(c);
    } else {
      cairo_fill(c);
    }
  }

  // The ink bounds of an outline as drawn.
  static Box inkBounds(const Geom& geom, bool stroke, double width) {
    return stroke ? geom.bounds.grown(strokeReach(width)) : geom.bounds.grown(1);
  }

  // Draws a shape's shadow: its silhouette (coverage times the shape's alpha)
  // moved by the offset, blurred, in the brush colour. paint(c, tx, ty, w, h)
  // draws the silhouette on c with the source already set.
  template <class Paint>
  void drawShadow(const Box& ink, double alpha, Paint&& paint) {
    ShadowParams sp;
    if (!shadowParamsOf(g, sp)) return;
    const double ox = sp.ox, oy = sp.oy, sigma = sp.sigma;
    const Color colour = sp.colour;
    const int radius = blurRadius(sigma);
    Box mb = ink.moved(ox, oy).grown(radius);
    const Box limit = pictureBox().grown(radius);
    mb = {std::max(mb.x0, limit.x0), std::max(mb.y0, limit.y0), std::min(mb.x1, limit.x1),
          std::min(mb.y1, limit.y1)};
    if (mb.empty()) return;
    const double bx = std::floor(mb.x0), by = std::floor(mb.y0);
    const int w = static_cast<int>(std::ceil(mb.x1) - bx), h = static_cast<int>(std::ceil(mb.y1) - by);
    if (w <= 0 || h <= 0) return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* mc = cairo_create(mask);
    cairo_set_antialias(mc, antialiasFor(g));
    cairo_set_source_rgba(mc, 0, 0, 0, alpha);
    paint(mc, ox - bx, oy - by, double(w), double(h));
    cairo_destroy(mc);
    cairo_surface_flush(mask);
    gaussianBlurA8(cairo_image_surface_get_data(mask), w, h, cairo_image_surface_get_stride(mask), sigma);
    cairo_surface_mark_dirty(mask);
    setSource(cr(), colour, colour.opacity());
    pic.markDrawn();
    cairo_mask_surface(cr(), mask, bx, by);
    cairo_surface_destroy(mask);
  }

  // Draws an outline in a colour: its shadow first, then the outline itself.
  void drawGeom(const Geom& geom, bool stroke, Color colour, double alpha) {
    if (geom.bad || geom.empty()) return;
    const double width = stroke ? strokeWidth(g.PenSize) : 0;
    if (!(alpha > 0)) return;
    const Box ink = inkBounds(geom, stroke, width);
    begin();
    if (g.ShadowBrush) {
      drawShadow(ink, alpha, [&](cairo_t* c, double tx, double ty, double w, double h) {
        paintGeom(c, geom, stroke, width, tx, ty, w, h);
      });
    }
    if (!ink.intersects(pictureBox())) return;
    setSource(cr(), colour, alpha);
    paintGeom(cr(), geom, stroke, width, 0, 0, double(pic.Width()), double(pic.Height()));
  }

  // A dot the size of the pen, centred on a point: a line of no length.
  void dot(double x, double y) {
    const double d = strokeWidth(g.PenSize);
    g.FillOval(x - d / 2, y - d / 2, d, d);
  }

  // Normalises a box given by corner and size; false when it draws nothing
  // (NaN or infinite numbers).
  static bool normalise(double& x, double& y, double& w, double& h) {
    if (!isFinite(x) || !isFinite(y) || !isFinite(w) || !isFinite(h)) return false;
    if (w < 0) {
      x += w;
      w = -w;
    }
    if (h < 0) {
      y += h;
      h = -h;
    }
    return isFinite(x) && isFinite(y);
  }

  void ellipse(Geom& geom, double x, double y, double w, double h) {
    geom.arc(x + w / 2, y + h / 2, w / 2, h / 2, 0, 2 * pi);
    geom.close();
  }

  void roundRect(Geom& geom, double x, double y, double w, double h, double aw, double ah) {
    double rx = std::fabs(aw) / 2, ry = std::fabs(ah) / 2;
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (!(rx > 0) || !(ry > 0)) {
      rect(geom, x, y, w, h);
      return;
    }
    const double p = pi;
    geom.moveTo(x + rx, y);
    geom.arc(x + w - rx, y + ry, rx, ry, -p / 2, 0);
    geom.arc(x + w - rx, y + h - ry, rx, ry, 0, p / 2);
    geom.arc(x + rx, y + h - ry, rx, ry, p / 2, p);
    geom.arc(x + rx, y + ry, rx, ry, p, 3 * p / 2);
    geom.close();
  }

  static void rect(Geom& geom, double x, double y, double w, double h) {
    geom.moveTo(x, y);
    geom.lineTo(x + w, y);
    geom.lineTo(x + w, y + h);
    geom.lineTo(x, y + h);
    geom.close();
  }

  static void buildPath(const GraphicsPath& path, Geom& geom) {
    bool current = false;
    for (const auto& s : path.steps()) {
      const double* a = s.a;
      switch (s.op) {
        case GraphicsPath::Op::Move:
          geom.moveTo(a[0], a[1]);
          current = true;
          break;
        case GraphicsPath::Op::Line:
          if (current)
            geom.lineTo(a[0], a[1]);
          else
            geom.moveTo(a[0], a[1]);
          current = true;
          break;
        case GraphicsPath::Op::Quad: {
          if (!current) {
            geom.include(a[0], a[1]);
            geom.moveTo(a[2], a[3]);
            current = true;
            break;
          }
          const auto& last = geom.steps.back();
          double px, py;
          lastPoint(geom, last, px, py);
          // The quadratic's control point two thirds of the way from each end.
          const double c1x = px + 2.0 / 3.0 * (a[0] - px), c1y = py + 2.0 / 3.0 * (a[1] - py);
          const double c2x = a[2] + 2.0 / 3.0 * (a[0] - a[2]), c2y = a[3] + 2.0 / 3.0 * (a[1] - a[3]);
          geom.include(a[0], a[1]);
          geom.curveTo(c1x, c1y, c2x, c2y, a[2], a[3]);
          break;
        }
        case GraphicsPath::Op::Cubic:
          if (!current) {
            geom.include(a[0], a[1]);
            geom.include(a[2], a[3]);
            geom.moveTo(a[4], a[5]);
            current = true;
            break;
          }
          geom.curveTo(a[0], a[1], a[2], a[3], a[4], a[5]);
          break;
        case GraphicsPath::Op::Rect: {
          double x = a[0], y = a[1], w = a[2], h = a[3];
          if (!normalise(x, y, w, h)) {
            geom.bad = true;
            break;
          }
          rect(geom, x, y, w, h);
          geom.moveTo(x, y);
          current = true;
          break;
        }
      }
    }
  }

  // The current point after a step (the step is never Close: a close is
  // always followed by the path's own start, which buildPath tracks).
  static void lastPoint(const Geom& geom, const Geom::Step& s, double& x, double& y) {
    switch (s.op) {
      case Geom::Curve: x = s.a[4]; y = s.a[5]; return;
      case Geom::Close: {
        for (auto it = geom.steps.rbegin(); it != geom.steps.rend(); ++it)
          if (it->op == Geom::Move) {
            x = it->a[0];
            y = it->a[1];
            return;
          }
        x = y = 0;
        return;
      }
      default: x = s.a[0]; y = s.a[1]; return;
    }
  }

  // ---- text ----

  // The size DrawText uses: 0 or less is the default 12 pixels.
  double fontSize() const {
    const double s = g.FontSize;
    return s > 0 ? s : 12.0;
  }

  // Draws a text outline placed by m, with its shadow.
  void drawText(const Geom& unitOutline, const Affine& m, Color fill, double fillAlpha, Color border,
                double borderAlpha, double borderWidth) {
    Geom& geom = placedScratch;
    geom.clear();
    transformGeom(unitOutline, m, kTolerance, geom);
    if (geom.bad || geom.empty()) return;
    const bool withBorder = borderWidth > 0 && borderAlpha > 0;
    if (!(fillAlpha > 0) && !withBorder) return;
    Box ink = geom.bounds.grown(1);
    if (withBorder) ink = geom.bounds.grown(strokeReach(borderWidth));
    begin();
    if (g.ShadowBrush) {
      drawShadow(ink, fillAlpha, [&](cairo_t* c, double tx, double ty, double w, double h) {
        paintGeom(c, geom, false, 0, tx, ty, w, h);
      });
    }
    if (!ink.intersects(pictureBox())) return;
    if (fillAlpha > 0) {
      setSource(cr(), fill, fillAlpha);
      paintGeom(cr(), geom, false, 0, 0, 0, double(pic.Width()), double(pic.Height()));
    }
    if (withBorder) {
      setSource(cr(), border, borderAlpha);
      paintGeom(cr(), geom, true, std::min(borderWidth, kMaxPen), 0, 0, double(pic.Width()),
                double(pic.Height()));
    }
  }

  // ---- pictures ----

  void drawPicture(const Picture& src, double dx, double dy, double dw, double dh, double sx, double sy,
                   double sw, double sh) {
    if (!normalise(dx, dy, dw, dh) || !normalise(sx, sy, sw, sh)) return;
    if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
    const Box dest{dx, dy, dx + dw, dy + dh};
    if (g.layer() && g.took(raster.drawPicture(g, src, dest, dw, dh, sx, sy, sw, sh))) return;
    src.syncForCairo();
    begin();
    // Drawing a picture onto itself reads a copy.
    cairo_surface_t* source = src.cairoSurface();
    bool copied = false;
    if (&src == &pic) {
      source = cairo_surface_create_similar_image(source, CAIRO_FORMAT_ARGB32, int(src.Width()),
                                                  int(src.Height()));
      cairo_t* cc = cairo_create(source);
      cairo_set_source_surface(cc, src.cairoSurface(), 0, 0);
      cairo_set_operator(cc, CAIRO_OPERATOR_SOURCE);
      cairo_paint(cc);
      cairo_destroy(cc);
      copied = true;
    }
    auto paint = [&](cairo_t* c, double tx, double ty, double w, double h) {
      if (paintPicture(c, source, dest, dw, dh, sx, sy, sw, sh, tx, ty, w, h, g.AntiAliased) && c == cr())
        pic.markDrawn();
    };
    if (g.ShadowBrush) drawShadow(dest.grown(1), 1.0, paint);
    if (dest.intersects(pictureBox())) paint(cr(), 0, 0, double(pic.Width()), double(pic.Height()));
    if (copied) cairo_surface_destroy(source);
  }
};

CairoGraphics::CairoGraphics(Picture& pic)
    : pic_(pic), cr_(cairo_create(pic.cairoSurface())), impl_(std::make_unique<Impl>(*this, pic)) {
  // The worker threads start with the first picture rather than in the
  // middle of its first frame: starting them takes milliseconds here.
  (void)workers::count();
}

CairoGraphics::~CairoGraphics() { cairo_destroy(cr_); }

void CairoGraphics::setRoutes(Routes routes) {
  routes_ = routes;
  impl_->raster.setRoutes(routes);
}

size_t CairoGraphics::cachedMaskBytes() const { return impl_->raster.cachedBytes(); }
void CairoGraphics::clearMaskCaches() { impl_->raster.clearCaches(); }

double CairoGraphics::Width() const { return double(pic_.Width()); }
double CairoGraphics::Height() const { return double(pic_.Height()); }

void CairoGraphics::FillOval(double x, double y, double w, double h) {
  if (!Impl::normalise(x, y, w, h) || w == 0 || h == 0) return;
  if (layer() && took(impl_->raster.fillOval(*this, x, y, w, h))) return;
  Geom& geom = impl_->shape();
  impl_->ellipse(geom, x, y, w, h);
  impl_->drawGeom(geom, false, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::DrawOval(double x, double y, double w, double h) {
  if (!Impl::normalise(x, y, w, h)) return;
  if (w == 0 && h == 0) return impl_->dot(x, y);
  if (layer() && took(impl_->raster.drawOval(*this, x, y, w, h, strokeWidth(PenSize)))) return;
  Geom& geom = impl_->shape();
  impl_->ellipse(geom, x, y, w, h);
  impl_->drawGeom(geom, true, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::DrawLine(double x1, double y1, double x2, double y2) {
  if (!isFinite(x1) || !isFinite(y1) || !isFinite(x2) || !isFinite(y2)) return;
  if (x1 == x2 && y1 == y2) return impl_->dot(x1, y1);
  if (layer() && took(impl_->raster.drawLine(*this, x1, y1, x2, y2, strokeWidth(PenSize)))) return;
  Geom& geom = impl_->shape();
  geom.moveTo(x1, y1);
  geom.lineTo(x2, y2);
  impl_->drawGeom(geom, true, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::FillRectangle(double x, double y, double w, double h) {
  if (!Impl::normalise(x, y, w, h) || w == 0 || h == 0) return;
  if (layer() && took(impl_->raster.fillRectangle(*this, x, y, w, h))) return;
  Geom& geom = impl_->shape();
  Impl::rect(geom, x, y, w, h);
  impl_->drawGeom(geom, false, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::DrawRectangle(double x, double y, double w, double h) {
  if (!Impl::normalise(x, y, w, h)) return;
  if (w == 0 && h == 0) return impl_->dot(x, y);
  Geom& geom = impl_->shape();
  Impl::rect(geom, x, y, w, h);
  impl_->drawGeom(geom, true, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::FillRoundRectangle(double x, double y, double w, double h, double aw, double ah) {
  if (!Impl::normalise(x, y, w, h) || w == 0 || h == 0 || !isFinite(aw) || !isFinite(ah)) return;
  Geom& geom = impl_->shape();
  impl_->roundRect(geom, x, y, w, h, aw, ah);
  // Filled ones stay with Cairo: it fills the rows between upright sides as
  // runs, where the layer's scan converter covers every pixel, so a large
  // one with small corners draws several times faster there.
  impl_->drawGeom(geom, false, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::DrawRoundRectangle(double x, double y, double w, double h, double aw, double ah) {
  if (!Impl::normalise(x, y, w, h) || !isFinite(aw) || !isFinite(ah)) return;
  if (w == 0 && h == 0) return impl_->dot(x, y);
  Geom& geom = impl_->shape();
  impl_->roundRect(geom, x, y, w, h, aw, ah);
  if (layer() && took(impl_->raster.strokeRoundRectangle(*this, geom, strokeWidth(PenSize)))) return;
  impl_->drawGeom(geom, true, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::DrawPath(const GraphicsPath& path, bool closed) {
  Geom& geom = impl_->shape();
  Impl::buildPath(path, geom);
  if (closed && !geom.empty()) geom.close();
  if (layer() && !geom.bad && !geom.empty() &&
      took(impl_->raster.strokePath(*this, geom, strokeWidth(PenSize), DrawingColor, DrawingColor.opacity())))
    return;
  impl_->drawGeom(geom, true, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::FillPath(const GraphicsPath& path) {
  Geom& geom = impl_->shape();
  Impl::buildPath(path, geom);
  if (layer() && !geom.bad && !geom.empty() && took(impl_->raster.fillPath(*this, geom, DrawingColor, DrawingColor.opacity())))
    return;
  impl_->drawGeom(geom, false, DrawingColor, DrawingColor.opacity());
}

void CairoGraphics::DrawText(const std::string& text, double x, double y, double wrapWidth, bool /*condense*/) {
  if (!isFinite(x) || !isFinite(y) || !std::isfinite(FontSize) || text.empty()) return;
  const double size = impl_->fontSize();
  const double scale = size / TextOutlines::kReferenceSize;
  const bool wraps = isFinite(wrapWidth) && wrapWidth > 0;
  auto drawLine = [&](const std::string& line, double baseline) {
    if (line.empty()) return;
    const auto& outline = impl_->text.outline(FontName, Bold, line);
    // Text sits on whole pixels, as glyph rendering puts it: the same
    // text then covers the same pixels wherever it is drawn.
    Affine m;
    m.xx = scale;
    m.yy = scale;
    m.x0 = std::floor(x + 0.5);
    m.y0 = std::floor(baseline + 0.5);
    if (!(layer() && took(impl_->raster.fillText(*this, outline, m, DrawingColor, DrawingColor.opacity()))))
      impl_->drawText(outline.path, m, DrawingColor, DrawingColor.opacity(), DrawingColor, 0, 0);
  };
  if (!wraps && text.find_first_of("\r\n") == std::string::npos) return drawLine(text, y);
  const auto lines = impl_->text.layout(FontName, Bold, text, wraps ? wrapWidth / scale : 0);
  const double lineHeight = impl_->text.lineHeight(FontName, Bold) * scale;
  double baseline = y;
  for (const auto& line : lines) {
    drawLine(line, baseline);
    baseline += lineHeight;
  }
}

void CairoGraphics::DrawPicture(const Picture& pic, double x, double y) {
  impl_->drawPicture(pic, x, y, double(pic.Width()), double(pic.Height()), 0, 0, double(pic.Width()),
                     double(pic.Height()));
}

void CairoGraphics::DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx,
                                double sy, double sw, double sh) {
  impl_->drawPicture(pic, dx, dy, dw, dh, sx, sy, sw, sh);
}

void CairoGraphics::DrawObject(const TextShape& s, double x, double y) {
  const double cx = s.X + x, cy = s.Y + y;
  if (!isFinite(cx) || !isFinite(cy) || !isFinite(s.Scale) || !isFinite(s.Rotation) || !isFinite(s.FontSize)) return;
  if (s.Scale == 0 || !(s.FontSize > 0) || s.Value.empty()) return;
  const auto& outline = impl_->text.outline(s.FontName, s.Bold, s.Value);
  if (outline.path.empty()) return;
  // Scale and turn about the centre of the text's ink box; on screen a
  // positive angle turns clockwise, as y grows downwards.
  const double k = s.FontSize / TextOutlines::kReferenceSize * s.Scale;
  const double c = std::cos(s.Rotation), sn = std::sin(s.Rotation);
  const double ix = outline.inkX + outline.inkW / 2, iy = outline.inkY + outline.inkH / 2;
  Affine m;
  m.xx = c * k;
  m.yx = sn * k;
  m.xy = -sn * k;
  m.yy = c * k;
  // On whole pixels, as all text: the centre lands within half a pixel of X, Y.
  m.x0 = std::floor(cx - (m.xx * ix + m.xy * iy) + 0.5);
  m.y0 = std::floor(cy - (m.yx * ix + m.yy * iy) + 0.5);
  const double fillAlpha = s.FillColor.opacity() * clampUnitInterval(s.FillOpacity / 100);
  const double borderAlpha = s.BorderColor.opacity() * clampUnitInterval(s.BorderOpacity / 100);
  const double borderWidth = isFinite(s.BorderWidth) ? s.BorderWidth : 0;
  if (layer() && took(impl_->raster.fillTextShape(*this, outline, m, s.FillColor, fillAlpha, borderWidth))) return;
  impl_->drawText(outline.path, m, s.FillColor, fillAlpha, s.BorderColor, borderAlpha, borderWidth);
}

void CairoGraphics::DrawObject(const ArcShape& s, double x, double y) {
  const double cx = s.X + x, cy = s.Y + y;
  if (!isFinite(cx) || !isFinite(cy) || !isFinite(s.Scale) || !isFinite(s.Rotation) || !isFinite(s.Width) ||
      !isFinite(s.Height) || !isFinite(s.ArcAngle) || !isFinite(s.StartAngle))
    return;
  if (s.Scale == 0 || s.Width == 0 || s.Height == 0 || s.ArcAngle == 0) return;
  // The slice in its own frame, centred on the origin, then scaled and turned.
  Geom& slice = impl_->auxScratch;
  slice.clear();
  slice.moveTo(0, 0);
  const double full = 2 * pi;
  const double sweep = std::fabs(s.ArcAngle) >= full ? (s.ArcAngle > 0 ? full : -full) : s.ArcAngle;
  slice.arc(0, 0, s.Width / 2, s.Height / 2, s.StartAngle, s.StartAngle + sweep, sweep < 0);
  slice.close();
  const double c = std::cos(s.Rotation), sn = std::sin(s.Rotation);
  Affine m;
  m.xx = c * s.Scale;
  m.yx = sn * s.Scale;
  m.xy = -sn * s.Scale;
  m.yy = c * s.Scale;
  m.x0 = cx;
  m.y0 = cy;
  Geom& geom = impl_->shape();
  transformGeom(slice, m, kTolerance, geom);
  const double fillAlpha = s.FillColor.opacity() * clampUnitInterval(s.FillOpacity / 100);
  const double borderAlpha = s.BorderColor.opacity() * clampUnitInterval(s.BorderOpacity / 100);
  // The arc is already Cairo's curves here, so the path routes give the
  // pixels Cairo would.
  const bool routed = layer() && !geom.bad && !geom.empty();
  if (fillAlpha > 0 && !(routed && took(impl_->raster.fillPath(*this, geom, s.FillColor, fillAlpha))))
    impl_->drawGeom(geom, false, s.FillColor, fillAlpha);
  if (isFinite(s.BorderWidth) && s.BorderWidth > 0 && borderAlpha > 0) {
    if (routed && took(impl_->raster.strokeSliceBorder(*this, geom, strokeWidth(s.BorderWidth), s.BorderColor,
                                                        borderAlpha)))
      return;
    last_ = Route::Cairo;  // the border, drawn last, is Cairo's
    const double keep = PenSize;
    PenSize = s.BorderWidth;
    impl_->drawGeom(geom, true, s.BorderColor, borderAlpha);
    PenSize = keep;
  }
}
