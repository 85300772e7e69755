#pragma once
// A Graphics that draws nothing and records every operation with its
// arguments and the settings in force, so tests can see what an effect drew.
// It can be attached to a real picture (drawOnto) to also draw for real.
#include <string>
#include <vector>

#include "platform/Graphics.h"

struct DrawOp {
  enum Kind {
    FillOval, DrawOval, DrawLine, FillRectangle, DrawRectangle, FillRoundRectangle,
    DrawRoundRectangle, DrawPath, FillPath, DrawText, DrawPicture, DrawPictureScaled,
    DrawTextShape, DrawArcShape
  } kind;
  double a[9] = {};  // the numeric arguments in call order
  std::string text;  // DrawText, DrawTextShape: the text
  bool closed = false;  // DrawPath
  GraphicsPath path;    // DrawPath, FillPath
  // Settings in force at the call.
  Color color;
  double penSize = 0;
  float fontSize = 0;
  bool bold = false;
  std::string fontName;
  bool shadowed = false;
  ::ShadowBrush shadow;
  // DrawTextShape, DrawArcShape: the shape's fill opacity (percent). For a
  // text shape color, fontName and bold are the shape's own.
  double fillOpacity = 100;
};

class RecordingGraphics : public Graphics {
 public:
  RecordingGraphics(double width = 1280, double height = 720) : w_(width), h_(height) {}
  // Also forward every operation (with the current settings) to a real context.
  void drawOnto(Graphics* real) { real_ = real; }

  double Width() const override { return w_; }
  double Height() const override { return h_; }

  std::vector<DrawOp> ops;
  void clear() { ops.clear(); }
  size_t count(DrawOp::Kind k) const;

  void FillOval(double x, double y, double w, double h) override;
  void DrawOval(double x, double y, double w, double h) override;
  void DrawLine(double x1, double y1, double x2, double y2) override;
  void FillRectangle(double x, double y, double w, double h) override;
  void DrawRectangle(double x, double y, double w, double h) override;
  void FillRoundRectangle(double x, double y, double w, double h, double aw, double ah) override;
  void DrawRoundRectangle(double x, double y, double w, double h, double aw, double ah) override;
  void DrawPath(const GraphicsPath& path, bool closed = false) override;
  void FillPath(const GraphicsPath& path) override;
  void DrawText(const std::string& text, double x, double y, double wrapWidth = 0,
                bool condense = false) override;
  void DrawPicture(const Picture& pic, double x, double y) override;
  void DrawPicture(const Picture& pic, double dx, double dy, double dw, double dh, double sx, double sy,
                   double sw, double sh) override;
  void DrawObject(const TextShape& shape, double x = 0, double y = 0) override;
  void DrawObject(const ArcShape& shape, double x = 0, double y = 0) override;

 private:
  DrawOp& record(DrawOp::Kind k, std::initializer_list<double> args);
  void syncReal();
  double w_, h_;
  Graphics* real_ = nullptr;
};
