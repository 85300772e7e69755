// Word stamps at a new turn and scale each time, as the text effects draw
// them, match plain Cairo: filled straight from their outlines, met again
// by chance (masks kept only where they are exact wherever they land), with
// a shadow made and used once, across the picture's edges.
#include <gtest/gtest.h>

#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

TEST(TurnedText, MatchesCairo) {
  struct Case {
    const char* what;
    const char* font;
    bool bold;
    double size;
    bool shadow;
    int transparency;
    int turns;  // distinct turns and scales the stamps take (0: a new one each)
  } cases[] = {
      {"small words, a new turn each", "Arial", false, 14, false, 0, 0},
      {"small bold words, turns met again", "Arial", true, 12, false, 80, 6},
      {"large words, turns met again", "Arial", true, 40, false, 0, 3},
      // Sizes such as 16 x 0.8333 put points of the turned outline near a
      // rounding tie of Cairo's fixed point: a mask made at one place is
      // not what Cairo draws at another.
      {"translucent words at sizes near rounding ties, met again", "System", false, 16, false, 120, 4},
      {"shadowed words, a new turn each", "Arial", true, 20, true, 0, 0},
      {"translucent shadowed words, turns met again", "System", false, 16, true, 120, 4},
  };
  for (const auto& k : cases) {
    const int diff = fastVersusPlain(
        [&](Graphics& g) {
          Random r(31);
          if (k.shadow) g.ShadowBrush = ShadowBrush{6, 4, Color::RGB(0, 0, 0, 60), 3};
          TextShape t;
          t.Value = "Lumorith QUORVAX";
          t.FontName = k.font;
          t.Bold = k.bold;
          for (int i = 0; i < 60; ++i) {
            t.FontSize = k.size;
            if (k.turns > 0) {
              t.Scale = 0.5 + double(r.InRange(0, k.turns)) / 3;
              t.Rotation = double(r.InRange(0, k.turns)) * 0.7;
            } else {
              t.Scale = 0.6 + r.Number();
              t.Rotation = r.Number() * 6.3;
            }
            // Some stamps reach past every side of the picture; shadowed
            // ones only past the top and bottom (their masks are blended
            // whole, which differs from Cairo's cut at a side).
            t.X = k.shadow ? 160 : r.Number() * 380 - 30;
            t.Y = r.Number() * 300 - 30;
            t.FillOpacity = double(r.InRange(30, 100));
            t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, k.transparency);
            g.DrawObject(t);
          }
          g.ShadowBrush.reset();
        },
        320, 240);
    EXPECT_EQ(diff, 0) << k.what;
  }
}

// One-off stamps wait with the other blends and are placed and filled on
// the worker threads. The picture must be the one each stamp drawn at once
// gives (one thread), on any number of threads, and Cairo's: stamps of
// several fonts, sizes and turns among other shapes and pixel writes, more
// of them than one batch holds, some crossing the sides, some shadowed
// (their masks and shadows made on the workers), some met again (their
// kept masks made on the workers too), and outlines of upright and flat
// lines alone (boxes to Cairo at a quarter turn), which are filled from a
// mask in their turn, in opaque and translucent colours.
TEST(TurnedText, WaitingStampsDrawAsAtOnce) {
  const char* texts[] = {"Lumorith", "HELL", "QUORVAX 10", "-", "TIE"};
  const char* fonts[] = {"Arial", "System", "Times New Roman"};
  auto scene = [&](PixelCanvas& c) {
    Graphics& g = c.g;
    Random r(57);
    TextShape t;
    for (int k = 0; k < 420; ++k) {
      t.Value = texts[r.InRange(0, 4)];
      t.FontName = fonts[r.InRange(0, 2)];
      t.Bold = r.InRange(0, 1) == 1;
      t.FontSize = double(r.InRange(6, 30));
      t.Scale = 0.5 + r.Number() * 1.5;
      t.Rotation = k % 4 == 0 ? double(r.InRange(0, 3)) * 1.5707963267948966 : r.Number() * 6.3;
      t.X = r.Number() * 400 - 40;
      t.Y = r.Number() * 320 - 40;
      g.ShadowBrush.reset();
      if (k % 5 == 2) {
        // Shadowed stamps stay clear of the left and right sides: their
        // masks are blended whole, which differs from Cairo's cut there.
        g.ShadowBrush = ShadowBrush{double(r.InRange(-6, 6)), double(r.InRange(-6, 6)),
                                    Color::RGB(0, 0, double(r.InRange(0, 255)), double(r.InRange(0, 120))),
                                    double(r.InRange(0, 8))};
        t.FontSize = double(r.InRange(6, 14));
        t.X = 100 + r.Number() * 120;
      }
      t.FillOpacity = k % 3 == 0 ? 100 : double(r.InRange(20, 100));
      t.FillColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 255, 0);
      g.DrawObject(t);
      if (k % 9 == 4) {
        // Met again at other whole pixels: a mask is kept from the third
        // sighting on (made while the blends wait), and the fourth casts a
        // shadow from it.
        g.ShadowBrush.reset();
        t.FontSize = double(r.InRange(6, 14));
        t.X = 100 + r.Number() * 120;
        for (int again = 0; again < 4; ++again) {
          if (again == 3) g.ShadowBrush = ShadowBrush{4, 3, Color::RGB(90, 0, 0, 40), 4};
          t.X += 7;
          t.Y += 3;
          g.DrawObject(t);
        }
      }
      switch (k % 7) {
        case 1:
          g.DrawingColor = Color::RGB(200, 40, double(k % 256), 90);
          g.FillRectangle(r.Number() * 300, r.Number() * 220, 30.5, 12.25);
          break;
        case 3:
          g.DrawingColor = Color::RGB(20, 240, 90, 60);
          g.FillOval(r.Number() * 300, r.Number() * 220, 9.5, 7.25);
          break;
        case 5:
          g.DrawingColor = Color::RGB(250, 250, 0);
          g.DrawLine(r.Number() * 320, r.Number() * 240, r.Number() * 320, r.Number() * 240);
          break;
        case 6: {
          RGBSurface& s = c.pic.RGBSurface();
          const Color p = s.Pixel(160, 120);
          s.Pixel(161, 120 + k % 50, Color::RGB(p.g, p.b, p.r, 0));
          break;
        }
      }
    }
  };
  auto draw = [&](int threads, bool fast) { return drawnWith(threads, fast, 320, 240, scene); };
  const std::vector<uint32_t> alone = draw(1, true);
  EXPECT_EQ(draw(4, true), alone);
  EXPECT_EQ(draw(3, true), alone);
  EXPECT_EQ(PixelCanvas::maxDiff(alone, draw(1, false)), 0);
}
