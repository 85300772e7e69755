// The drawing layer's rules on a real picture: bad numbers draw nothing,
// huge ones are clipped, sizes are normalised, paths start where they say,
// text sits on its anchor, shadows fall where the brush puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/Shapes.h"
#include "platform/TextOutlines.h"
#include "tests/platform/PixelCanvas.h"

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.141592653589793;

using Op = std::function<void(Graphics&, double)>;

// Each operation with one number replaced by the value under test.
std::vector<std::pair<const char*, Op>> everyShapeWith() {
  std::vector<std::pair<const char*, Op>> ops;
  for (int slot = 0; slot < 4; ++slot) {
    auto arg = [slot](int i, double v, double normal) { return i == slot ? v : normal; };
    ops.push_back({"FillOval", [=](Graphics& g, double v) {
                     g.FillOval(arg(0, v, 50), arg(1, v, 50), arg(2, v, 40), arg(3, v, 40));
                   }});
    ops.push_back({"DrawOval", [=](Graphics& g, double v) {
                     g.DrawOval(arg(0, v, 50), arg(1, v, 50), arg(2, v, 40), arg(3, v, 40));
                   }});
    ops.push_back({"DrawLine", [=](Graphics& g, double v) {
                     g.DrawLine(arg(0, v, 10), arg(1, v, 10), arg(2, v, 90), arg(3, v, 90));
                   }});
    ops.push_back({"FillRectangle", [=](Graphics& g, double v) {
                     g.FillRectangle(arg(0, v, 50), arg(1, v, 50), arg(2, v, 40), arg(3, v, 40));
                   }});
    ops.push_back({"DrawRectangle", [=](Graphics& g, double v) {
                     g.DrawRectangle(arg(0, v, 50), arg(1, v, 50), arg(2, v, 40), arg(3, v, 40));
                   }});
    ops.push_back({"FillRoundRectangle", [=](Graphics& g, double v) {
                     g.FillRoundRectangle(arg(0, v, 50), arg(1, v, 50), 40, 40, arg(2, v, 10), arg(3, v, 10));
                   }});
    ops.push_back({"DrawRoundRectangle", [=](Graphics& g, double v) {
                     g.DrawRoundRectangle(50, 50, arg(0, v, 40), arg(1, v, 40), arg(2, v, 10), arg(3, v, 10));
                   }});
    ops.push_back({"DrawPath", [=](Graphics& g, double v) {
                     GraphicsPath p;
                     p.MoveToPoint(arg(0, v, 10), 10);
                     p.AddLineToPoint(90, arg(1, v, 10));
                     p.AddQuadraticCurveToPoint(arg(2, v, 90), 90, 10, 90);
                     p.AddCurveToPoint(5, 5, arg(3, v, 5), 5, 20, 20);
                     g.DrawPath(p, true);
                   }});
    ops.push_back({"FillPath", [=](Graphics& g, double v) {
                     GraphicsPath p;
                     p.MoveToPoint(10, arg(0, v, 10));
                     p.AddLineToPoint(arg(1, v, 90), 10);
                     p.AddRectangle(20, 20, arg(2, v, 30), arg(3, v, 30));
                     g.FillPath(p);
                   }});
    if (slot < 3)
      ops.push_back({"DrawText", [=](Graphics& g, double v) {
                       const float keep = g.FontSize;
                       g.FontSize = float(arg(2, v, 20));
                       g.DrawText("Hi", arg(0, v, 20), arg(1, v, 60));
                       g.FontSize = keep;
                     }});
    ops.push_back({"TextShape", [=](Graphics& g, double v) {
                     TextShape t;
                     t.Value = "QUORVAX";
                     t.X = arg(0, v, 50);
                     t.Y = arg(1, v, 50);
                     t.Scale = arg(2, v, 1);
                     t.Rotation = arg(3, v, 0.5);
                     g.DrawObject(t);
                   }});
    ops.push_back({"ArcShape", [=](Graphics& g, double v) {
                     ArcShape a;
                     a.X = 50;
                     a.Y = 50;
                     a.Width = arg(0, v, 60);
                     a.Height = arg(1, v, 60);
                     a.StartAngle = arg(2, v, 0);
                     a.ArcAngle = arg(3, v, 2);
                     g.DrawObject(a, 0, 0);
                   }});
  }
  return ops;
}
}  // namespace

TEST(DrawingRules, NaNOrInfiniteNumbersDrawNothingAndNeverFail) {
  PixelCanvas c(100, 100);
  c.g.DrawingColor = Color::RGB(255, 255, 255);
  c.g.PenSize = 3;
  c.g.ShadowBrush = ShadowBrush{5, 5, Color::RGB(255, 0, 0), 3};
  const auto blank = c.snapshot();
  for (double bad : {kNaN, kInf, -kInf}) {
    for (const auto& [name, op] : everyShapeWith()) {
      op(c.g, bad);
      ASSERT_EQ(c.snapshot(), blank) << name << " with " << bad;
    }
  }
  // The same operations with ordinary numbers do draw (so the table means something).
  int drew = 0;
  for (const auto& [name, op] : everyShapeWith()) {
    c.clear();
    op(c.g, 30);
    drew += c.snapshot() != blank;
  }
  EXPECT_EQ(drew, int(everyShapeWith().size()));
  // A NaN shadow offset casts no shadow but the shape still draws.
  c.clear();
  c.g.ShadowBrush = ShadowBrush{kNaN, 5, Color::RGB(255, 0, 0), 3};
  c.g.FillRectangle(10, 10, 20, 20);
  EXPECT_EQ(c.red(35, 35), 0);
  EXPECT_EQ(c.raw(20, 20), 0xFFFFFFFFu);
}

TEST(DrawingRules, HugeCoordinatesAreClippedNotWrapped) {
  PixelCanvas huge(300, 200), plain(300, 200);
  for (auto* c : {&huge, &plain}) {
    c->g.DrawingColor = Color::RGB(255, 255, 255);
    c->g.PenSize = 2;
  }
  struct Case {
    double x1, y1, x2, y2;  // a huge line and the same line cut short
    double sx1, sy1, sx2, sy2;
  } cases[] = {
      {-1e12, 100, 1e12, 100, -50, 100, 350, 100},
      {150, -1e15, 150, 1e15, 150, -50, 150, 250},
      {-1e9, -0.5e9 + 100, 1e9, 0.5e9 + 100, -100, 50, 400, 300},
      {-1.7e308, 50, 1.7e308, 50, -10, 50, 310, 50},
  };
  for (const auto& k : cases) {
    huge.clear();
    plain.clear();
    huge.g.DrawLine(k.x1, k.y1, k.x2, k.y2);
    plain.g.DrawLine(k.sx1, k.sy1, k.sx2, k.sy2);
    EXPECT_EQ(PixelCanvas::maxDiff(huge.snapshot(), plain.snapshot()), 0) << k.x1;
    EXPECT_GT(huge.lit(), 300);
  }
  // A fill far larger than the picture covers it; an oval whose edge is a
  // nearly straight line across the picture lights only the lower half.
  huge.clear();
  huge.g.FillRectangle(-1e15, -1e15, 2e15, 2e15);
  EXPECT_EQ(huge.lit(254), 300 * 200);
  huge.clear();
  const double R = 1e9;
  huge.g.FillOval(150 - R, 100, 2 * R, 2 * R);
  EXPECT_EQ(huge.level(150, 98), 0);
  EXPECT_EQ(huge.level(10, 102), 255);
  EXPECT_EQ(huge.level(290, 150), 255);
  EXPECT_EQ(huge.level(290, 10), 0);
  // Stroked: only the edge shows, as a horizontal band.
  huge.clear();
  huge.g.DrawOval(150 - R, 100, 2 * R, 2 * R);
  EXPECT_GT(huge.level(150, 100), 100);
  EXPECT_EQ(huge.level(150, 105), 0);
  EXPECT_EQ(huge.level(150, 95), 0);
  // Far outside: nothing.
  huge.clear();
  const auto blank = huge.snapshot();
  huge.g.FillOval(5e6, 5e6, 100, 100);
  huge.g.DrawLine(-1e300, -1e300, -1e300, 1e300);
  EXPECT_EQ(huge.snapshot(), blank);
}

TEST(DrawingRules, SizesAreNormalisedAndZeroFillsDrawNothing) {
  PixelCanvas a(100, 100), b(100, 100);
  for (auto* c : {&a, &b}) c->g.DrawingColor = Color::RGB(255, 200, 100, 60);
  struct Case {
    std::function<void(Graphics&)> negative, positive;
  } cases[] = {
      {[](Graphics& g) { g.FillOval(80, 70, -50, -40); }, [](Graphics& g) { g.FillOval(30, 30, 50, 40); }},
      {[](Graphics& g) { g.DrawOval(80, 30, -50, 40); }, [](Graphics& g) { g.DrawOval(30, 30, 50, 40); }},
      {[](Graphics& g) { g.FillRectangle(80.5, 70, -50, -40); },
       [](Graphics& g) { g.FillRectangle(30.5, 30, 50, 40); }},
      {[](Graphics& g) { g.DrawRectangle(30, 70, 50, -40); }, [](Graphics& g) { g.DrawRectangle(30, 30, 50, 40); }},
      {[](Graphics& g) { g.FillRoundRectangle(80, 70, -50, -40, -20, 10); },
       [](Graphics& g) { g.FillRoundRectangle(30, 30, 50, 40, 20, 10); }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    a.clear();
    b.clear();
    cases[i].negative(a.g);
    cases[i].positive(b.g);
    EXPECT_EQ(a.snapshot(), b.snapshot()) << "case " << i;
  }
  a.clear();
  const auto blank = a.snapshot();
  a.g.FillOval(10, 10, 0, 50);
  a.g.FillOval(10, 10, 50, -0.0);
  a.g.FillRectangle(10, 10, 50, 0);
  a.g.FillRoundRectangle(10, 10, 0, 0, 5, 5);
  EXPECT_EQ(a.snapshot(), blank);
}

TEST(DrawingRules, ARoundRectangleWithFullSizeCornersIsAnOval) {
  PixelCanvas a(100, 100), b(100, 100);
  a.g.DrawingColor = b.g.DrawingColor = Color::RGB(255, 255, 255);
  a.g.FillRoundRectangle(10, 20, 80, 60, 80, 60);
  b.g.FillOval(10, 20, 80, 60);
  EXPECT_EQ(PixelCanvas::maxDiff(a.snapshot(), b.snapshot()), 0);
  // Arcs larger than the rectangle are held to it.
  a.clear();
  a.g.FillRoundRectangle(10, 20, 80, 60, 500, 500);
  EXPECT_EQ(PixelCanvas::maxDiff(a.snapshot(), b.snapshot()), 0);
}

TEST(DrawingRules, AZeroLengthLineIsADotOfThePenSize) {
  PixelCanvas c(60, 60);
  c.g.DrawingColor = Color::RGB(255, 255, 255);
  struct Case {
    double pen;
    int64_t minWidth, maxWidth;  // extent of the lit pixels
  } cases[] = {{9, 9, 11}, {4, 4, 6}, {1, 1, 3}, {0, 1, 3}, {-5, 1, 3}};
  for (const auto& k : cases) {
    c.clear();
    c.g.PenSize = k.pen;
    c.g.DrawLine(30, 30, 30, 30);
    const auto b = c.litBounds(20);
    ASSERT_FALSE(b.empty()) << k.pen;
    EXPECT_GE(b.x1 - b.x0 + 1, k.minWidth) << k.pen;
    EXPECT_LE(b.x1 - b.x0 + 1, k.maxWidth) << k.pen;
    EXPECT_NEAR(b.cx(), 30, 0.5) << k.pen;
    EXPECT_NEAR(b.cy(), 30, 0.5) << k.pen;
  }
  c.clear();
  c.g.PenSize = 9;
  c.g.DrawLine(30, 30, 30, 30);
  EXPECT_EQ(c.level(30, 30), 255);
}

TEST(DrawingRules, APenOfZeroOrLessStrokesAHairline) {
  PixelCanvas ref(60, 60), c(60, 60);
  ref.g.DrawingColor = c.g.DrawingColor = Color::RGB(255, 255, 255);
  ref.g.PenSize = 1;
  ref.g.DrawLine(5, 10.5, 55, 10.5);
  ref.g.DrawOval(10, 20, 30, 30);
  for (double pen : {0.0, -3.0, kNaN, -kInf}) {
    c.clear();
    c.g.PenSize = pen;
    c.g.DrawLine(5, 10.5, 55, 10.5);
    c.g.DrawOval(10, 20, 30, 30);
    EXPECT_EQ(c.snapshot(), ref.snapshot()) << pen;
    EXPECT_TRUE(std::isnan(pen) ? std::isnan(c.g.PenSize) : c.g.PenSize == pen) << "the raw pen size is kept";
  }
  EXPECT_EQ(ref.level(30, 10), 255);
  EXPECT_EQ(ref.level(30, 9), 0);
}

TEST(DrawingRules, APathStepWithoutCurrentPointStartsThePath) {
  PixelCanvas c(100, 100);
  c.g.DrawingColor = Color::RGB(255, 255, 255);
  c.g.PenSize = 2;
  struct Case {
    std::function<void(GraphicsPath&)> build;
  } cases[] = {
      {[](GraphicsPath& p) { p.AddLineToPoint(40, 50); p.AddLineToPoint(90, 50); }},
      {[](GraphicsPath& p) { p.AddQuadraticCurveToPoint(45, 20, 40, 50); p.AddLineToPoint(90, 50); }},
      {[](GraphicsPath& p) { p.AddCurveToPoint(10, 10, 20, 20, 40, 50); p.AddLineToPoint(90, 50); }},
  };
  for (const auto& k : cases) {
    c.clear();
    GraphicsPath p;
    k.build(p);
    c.g.DrawPath(p);
    const auto b = c.litBounds(10);
    EXPECT_GE(b.x0, 39);  // nothing between the origin and the first point
    EXPECT_GE(b.y0, 48);
    EXPECT_EQ(c.level(65, 50), 255);
  }
}

TEST(DrawingRules, ClosingClosesOnlyTheLastSubpath) {
  PixelCanvas c(100, 100);
  c.g.DrawingColor = Color::RGB(255, 255, 255);
  c.g.PenSize = 2;
  GraphicsPath p;
  p.MoveToPoint(10, 10);  // first subpath: an open "L" from (10,10) down to (10,40), across to (40,40)
  p.AddLineToPoint(10, 40);
  p.AddLineToPoint(40, 40);
  p.MoveToPoint(60, 60);  // second: the same shape lower right
  p.AddLineToPoint(60, 90);
  p.AddLineToPoint(90, 90);
  c.g.DrawPath(p, true);
  EXPECT_EQ(c.level(25, 25), 0);    // on the first subpath's missing side
  EXPECT_GT(c.level(75, 75), 200);  // the second's closing side is drawn
  c.clear();
  c.g.DrawPath(p, false);
  EXPECT_EQ(c.level(75, 75), 0);
}

TEST(DrawingRules, ArialResolvesToAMetricCompatibleFace) {
  // Arial Bold advances (per 1000 units): Q 778, U 722, O 778, R 722, V 667, A 722, X 667.
  TextOutlines t;
  const double size = 100;
  const auto& bold = t.outline("Arial", true, "QUORVAX");
  EXPECT_NEAR(bold.advance * size / TextOutlines::kReferenceSize, 505.6, 0.05);
  // Regular: H 722, i 222, ! 278.
  const auto& regular = t.outline("Arial", false, "Hi!");
  EXPECT_NEAR(regular.advance * size / TextOutlines::kReferenceSize, 122.2, 0.05);
}

TEST(DrawingRules, FontSizesArePicturePixels) {
  // One more "H" moves the right edge by the advance of H: 722 units of the
  // size in Arial's metrics, so 72.2 pixels at size 100 and 36.1 at 50.
  struct Case {
    float size;
    double advance;
  } cases[] = {{100, 72.2}, {50, 36.1}, {12, 8.664}};
  for (const auto& k : cases) {
    PixelCanvas one(400, 200), two(400, 200);
    for (auto* c : {&one, &two}) {
      c->g.DrawingColor = Color::RGB(255, 255, 255);
      c->g.FontName = "Arial";
      c->g.FontSize = k.size;
    }
    one.g.DrawText("H", 50, 150);
    two.g.DrawText("HH", 50, 150);
    const auto a = one.litBounds(127), b = two.litBounds(127);
    EXPECT_NEAR(double(b.x1 - a.x1), k.advance, 1.0) << k.size;
    EXPECT_EQ(a.y1, 149) << "the letter stands on the baseline";
  }
}

TEST(DrawingRules, ANewTextShapeHasItsDefaults) {
  TextShape t;
  EXPECT_EQ(t.FontSize, 12);
  EXPECT_EQ(t.Scale, 1);
  EXPECT_EQ(t.Rotation, 0);
  EXPECT_EQ(t.FillOpacity, 100);
  EXPECT_EQ(t.BorderWidth, 0);
  EXPECT_EQ(t.FillColor, Color::RGB(0, 0, 0));
}

TEST(DrawingRules, ATextStampIsCentredOnItsAnchor) {
  PixelCanvas c(1280, 720);
  TextShape t;
  t.Value = "QUORVAX";
  t.FontName = "Arial";
  t.Bold = true;
  t.FillColor = Color::RGB(255, 255, 255);
  struct Case {
    double x, y, scale, rotation;
  } cases[] = {{640, 360, 1, 0}, {640, 360, 4, 0}, {300.5, 200.25, 3, kPi / 2}, {900, 500, 2.5, kPi}};
  for (const auto& k : cases) {
    c.clear();
    t.X = k.x;
    t.Y = k.y;
    t.Scale = k.scale;
    t.Rotation = k.rotation;
    c.g.DrawObject(t);
    const auto b = c.litBounds(0);
    ASSERT_FALSE(b.empty());
    EXPECT_NEAR(b.cx(), k.x, 1.0) << k.scale << " " << k.rotation;
    EXPECT_NEAR(b.cy(), k.y, 1.0) << k.scale << " " << k.rotation;
  }
  // Scale multiplies the size: at 12 pixels and scale 4 the word is as wide
  // as 505.6 * 0.48 = 242.7 less its side bearings.
  c.clear();
  t.X = 640;
  t.Y = 360;
  t.Scale = 4;
  t.Rotation = 0;
  c.g.DrawObject(t);
  auto b = c.litBounds(0);
  EXPECT_NEAR(double(b.x1 - b.x0 + 1), 240, 6);
  // A quarter turn stands the word upright.
  c.clear();
  t.Rotation = kPi / 2;
  c.g.DrawObject(t);
  b = c.litBounds(0);
  EXPECT_GT(b.y1 - b.y0, 3 * (b.x1 - b.x0));
  // The displacement of DrawObject adds to X and Y.
  c.clear();
  t.Rotation = 0;
  c.g.DrawObject(t, -100, 50);
  b = c.litBounds(0);
  EXPECT_NEAR(b.cx(), 540, 1.0);
  EXPECT_NEAR(b.cy(), 410, 1.0);
}

TEST(DrawingRules, RotationTurnsClockwiseOnScreen) {
  PixelCanvas c(400, 400);
  TextShape t;
  t.Value = "QUORVAX";
  t.Bold = true;
  t.FontName = "Arial";
  t.FontSize = 40;
  t.X = 200;
  t.Y = 200;
  t.Rotation = 0.5;
  t.FillColor = Color::RGB(255, 255, 255);
  c.g.DrawObject(t);
  // Clockwise: the end of the word dips below its start.
  double leftY = 0, rightY = 0, leftN = 0, rightN = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (c.level(x, y) > 100) {
        (x < 200 ? leftY : rightY) += y;
        (x < 200 ? leftN : rightN) += 1;
      }
  EXPECT_GT(rightY / rightN - leftY / leftN, 20);
}

TEST(DrawingRules, OpacityPercentMultipliesTheColoursAlpha) {
  PixelCanvas c(200, 100);
  TextShape t;
  t.Value = "I";
  t.FontSize = 80;
  t.X = 100;
  t.Y = 50;
  struct Case {
    Color colour;
    double opacity;
    int level;
  } cases[] = {
      {Color::RGB(255, 255, 255), 100, 255},
      {Color::RGB(255, 255, 255), 50, 128},
      {Color::RGB(255, 255, 255, 128), 50, 64},  // alpha 127/255, halved
      {Color::RGB(255, 255, 255), 150, 255},     // held to 100
      {Color::RGB(255, 255, 255), -20, 0},
      {Color::RGB(255, 255, 255), kNaN, 0},
  };
  for (const auto& k : cases) {
    c.clear();
    t.FillColor = k.colour;
    t.FillOpacity = k.opacity;
    c.g.DrawObject(t);
    EXPECT_NEAR(c.level(100, 50), k.level, 1) << k.opacity;
  }
}

TEST(DrawingRules, AnArcShapeIsAPieSliceClockwiseFromThreeOClock) {
  PixelCanvas c(200, 200);
  ArcShape a;
  a.X = 100;
  a.Y = 100;
  a.Width = 160;
  a.Height = 160;
  a.FillColor = Color::RGB(255, 255, 255);
  struct Case {
    double start, sweep, scale;
    int litX, litY, darkX, darkY;
  } cases[] = {
      {0, kPi / 2, 1, 140, 140, 60, 140},           // lower right quarter
      {0, -kPi / 2, 1, 140, 60, 140, 140},          // counter-clockwise: upper right
      {kPi, kPi / 2, 1, 60, 60, 140, 60},           // from nine o'clock down to twelve... upper left
      {0, 2 * kPi, 1, 60, 60, 100, 195},            // a whole disc
      {0, kPi / 2, 0.5, 115, 115, 140, 140},        // scaled about the centre
  };
  for (const auto& k : cases) {
    c.clear();
    a.StartAngle = k.start;
    a.ArcAngle = k.sweep;
    a.Scale = k.scale;
    c.g.DrawObject(a);
    EXPECT_EQ(c.level(k.litX, k.litY), 255) << k.start << " " << k.sweep;
    EXPECT_EQ(c.level(k.darkX, k.darkY), 0) << k.start << " " << k.sweep;
  }
}

TEST(DrawingRules, AShadowFallsAtItsOffsetBeneathTheShape) {
  PixelCanvas c(200, 200);
  c.g.DrawingColor = Color::RGB(255, 0, 0);
  c.g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(255, 255, 255), 0};
  c.g.FillRectangle(50, 50, 50, 50);
  EXPECT_EQ(c.raw(105, 105), 0xFFFFFFFFu);  // shadow only
  EXPECT_EQ(c.raw(95, 95), 0xFFFF0000u);    // the shape covers its own shadow
  EXPECT_EQ(c.raw(55, 105), 0xFF000000u);   // beyond the shadow's left edge
  EXPECT_EQ(c.raw(105, 55), 0xFF000000u);
  // The setting stays until it is removed.
  c.g.FillRectangle(150, 10, 10, 10);
  EXPECT_EQ(c.raw(165, 25), 0xFFFFFFFFu);
  c.g.ShadowBrush.reset();
  c.g.FillRectangle(10, 150, 10, 10);
  EXPECT_EQ(c.raw(25, 165), 0xFF000000u);
}

TEST(DrawingRules, AShadowIsBlurredWithHalfTheBlurAsDeviation) {
  PixelCanvas c(200, 200);
  c.g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(255, 255, 255), 3};
  c.g.DrawingColor = Color::RGB(0, 0, 0);  // black on black: only the shadow shows
  c.g.FillRectangle(20, 20, 100, 100);
  // The shadow's right edge at x = 130: half strength on the edge (the pixel
  // straddles it, 0.5 +- 0.13), none three deviations (4.5 pixels) out.
  const int y = 80;
  EXPECT_EQ(c.level(120, y), 255);
  EXPECT_NEAR(c.level(129, y), 255 * 0.63, 6);  // centre 0.5 px inside: Phi(0.5/1.5) = 0.63
  EXPECT_NEAR(c.level(130, y), 255 * 0.37, 6);
  EXPECT_LE(c.level(135, y), 2);
  EXPECT_EQ(c.level(140, y), 0);
}

TEST(DrawingRules, ShadowsTakeTheShapesAlphaAndFallOnEarlierShapes) {
  PixelCanvas c(200, 200);
  c.g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(255, 255, 255), 0};
  c.g.DrawingColor = Color::RGB(255, 0, 0, 128);  // alpha 127/255
  c.g.FillRectangle(20, 20, 40, 40);
  EXPECT_NEAR(c.level(65, 65), 127, 1);  // the shadow at the shape's alpha
  // A second shape's shadow falls on the first shape.
  c.clear();
  c.g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 255), 0};
  c.g.DrawingColor = Color::RGB(255, 0, 0);
  c.g.FillRectangle(100, 100, 40, 40);  // first
  c.g.FillRectangle(80, 80, 30, 30);    // second: shadow from (90,90) to (120,120)
  EXPECT_EQ(c.raw(115, 115), 0xFF0000FFu);  // on the first shape, under the second's shadow
  EXPECT_EQ(c.raw(130, 130), 0xFFFF0000u);  // first shape, outside that shadow
  EXPECT_EQ(c.raw(95, 95), 0xFFFF0000u);    // the second shape over its own shadow
}

TEST(DrawingRules, AShapeBeyondThePictureCanStillCastItsShadowIntoIt) {
  PixelCanvas c(100, 100);
  c.g.DrawingColor = Color::RGB(255, 0, 0);
  c.g.ShadowBrush = ShadowBrush{20, 20, Color::RGB(255, 255, 255), 0};
  c.g.FillRectangle(-15, -15, 10, 10);  // the shape misses the picture
  EXPECT_EQ(c.raw(10, 10), 0xFFFFFFFFu);
  EXPECT_EQ(c.raw(20, 20), 0xFF000000u);
}

TEST(DrawingRules, SettingsPersistOnTheContext) {
  PixelCanvas c(50, 50);
  c.g.PenSize = 7.25;
  c.g.FontSize = 33;
  c.g.Bold = true;
  c.g.FontName = "Arial";
  c.g.DrawingColor = Color::RGB(1, 2, 3, 4);
  c.g.AntiAliasMode = 2;
  c.g.DrawLine(1, 1, 40, 40);
  c.g.DrawText("x", 10, 10);
  c.g.FillOval(3, 3, 9, 9);
  EXPECT_EQ(c.g.PenSize, 7.25);
  EXPECT_EQ(c.g.FontSize, 33.0f);
  EXPECT_TRUE(c.g.Bold);
  EXPECT_EQ(c.g.FontName, "Arial");
  EXPECT_EQ(c.g.DrawingColor, Color::RGB(1, 2, 3, 4));
  EXPECT_EQ(c.g.AntiAliasMode, 2);
}

TEST(DrawingRules, PicturesDrawIntoPictures) {
  PixelCanvas src(40, 20), dst(200, 100);
  src.g.DrawingColor = Color::RGB(0, 255, 0);
  src.g.FillRectangle(0, 0, 20, 20);
  dst.g.DrawPicture(src.pic, 10, 10);
  EXPECT_EQ(dst.raw(15, 15), 0xFF00FF00u);
  EXPECT_EQ(dst.raw(35, 15), 0xFF000000u);  // the source's own black
  // Scaled from a source rectangle: the green half doubled.
  dst.clear();
  dst.g.DrawPicture(src.pic, 100, 0, 40, 40, 0, 0, 20, 20);
  EXPECT_EQ(dst.raw(102, 2), 0xFF00FF00u);
  EXPECT_EQ(dst.raw(137, 37), 0xFF00FF00u);
  EXPECT_EQ(dst.raw(142, 20), 0xFF000000u);
  // A source rectangle away from the corner: the red half doubled, all of
  // the destination box drawn, smoothed or not.
  src.g.DrawingColor = Color::RGB(255, 0, 0);
  src.g.FillRectangle(20, 0, 20, 20);
  for (const bool smooth : {true, false}) {
    dst.clear();
    dst.g.AntiAliased = smooth;
    dst.g.DrawPicture(src.pic, 100, 0, 40, 40, 20, 0, 20, 20);
    EXPECT_EQ(dst.raw(102, 2), 0xFFFF0000u) << smooth;
    EXPECT_EQ(dst.raw(137, 37), 0xFFFF0000u) << smooth;
    EXPECT_EQ(dst.raw(98, 2), dst.raw(0, 0)) << smooth;
    EXPECT_EQ(dst.raw(142, 2), dst.raw(0, 0)) << smooth;
  }
  dst.g.AntiAliased = true;
  // Onto itself, and with bad numbers: no failure.
  dst.g.DrawPicture(dst.pic, 5, 5);
  dst.g.DrawPicture(src.pic, kNaN, 0);
  dst.g.DrawPicture(src.pic, 0, 0, 1e300, 10, 0, 0, 20, 20);
  dst.g.DrawPicture(src.pic, 0, 0, 10, 10, 0, 0, 0, 20);
}
