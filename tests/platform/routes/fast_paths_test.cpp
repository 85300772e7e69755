// The fast paths draw what plain Cairo draws: each scene is drawn twice,
// once through the mask caches and once straight through Cairo, and the
// pictures compared channel by channel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/FastRaster.h"
#include "platform/Numeric.h"
#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

// The scene's largest difference from plain Cairo, checking that the fast
// picture used its mask caches.
int cachedVersusPlain(const std::function<void(Graphics&)>& scene, int64_t w = 320, int64_t h = 240) {
  return fastVersusPlain(scene, w, h, 2, [](PixelCanvas& fast) {
    EXPECT_GT(fast.cairo().cachedMaskBytes(), 0u) << "the fast path was used";
  });
}

}  // namespace

TEST(FastPaths, SmallOvalsMatchCairo) {
  struct Case {
    const char* what;
    bool wholePixels;
    int antialiasMode;
    int transparency;
  } cases[] = {
      {"whole pixels, translucent", true, 2, 200},
      {"whole pixels, opaque", true, 1, 0},
      {"anywhere, translucent", false, 2, 128},
      {"anywhere, fast antialiasing", false, 0, 60},
  };
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(11);
      g.AntiAliasMode = k.antialiasMode;
      for (int i = 0; i < 300; ++i) {
        double x = r.Number() * 340 - 10, y = r.Number() * 260 - 10;
        if (k.wholePixels) {
          x = std::floor(x);
          y = std::floor(y);
        }
        const double size = double(r.InRange(1, 3) * 5);
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                    double(r.InRange(0, 255)), k.transparency);
        g.FillOval(x, y, size, size * 0.8);
      }
    });
    EXPECT_EQ(diff, 0) << k.what;
  }
}

TEST(FastPaths, ShadowedOvalsMatchCairo) {
  struct Case {
    double blur;
    Color shadow;
    int transparency;
  } cases[] = {{3, Color::RGB(0, 0, 0), 0}, {3, Color::RGB(0, 0, 0), 150}, {0, Color::RGB(255, 0, 0, 100), 40},
               {8, Color::RGB(20, 200, 20), 0}};
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(12);
      g.ShadowBrush = ShadowBrush{10, 10, k.shadow, k.blur};
      for (int i = 0; i < 200; ++i) {
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)),
                                    double(r.InRange(0, 255)), k.transparency);
        g.FillOval(double(r.InRange(-20, 320)), double(r.InRange(-20, 240)), 10, 10);
      }
      g.ShadowBrush.reset();
    });
    EXPECT_EQ(diff, 0) << k.blur;
  }
}

TEST(FastPaths, TextStampsMatchCairo) {
  struct Case {
    double size, scale, rotation;
    bool shadow;
  } cases[] = {{12, 10, 0, false}, {8, 3, 0, true}, {42, 1, 0.7, false}, {20, 1.5, 3.0, true}};
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain(
        [&](Graphics& g) {
          Random r(13);
          if (k.shadow) g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0), 3};
          TextShape t;
          t.Value = "QUORVAX";
          t.FontName = "Arial";
          t.Bold = true;
          t.FontSize = k.size;
          t.Scale = k.scale;
          t.Rotation = k.rotation;
          for (int i = 0; i < 20; ++i) {
            t.X = r.Number() * 640;
            t.Y = r.Number() * 480;
            t.FillOpacity = 50;
            t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 155);
            g.DrawObject(t);
          }
          g.ShadowBrush.reset();
        },
        640, 480);
    EXPECT_EQ(diff, 0) << k.size << " " << k.scale << " " << k.rotation;
  }
}

// Shadowed stamps over a coloured picture, each one's shadow falling on the
// stamps before it, as the shadowed word sweeps draw them: the silhouette
// at the stamp's alpha and the black shadow through it round as Cairo's do,
// so a whole sweep stays on Cairo's picture. Stamps past a side cast the
// whole stamp's shadow where Cairo cuts the silhouette: a level or two.
TEST(FastPaths, ShadowedStampsOverColourMatchCairo) {
  const struct {
    const char* what;
    double x0, step;
    int transparency, tolerance;
  } cases[] = {
      {"inside, translucent", 420, 9, 100, 0},
      {"inside, opaque", 420, 9, 0, 0},
      {"past the right side", 900, 23, 100, 2},
      {"past the left side", -60, 17, 100, 2},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          g.DrawingColor = Color::RGB(128, 100, 128);
          g.FillRectangle(0, 0, g.Width(), g.Height());
          g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0), 3};
          TextShape t;
          t.Value = "QUORVAX";
          t.FontName = "Arial";
          t.Bold = true;
          t.Scale = 10;
          t.FillOpacity = 50;
          for (int i = 0; i < 24; ++i) {
            t.X = k.x0 + i * k.step;
            t.Y = 150 + 11 * i;
            t.FillColor = Color::RGB(200, double(40 + 8 * i), 200, k.transparency);
            g.DrawObject(t, 0, 0);
          }
          g.ShadowBrush.reset();
        },
        1280, 480, 2);
    EXPECT_LE(diff, k.tolerance) << k.what;
  }
}

TEST(FastPaths, DrawTextMatchesCairo) {
  const int diff = cachedVersusPlain([](Graphics& g) {
    g.FontName = "Arial";
    g.FontSize = 14;
    for (int i = 0; i < 30; ++i) {
      g.DrawingColor = Color::RGB(255, 255, 255, 200);
      g.DrawText("QUORVAX", 10.3 + i * 7, 20.6 + i * 6);
    }
  });
  EXPECT_EQ(diff, 0);
}

TEST(FastPaths, OutlinesAndLinesMatchCairo) {
  struct Case {
    const char* what;
    double pen;
    bool wholePixels;
    bool shadow;
  } cases[] = {
      {"hairline outlines on whole pixels", 1, true, false},
      {"thick outlines anywhere", 3.5, false, false},
      {"pen of zero", 0, true, false},
      {"shadowed, whole pixels", 2, true, true},
  };
  // Each case's largest channel difference today: most are exact.
  const int tolerance[] = {0, 0, 0, 1};
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(14);
      g.PenSize = k.pen;
      if (k.shadow) g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0), 3};
      for (int i = 0; i < 150; ++i) {
        double x = r.Number() * 340 - 10, y = r.Number() * 260 - 10;
        if (k.wholePixels) {
          x = std::floor(x);
          y = std::floor(y);
        }
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 100);
        g.DrawOval(x, y, 80, 60);
        g.DrawLine(x, y, x + 80, y + 80);
        g.DrawLine(x + 80, y, x, y + 80);
        g.DrawLine(x, y, x, y);  // a dot
      }
      g.ShadowBrush.reset();
    });
    EXPECT_LE(diff, tolerance[&k - cases]) << k.what;
  }
}

// Dragon-scale bolts: thousands of short translucent lines between whole
// pixels, the same shapes again and again all over the picture.
TEST(FastPaths, ShortTranslucentLinesMatchCairo) {
  for (int mode : {1, 0}) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(15);
      g.PenSize = 1;
      g.AntiAliasMode = mode;
      for (int i = -40; i <= 340; i += 30)
        for (int j = -40; j <= 260; j += 30) {
          g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 128, 240);
          const double mx = double(i + r.InRange(0, 30)), my = double(j + r.InRange(0, 30));
          g.DrawLine(i + 30, j, mx, my);
          g.DrawLine(mx, my, i, j + 30);
          g.DrawLine(i, j, mx, my);
        }
    });
    EXPECT_EQ(diff, 0) << "antialias mode " << mode;
  }
}

// Lines that are horizontal or vertical, at whole and fractional positions,
// some with ends far outside the picture (a tangent gone wild), others
// ending inside it.
TEST(FastPaths, StraightLinesMatchCairo) {
  struct Case {
    const char* what;
    double pen;
    bool wholePixels;
    int antialiasMode;
    int transparency;
  } cases[] = {
      {"hairlines on whole pixels, translucent", 1, true, 1, 200},
      {"hairlines anywhere, opaque", 1, false, 1, 0},
      {"pen 3.5 anywhere, translucent", 3.5, false, 2, 100},
      {"pen 0 anywhere, no smoothing", 0, false, 1, 60},
      {"pen 2 anywhere, fast smoothing", 2, false, 0, 30},
  };
  // Each case's largest channel difference today: most are exact.
  const int tolerance[] = {0, 2, 0, 0, 0};
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(16);
      g.PenSize = k.pen;
      g.AntiAliasMode = k.antialiasMode;
      g.AntiAliased = std::string(k.what).find("no smoothing") == std::string::npos;
      for (int i = 0; i < 200; ++i) {
        double x = r.Number() * 360 - 20, y = r.Number() * 280 - 20;
        double len = r.Number() * 300 + 3;
        if (k.wholePixels) {
          x = std::floor(x);
          y = std::floor(y);
          len = std::floor(len);
        }
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, k.transparency);
        g.DrawLine(x, y, x + len, y);
        g.DrawLine(x, y + len, x, y);
        if (i % 10 == 0) {
          g.DrawLine(-9.2e18, y, 2.9e18, y);
          g.DrawLine(x, 3.5e18, x, -1e7);
          g.DrawLine(x, y, 1e9, y);
        }
      }
    });
    EXPECT_LE(diff, tolerance[&k - cases]) << k.what;
  }
}

// Lines from a tangent gone wild: ends near +-9e18 that drift by a pixel or
// so over the whole way. Cut at the picture's edge they are flat, so they
// take the straight path; lines that stay slanted once cut go the plain way.
TEST(FastPaths, FarLinesFlatOnceCutMatchCairo) {
  struct Case {
    const char* what;
    double pen;
    int antialiasMode;
    int transparency;
  } cases[] = {
      {"hairlines, translucent", 1, 1, 160},
      {"pen 2.5, opaque, best smoothing", 2.5, 2, 0},
      {"pen 2, fast smoothing", 2, 0, 90},
  };
  // Each case's largest channel difference today: most are exact.
  const int tolerance[] = {0, 1, 0};
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(21);
      g.PenSize = k.pen;
      g.AntiAliasMode = k.antialiasMode;
      for (int i = 0; i < 60; ++i) {
        const double x = r.Number() * 360 - 20, y = r.Number() * 280 - 20;
        const double drift = r.Number() * 2 - 1;
        g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 80, double(r.InRange(0, 255)), k.transparency);
        g.DrawLine(-9.2e18, std::floor(y), 9.2e18, std::floor(y) + 1);  // y=360 to 361, as seen
        g.DrawLine(9.0e18, y + drift, -8.9e18, y);
        g.DrawLine(x, -9.1e18, x + drift, 9.1e18);
        g.DrawLine(x, y, 9.2e18, y + drift);  // one end inside the picture
        g.DrawLine(-9.2e18, y, 9.2e18, y + 9.2e15);  // slanted across the picture
      }
    });
    EXPECT_LE(diff, tolerance[&k - cases]) << k.what;
  }
}

// Large translucent ovals, many of one size at one sub-pixel phase, as the
// growing-bubble grids draw them.
TEST(FastPaths, LargeTranslucentOvalsMatchCairo) {
  for (const double size : {170.25, 420.0, 900.5}) {
    const int diff = cachedVersusPlain([&](Graphics& g) {
      Random r(17);
      for (int i = -int(size); i <= 640; i += 100)
        for (int j = -int(size); j <= 480; j += 100) {
          g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 200, 240);
          g.FillOval(i + 0.37, j + 0.37, size, size);
          g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), 90, double(r.InRange(0, 255)), 0);
          if ((i + j) % 300 == 0) g.FillOval(i + size / 2, j + size / 2, size, size * 0.75);
        }
    }, 640, 480);
    EXPECT_EQ(diff, 0) << size;
  }
}

// Cairo composites the first drawing on a wholly transparent picture with
// its own rounding; the fast paths follow it, so a reused, cleared picture
// gives exactly what a new one gives.
TEST(FastPaths, AClearedPictureDrawsLikeANewOne) {
  Picture reused(200, 150);
  int64_t differing = 0;
  for (int round = 0; round < 40; ++round) {
    Picture fresh(200, 150);
    static_cast<CairoGraphics&>(fresh.Graphics()).setRoutes(Routes::none());
    reused.clearToTransparent();
    for (Picture* p : {&reused, &fresh}) {
      Graphics& g = p->Graphics();
      g.DrawingColor = Color::RGB(double(round * 37 % 256), double(round * 91 % 256), 230, 100 + round);
      g.FillOval(40.5, 30.25, 100, 100);
      g.DrawingColor = Color::RGB(200, double(round * 53 % 256), 20, 235);
      g.FillOval(70, 20, 60, 60);
    }
    const uint32_t* a = reused.pixels();
    const uint32_t* b = fresh.pixels();
    for (int64_t i = 0; i < 200 * 150; ++i) differing += a[i] != b[i];
  }
  EXPECT_EQ(differing, 0);
}

// Partial runs of every length blend exactly as Cairo does. A shadow goes
// through its mask by pixman's OVER: each channel s = src * m / 255 rounded,
// then s + d * (255 - alpha(s)) / 255 rounded. A fill does the same for a
// translucent colour but mixes an opaque one in: src * m / 255 +
// d * (255 - m) / 255, both rounded from a bias of 127, held to 255.
TEST(FastPaths, PartialRunsBlendAsCairo) {
  Random r(7);
  auto roundedProduct = [](uint32_t x, uint32_t a) { return (x * a + 127) / 255; };
  auto biasedProduct = [](uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 0x7f;
    return (t + (t >> 8)) >> 8;
  };
  for (int trial = 0; trial < 400; ++trial) {
    const bool shadow = trial % 2 == 1;
    FastRaster::Mask mask;
    mask.w = 12;
    mask.h = 11;
    for (int y = 0; y < mask.h; ++y) {
      const int len = 1 + y;  // runs of 1 to 11 pixels
      mask.runs.push_back({y, 0, len, static_cast<uint32_t>(mask.packed.size())});
      for (int x = 0; x < len; ++x) mask.packed.push_back(static_cast<uint8_t>(r.InRange(1, 254)));
    }
    // Every fourth pair of trials opaque, where the two ways part.
    const uint32_t sa = trial % 8 < 2 ? 255u : static_cast<uint32_t>(r.InRange(0, 255));
    uint32_t src = sa << 24;
    for (int shift : {16, 8, 0}) src |= static_cast<uint32_t>(r.InRange(0, int64_t(sa))) << shift;
    const int64_t w = 16, h = 12;
    std::vector<uint32_t> pic(size_t(w * h)), expected;
    for (uint32_t& p : pic) p = static_cast<uint32_t>(r.InRange(0, 0xffffff)) << 8 | static_cast<uint32_t>(r.InRange(0, 255));
    expected = pic;
    const int64_t px = r.InRange(-1, 3), py = r.InRange(-1, 1);
    for (const FastRaster::Run& run : mask.runs)
      for (int x = run.x0; x < run.x1; ++x) {
        const int64_t tx = px + x, ty = py + run.y;
        if (tx < 0 || tx >= w || ty < 0 || ty >= h) continue;
        const uint32_t m = mask.packed[run.off + uint32_t(x - run.x0)];
        const uint32_t s_alpha = roundedProduct(sa, m);
        uint32_t& d = expected[size_t(ty * w + tx)];
        uint32_t out = 0;
        for (int shift : {24, 16, 8, 0}) {
          const uint32_t sc = src >> shift & 255, dc = d >> shift & 255;
          const uint32_t mixed = std::min(255u, biasedProduct(sc, m) + biasedProduct(dc, 255 - m));
          const uint32_t over = roundedProduct(sc, m) + roundedProduct(dc, 255 - s_alpha);
          out |= (sa == 255 && !shadow ? mixed : over) << shift;
        }
        d = out;
      }
    FastRaster::blendMask(reinterpret_cast<uint8_t*>(pic.data()), int(w * 4), w, h, mask, px, py, src, false, shadow);
    ASSERT_EQ(pic, expected) << "trial " << trial << (shadow ? ", shadow" : ", fill");
  }
}

// Blends of cached masks and small polygons wait and are done together,
// shared among the worker threads by bands of rows. Whatever comes between
// (a pixel read or written, Cairo drawing, a cleared cache) must find them
// done, and every pixel must see the same blends in the same order as when
// each is done at once (one thread does them at once).
TEST(FastPaths, WaitingBlendsKeepTheDrawingOrder) {
  auto scene = [](PixelCanvas& c) {
    Graphics& g = c.g;
    Random r(11);
    for (int k = 0; k < 600; ++k) {
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 90, double(r.InRange(0, 250)));
      // Mostly inside the picture, where a shape's mask is cached once seen twice.
      const double x = double(r.InRange(0, 240)), y = double(r.InRange(0, 150));
      switch (k % 6) {
        case 0:
        case 1: g.FillOval(x, y, 110, 110); break;         // the same shape again and again: cached
        case 2: g.DrawOval(x + 0.5, y, 40, 40); break;     // cached too, another phase
        case 3:
          if (k % 4 == 1)
            g.DrawLine(x, y + 0.5, x + 150.25, y + 0.5);  // flat: its pixels from a cached mask
          else if (k % 4 == 3)
            g.DrawLine(x + 0.25, y, x + 0.25, y + 90);  // upright
          else
            g.DrawLine(x, y, x + 150, y + 61);  // a slanted line: a gathered polygon
          break;
        case 4:
          if (k % 24 == 4)
            g.FillRectangle(x - 20.75, y + 0.5, 31.5, 5.25);  // ends off whole pixels, some crossing the left side
          else if (k % 24 == 16)
            g.FillRectangle(x, y, 9, 5);  // on whole pixels: one block
          else if (k % 100 == 10)
            g.FillOval(x - 50, y, 70, 70);  // crossing the left side: drawn by Cairo
          else
            g.FillOval(x, y + 0.25, 70, 70);
          break;
        default:
          if (k % 300 == 5) {
            // A pixel read and written in the middle of the waiting blends.
            RGBSurface& s = c.pic.RGBSurface();
            const Color p = s.Pixel(100, 100);
            s.Pixel(101, 100, Color::RGB(p.g, p.b, p.r, 0));
          } else {
            g.DrawLine(x, y, x - 70, y + 130);
            // A pixel plotted under the waiting shapes, which it must not jump.
            c.pic.RGBSurface().Pixel(Int(x) - 30, Int(y) + 40, Color::RGB(250, double(k % 256), 10, 0));
          }
      }
    }
  };
  auto draw = [&](int threads, bool fast) { return drawnWith(threads, fast, 360, 270, scene); };
  const std::vector<uint32_t> alone = draw(1, true);
  EXPECT_EQ(draw(4, true), alone);
  EXPECT_EQ(draw(3, true), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}

// A small oval's first drawing is kept and becomes its mask when it is drawn
// again: each shape is drawn three times at whole-pixel offsets (rasterised,
// then masked from what was kept, then from the cache), and the picture must
// be Cairo's to the level, filled and outlined, over sizes, sub-pixel phases
// and pens.
TEST(FastPaths, MasksKeptFromFirstDrawingsMatchCairo) {
  struct Case {
    const char* what;
    bool fill;
    double pen;
  } cases[] = {
      {"fills", true, 1},
      {"hairline outlines", false, 1},
      {"thick outlines", false, 3},
      {"fractional pens", false, 1.75},
  };
  for (const auto& k : cases) {
    const int diff = cachedVersusPlain(
        [&](Graphics& g) {
          Random r(23);
          g.PenSize = k.pen;
          for (int i = 0; i < 40; ++i) {
            const double w = 4 + r.Number() * 100, h = 4 + r.Number() * 100;
            const double fx = r.Number(), fy = r.Number();
            g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 60);
            for (int copy = 0; copy < 3; ++copy) {
              const double x = double(r.InRange(0, 200)) + fx, y = double(r.InRange(0, 120)) + fy;
              if (k.fill)
                g.FillOval(x, y, w, h);
              else
                g.DrawOval(x, y, w, h);
            }
          }
        },
        320, 240);
    EXPECT_EQ(diff, 0) << k.what;
  }
}

// Cairo draws a shadow's silhouette on a surface reaching the blur's radius
// past the picture's sides, and cuts it there. Large translucent ovals
// whose shadows reach further out, met for the first time while other
// blends wait (with workers) and then again from their cached masks: the
// same pixels as plain Cairo on one thread and on four.
TEST(FastPaths, ShadowsPastThePictureSidesMatchCairo) {
  for (const int threads : {1, 4}) {
    const ThreadCount count(threads);
    const int diff = cachedVersusPlain(
        [](Graphics& g) {
          Random r(5);
          for (int i = 0; i < 40; ++i) {
            g.DrawingColor = Color::RGB(200, 30, 30, 100);
            g.FillOval(20, 20, 10, 10);  // a blend that waits, with workers
            g.DrawingColor = Color::RGB(double(r.InRange(100, 255)), double(r.InRange(100, 255)), 40, 200);
            g.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0, 0), 3};
            g.FillOval(double(r.InRange(-350, 850)), double(r.InRange(-350, 650)), 400, 400);
            g.ShadowBrush.reset();
          }
        },
        900, 700);
    EXPECT_EQ(diff, 0) << threads << " threads";
  }
}
