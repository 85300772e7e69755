// The bolt effects: Electric Spark, Sound Wave, Nucleus, Flux, Shards and
// Pandemonium, with the worked values of their edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "effects/lightning/Lightning.h"
#include "platform/Numeric.h"
#include "tests/effects/lightning/BoltTestKit.h"
#include "tests/support/TestSupport.h"

using namespace boltkit;

namespace {

bool isCMY(Color c) {
  auto unit = [](uint8_t v) { return v == 0 || v == 255; };
  return unit(c.Red()) && unit(c.Green()) && unit(c.Blue()) && c.Alpha() == 0;
}

// A fixture seed whose first draw from 0 to `firstHi` gives `first` and whose
// second, from 0 to `secondHi`, satisfies `second`.
uint64_t seedWith(int64_t firstHi, std::function<bool(int64_t)> first, int64_t secondHi,
                  std::function<bool(int64_t)> second) {
  for (uint64_t s = 1;; ++s) {
    Random r(s);
    const int64_t a = r.InRange(0, firstHi);
    const int64_t b = r.InRange(0, secondHi);
    if (first(a) && second(b)) return s;
  }
}

}  // namespace

TEST(ElectricSpark, StraightBelowNineSplitFromNine) {
  struct Row {
    double x;
    size_t segments;
  };
  const Row rows[] = {{8.9, 1}, {-50, 1}, {0, 1}, {9, 2}, {100, 16}};
  for (const Row& r : rows) {
    EffectFixture f;
    DrawLightning(f.w, f.rec, r.x, 2);
    const auto s = lines(f.rec);
    ASSERT_EQ(s.size(), r.segments) << "x=" << r.x;
    EXPECT_EQ(s[0].x1, 0);
    EXPECT_EQ(s[0].y1, 360);
    if (r.segments == 1) {
      EXPECT_EQ(s[0].x2, 1280);
      EXPECT_EQ(s[0].y2, 360);
    } else {
      EXPECT_EQ(s[r.segments / 2].x1, 1280);  // the second half starts at the right edge
    }
  }
}

TEST(SoundWave, PixelOnlyInsideAndColourDrawsOnlyForIt) {
  struct Row {
    const char* what;
    std::function<bool(int64_t)> px, py;
    bool plotted;
  };
  auto any = [](int64_t) { return true; };
  const Row rows[] = {
      {"px = 0", [](int64_t v) { return v == 0; }, any, false},
      {"px = W", [](int64_t v) { return v == 1280; }, any, false},
      {"py = 0", [](int64_t v) { return v > 0 && v < 1280; }, [](int64_t v) { return v == 0; }, false},
      {"py = H", [](int64_t v) { return v > 0 && v < 1280; }, [](int64_t v) { return v == 720; }, false},
      {"inside", [](int64_t v) { return v > 0 && v < 1280; }, [](int64_t v) { return v > 0 && v < 720; }, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EffectFixture f(seedWith(1280, r.px, 720, r.py));
    f.clearFrame();
    Random replay = f.w.Randy;
    const int64_t px = replay.InRange(0, 1280), py = replay.InRange(0, 720);
    const int64_t red = replay.InRange(0, 256), green = replay.InRange(0, 256), blue = replay.InRange(0, 256);
    const Random before = f.w.Randy;
    DrawWave(f.w, f.rec, 5, 0);
    // Two position draws, three colour draws only for an inside point, then
    // the bolt's own pick.
    Random expect = before;
    expect.InRange(0, 1280);
    expect.InRange(0, 720);
    if (r.plotted) {
      expect.InRange(0, 256);
      expect.InRange(0, 256);
      expect.InRange(0, 256);
    }
    EXPECT_TRUE(tookInRange(expect, f.w.Randy, 1, 0, 2));
    if (r.plotted && (py < 713 || py > 717)) {
      EXPECT_EQ(f.w.surf->Pixel(px, py), Color::RGB(red, green, blue)) << px << "," << py;
    }
    if (!r.plotted) {
      int64_t litOffTheBolt = 0;
      for (int64_t y = 0; y < 720; ++y)
        for (int64_t xx = 0; xx < 1280; ++xx)
          if (y < 712 || y > 718) litOffTheBolt += f.w.surf->Pixel(xx, y).Red() != 0;
      EXPECT_EQ(litOffTheBolt, 0);
    }
    // The bolt is drawn in every case: displacement 5 is one straight line.
    const auto s = lines(f.rec);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].x1, 5);
    EXPECT_EQ(s[0].y1, 715);
    EXPECT_EQ(s[0].x2, 1275);
    EXPECT_EQ(s[0].y2, 715);
    EXPECT_EQ(f.rec.ops[0].color, f.w.MasterColor);
  }
}

TEST(SoundWave, NegativeFrameValueDrawsItsBoltBelowThePicture) {
  EffectFixture f;
  DrawWave(f.w, f.rec, -50, 1);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].x1, -50);
  EXPECT_EQ(s[0].y1, 770);
  EXPECT_EQ(s[0].x2, 1330);
  EXPECT_EQ(s[0].y2, 770);
}

TEST(Nucleus, ZeroKeepsTheColourAndPlotsFourPixelsAtTheCentre) {
  EffectFixture f;
  f.clearFrame();
  const Color kept = Color::RGB(10, 200, 30);
  f.w.LastColor = kept;
  const Random before = f.w.Randy;
  DrawNucleus(f.w, f.rec, 0);
  EXPECT_EQ(f.w.LastColor, kept);
  EXPECT_EQ(f.w.LastPeek, 0);
  // A zero-length shard at the centre, then the 5 by 5 circle at (640, 360).
  ASSERT_EQ(f.rec.ops.size(), 2u);
  EXPECT_EQ(f.rec.ops[0].kind, DrawOp::DrawLine);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f.rec.ops[0].a[i], i % 2 ? 360 : 640);
  EXPECT_EQ(f.rec.ops[1].kind, DrawOp::DrawOval);
  EXPECT_EQ(f.rec.ops[1].a[0], 640);
  EXPECT_EQ(f.rec.ops[1].a[1], 360);
  EXPECT_EQ(f.rec.ops[1].a[2], 5);
  EXPECT_EQ(f.rec.ops[1].color, kept);
  EXPECT_EQ(f.rec.DrawingColor, kept);
  const Color centre = f.w.surf->Pixel(640, 360);
  EXPECT_NEAR(centre.Red(), 10, 1);
  EXPECT_NEAR(centre.Green(), 200, 1);
  EXPECT_NEAR(centre.Blue(), 30, 1);
  // The shard's pick and the oval's position: no colour draws.
  Random expect = before;
  expect.InRange(0, 2);
  EXPECT_TRUE(tookInRange(expect, f.w.Randy, 1, 640, 640));
}

TEST(Nucleus, PositiveValueNewColourAndFourPixelsOnTheCircle) {
  EffectFixture f;
  f.clearFrame();
  const double x = 100;
  const Random before = f.w.Randy;
  DrawNucleus(f.w, f.rec, x);
  const Color k = f.w.LastColor;
  EXPECT_TRUE(isCMY(k));
  EXPECT_EQ(f.w.LastPeek, 200);
  // Shard (up to about 100 from the centre) and oval lie near the centre; far
  // out only the four pixels on the circle of radius 100 pi.
  int far = 0;
  for (int64_t y = 0; y < 720; ++y)
    for (int64_t xx = 0; xx < 1280; ++xx) {
      const double dist = std::hypot(xx - 640.0, y - 360.0);
      if (dist < 200) continue;
      const Color c = f.w.surf->Pixel(xx, y);
      if (c.Red() || c.Green() || c.Blue()) {
        ++far;
        EXPECT_NEAR(dist, 100 * pi, 1.5);
        EXPECT_EQ(c.Red(), k.Red());
        EXPECT_EQ(c.Green(), k.Green());
        EXPECT_EQ(c.Blue(), k.Blue());
      }
    }
  if (k.Red() || k.Green() || k.Blue()) {
    EXPECT_EQ(far, 4);
  }
  // The four pixels themselves: o = 100 / pi = 31.830989, Cos o = 0.915091,
  // Sin o = 0.403247, times 100 pi: 287.484 and 126.684 from the centre,
  // first (+Cos, +Sin), then (+Sin, +Cos), (-Sin, -Cos), (-Cos, -Sin).
  ASSERT_TRUE(k.Red() || k.Green() || k.Blue()) << "the seeded colour is black";
  for (auto [px, py] : {std::pair{927, 486}, std::pair{766, 647}, std::pair{513, 72}, std::pair{352, 233}}) {
    const Color c = f.w.surf->Pixel(px, py);
    EXPECT_EQ(c.Red(), k.Red()) << px << "," << py;
    EXPECT_EQ(c.Green(), k.Green()) << px << "," << py;
    EXPECT_EQ(c.Blue(), k.Blue()) << px << "," << py;
  }
  // The oval's column comes after the colour's three draws and the shard's
  // fifteen picks (one per step: D = 100, twice 50, four times 25, eight
  // leaves of 12), from InRange(640 - 100, 640 + 100).
  const auto ovals = opsOf(f.rec, DrawOp::DrawOval);
  ASSERT_EQ(ovals.size(), 1u);
  const std::vector<int64_t> d = twinDraws(before, {{3, 0, 1}, {15, 0, 2}, {1, 540, 740}});
  EXPECT_EQ(ovals[0]->a[0], double(d[18]));
  EXPECT_EQ(ovals[0]->a[1], 360);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, [](Random& r) {
    draws(3, 0, 1)(r);
    draws(15, 0, 2)(r);
    draws(1, 540, 740)(r);
  }));
}

TEST(Flux, NegativeValueFiveStraightLinesBeyondTheCorners) {
  EffectFixture f;
  const Color kept = Color::RGB(1, 2, 3);
  f.w.LastColor = kept;
  DrawFlux(f.w, f.rec, -50);
  EXPECT_EQ(f.w.LastPeek, -100);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 5u);
  const double ends[5][2] = {{-50, -50}, {1330, -50}, {-50, 770}, {1330, 770}, {-50, -50}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s[i].x1, 640);
    EXPECT_EQ(s[i].y1, 360);
    EXPECT_EQ(s[i].x2, ends[i][0]);
    EXPECT_EQ(s[i].y2, ends[i][1]);
    EXPECT_EQ(f.rec.ops[i].color, kept);
  }
}

TEST(Flux, PositiveValueFiveBoltsTwoToTheTopLeft) {
  EffectFixture f;
  DrawFlux(f.w, f.rec, 40);  // displacement 40: four segments per bolt
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 20u);
  const double ends[5][2] = {{40, 40}, {1240, 40}, {40, 680}, {1240, 680}, {40, 40}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(s[4 * i].x1, 640);
    EXPECT_EQ(s[4 * i + 2].x1, ends[i][0]);  // second half starts at the end point
    EXPECT_EQ(s[4 * i + 2].y1, ends[i][1]);
  }
  EXPECT_TRUE(isCMY(f.w.LastColor));
  EXPECT_EQ(f.w.LastPeek, 80);
}

TEST(Shards, ColourByTheFrameValue) {
  struct Row {
    double x;
    bool newColour;
    bool black;
  };
  const Row rows[] = {{-30, false, false}, {0, false, false}, {50, true, false}, {100, true, true},
                      {150, true, true},   {199.9, true, true}};
  for (const Row& r : rows) {
    EffectFixture f;
    const Color kept = Color::RGB(7, 8, 9);
    f.w.LastColor = kept;
    f.w.LastPeek = 0;
    DrawShards(f.w, f.rec, r.x);
    SCOPED_TRACE(r.x);
    if (r.newColour) {
      EXPECT_TRUE(isCMY(f.w.LastColor));
    } else {
      EXPECT_EQ(f.w.LastColor, kept);
    }
    if (r.black) {
      EXPECT_EQ(f.w.LastColor, Color::RGB(0, 0, 0, 0));
    }
    EXPECT_EQ(f.w.LastPeek, r.x);  // increased by x from 0
    for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, f.w.LastColor);
  }
}

TEST(Shards, NonPositiveValueSixDots) {
  EffectFixture f;
  f.w.lastx = 10;
  f.w.lasty = 20;
  DrawShards(f.w, f.rec, -0.5);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 6u);
  for (const auto& seg : s) {
    EXPECT_EQ(seg.x1, seg.x2);
    EXPECT_EQ(seg.y1, seg.y2);
  }
}

TEST(Shards, PenPositionWrapsAndPlacesTheShards) {
  // lastx at 1280 becomes 1281, past the width, so 1; lasty 9 becomes 10.
  // With x = 1: T = tan 1 = 1.5574..., a = 1, b = 10, displacement 1: dots.
  EffectFixture f;
  f.w.lastx = 1280;
  f.w.lasty = 9;
  DrawShards(f.w, f.rec, 1);
  EXPECT_EQ(f.w.lastx, 1);
  EXPECT_EQ(f.w.lasty, 10);
  const double expected[6][2] = {{638, 344}, {641, 375}, {-1, -15}, {1278, 704}, {-1, 735}, {1278, 15}};
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(s[i].x1, expected[i][0]) << i;
    EXPECT_EQ(s[i].y1, expected[i][1]) << i;
  }

  EffectFixture g;
  g.w.lastx = 1279;
  g.w.lasty = 720;
  DrawShards(g.w, g.rec, 1);
  EXPECT_EQ(g.w.lastx, 1280);
  EXPECT_EQ(g.w.lasty, 1);
}

TEST(Pandemonium, NothingUpTo18CrossedHalvesAbove) {
  EffectFixture f;
  const Color kept = Color::RGB(7, 8, 9);
  f.w.LastColor = kept;
  const Random before = f.w.Randy;
  DrawPandemonium(f.w, f.rec, 18);
  EXPECT_TRUE(f.rec.ops.empty());
  EXPECT_EQ(f.w.LastPeek, 36);
  EXPECT_TRUE(tookInRange(before, f.w.Randy, 3, 0, 1));  // the peak colour still drawn
  EXPECT_TRUE(isCMY(f.w.LastColor));

  f.rec.clear();
  f.w.LastPeek = 0;
  DrawPandemonium(f.w, f.rec, 18.5);
  EXPECT_EQ(f.w.LastPeek, 37);
  const auto s = lines(f.rec);
  ASSERT_EQ(s.size(), 8u);  // four figures of two straight halves each
  for (const auto& op : f.rec.ops) EXPECT_EQ(op.color, f.w.LastColor);
  // Figure 1 from (640, 360) to (18, 18): halves (640, my)-(mx, 360) and (mx, 18)-(18, my).
  EXPECT_EQ(s[0].x1, 640);
  EXPECT_EQ(s[0].y2, 360);
  EXPECT_EQ(s[1].y1, 18);
  EXPECT_EQ(s[1].x2, 18);
}
