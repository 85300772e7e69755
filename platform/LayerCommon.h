#pragma once
// Settings of a drawing context as the Cairo drawing and its fast paths both
// read them, so that the two cannot disagree.
#include <cairo.h>

#include <cmath>

#include "platform/Geometry.h"
#include "platform/Graphics.h"

constexpr double kMaxPen = 1.0e5;       // wider pens stroke as this wide
constexpr double kMiterLimit = 10.0;    // Cairo's default
constexpr double kMaxBlurSigma = 100.0;  // larger blurs blur as much as this

// How far a stroke's ink reaches beyond its outline (miter joins included).
inline double strokeReach(double width) { return width * kMiterLimit / 2 + 2; }

// Outlines are cut to a box this far around their target (beyond a
// stroke's reach, for strokes) before Cairo or the layer's stroker takes
// them: the cut's new edges then lie far from every pixel the outline
// covers. Cairo and the layer cut at the same box, so they build the same
// polygon.
constexpr double kClipMargin = 16;
inline Box cutBox(double targetW, double targetH, bool stroke, double pen) {
  return Box{0, 0, targetW, targetH}.grown(stroke ? strokeReach(pen) + kClipMargin : kClipMargin);
}

inline cairo_antialias_t antialiasFor(const Graphics& g) {
  if (!g.AntiAliased) return CAIRO_ANTIALIAS_NONE;
  switch (g.AntiAliasMode) {
    case 0: return CAIRO_ANTIALIAS_FAST;
    case 2: return CAIRO_ANTIALIAS_BEST;
    default: return CAIRO_ANTIALIAS_DEFAULT;
  }
}

// Cairo's coarse rasterisers: none and fast antialiasing. They sample a
// pixel and treat the picture's edge in their own way; the layer covers
// pixels itself only as the default and best modes do, and leaves shapes
// drawn in a coarse mode to Cairo (or has Cairo cover their masks).
inline bool coarseAntialias(int aa) { return aa == CAIRO_ANTIALIAS_NONE || aa == CAIRO_ANTIALIAS_FAST; }

// The shadow a brush casts, or false when it casts none (no brush, a NaN or
// infinite offset, an invisible colour). The deviation is half the blur.
struct ShadowParams {
  double ox = 0, oy = 0, sigma = 0;
  Color colour;
};
inline bool shadowParamsOf(const Graphics& g, ShadowParams& p) {
  if (!g.ShadowBrush) return false;
  const ::ShadowBrush& b = *g.ShadowBrush;
  if (!std::isfinite(b.OffsetX) || !std::isfinite(b.OffsetY)) return false;
  if (b.ShadowColor.transparency == 255) return false;
  p.ox = b.OffsetX;
  p.oy = b.OffsetY;
  p.sigma = b.BlurAmount > 0 ? b.BlurAmount / 2 : 0;  // NaN blurs nothing
  if (p.sigma > kMaxBlurSigma) p.sigma = kMaxBlurSigma;
  p.colour = b.ShadowColor;
  return true;
}
