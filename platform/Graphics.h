#pragma once
// A drawing context. Its settings are plain members that persist across
// calls, frames and effects: only code that sets one changes it. The drawing
// operations are virtual so that tests can record what an effect draws.
//
// Every operation accepts any Double: NaN or infinite coordinates draw
// nothing, huge ones are clipped, negative sizes are normalised. See
// docs/drawing-layer.md for the full set of rules.
#include <memory>
#include <optional>
#include <string>

#include "Color.h"
#include "Shapes.h"

class Picture;

class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual double Width() const = 0;
  virtual double Height() const = 0;

  Color DrawingColor = Color::RGB(0, 0, 0);
  double PenSize = 1;  // kept as given; 0 or less strokes a hairline
  bool AntiAliased = true;
  int AntiAliasMode = 1;  // 0 low, 1 default, 2 high
  std::string FontName = "System";
  float FontSize = 0;  // 0: the layer's default size (12 pixels)
  bool Bold = false;
  std::optional<::ShadowBrush> ShadowBrush;  // none: no shadow

  virtual void FillOval(double x, double y, double w, double h) = 0;
  virtual void DrawOval(double x, double y, double w, double h) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void FillRectangle(double x, double y, double w, double h) = 0;
  virtual void DrawRectangle(double x, double y, double w, double h) = 0;
  // Arc width and height are the full size of the corner ellipse.
  virtual void FillRoundRectangle(double x, double y, double w, double h, double arcW, double arcH) = 0;
  virtual void DrawRoundRectangle(double x, double y, double w, double h, double arcW, double arcH) = 0;
  virtual void DrawPath(const GraphicsPath& path, bool closed = false) = 0;
  virtual void FillPath(const GraphicsPath& path) = 0;
  // x, y is the start of the text's baseline; wrapWidth 0 draws one line.
  virtual void DrawText(const std::string& text, double x, double y, double wrapWidth = 0,
                        bool condense = false) = 0;
  // The whole picture at its own size, top left at x, y.
  virtual void DrawPicture(const Picture& pic, double x, double y) = 0;
  // The source rectangle of the picture scaled into the destination rectangle.
  virtual void DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx,
                           double sy, double sw, double sh) = 0;
  virtual void DrawObject(const TextShape& shape, double x = 0, double y = 0) = 0;
  virtual void DrawObject(const ArcShape& shape, double x = 0, double y = 0) = 0;
};
