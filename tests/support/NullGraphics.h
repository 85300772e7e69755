/*
 * Answers size queries with the numbers given at construction and drops the drawing calls it
 * overrides, so a caller can lay out and issue a frame at a chosen size without making pixels.
 * Fields of the base class, such as DrawingColor, still take what callers store in them.
 */
#pragma once
// A drawing context that takes every call and keeps nothing: for runs that
// only have to end, or that measure what the caller itself does.
#include <string>

#include "platform/Graphics.h"

class NullGraphics : public Graphics {
 public:
  NullGraphics(double width = 1280, double height = 720) : w_(width), h_(height) {}
  double Width() const override { return w_; }
  double Height() const override { return h_; }
  void FillOval(double, double, double, double) override {}
  void DrawOval(double, double, double, double) override {}
  void DrawLine(double, double, double, double) override {}
  void FillRectangle(double, double, double, double) override {}
  void DrawRectangle(double, double, double, double) override {}
  void FillRoundRectangle(double, double, double, double, double, double) override {}
  void DrawRoundRectangle(double, double, double, double, double, double) override {}
  void DrawPath(const GraphicsPath&, bool) override {}
  void FillPath(const GraphicsPath&) override {}
  void DrawText(const std::string&, double, double, double, bool) override {}
  // Both overloads are overridden, because overriding just one would hide the other from calls
  // made through this type.
  void DrawPicture(const Picture&, double, double) override {}
  void DrawPicture(const Picture&, double, double, double, double, double, double, double, double) override {}
  void DrawObject(const TextShape&, double, double) override {}
  void DrawObject(const ArcShape&, double, double) override {}

 private:
  // Set once by the constructor, so the size stays the same between frames.
  double w_, h_;
};
