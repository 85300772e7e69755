#pragma once
// Text stamps: a word drawn as a vector text shape, stamped many times per
// call with only the properties that change set between stamps, and the drop
// shadow that some stamping routines cast. Shared by the text effects and the
// word vine.
#include "platform/Color.h"
#include "platform/Graphics.h"
#include "platform/Shapes.h"

// A new shape for a word: "Arial", bold, at the size and scale of a new shape
// unless the routine sets them.
inline TextShape wordShape(const char* word) {
  TextShape shape;
  shape.Value = word;
  shape.FontName = "Arial";
  shape.Bold = true;
  return shape;
}

// One stamp at (X, Y), half opaque in colour c, at the shape's own scale.
inline void stampWord(Graphics& g, TextShape& shape, double X, double Y, Color c) {
  shape.Y = Y;
  shape.X = X;
  shape.FillOpacity = 50;
  shape.FillColor = c;
  g.DrawObject(shape, 0, 0);
}

// One stamp at (X, Y) with the given scale.
inline void stampWord(Graphics& g, TextShape& shape, double X, double Y, double scale, Color c) {
  shape.Scale = scale;
  stampWord(g, shape, X, Y, c);
}

// The drop shadow, ten pixels right and down in opaque black, blurred by 3.
// It is removed when the stamping scope ends, whichever way it ends, so no
// later drawing of this or any other effect carries it.
class DropShadow {
 public:
  explicit DropShadow(Graphics& g) : g_(g) {
    const Color black = Color::RGB(0, 0, 0, 0);
    g_.ShadowBrush = ::ShadowBrush{10, 10, black, 3};
    g_.ShadowBrush->ShadowColor = black;
  }
  ~DropShadow() { g_.ShadowBrush.reset(); }
  DropShadow(const DropShadow&) = delete;
  DropShadow& operator=(const DropShadow&) = delete;

 private:
  Graphics& g_;
};
