// Simple shapes: where each figure lands, its colour rule and the state it
// leaves (LastColor, LastPeek, band, font size).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "effects/lightning/Lattices.h"
#include "tests/effects/lightning/LatticeTestKit.h"
#include "tests/support/TestSupport.h"

using namespace latticekit;

// The rectangle is as wide and as high as the frame value, so its corner ranges up to the picture
// size less that value: 1280 - 50 = 1230 and 720 - 50 = 670. A value of -50 widens the range to
// 1330 and 770.
TEST(SimpleShapes, PartyBoxCornerRanges) {
  struct Row {
    double x;
    double maxLeft, maxTop;
  } rows[] = {{50, 1230, 670}, {-50, 1330, 770}};
  for (const Row& r : rows) {
    EffectFixture f;
    double hiLeft = 0, hiTop = 0;
    // The many calls make the two checks after the loop dependable: they demand a corner within 20
    // of the far limit, which shows that the range is used up to its end and not merely respected.
    for (int k = 0; k < 3000; ++k) DrawSquare(f.w, f.rec, r.x, 2);
    for (const DrawOp& op : f.rec.ops) {
      ASSERT_EQ(op.kind, DrawOp::DrawRectangle);
      EXPECT_GE(op.a[0], 0);
      EXPECT_GE(op.a[1], 0);
      EXPECT_LE(op.a[0], r.maxLeft);
      EXPECT_LE(op.a[1], r.maxTop);
      EXPECT_EQ(op.a[2], r.x);
      EXPECT_EQ(op.a[3], r.x);
      EXPECT_EQ(op.color.Alpha(), 0);
      hiLeft = std::max(hiLeft, op.a[0]);
      hiTop = std::max(hiTop, op.a[1]);
    }
    EXPECT_GT(hiLeft, r.maxLeft - 20) << r.x;
    EXPECT_GT(hiTop, r.maxTop - 20) << r.x;
  }
}

// At -40 the circle takes the kept colour and draws nothing from the generator. At 100, above the
// peak of 0, three draws from 0 to 1 pick a new LastColor. LastPeek ends at twice the frame value
// both times.
TEST(SimpleShapes, AttackCircleAndPeakColour) {
  EffectFixture f;
  const Color kept = Color::RGB(10, 20, 30, 0);
  f.w.LastColor = kept;
  const Random before = f.w.Randy;
  DrawAttack(f.w, f.rec, -40);
  EXPECT_EQ(f.w.LastColor, kept);
  EXPECT_EQ(f.w.LastPeek, -80);
  EXPECT_EQ(f.rec.ops[0].color, kept);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));

  f.w.LastPeek = 0;
  const Random again = f.w.Randy;
  DrawAttack(f.w, f.rec, 100);
  EXPECT_TRUE(tookExactly(again, f.w.Randy, draws(3, 0, 1)));
  EXPECT_EQ(f.w.LastPeek, 200);
  // The recorder was not cleared, so index 0 still holds the oval of the first call. The corner is
  // the centre less half the value, 640 - 50 and 360 - 50, but the size is the tangent of 100
  // radians.
  const DrawOp& op = f.rec.ops[1];
  EXPECT_EQ(op.kind, DrawOp::DrawOval);
  EXPECT_EQ(op.a[0], 590);
  EXPECT_EQ(op.a[1], 310);
  EXPECT_NEAR(op.a[2], -0.587, 0.001);
  EXPECT_EQ(op.a[3], op.a[2]);
  EXPECT_EQ(op.color, f.w.LastColor);
}

TEST(SimpleShapes, SnowStreakAndFlake) {
  EffectFixture f;
  for (int k = 0; k < 500; ++k) DrawSnow(f.w, f.rec, 100);
  ASSERT_EQ(f.rec.ops.size(), 1000u);
  // A call at 100 records a streak and then a flake, hence the step of 2. The streak measures 0.9
  // by 0.1 of the frame value, which gives 90 by 10.
  for (size_t k = 0; k < f.rec.ops.size(); k += 2) {
    const DrawOp& streak = f.rec.ops[k];
    const DrawOp& flake = f.rec.ops[k + 1];
    ASSERT_EQ(streak.kind, DrawOp::FillOval);
    EXPECT_GE(streak.a[0], 0);
    EXPECT_LE(streak.a[0], 1180);
    EXPECT_EQ(streak.a[1], 1);
    EXPECT_EQ(streak.a[2], 90);
    EXPECT_EQ(streak.a[3], 10);
    ASSERT_EQ(flake.kind, DrawOp::DrawOval);
    EXPECT_GE(flake.a[0], 100);
    EXPECT_LE(flake.a[0], 1180);
    EXPECT_GE(flake.a[1], 1);
    EXPECT_LE(flake.a[1], 720);
    EXPECT_EQ(flake.a[2], 4);
    EXPECT_EQ(flake.a[3], 4);
    EXPECT_TRUE(isWhite(streak.color) && isWhite(flake.color));
  }
  f.rec.clear();
  DrawSnow(f.w, f.rec, 0);
  DrawSnow(f.w, f.rec, -30);
  ASSERT_EQ(f.rec.ops.size(), 2u);  // streaks only
  // Index 1 is the streak of the second call: 0.9 * -30 = -27, so a negative width is passed on as
  // it is.
  EXPECT_EQ(f.rec.ops[1].a[2], -27);
}

TEST(SimpleShapes, MatrixingGreenColumns) {
  EffectFixture f;
  f.w.band = 0;
  // The value 0.4 rounds to 0, and no column is expected to match it, so each gives one green
  // letter. Columns stand 18 apart from 1, and the 72nd is at 1 + 71 * 18 = 1279, the last inside
  // the width.
  DrawMatrixBG(f.w, f.rec, 0.4);
  ASSERT_EQ(f.rec.ops.size(), 72u);
  for (size_t k = 0; k < 72; ++k) {
    const DrawOp& op = f.rec.ops[k];
    EXPECT_EQ(op.kind, DrawOp::DrawText);
    EXPECT_EQ(op.a[0], 1 + 18.0 * double(k));
    EXPECT_EQ(op.color, Color::RGB(0, 255, 0, 0));
    EXPECT_EQ(op.fontSize, 3);
    ASSERT_EQ(op.text.size(), 1u);
    EXPECT_GE(op.text[0], 'A');
    EXPECT_LE(op.text[0], 'Z');
    EXPECT_GE(op.a[1], 0);
    EXPECT_LE(op.a[1], 720);
  }
  EXPECT_EQ(f.w.band, 2);
  EXPECT_EQ(f.rec.FontSize, 3);  // stays on the context for later effects
}

// A two-pixel-wide drawing argument has one column whose pick is always 1:
// a frame value rounding to 1 spells the word down it.
TEST(SimpleShapes, MatrixingSpellsTheWordWhenThePickMatches) {
  EffectFixture f;
  RecordingGraphics narrow(2, 720);
  const Random before = f.w.Randy;
  DrawMatrixBG(f.w, narrow, 1.2);
  ASSERT_EQ(narrow.ops.size(), 8u);
  Random replay = before;
  // The copy taken before the call repeats its first draw, the top of the word. The bounds must
  // stay in this reversed order for the replay to give the same number. The letters then follow 4
  // pixels apart.
  const int64_t top = replay.InRange(720, 0);
  const std::string word = "QUORVAX";
  for (size_t k = 0; k < 7; ++k) {
    EXPECT_EQ(narrow.ops[k].text, std::string(1, word[k]));
    EXPECT_EQ(narrow.ops[k].a[0], 1);
    EXPECT_EQ(narrow.ops[k].a[1], double(top + 4 * int64_t(k)));
    EXPECT_TRUE(isWhite(narrow.ops[k].color));
  }
  EXPECT_TRUE(isWhite(narrow.ops[7].color));  // the column's own letter

  narrow.clear();
  // The value 2 differs from the column's pick of 1, so the word is left out and the column's own
  // letter turns from white to green.
  DrawMatrixBG(f.w, narrow, 2);
  ASSERT_EQ(narrow.ops.size(), 1u);
  EXPECT_EQ(narrow.ops[0].color, Color::RGB(0, 255, 0, 0));
}

TEST(SimpleShapes, DXLinesFromTheCentre) {
  EffectFixture f;
  DrawDX(f.w, f.rec, 100);
  // With a value of 100 four lines end 100 inside the corners, and four end 100 to either side of
  // the centre column on the same two rows, 100 and 720 - 100 = 620.
  const double ends[8][2] = {{100, 100}, {1180, 100}, {100, 620}, {1180, 620},
                             {540, 100}, {740, 100},  {540, 620}, {740, 620}};
  ASSERT_EQ(f.rec.ops.size(), 8u);
  for (size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(f.rec.ops[k].a[0], 640);
    EXPECT_EQ(f.rec.ops[k].a[1], 360);
    EXPECT_EQ(f.rec.ops[k].a[2], ends[k][0]);
    EXPECT_EQ(f.rec.ops[k].a[3], ends[k][1]);
    EXPECT_EQ(f.rec.ops[k].color, f.w.LastColor);
  }
  EXPECT_EQ(f.w.LastPeek, 200);
}

TEST(SimpleShapes, ConfettiOval) {
  EffectFixture f;
  for (int k = 0; k < 300; ++k) {
    // The peak carries over from call to call, so it is put back to give the 300 calls the same
    // start.
    f.w.LastPeek = 0;
    DrawConfetti(f.w, f.rec, 50);
  }
  for (const DrawOp& op : f.rec.ops) {
    EXPECT_GE(op.a[0], 50);
    EXPECT_LE(op.a[0], 1230);
    EXPECT_GE(op.a[1], 2);
    EXPECT_LE(op.a[1], 720);
    EXPECT_EQ(op.a[2], 5);
    EXPECT_EQ(op.a[3], 5);
  }
}

TEST(SimpleShapes, TransporterDiamondAndBeams) {
  EffectFixture f;
  const Color kept = Color::RGB(10, 20, 30, 0);
  f.w.LastColor = kept;
  f.w.LastPeek = 0;
  const Random before = f.w.Randy;
  DrawTransporter(f.w, f.rec, 0);
  EXPECT_TRUE(f.rec.ops.empty());
  EXPECT_EQ(f.w.LastColor, kept);
  EXPECT_EQ(f.w.LastPeek, 0);
  EXPECT_TRUE(tookExactly(before, f.w.Randy, draws(0, 0, 0)));

  DrawTransporter(f.w, f.rec, 5);
  // The first four lines close a diamond through (83, 150), (167, 100), (250, 150) and (167, 200).
  // The last two run from its side corners to the picture edges at 145, 5 above those corners.
  const double want[6][4] = {{83, 150, 167, 100}, {167, 100, 250, 150}, {83, 150, 167, 200},
                             {167, 200, 250, 150}, {83, 145, 0, 145},    {250, 145, 1280, 145}};
  ASSERT_EQ(f.rec.ops.size(), 6u);
  for (size_t k = 0; k < 6; ++k) {
    for (int a = 0; a < 4; ++a) EXPECT_EQ(f.rec.ops[k].a[a], want[k][a]) << k;
    EXPECT_TRUE(isWhite(f.rec.ops[k].color)) << k;  // 0 < x < 10: components 0
  }
  EXPECT_EQ(f.w.LastPeek, 10);
}

TEST(SimpleShapes, OrbPixel) {
  struct Row {
    double x;
    int64_t px, py;
  } rows[] = {{0, 653, 348}, {100, 722, 307}};
  for (const Row& r : rows) {
    EffectFixture f;
    // The exact set comparison below needs a black frame, since other lit pixels would be counted
    // with the orb's one.
    f.clearFrame();
    _DrawORB(f.w, f.rec, r.x);
    EXPECT_EQ(litPoints(*f.w.myPicture), (std::set<Point>{{r.px, r.py}}));
    EXPECT_TRUE(isWhite(f.w.surf->Pixel(r.px, r.py)));
  }
  EffectFixture f;
  f.clearFrame();
  _DrawORB(f.w, f.rec, -4);  // NaN coordinates: nothing
  EXPECT_TRUE(litPoints(*f.w.myPicture).empty());
}

TEST(SimpleShapes, SpeedMeterLeavesOnlyItsNeedle) {
  EffectFixture f;
  f.rec.DrawingColor = Color::RGB(0, 0, 255, 0);
  // This blue block lies partly above the needle. The checks at the end find no blue and nothing
  // lit above row 569, so the meter must have wiped the picture before drawing its needle.
  f.rec.FillRectangle(100, 100, 500, 300);
  f.rec.PenSize = 1;
  DrawSpeedMeter(f.w, f.rec, 20);
  const DrawOp& needle = f.rec.ops.back();
  EXPECT_EQ(needle.kind, DrawOp::DrawLine);
  EXPECT_EQ(needle.a[0], 640);
  EXPECT_EQ(needle.a[1], 719);
  EXPECT_EQ(needle.a[2], 401);
  EXPECT_EQ(needle.a[3], 570);
  const auto lit = litPoints(*f.w.myPicture);
  ASSERT_FALSE(lit.empty());
  for (const Point& p : lit) {
    const Color c = f.w.surf->Pixel(p.first, p.second);
    EXPECT_EQ(c.Blue(), 0);
    EXPECT_EQ(c.Green(), 0);
    EXPECT_GE(p.second, 569);
  }
}
