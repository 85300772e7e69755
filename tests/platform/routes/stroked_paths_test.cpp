// Stroked and filled paths the layer rasterises itself cover the same
// pixels as plain Cairo within 2 levels per channel, the whole path as one
// polygon: where subpaths overlap, a translucent stroke is blended once.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// One drawing each: strokes keep no caches.
int oneRound(const std::function<void(Graphics&)>& scene, int64_t w = 320, int64_t h = 240) {
  return fastVersusPlain(scene, w, h, 1);
}

struct Scene {
  const char* what;
  std::function<void(GraphicsPath&, Random&)> build;
  bool closed;
};

// Many one-segment subpaths, some crossing each other and the picture's edges.
void strands(GraphicsPath& p, Random& r) {
  for (int i = 0; i < 300; ++i) {
    const double x = r.Number() * 360 - 20, y = r.Number() * 280 - 20;
    p.MoveToPoint(x, y);
    p.AddLineToPoint(x + r.Number() * 80 - 40, y + r.Number() * 80 - 40);
  }
}

// A long polyline with sharp turns (miters, and bevels past the limit).
void polyline(GraphicsPath& p, Random& r) {
  p.MoveToPoint(160, 120);
  for (int i = 0; i < 200; ++i) p.AddLineToPoint(r.Number() * 340 - 10, r.Number() * 260 - 10);
}

// Curves of every kind, some with control points far outside the picture.
void curves(GraphicsPath& p, Random& r) {
  for (int i = 0; i < 40; ++i) {
    const double reach = i % 3 == 0 ? 1.0e5 : 300;
    p.MoveToPoint(r.Number() * 320, r.Number() * 240);
    p.AddCurveToPoint(r.Number() * 2 * reach - reach, r.Number() * 2 * reach - reach, r.Number() * 2 * reach - reach,
                      r.Number() * 2 * reach - reach, r.Number() * 320, r.Number() * 240);
    p.AddQuadraticCurveToPoint(r.Number() * 400 - 40, r.Number() * 300 - 30, r.Number() * 320, r.Number() * 240);
  }
}

// A spiral of joined curves and lines, closed.
void spiral(GraphicsPath& p, Random&) {
  p.MoveToPoint(160, 120);
  for (int i = 1; i < 60; ++i) {
    const double a = i * 0.7, rr = i * 2.5;
    p.AddCurveToPoint(160 + rr * std::cos(a - 0.4), 120 + rr * std::sin(a - 0.2), 160 + rr * std::cos(a - 0.1),
                      120 + rr * std::sin(a), 160 + rr * std::cos(a), 120 + rr * std::sin(a));
    if (i % 7 == 0) p.AddLineToPoint(160 + rr, 120 - rr / 2);
  }
}

// Cusps, segments of no length, curves folding back on themselves.
void oddities(GraphicsPath& p, Random&) {
  p.MoveToPoint(20, 20);
  p.AddLineToPoint(20, 20);
  p.AddLineToPoint(120, 60);
  p.AddLineToPoint(120, 60);
  p.AddCurveToPoint(220, 60, 20, 60, 120.5, 60.25);   // folds back along itself
  p.AddCurveToPoint(200, 200, 40, 200, 200, 40);      // a loop with a cusp-like turn
  p.AddCurveToPoint(200, 40, 200, 40, 200, 40);       // no length
  p.AddLineToPoint(60, 200);
  p.AddLineToPoint(300, 200.5);
  p.AddLineToPoint(60, 201);                           // turns straight back
  p.MoveToPoint(250, 30);
  p.AddCurveToPoint(250, 30, 300, 90, 300, 90);
}

}  // namespace

TEST(StrokedPaths, MatchCairo) {
  const Scene scenes[] = {
      {"one-segment subpaths", strands, false},
      {"long polyline", polyline, false},
      {"long polyline, closed", polyline, true},
      {"curves reaching far out", curves, false},
      {"closed spiral", spiral, true},
      {"odd joins and cusps", oddities, false},
      {"odd joins and cusps, closed", oddities, true},
  };
  struct Pen {
    double size;
    int transparency;
  } pens[] = {{0, 100}, {1, 0}, {1, 150}, {2.5, 90}, {10, 120}, {10, 0}, {37.5, 200}};
  for (const auto& s : scenes)
    for (const auto& pen : pens) {
      const int diff = oneRound([&](Graphics& g) {
        Random r(31);
        GraphicsPath p;
        s.build(p, r);
        g.PenSize = pen.size;
        g.DrawingColor = Color::RGB(230, 140, 40, pen.transparency);
        g.DrawPath(p, s.closed);
      });
      EXPECT_EQ(diff, 0) << s.what << ", pen " << pen.size << ", transparency " << pen.transparency;
    }
}

// Overlapping subpaths of one translucent path are covered once: the
// crossing of two strokes is no darker than either stroke alone.
TEST(StrokedPaths, OverlapsBlendOnce) {
  PixelCanvas c(100, 100);
  c.clear();
  c.g.PenSize = 10;
  c.g.DrawingColor = Color::RGB(255, 255, 255, 128);
  GraphicsPath p;
  p.MoveToPoint(10, 13.3);
  p.AddLineToPoint(90, 87.1);
  p.MoveToPoint(10, 87.1);
  p.AddLineToPoint(90, 13.3);
  c.g.DrawPath(p);
  EXPECT_GT(c.red(50, 50), 100);
  EXPECT_EQ(c.red(50, 50), c.red(30, 31));
}

// Filled paths of lines and curves, self-crossing (non-zero winding) and
// reaching beyond the picture, match plain Cairo too.
TEST(StrokedPaths, FilledPathsMatchCairo) {
  const Scene scenes[] = {{"polyline", polyline, false}, {"curves", curves, false}, {"spiral", spiral, true},
                          {"oddities", oddities, false}};
  for (const auto& s : scenes)
    for (int transparency : {0, 140}) {
      const int diff = oneRound([&](Graphics& g) {
        Random r(37);
        GraphicsPath p;
        s.build(p, r);
        g.DrawingColor = Color::RGB(60, 140, 240, transparency);
        g.FillPath(p);
      });
      EXPECT_EQ(diff, 0) << s.what << ", transparency " << transparency;
    }
}

// Huge pens, huge and bad coordinates: the same picture as plain Cairo, and
// NaN or infinite points draw nothing.
TEST(StrokedPaths, ExtremesMatchCairo) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::function<void(GraphicsPath&)> builds[] = {
      [](GraphicsPath& p) {
        p.MoveToPoint(-3e9, 100);
        p.AddLineToPoint(4e9, 140.5);
        p.AddCurveToPoint(2e7, -9e8, 1e12, 3e6, 100, 100);
      },
      [](GraphicsPath& p) {
        p.MoveToPoint(-5e5, 7e5);
        p.AddCurveToPoint(9e5, -8e5, -9e5, -9e5, 8e5, 9.5e5);
      },
      [&](GraphicsPath& p) {
        p.MoveToPoint(10, 10);
        p.AddLineToPoint(nan, 50);
        p.AddLineToPoint(100, 50);
      },
      [&](GraphicsPath& p) {
        p.MoveToPoint(10, 10);
        p.AddCurveToPoint(inf, 0, 30, 40, 100, 50);
      },
  };
  for (double pen : {1.0, 10.0, 1.0e6}) {
    int index = 0;
    for (const auto& b : builds) {
      const int diff = oneRound([&](Graphics& g) {
        GraphicsPath p;
        b(p);
        g.PenSize = pen;
        g.DrawingColor = Color::RGB(40, 200, 90, 60);
        g.DrawPath(p, index % 2 == 1);
        g.FillPath(p);
      });
      EXPECT_EQ(diff, 0) << "path " << index << ", pen " << pen;
      ++index;
    }
  }
}

// Curves swinging 1e5 pixels out, one path each on a full-size picture: the
// parts cut short beside, above and below the picture must leave every
// pixel row rasterised as Cairo rasterises it.
TEST(StrokedPaths, FarSwingingCurvesMatchCairo) {
  Random r(14);
  for (int i = 0; i < 30; ++i) {
    double v[8];
    v[0] = double(r.InRange(0, 1280));
    v[1] = double(r.InRange(0, 720));
    for (int k = 2; k < 6; ++k) v[k] = double(r.InRange(-100000, 100000));
    v[6] = double(r.InRange(0, 1280));
    v[7] = double(r.InRange(0, 720));
    const double pen = i % 2 ? 1 : 10;
    const int diff = oneRound(
        [&](Graphics& g) {
          GraphicsPath p;
          p.MoveToPoint(v[0], v[1]);
          p.AddCurveToPoint(v[2], v[3], v[4], v[5], v[6], v[7]);
          g.PenSize = pen;
          g.DrawingColor = Color::RGB(255, 255, 128, 100);
          g.DrawPath(p);
        },
        1280, 720);
    EXPECT_EQ(diff, 0) << "curve " << i;
  }
}

// Curves that swing out beside the picture and come back: the stretches
// beside it are flattened but stand in for their edges folded onto the
// picture's side, which must leave every row sampled or worked whole as
// Cairo does (a stroke crossing a side next to where a long stretch lay is
// where that shows). Sides left and right, loops and cusps out there,
// joins to lines, closed paths, pens 1 to 4.
TEST(StrokedPaths, CurvesBesideThePictureMatchCairo) {
  using Build = std::function<void(GraphicsPath&, Random&, int)>;
  // Random values are drawn into named variables, in order, before a call
  // takes several of them.
  const auto in = [](Random& r, double& x, double& y) {
    x = r.Number() * 320;
    y = r.Number() * 240;
  };
  // A curve between two points of the picture whose control points lie at
  // x0 + u * xSpan, y0 + v * ySpan.
  const auto swinging = [in](double x0, double xSpan, double y0, double ySpan) -> Build {
    return [=](GraphicsPath& p, Random& r, int) {
      double ax, ay, bx, by, c[4];
      in(r, ax, ay);
      in(r, bx, by);
      for (int k = 0; k < 4; k += 2) {
        c[k] = x0 + r.Number() * xSpan;
        c[k + 1] = y0 + r.Number() * ySpan;
      }
      p.MoveToPoint(ax, ay);
      p.AddCurveToPoint(c[0], c[1], c[2], c[3], bx, by);
    };
  };
  const struct {
    const char* what;
    int paths;
    Build build;
    bool closed = false;
  } scenes[] = {
      {"out to the left and back", 60, swinging(-2e4, -3e4, -330, 900)},
      {"out to the right and back", 60, swinging(2e4, 3e4, -330, 900)},
      {"anywhere far out", 80, swinging(-1e5, 2e5, -1e5, 2e5)},
      {"loops and cusps beside, joined to lines", 24,
       [&](GraphicsPath& p, Random& r, int i) {
         const double side = i % 2 ? -1 : 1, x0 = i % 2 ? -5e4 : 5e4 + 320, sx = side * 4e4;
         const double y0 = r.Number() * 200 - 80;
         const double sy = 200 + r.Number() * 200;
         double x, y;
         in(r, x, y);
         p.MoveToPoint(x, y);
         p.AddLineToPoint(x0, y0);
         if (i % 4 < 2)  // a cusp halfway
           p.AddCurveToPoint(x0 + sx, y0 + sy, x0, y0 + sy, x0 + sx, y0);
         else  // a loop
           p.AddCurveToPoint(x0 + 1.5 * sx, y0 + sy, x0 + 1.5 * sx, y0 - sy / 2, x0 + sx / 4, y0 + sy / 3);
         in(r, x, y);
         p.AddLineToPoint(x, y);
       }},
      {"closed, out on both sides", 20,
       [&](GraphicsPath& p, Random& r, int) {
         double v[8];
         for (double& e : v) e = r.Number();
         double x, y;
         in(r, x, y);
         p.MoveToPoint(x, y);
         p.AddCurveToPoint(-3e4, v[0] * 600 - 180, -3e4, v[1] * 600 - 180, 160, 120);
         p.AddLineToPoint(200 + v[2] * 100, v[3] * 240);
         p.AddCurveToPoint(3e4, v[4] * 600 - 180, 3e4, v[5] * 600 - 180, 100, v[6] * 240);
       },
       true},
  };
  for (const auto& s : scenes)
    for (double pen : {1.0, 2.0, 3.0, 4.0}) {
      const int diff = oneRound([&](Graphics& g) {
        Random r(48);
        g.PenSize = pen;
        for (int i = 0; i < s.paths; ++i) {
          GraphicsPath p;
          s.build(p, r, i);
          g.DrawingColor = Color::RGB(255, 200, 90, 160);
          g.DrawPath(p, s.closed);
        }
      });
      EXPECT_EQ(diff, 0) << s.what << ", pen " << pen;
    }
}

// Single curves on a full-size picture where the stand-ins for dropped
// edges decide a row: a stroke meeting the right side next to where a
// stretch lay (the row is worked whole only if the side is seen), and one
// starting on the side at a row's top (which of the edges sharing that x
// comes first decides the row: the stand-ins must be running already).
TEST(StrokedPaths, CurvesBesideThePictureDecideSideRows) {
  const struct {
    double v[8], pen;
  } cases[] = {
      {{1279, 441, -88871, -38396, 83619, 18013, 335, 179}, 1},
      {{485, 607, 70945, -23393, 30891, -60368, 1109, 520}, 10},
  };
  for (const auto& k : cases) {
    const int diff = oneRound(
        [&](Graphics& g) {
          GraphicsPath p;
          p.MoveToPoint(k.v[0], k.v[1]);
          p.AddCurveToPoint(k.v[2], k.v[3], k.v[4], k.v[5], k.v[6], k.v[7]);
          g.PenSize = k.pen;
          g.DrawingColor = Color::RGB(200, 160, 128, 100);
          g.DrawPath(p);
        },
        1280, 720);
    EXPECT_EQ(diff, 0) << k.v[0] << ", " << k.v[1] << " pen " << k.pen;
  }
}

// Curves whose control points lie beyond any fixed-point range: both ways
// stroke the true curve. From (320, 180) towards control points far up and
// left the curve leaves along the 45-degree diagonal; nothing may reach the
// bottom rows, where a curve flattened from wrapped coordinates once lay.
TEST(StrokedPaths, CurvesWithFarControlPointsFollowTheCurve) {
  const double lowest = -9223372036854775808.0;
  const struct {
    double far, end;
  } cases[] = {{-1e8, 1e8}, {-1e12, 1e12}, {lowest, -lowest}};
  for (const auto& k : cases)
    for (bool fast : {true, false}) {
      const auto picture = drawnWith(1, fast, 320, 180, [&](PixelCanvas& c) {
        GraphicsPath p;
        p.MoveToPoint(320, 180);
        p.AddCurveToPoint(k.far, k.far, k.far, k.far, k.end, k.far);
        c.g.PenSize = 10;
        c.g.DrawingColor = Color::RGB(255, 255, 255);
        c.g.DrawPath(p);
      });
      auto level = [&](int x, int y) { return int(picture[size_t(y * 320 + x)] & 255); };
      const std::string what = std::to_string(k.far) + (fast ? " fast" : " plain");
      for (int x : {200, 250, 300}) EXPECT_EQ(level(x, x - 140), 255) << what << " at " << x;
      for (int x : {20, 100, 160}) EXPECT_EQ(level(x, 179), 0) << what << " at " << x;
      EXPECT_EQ(level(145, 5), 255) << what;  // the diagonal leaves at the top
      for (int y : {20, 100}) EXPECT_EQ(level(20, y), 0) << what << " row " << y;
      EXPECT_EQ(level(300, 20), 0) << what;
    }
}

// A web of hundreds of long strokes all crossing near one centre (one
// subpath each), so many rows hold edges that start level with others:
// which of two edges at one x comes first must follow Cairo's merge, or
// whole rows of coverage follow the other edge's slope.
TEST(StrokedPaths, CrossingWebMatchesCairo) {
  const double W = 1920, H = 1080, pi = 3.141592653589793;
  // Each case with its largest channel difference today.
  for (const auto& [turn, tolerance] : std::initializer_list<std::pair<int, int>>{{4, 1}, {5, 1}, {6, 0}}) {
    const int diff = oneRound(
        [&](Graphics& g) {
          GraphicsPath path;
          const double bound = 50 * (W / 2 + H / 2), d = bound / 25;
          bool started = false;
          for (int64_t i = 0; !(double(i) > bound); i += 400) {
            const double b = 2 * double(i) * pi / d + turn, t = double(i) / bound;
            for (double f : {t, 1 - t}) {
              const double px = (1 + f * std::cos(b)) * W / 2, py = (1 + f * std::sin(b)) * H / 2;
              if (started) path.AddLineToPoint(px, py);
              path.MoveToPoint(px, py);
              started = true;
            }
          }
          g.DrawingColor = Color::RGB(200, 100, 50, 0);
          g.PenSize = 1;
          g.DrawPath(path);
        },
        1920, 1080);
    EXPECT_LE(diff, tolerance) << "turn " << turn;
  }
}

// Large polygons are rasterised in bands that start from their edges'
// positions; where edges share an x at a band's top, the order one thread
// working from the top would have there decides whole rows. Scenes made of
// such edges: segments retraced along the same rays (collinear edges that
// run together for hundreds of rows), a fan of nearly parallel rays from
// one point, and thin rings crossing a picture full of others.
TEST(StrokedPaths, BandedWebsMatchCairo) {
  const double W = 1280, H = 720, pi = 3.141592653589793;
  const struct {
    const char* what;
    std::function<void(GraphicsPath&)> build;
    double pen;
  } scenes[] = {
      {"retraced rays",
       [&](GraphicsPath& p) {
         for (int i = 0; i < 400; ++i) {
           const double a = (i % 40) * 2 * pi / 40, r = 40 + 9 * i;
           p.MoveToPoint(W / 2, H / 2);
           p.AddLineToPoint(W / 2 + r * std::cos(a), H / 2 + r * std::sin(a));
           p.AddLineToPoint(W / 2 + (r / 2) * std::cos(a), H / 2 + (r / 2) * std::sin(a));
         }
       },
       1},
      {"fan",
       [&](GraphicsPath& p) {
         for (int i = 0; i < 2000; ++i) {
           const double a = 0.3 + i * 1e-4;
           p.MoveToPoint(10, 10);
           p.AddLineToPoint(10 + 1500 * std::cos(a), 10 + 1500 * std::sin(a));
         }
       },
       2},
      {"rings",
       [&](GraphicsPath& p) {
         for (int i = 0; i < 120; ++i) {
           const double cx = W / 2 + 300 * std::cos(i * 0.7), cy = H / 2 + 200 * std::sin(i * 1.1);
           p.MoveToPoint(cx + 250, cy);
           for (int k = 1; k <= 48; ++k)
             p.AddLineToPoint(cx + 250 * std::cos(k * pi / 24), cy + 250 * std::sin(k * pi / 24));
         }
       },
       3},
  };
  for (const auto& scene : scenes) {
    const int diff = oneRound(
        [&](Graphics& g) {
          GraphicsPath path;
          scene.build(path);
          g.DrawingColor = Color::RGB(90, 200, 255, 60);
          g.PenSize = scene.pen;
          g.DrawPath(path);
        },
        int64_t(W), int64_t(H));
    EXPECT_EQ(diff, 0) << scene.what;
  }
}
