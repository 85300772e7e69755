// Shapes the layer rasterises itself (not from cached masks) cover the same
// pixels as plain Cairo, within 2 levels per channel: each scene is drawn
// on a fast and a plain picture and compared.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <cmath>
#include <functional>

#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"


// Slanted lines of every length and slope, one-off (so no mask is cached),
// inside the picture and across its edges, thin and wide pens.
TEST(OwnRaster, SlantedLinesMatchCairo) {
  struct Case {
    const char* what;
    double reach;  // how far ends may lie beyond the picture
    double maxLength;
    double pen;
    int transparency;
    int antialiasMode;
  } cases[] = {
      {"short, inside, hairline", -20, 40, 0, 100, 1},
      {"long, inside, pen 1", -10, 400, 1, 150, 1},
      {"long, across the edges, pen 1", 80, 600, 1, 150, 1},
      {"long, across the edges, pen 2.5, opaque", 80, 600, 2.5, 0, 1},
      {"wide pens across the edges", 60, 500, 9.75, 120, 2},
      {"nearly flat and nearly upright", 40, 600, 1.5, 90, 1},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain([&](Graphics& g) {
      Random r(23);
      g.AntiAliasMode = k.antialiasMode;
      g.PenSize = k.pen;
      for (int i = 0; i < 400; ++i) {
        const double x1 = -k.reach + r.Number() * (320 + 2 * k.reach);
        const double y1 = -k.reach + r.Number() * (240 + 2 * k.reach);
        const double turn = r.Number() * 6.283185307179586;
        double ux = std::cos(turn), uy = std::sin(turn);
        if (k.what[0] == 'n') {  // within a few degrees of flat or upright
          const double tilt = (r.Number() - 0.5) * 0.08;
          ux = i % 2 ? 1 : tilt;
          uy = i % 2 ? tilt : 1;
        }
        const double len = 1.5 + r.Number() * k.maxLength;
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                    k.transparency);
        g.DrawLine(x1, y1, x1 + ux * len, y1 + uy * len);
      }
    });
    EXPECT_EQ(diff, 0) << k.what;
  }
}

// Lines whose ends lie millions of pixels away are cut at a box around the
// picture before anything rasterises them; what remains still matches.
TEST(OwnRaster, FarSlantedLinesMatchCairo) {
  const int diff = fastVersusPlain([&](Graphics& g) {
    Random r(31);
    g.PenSize = 1;
    for (int i = 0; i < 200; ++i) {
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 128, 255, 140);
      const double x = r.Number() * 320, y = r.Number() * 240, turn = r.Number() * 6.283185307179586;
      g.DrawLine(x - 3e7 * std::cos(turn), y - 3e7 * std::sin(turn), x + 5e12 * std::cos(turn),
                 y + 5e12 * std::sin(turn));
    }
  });
  EXPECT_EQ(diff, 0);
}

// Word stamps turned by a new angle each, drawn once each (so straight
// into the picture, not from a mask), at several sizes, across the edges.
TEST(OwnRaster, TurnedTextStampsMatchCairo) {
  for (const double size : {9.0, 14.0, 31.5, 80.0}) {
    const int diff = fastVersusPlain([&](Graphics& g) {
      Random r(41);
      TextShape t;
      t.Value = "Quorvax 42 & gyre";
      t.FontName = "Arial";
      t.FontSize = size;
      for (int i = 0; i < 60; ++i) {
        t.Rotation = r.Number() * 6.283185307179586;
        t.Bold = i % 3 == 0;
        t.X = -30 + r.Number() * 380;
        t.Y = -30 + r.Number() * 300;
        t.FillOpacity = i % 4 == 0 ? 100 : 60;
        t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, i % 4 == 0 ? 0 : 40);
        g.DrawObject(t);
      }
    });
    EXPECT_EQ(diff, 0) << size;
  }
}

// Filled ovals that cross the picture's edge, drawn from masks: Cairo cuts
// them at the edge, which moves its sampling in the rows there.
TEST(OwnRaster, FilledOvalsAcrossTheEdgeMatchCairo) {
  const int diff = fastVersusPlain([&](Graphics& g) {
    Random r(53);
    for (int i = 0; i < 300; ++i) {
      const double size = 20 + r.Number() * 400;
      const double x = r.Number() * 320 - size / 2 - 0.37, y = r.Number() * 240 - size / 2 + 0.21;
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 200, 150);
      g.FillOval(x, y, size, size * 0.8);
    }
  });
  EXPECT_EQ(diff, 0);
}

// Filled rectangles on whole pixels, translucent and opaque, some across
// the edges and some wholly outside; next to them rectangles off the pixel
// grid, which Cairo still draws.
TEST(OwnRaster, WholePixelRectanglesMatchCairo) {
  const int diff = fastVersusPlain([&](Graphics& g) {
    Random r(61);
    for (int i = 0; i < 2000; ++i) {
      const double x = double(r.InRange(-40, 340)), y = double(r.InRange(-40, 260));
      const double w = double(r.InRange(-30, 60)), h = double(r.InRange(-30, 60));
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                  i % 5 == 0 ? 0 : double(r.InRange(1, 254)));
      if (i % 7 == 0)
        g.FillRectangle(x + 0.25, y + 0.5, w, h);
      else
        g.FillRectangle(x, y, w, h);
    }
  });
  EXPECT_EQ(diff, 0);
}

// Lines reaching tens of thousands of pixels away, at the end of the range
// the layer rasterises itself and beyond it, with wide pens.
TEST(OwnRaster, VeryLongLinesMatchCairo) {
  const int diff = fastVersusPlain([&](Graphics& g) {
    Random r(71);
    for (int i = 0; i < 60; ++i) {
      const double reach = i % 3 == 0 ? 32767.5 : (i % 3 == 1 ? 30000 : 4.0e5);
      const double turn = r.Number() * 6.283185307179586;
      const double x = r.Number() * 320, y = r.Number() * 240;
      g.PenSize = i % 4 == 0 ? 40 : 1.25;
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 90, 200, 150);
      g.DrawLine(x - reach * std::cos(turn), y - reach * std::sin(turn), x + reach * std::cos(turn) * 0.9,
                 y + reach * std::sin(turn) * 0.9);
    }
  });
  EXPECT_EQ(diff, 0);
}

// Nearly flat edges that start just below a row's top, at the polygon's
// outermost point: the row is worked out as an area, which follows such an
// edge up to the row's top, past its start. The sliver it gains there lies
// beyond the polygon's extents, where Cairo writes nothing; the layer must
// not paint it (before, it lit pixels up to three beyond the tip).
TEST(OwnRaster, FlatTipsLeaveNothingBeyondTheShape) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> points;  // in 1/256 pixels
  } cases[] = {
      {"long band, tip on the right", {{-504154, 21682}, {61439, 17670}, {61443, 18182}, {-504150, 22194}}},
      {"long band, tip on the left", {{586074, 21682}, {20481, 17670}, {20477, 18182}, {586070, 22194}}},
      {"wedge inside the picture", {{2560, 12805}, {61439, 10246}, {2560, 12293}}},
      {"wedge pointing left", {{79360, 12805}, {20481, 10246}, {79360, 12293}}},
  };
  for (const Case& c : cases) {
    const int diff = fastVersusPlain([&](Graphics& g) {
      GraphicsPath p;
      p.MoveToPoint(c.points[0].first / 256, c.points[0].second / 256);
      for (size_t i = 1; i < c.points.size(); ++i) p.AddLineToPoint(c.points[i].first / 256, c.points[i].second / 256);
      g.DrawingColor = Color::RGB(255, 255, 255);
      g.FillPath(p);
    });
    EXPECT_EQ(diff, 0) << c.what;
  }
}
