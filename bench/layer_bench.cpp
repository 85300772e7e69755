// layer-bench: each fast path of the drawing layer against the plain Cairo
// drawing of the same primitives, in the same run. Per case it prints both
// times, their ratio and the largest channel difference between the two
// pictures. --help lists the options.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "bench/BenchOptions.h"
#include "platform/CairoGraphics.h"
#include "platform/Numeric.h"
#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/Workers.h"

namespace {

struct Case {
  const char* name;
  const char* what;
  // One frame's drawing; the picture is cleared before. The frame number
  // varies the random values as successive frames do.
  std::function<void(Picture&, uint64_t frame)> draw;
};

void clearPicture(Picture& pic) {
  Graphics& g = pic.Graphics();
  g.ShadowBrush.reset();
  g.DrawingColor = Color::RGB(0, 0, 0);
  g.FillRectangle(0, 0, g.Width(), g.Height());
}

CairoGraphics& cairoOf(Picture& pic) { return static_cast<CairoGraphics&>(pic.Graphics()); }

int maxChannelDiff(const Picture& a, const Picture& b) {
  const uint32_t* pa = a.pixels();
  const uint32_t* pb = b.pixels();
  const int rowWords = a.stride() / 4;
  int d = 0;
  for (int64_t y = 0; y < a.Height(); ++y)
    for (int64_t x = 0; x < a.Width(); ++x) {
      const uint32_t u = pa[y * rowWords + x], v = pb[y * rowWords + x];
      for (int s = 0; s < 32; s += 8) d = std::max(d, std::abs(int(u >> s & 255) - int(v >> s & 255)));
    }
  return d;
}

struct Timing {
  double first = 0;  // the first frame, caches cold
  double mean = 0;   // over all frames
};

// Runs the case for `frames` frames on one picture, the caches kept from
// frame to frame as in the running program.
Timing timeIt(const Case& c, Picture& pic, Routes routes, int frames) {
  cairoOf(pic).setRoutes(routes);
  Timing t;
  double total = 0;
  for (int i = 0; i < frames; ++i) {
    clearPicture(pic);
    seedAllRandomSources(777 + i);
    const auto t0 = std::chrono::steady_clock::now();
    c.draw(pic, uint64_t(i));
    (void)pic.pixels();  // finish any pending drawing
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    if (i == 0) t.first = ms;
    total += ms;
  }
  t.mean = total / frames;
  return t;
}

// The dot field: 28,672 translucent 10 x 10 dots on whole pixels, the colour
// changing with every step of a spoke.
void dotField(Picture& pic, uint64_t frame, bool fractional) {
  Graphics& g = pic.Graphics();
  Random r(1 + frame);
  const double cx = 640, cy = 360;
  for (int i = 0; i < 896; ++i) {
    const double u = 2 * pi * i / 896;
    for (int j = 0; j < 32; ++j) {
      g.DrawingColor = Color::RGB(double(r.InRange(1, 255)), double(r.InRange(1, 255)),
                                  double(r.InRange(1, 255)), 200);
      const double rad = 8 + j * 11.5;
      double x = cx + rad * std::cos(u), y = cy + rad * std::sin(u);
      if (!fractional) {
        x = double(Int(x));
        y = double(Int(y));
      }
      g.FillOval(x, y, 10, 10);
    }
  }
}

// The anchored dot fans: 16,962 dots on whole pixels under a drop shadow.
void shadowedDots(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(2 + frame);
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
  for (int i = 0; i < 257; ++i) {
    const double u = 2 * pi * i / 257;
    for (int j = 0; j < 33; ++j) {
      g.DrawingColor = Color::RGB(double(r.InRange(1, 255)), double(r.InRange(1, 255)),
                                  double(r.InRange(1, 255)), 0);
      const double rad = 5 + j * 10.5;
      const double x = double(Int(640 + rad * std::cos(u))), y = double(Int(360 + rad * std::sin(u)));
      g.FillOval(x, y, 10, 10);
      g.FillOval(1280 - x, y, 10, 10);
    }
  }
  g.ShadowBrush.reset();
}

// The chain mail: 32 calls a frame, each a grid of pairs of 80-pixel oval
// outlines on whole pixels in random translucent colours, with pen 1.
void outlineGrid(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(6 + frame);
  g.PenSize = 1;
  for (int call = 0; call < 32; ++call)
    for (int i = -80; i <= 1280; i += 80)
      for (int j = -80; j <= 720; j += 80) {
        g.DrawingColor = Color::CMY(double(r.InRange(0, 1)), double(r.InRange(0, 1)), double(r.InRange(0, 1)), 240);
        g.DrawOval(i, j, 80, 80);
        g.DrawOval(i + 40, j + 40, 80, 80);
      }
}

// The word vine: translucent stamps of the brand word at shrinking sizes and
// scale 10 along a randomly forking vine, about 1,500 a frame.
struct Vine {
  Graphics& g;
  double W;
  int stamps = 0;
  void step(bool second, double s, double h, double px, double py) {
    if (stamps >= 1500) return;
    TextShape t;
    t.Value = "QUORVAX";
    t.FontName = "Arial";
    t.Bold = true;
    const Color c = Color::RGB(double(Int(255 * std::cos(h) + 255)), double(Int(255 * std::cos(h) + 100)),
                               double(Int(255 * std::sin(h) + 255)), 155);
    if (!(s > 4)) return;
    const double r = Rnd();
    t.FontSize = s;
    t.Y = py;
    t.X = px;
    t.Scale = 10;
    t.FillOpacity = 50;
    t.FillColor = c;
    g.DrawObject(t);
    t.X = second ? W - px - s : W - px;
    g.DrawObject(t);
    stamps += 2;
    const double turn = 0.02617993877991494, side = 0.8726646259971648;
    if (r > (second ? 0.05 : 0.02)) {
      step(second, 0.99 * s, second ? h + turn : h - turn, px + std::cos(h) * s / 2, py + std::sin(h) * s / 2);
    } else {
      const double fx = px + std::cos(h), fy = py + std::sin(h);
      step(!second, 0.99 * s, h + turn, fx, fy);
      step(second, 0.6 * s, h + side, fx, fy);
      step(!second, 0.5 * s, h - side, fx, fy);
    }
  }
};

// Centre spinners: the brand word turned by the frame value, 128 a frame.
void spinners(Picture& pic, uint64_t frame, bool shadow) {
  Graphics& g = pic.Graphics();
  Random r(3 + frame);
  if (shadow) g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0), 3};
  TextShape t;
  t.Value = "QUORVAX";
  t.FontName = "Arial";
  t.Bold = true;
  t.FontSize = 42;
  for (int i = 0; i < 128; ++i) {
    t.Rotation = pi * (roundToNineDecimals(r.Gaussian()) * 100) / 2;
    t.X = 640;
    t.Y = 360;
    t.FillOpacity = 50;
    t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 0);
    g.DrawObject(t);
  }
  g.ShadowBrush.reset();
}

// Small text stamps on whole pixels with a drop shadow, as the scattered
// product words draw them.
void scatteredWords(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(4 + frame);
  g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0), 3};
  TextShape t;
  t.Value = "Lumorith";
  t.FontName = "Arial";
  t.Bold = true;
  t.FontSize = 8;
  for (int i = 0; i < 512; ++i) {
    t.Y = double(r.InRange(0, 720));
    t.X = double(r.InRange(0, 1280));
    t.Scale = double(r.InRange(1, 4));
    t.FillOpacity = 50;
    t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), double(r.InRange(0, 255)));
    g.DrawObject(t);
  }
  g.ShadowBrush.reset();
}

// Pixel plots: 340,000 single pixels, many of them outside the picture. The
// plain way sets each pixel with Cairo (a one-pixel rectangle, SOURCE).
void pixelPlots(Picture& pic, uint64_t frame) {
  const bool fast = cairoOf(pic).routes().any();
  RGBSurface& s = pic.RGBSurface();
  cairo_t* c = fast ? nullptr : cairo_create(pic.cairoSurface());
  if (c) cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
  const double turn = double(frame) * 0.01;
  for (int i = 0; i < 340000; ++i) {
    const double a = i * 0.001 + turn, rad = 1.0 * (i % 1000);
    const int64_t x = Int(640 + rad * std::cos(a)), y = Int(360 + rad * std::sin(a));
    const Color colour = Color::RGB(double(i & 255), 128, 200);
    if (fast) {
      s.Pixel(x, y, colour);
    } else if (x >= 0 && y >= 0 && x < pic.Width() && y < pic.Height()) {
      cairo_set_source_rgba(c, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.opacity());
      cairo_rectangle(c, double(x), double(y), 1, 1);
      cairo_fill(c);
    }
  }
  if (c) cairo_destroy(c);
}

// Dragon-scale bolts: 32 calls a frame, each a grid of 60-pixel cells with
// four translucent one-pixel lines between whole pixels per cell.
void boltGrid(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(7 + frame);
  g.PenSize = 1;
  for (int call = 0; call < 32; ++call)
    for (int i = -60; i <= 1280; i += 60)
      for (int j = -60; j <= 720; j += 60) {
        g.DrawingColor = Color::CMY(double(r.InRange(0, 1)), double(r.InRange(0, 1)), double(r.InRange(0, 1)), 240);
        const double mx = double(i + r.InRange(15, 45)), my = double(j + r.InRange(15, 45));
        g.DrawLine(i + 60, j, mx, my);
        g.DrawLine(mx, my, i, j + 60);
        g.DrawLine(i + 60, j + 60, mx, my);
        g.DrawLine(mx, my, i, j);
      }
}

// Shards whose far ends went to the 64-bit limit: 4,000 opaque lines a frame
// that cross the whole picture horizontally or vertically.
void crossingLines(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(8 + frame);
  g.PenSize = 1;
  for (int i = 0; i < 4000; ++i) {
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255);
    const double at = double(r.InRange(0, 1280));
    if (i % 2)
      g.DrawLine(-9.2e18, at * 0.5, 2.9e18, at * 0.5);
    else
      g.DrawLine(at, -9.2e18, at, 2.9e18);
  }
}

// Lines from a tangent gone wild that drift by a pixel over the whole way
// (y = 360 to 361 with ends near +-9e18): flat once cut at the picture.
void driftingLines(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(10 + frame);
  g.PenSize = 1;
  for (int i = 0; i < 4700; ++i) {
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 128, 255, 120);
    const double at = double(r.InRange(0, 719));
    g.DrawLine(-9.2e18, at, 9.2e18, at + 1);
  }
}

// Growing bubbles: 32 calls a frame, each a grid of translucent ovals of one
// size at one sub-pixel phase, 300 pixels across.
void largeOvals(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(9 + frame);
  const double size = 300, x = 300.37 + double(frame);
  for (int call = 0; call < 32; ++call)
    for (int i = -300; i <= 1280; i += 100)
      for (int j = -300; j <= 720; j += 100) {
        g.DrawingColor = Color::CMY(double(r.InRange(0, 1)), double(r.InRange(0, 1)), double(r.InRange(0, 1)), 240);
        g.FillOval(i + x - 300, j + x - 300, size, size);
      }
}

// Long slanted bolts: 2,000 translucent lines from one edge of the picture
// to another at random slopes, pen 1 and 2.
void slantedLines(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(11 + frame);
  for (int i = 0; i < 2000; ++i) {
    g.PenSize = double(1 + (i & 1));
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 150);
    const double x1 = double(r.InRange(-50, 1330)) + 0.37, y1 = double(r.InRange(-50, 770)) + 0.61;
    const double x2 = double(r.InRange(-50, 1330)) + 0.13, y2 = double(r.InRange(-50, 770)) + 0.29;
    g.DrawLine(x1, y1, x2, y2);
  }
}

// Word stamps at a new turn each: 1,280 small stamps of one word, turned by
// a random angle, scattered over the picture.
void turnedWords(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(12 + frame);
  TextShape t;
  t.Value = "Lumorith";
  t.FontName = "Arial";
  t.FontSize = 14;
  for (int i = 0; i < 1280; ++i) {
    t.Rotation = double(r.InRange(0, 62831)) / 10000;
    t.X = double(r.InRange(20, 1260));
    t.Y = double(r.InRange(20, 700));
    t.FillOpacity = 70;
    t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 0);
    g.DrawObject(t);
  }
}

// Large outlined ovals: 256 translucent outlines 200 to 900 pixels across,
// pens 1 to 4, many of them crossing the picture's edge.
void largeOutlines(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(13 + frame);
  for (int i = 0; i < 256; ++i) {
    g.PenSize = double(r.InRange(1, 4));
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 200, double(r.InRange(0, 255)), 120);
    const double w = double(r.InRange(200, 900)) + 0.5, h = double(r.InRange(200, 900)) + 0.25;
    g.DrawOval(double(r.InRange(-200, 1000)) + 0.3, double(r.InRange(-200, 500)) + 0.7, w, h);
  }
}

// One-off small ovals: every oval at a new sub-pixel position and size, as
// spirals and plasma fields draw them; frame by frame the positions change,
// so no oval is ever drawn twice.
void firstSightOvals(Picture& pic, uint64_t frame, bool outlined) {
  Graphics& g = pic.Graphics();
  Random r(16 + frame);
  const int count = outlined ? 6000 : 12000;
  for (int i = 0; i < count; ++i) {
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 90, 110);
    const double x = 4 + r.Number() * 1250, y = 4 + r.Number() * 690;
    if (outlined) {
      g.PenSize = double(r.InRange(1, 4));
      const double size = 2 + r.Number() * 10;
      g.DrawOval(x, y, size, size * (0.6 + 0.4 * r.Number()));
    } else {
      const double size = 2 + r.Number() * 18;
      g.FillOval(x, y, size, size * (0.6 + 0.4 * r.Number()));
    }
  }
}

// Far-swinging curves: 2,500 cubic curves a frame whose control points lie
// up to 100,000 pixels outside the picture, drawn one path each.
void farCurves(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(14 + frame);
  g.PenSize = 1;
  for (int i = 0; i < 2500; ++i) {
    g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 128, 100);
    GraphicsPath p;
    p.MoveToPoint(double(r.InRange(0, 1280)), double(r.InRange(0, 720)));
    p.AddCurveToPoint(double(r.InRange(-100000, 100000)), double(r.InRange(-100000, 100000)),
                      double(r.InRange(-100000, 100000)), double(r.InRange(-100000, 100000)),
                      double(r.InRange(0, 1280)), double(r.InRange(0, 720)));
    g.DrawPath(p);
  }
}

// A block field: 28,672 translucent filled 10 x 10 rectangles on whole
// pixels, each in its own colour.
void rectangleField(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(15 + frame);
  for (int i = 0; i < 28672; ++i) {
    g.DrawingColor = Color::RGB(double(r.InRange(1, 255)), double(r.InRange(1, 255)),
                                double(r.InRange(1, 255)), 200);
    g.FillRectangle(double(r.InRange(0, 1270)), double(r.InRange(0, 710)), 10, 10);
  }
}

// A web of strands: one path of 5,000 one-segment subpaths, stroked at once.
void strandPath(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  Random r(16 + frame);
  GraphicsPath p;
  for (int i = 0; i < 5000; ++i) {
    const double x = double(r.InRange(0, 1280)), y = double(r.InRange(0, 720));
    p.MoveToPoint(x, y);
    p.AddLineToPoint(x + double(r.InRange(-40, 40)) + 0.5, y + double(r.InRange(-40, 40)) + 0.5);
  }
  g.PenSize = 1;
  g.DrawingColor = Color::RGB(230, 180, 40, 100);
  g.DrawPath(p);
}

// Golden frames: 128 translucent round-rectangle outlines of half the
// picture a frame, pen 1, on whole pixels around an orbit, their corners
// following a counter from far larger than the frame through 0 to negative.
void roundFrames(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  g.PenSize = 1;
  const double orbit = 157.3;
  for (int i = 0; i < 128; ++i) {
    const double a = double(i) * 61 + double(frame) * 128 - 3900;
    g.DrawingColor = Color::RGB(double(Int(127 * std::sin(a) + 128)), double(Int(127 * std::cos(a) + 128)),
                                double(Int(127 * std::cos(a) + 128)), 200);
    const double left = double(Int(300 + std::cos(a) * orbit)), top = double(Int(175 + std::sin(a) * orbit));
    g.DrawRoundRectangle(left, top, 640, 360, a, a);
  }
}

// Orbiting squares: 128 translucent 200 x 200 round-rectangle outlines a
// frame with corners of 50, pen 1, on whole pixels around a circle.
void roundSquares(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  g.PenSize = 1;
  for (int i = 0; i < 128; ++i) {
    const double a = double(frame * 128 + uint64_t(i));
    g.DrawingColor = Color::RGB(double(Int(127 * std::sin(a) + 128)), 90, double(Int(127 * std::cos(a) + 128)), 200);
    g.DrawRoundRectangle(double(Int(540 - std::cos(a) * 157.3)), double(Int(260 - std::sin(a) * 157.3)), 200, 200,
                         50, 50);
  }
}

// Scanner slices: 128 quarter pie slices a frame about the centre, growing
// and turning, half of them with negative sizes, filled at half opacity and
// bordered with a 2.75 pen in a translucent colour.
void pieSlices(Picture& pic, uint64_t frame) {
  Graphics& g = pic.Graphics();
  for (int i = 0; i < 128; ++i) {
    const double x = double(i % 2 ? -1 : 1) * (double(i) * 2.5 + double(frame % 7) * 3.25 + 4);
    const double a = double(frame * 128 + uint64_t(i));
    ArcShape arc;
    arc.Scale = 2;
    arc.Width = x;
    arc.Height = x;
    arc.Rotation = x / 2;
    arc.ArcAngle = 1.57;
    arc.StartAngle = -1.57;
    arc.BorderColor = Color::RGB(double(Int(127 * std::sin(a) + 128)), double(Int(127 * std::cos(a) + 128)), 200, 155);
    arc.BorderWidth = 2.75;
    arc.FillOpacity = 50;
    arc.FillColor = arc.BorderColor;
    g.DrawObject(arc, 640, 360);
  }
}

// Rosette layers: 32 calls a frame, each filling seven translucent 100 x 100
// ovals into a clear 1024 x 720 picture of its own, laying it on the frame
// one to one at a whole-pixel place and clearing it for the next call. The
// layer picture draws with the frame's routes.
void pictureLayers(Picture& pic, uint64_t frame) {
  static std::unique_ptr<Picture> layer;
  if (!layer) layer = std::make_unique<Picture>(1024, 720);
  cairoOf(*layer).setRoutes(cairoOf(pic).routes());
  Graphics& g = pic.Graphics();
  Graphics& lg = layer->Graphics();
  Random r(17 + frame);
  for (int call = 0; call < 32; ++call) {
    lg.DrawingColor = Color::RGB(double(r.InRange(1, 255)), double(r.InRange(1, 255)), double(r.InRange(1, 255)), 235);
    const double x = 60 + 3.7 * call, a = 512, b = 360;
    const double h = 0.5 * x, d = 0.45 * x, v = 0.25 * x;
    const double left[7] = {a, a, a - d, a + d, a - d, a + d, a};
    const double top[7] = {b, b - h, b - v, b - v, b + v, b + v, b + h};
    for (int k = 0; k < 7; ++k) lg.FillOval(left[k], top[k], 100, 100);
    g.DrawPicture(*layer, -49 + call, -50 + 2 * call);
    layer->clearToTransparent();
  }
}

std::string usage(const std::vector<Case>& cases) {
  std::string names;
  for (const Case& c : cases) names += (names.empty() ? "" : ", ") + std::string(c.name);
  return "usage: layer-bench [--repeat N] [--case NAME] [--fast-only] [--threads N]\n"
         "                   [--without ROUTE,...] [--help]\n"
         "  --repeat 1 to 100000: frames per case, each way\n"
         "  --case NAME: that case alone (the cases are below)\n"
         "  --fast-only: the drawing layer's way alone, for profiling it\n"
         "  --threads 1 to 64: threads that share the rasterising of large shapes\n"
         "  --without: the drawing layer's routes named (below) switched off in the\n"
         "    fast picture, to compare the rest with plain Cairo\n"
         "  numbers are written in digits only, without a sign\n"
         "  defaults: --repeat 30, every case, threads: processors (at most 8)\n"
         "  exit status: 0 done, 1 the table could not be written, 2 bad options\n"
         "  cases: " +
         names + "\n  routes: " + benchopts::routeNames() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<Case> cases = {
      {"small-ovals", "28,672 translucent 10x10 FillOval on whole pixels",
       [](Picture& p, uint64_t f) { dotField(p, f, false); }},
      {"small-ovals-subpixel", "28,672 translucent 10x10 FillOval anywhere",
       [](Picture& p, uint64_t f) { dotField(p, f, true); }},
      {"shadowed-small-ovals", "16,962 shadowed 10x10 FillOval", shadowedDots},
      {"outlined-ovals", "12,672 translucent 80x80 DrawOval on whole pixels", outlineGrid},
      {"text-stamps-vine", "~1,500 translucent word stamps, scale 10",
       [](Picture& p, uint64_t) {
         Vine v{p.Graphics(), p.Graphics().Width()};
         v.step(false, 25, 1.3089969389957472, 0, 0);
       }},
      {"text-stamps-spinner", "128 word stamps, a new turn each",
       [](Picture& p, uint64_t f) { spinners(p, f, false); }},
      {"text-stamps-shadowed", "128 word stamps, a new turn each, shadow",
       [](Picture& p, uint64_t f) { spinners(p, f, true); }},
      {"text-stamps-small", "512 small shadowed word stamps", scatteredWords},
      {"pixel-plots", "340,000 Pixel writes", pixelPlots},
      {"short-lines", "~62,000 translucent bolt lines on whole pixels", boltGrid},
      {"crossing-lines", "4,000 lines across the picture, ends far away", crossingLines},
      {"drifting-lines", "4,700 translucent lines rising a pixel between ends near +-9e18", driftingLines},
      {"large-ovals", "~8,400 translucent 300x300 FillOval, one phase", largeOvals},
      {"slanted-lines", "2,000 translucent lines across the picture at random slopes", slantedLines},
      {"text-stamps-turned", "1,280 small word stamps, a new turn each", turnedWords},
      {"large-outlines", "256 translucent DrawOval 200-900 pixels across, pens 1-4", largeOutlines},
      {"far-curves", "2,500 cubic curves swinging 1e5 pixels outside the picture", farCurves},
      {"rectangles", "28,672 translucent 10x10 FillRectangle on whole pixels", rectangleField},
      {"strand-path", "one path of 5,000 one-segment subpaths", strandPath},
      {"first-sight-ovals", "12,000 translucent FillOval 2-20 px, each at a new position",
       [](Picture& p, uint64_t f) { firstSightOvals(p, f, false); }},
      {"first-sight-outlines", "6,000 translucent DrawOval 2-12 px, pens 1-4, each at a new position",
       [](Picture& p, uint64_t f) { firstSightOvals(p, f, true); }},
      {"round-frames", "128 translucent DrawRoundRectangle of half the picture, pen 1", roundFrames},
      {"round-squares", "128 translucent 200x200 DrawRoundRectangle, corners 50, pen 1", roundSquares},
      {"pie-slices", "128 translucent quarter ArcShape slices, radius 4-340, border 2.75", pieSlices},
      {"picture-layers", "32 translucent 1024x720 pictures of 7 ovals laid 1:1, cleared after", pictureLayers},
  };
  benchopts::setProgram("layer-bench", usage(cases));
  int repeat = 30;
  std::optional<std::string> only;
  bool fastOnly = false;
  int threads = 0;  // 0: the drawing layer's own choice
  Routes routes = Routes::all();
  {
    using namespace benchopts;
    readOptions(argc, argv,
                {whole("--repeat", 1, kMaxFrames, repeat),
                 text("--case", [&](const std::string& v) { only = v; }),
                 flag("--fast-only", [&] { fastOnly = true; }),
                 whole("--threads", 1, kMaxThreads, threads),
                 text("--without", [&](const std::string& v) { routes = parseWithout(v, routes); })});
  }
  if (only && std::none_of(cases.begin(), cases.end(), [&](const Case& c) { return *only == c.name; }))
    benchopts::badOption("--case: unknown case '" + *only + "'");
  if (threads > 0) workers::setCount(threads);

  using benchopts::writeLine;
  writeLine("%d frames per case; times are means per frame (first frame of the fast path in brackets,\n"
            "caches cold); diff is the largest channel difference after the last frame.\n",
            repeat);
  writeLine("%-22s %10s %10s %10s %7s %5s  %s\n", "case", "plain ms", "fast ms", "(first)", "ratio", "diff", "what");
  for (const auto& c : cases) {
    if (only && *only != c.name) continue;
    Picture plain(1280, 720, 32), fast(1280, 720, 32);
    const Timing tp = fastOnly ? Timing{} : timeIt(c, plain, Routes::none(), repeat);
    const Timing tf = timeIt(c, fast, routes, repeat);
    const int diff = maxChannelDiff(plain, fast);
    writeLine("%-22s %10.3f %10.3f %10.3f %6.1fx %5d  %s\n", c.name, tp.mean, tf.mean, tf.first, tp.mean / tf.mean,
              diff, c.what);
  }
  return 0;
}
