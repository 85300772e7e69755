// Pixel plots through the RGBSurface: whole-number coordinates, replace
// without blending, and nothing at all outside the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Numeric.h"
#include "tests/platform/PixelCanvas.h"

// The picture is 32 bits deep and keeps no transparency: a plot writes the
// colour's red, green and blue opaque, whatever its transparency, and
// replaces what was there (a later plot wins).
TEST(Pixels, AnInsidePixelIsReplacedOpaqueWithoutBlending) {
  PixelCanvas c(20, 20);
  c.g.DrawingColor = Color::RGB(255, 0, 0);
  c.g.FillRectangle(0, 0, 20, 20);
  RGBSurface& s = c.pic.RGBSurface();
  struct Case {
    Color colour;
    uint32_t stored;
  } cases[] = {
      {Color::RGB(10, 20, 30), 0xFF0A141Eu},
      {Color::RGB(200, 100, 50, 55), 0xFFC86432u},     // transparency 55: still full strength
      {Color::RGB(255, 128, 1, 240), 0xFFFF8001u},     // the orbit curves' 240
      {Color::RGB(255, 255, 255, 255), 0xFFFFFFFFu},   // even invisible colours are written opaque
      {Color::RGB(300, -4, 77.9, 250), 0xFFFF004Du},   // channels clamped as colours are
  };
  int x = 1;
  for (const auto& k : cases) {
    s.Pixel(x, 5, k.colour);
    EXPECT_EQ(c.raw(x, 5), k.stored) << x;
    const Color back = s.Pixel(x, 5);
    EXPECT_EQ(back.transparency, 0) << x;
    EXPECT_EQ(back.Red(), k.colour.Red()) << x;
    EXPECT_EQ(back.Blue(), k.colour.Blue()) << x;
    ++x;
  }
  EXPECT_EQ(c.raw(x, 5), 0xFFFF0000u);  // neighbours untouched
  s.Pixel(1, 5, Color::RGB(0, 0, 9, 200));
  EXPECT_EQ(c.raw(1, 5), 0xFF000009u);  // a later write wins, no blending
}

TEST(Pixels, APointOutsideThePictureChangesNothing) {
  PixelCanvas c(16, 9);
  RGBSurface& s = c.pic.RGBSurface();
  const auto before = c.snapshot();
  struct Case {
    int64_t x, y;
  } cases[] = {
      {-9223372036854775807LL - 1, -9223372036854775807LL - 1},
      {Int(std::nan("")), 3},
      {3, Int(std::numeric_limits<double>::infinity())},
      {-1, 0}, {0, -1}, {16, 0}, {0, 9}, {16, 9},
      {kMaxWhole, kMaxWhole}, {4294967296LL, 0}, {0, 4294967296LL + 2},
  };
  for (const auto& k : cases) s.Pixel(k.x, k.y, Color::RGB(255, 255, 255));
  EXPECT_EQ(c.snapshot(), before);
  s.Pixel(0, 0, Color::RGB(255, 255, 255));
  s.Pixel(15, 8, Color::RGB(255, 255, 255));
  EXPECT_EQ(c.raw(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(c.raw(15, 8), 0xFFFFFFFFu);
  EXPECT_EQ(s.Pixel(-1, -1), Color::RGB(0, 0, 0));
}

// Plots and drawing take turns on one surface: each sees the other's work.
TEST(Pixels, PlotsAndDrawingSeeEachOther) {
  PixelCanvas c(20, 20);
  RGBSurface& s = c.pic.RGBSurface();
  s.Pixel(5, 5, Color::RGB(0, 0, 255));
  c.g.DrawingColor = Color::RGB(255, 0, 0, 128);  // about half opaque red over it
  c.g.FillRectangle(4, 4, 3, 3);
  EXPECT_GT(c.red(5, 5), 100);
  EXPECT_GT(c.blue(5, 5), 100);
  s.Pixel(10, 10, Color::RGB(0, 255, 0));
  c.g.FillRectangle(12, 12, 2, 2);
  EXPECT_EQ(c.raw(10, 10), 0xFF00FF00u);
  int plotted = 0;
  for (int i = 0; i < 20; ++i) {
    s.Pixel(i, 19, Color::RGB(255, 255, 255));
    c.g.FillRectangle(i, 0, 1, 1);
    plotted += c.raw(i, 19) == 0xFFFFFFFFu;
  }
  EXPECT_EQ(plotted, 20);
}
