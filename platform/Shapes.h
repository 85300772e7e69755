#pragma once
// Paths, vector shapes and the shadow brush: plain descriptions that a
// Graphics draws. They hold no drawing resources of their own.
#include <string>
#include <vector>

#include "Color.h"

class GraphicsPath {
 public:
  enum class Op { Move, Line, Quad, Cubic, Rect };
  struct Step {
    Op op;
    double a[6];  // Move/Line: x, y; Quad: cx, cy, x, y; Cubic: c1x, c1y, c2x, c2y, x, y; Rect: x, y, w, h
  };

  void MoveToPoint(double x, double y) { steps_.push_back({Op::Move, {x, y}}); }
  void AddLineToPoint(double x, double y) { steps_.push_back({Op::Line, {x, y}}); }
  void AddQuadraticCurveToPoint(double cx, double cy, double x, double y) {
    steps_.push_back({Op::Quad, {cx, cy, x, y}});
  }
  void AddCurveToPoint(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    steps_.push_back({Op::Cubic, {c1x, c1y, c2x, c2y, x, y}});
  }
  void AddRectangle(double x, double y, double w, double h) { steps_.push_back({Op::Rect, {x, y, w, h}}); }

  const std::vector<Step>& steps() const { return steps_; }
  bool empty() const { return steps_.empty(); }

 private:
  std::vector<Step> steps_;
};

// Placement and colours shared by the vector shapes. X, Y is the centre of the
// shape; Scale and Rotation (radians, clockwise on screen) act about it.
struct ObjectShape {
  double X = 0, Y = 0;
  double Scale = 1;
  double Rotation = 0;
  Color FillColor = Color::RGB(0, 0, 0);
  double FillOpacity = 100;  // percent, multiplies the colour's own alpha
  Color BorderColor = Color::RGB(0, 0, 0);
  double BorderOpacity = 100;  // percent
  double BorderWidth = 0;      // 0: no border
};

struct TextShape : ObjectShape {
  std::string Value;
  std::string FontName = "System";
  double FontSize = 12;  // pixels of the picture
  bool Bold = false;
};

// A pie slice: Width x Height ellipse centred on X, Y; angles in radians,
// clockwise from three o'clock.
struct ArcShape : ObjectShape {
  double Width = 0, Height = 0;
  double ArcAngle = 0;
  double StartAngle = 0;
};

struct ShadowBrush {
  double OffsetX = 0, OffsetY = 0;
  Color ShadowColor = Color::RGB(0, 0, 0);
  double BlurAmount = 0;
};
