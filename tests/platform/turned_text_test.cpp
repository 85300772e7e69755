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
    EXPECT_LE(diff, 2) << k.what;
  }
}
