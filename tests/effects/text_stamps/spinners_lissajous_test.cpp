// Centre spinners, the scanning arc and the Lissajous text: one shape per
// call, its placement, turn and counter colour, and the angle2 sweep.
#include <gtest/gtest.h>

#include <cmath>

#include "effects/text_stamps/TextStamps.h"
#include "platform/Picture.h"
#include "tests/effects/text_stamps/TextTestKit.h"

namespace {

using Fn = void (*)(EffectState&, Graphics&, double);

TEST(CentreSpinners, WordAtTheCentreTurnedByTheFrameValue) {
  struct Case {
    const char* name;
    Fn fn;
    double x;
    int64_t angle1;  // before the call; the call steps it first
    const char* word;
    double fontSize, scale, rotation;
    Color colour;
  };
  const Case cases[] = {
      {"QUORVAX x=0 a=2", &DrawQuorvax, 0, 1, "QUORVAX", 12, 10, 0, Color::RGB(0, -6, 148, 0)},
      {"QUORVAX x=1 a=1", &DrawQuorvax, 1, 0, "QUORVAX", 12, 10, pi / 2, Color::RGB(0, 237, 392, 0)},
      {"QUORVAX x=2 a=17", &DrawQuorvax, 2, 16, "QUORVAX", 12, 10, pi, Color::RGB(0, 29, 184, 0)},
      {"QUORVAX x=100", &DrawQuorvax, 100, 16, "QUORVAX", 12, 10, 50 * pi, Color::RGB(0, 29, 184, 0)},
      {"Spinner x=0 a=2", &DrawLMR_Spinner, 0, 1, "Lumorith", 8, 7, 0, Color::RGB(-22, 225, 486, 230)},
      {"Spinner x=-1 a=1", &DrawLMR_Spinner, -1, 0, "Lumorith", 8, 7, -pi / 2, Color::RGB(29, 215, 469, 230)},
      // a = 113 keeps every channel inside 0..255.
      {"Spinner x=3 a=113", &DrawLMR_Spinner, 3, 112, "Lumorith", 8, 7, 1.5 * pi, Color::RGB(54, 69, 230, 230)},
  };
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = c.angle1;
    c.fn(f.w, f.rec, c.x);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 1u) << c.name;
    EXPECT_EQ(s[0].X, 640) << c.name;
    EXPECT_EQ(s[0].Y, 360) << c.name;
    EXPECT_EQ(s[0].op->a[0], 0);
    EXPECT_EQ(s[0].op->a[1], 0);
    EXPECT_EQ(s[0].scale, c.scale) << c.name;
    EXPECT_DOUBLE_EQ(s[0].rotation, c.rotation) << c.name;
    EXPECT_EQ(s[0].fontSize, c.fontSize) << c.name;
    EXPECT_EQ(s[0].op->text, c.word);
    EXPECT_EQ(s[0].op->fontName, "Arial");
    EXPECT_TRUE(s[0].op->bold);
    EXPECT_EQ(s[0].op->fillOpacity, 50);
    EXPECT_EQ(s[0].op->color, c.colour) << c.name;
    EXPECT_EQ(f.w.angle1, c.angle1 + 1);
    EXPECT_EQ(f.w.band, 0);
    EXPECT_EQ(f.w.channel, 0);
  }
}

TEST(CentreSpinners, ScanningArcSizedByTheFrameValue) {
  struct Case {
    double x;
    int64_t angle1;
    Color colour;
  };
  for (Case c : {Case{-50, 1, Color::RGB(486, -6, 148, 155)}, Case{0, 16, Color::RGB(9, 29, 184, 155)},
                 Case{80, 16, Color::RGB(9, 29, 184, 155)}}) {
    TextFixture f;
    f.w.angle1 = c.angle1;
    DrawScanning(f.w, f.rec, c.x);
    ASSERT_EQ(f.rec.ops.size(), 1u);
    const DrawOp& op = f.rec.ops[0];
    ASSERT_EQ(op.kind, DrawOp::DrawArcShape);
    const double want[9] = {640, 360, 0, 0, c.x, c.x, -1.57, 1.57, 2};
    for (int j = 0; j < 9; ++j) EXPECT_EQ(op.a[j], want[j]) << c.x << " arg " << j;
    EXPECT_EQ(op.color, c.colour) << c.x;
    EXPECT_EQ(op.fillOpacity, 50);
    EXPECT_EQ(f.w.angle1, c.angle1 + 1);
  }
}

// The recorder does not see the arc's turn or its border, so the arc is
// drawn for real and compared pixel for pixel with a quarter arc made here
// from the stated properties: scale 2, width and height x, turned by x / 2,
// 1.57 from -1.57, border 2.75 at opacity 100, fill opacity 50, displaced
// onto the centre. a = 17 gives the colour (9, 29, 184) with transparency 155.
TEST(CentreSpinners, ScanningArcDrawsAsItsPropertiesSay) {
  for (double x : {80.0, 33.0, -50.0}) {
    EffectState w;
    w.angle1 = 16;
    Picture drawn(1280, 720), want(1280, 720);
    DrawScanning(w, drawn.Graphics(), x);
    ArcShape arc;
    arc.Scale = 2;
    arc.Height = x;
    arc.Width = x;
    arc.Rotation = x / 2;
    arc.ArcAngle = 1.57;
    arc.StartAngle = -1.57;
    arc.BorderOpacity = 100;
    arc.BorderColor = Color::RGB(9, 29, 184, 155);
    arc.BorderWidth = 2.75;
    arc.FillOpacity = 50;
    arc.FillColor = arc.BorderColor;
    want.Graphics().DrawObject(arc, 640, 360);
    const uint32_t* a = drawn.pixels();
    const uint32_t* b = want.pixels();
    int64_t differing = 0, lit = 0;
    for (int64_t y = 0; y < 720; ++y)
      for (int64_t i = 0; i < 1280; ++i) {
        const size_t at = size_t(y) * size_t(drawn.stride() / 4) + size_t(i);
        differing += a[at] != b[at];
        lit += b[at] != 0;
      }
    EXPECT_EQ(differing, 0) << x;
    EXPECT_GT(lit, 100) << x;
  }
}

TEST(LissajousText, FirstCallsAndPolesOfThePath) {
  struct Case {
    int64_t angle2;
    double X, Y;
  };
  const Case cases[] = {{1, 640.4494659919735, 409.9915833172299},
                        {0, 640, 410},
                        {171, 2124.703396273003, 310.00039120783435},
                        {181, -248.3193016950188, 310.8036291162045},
                        // Along the sweep, away from the poles: both terms matter.
                        {1001, 617.2676789406643, 404.2929610841863},
                        {5551, 620.7727762866934, 372.2650572618967},
                        {199991, 685.9896536880483, 408.9494765216553}};
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle2 = c.angle2;
    DrawQuorvax2(f.w, f.rec, 123);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].X, c.X, 1e-9) << c.angle2;
    EXPECT_NEAR(s[0].Y, c.Y, 1e-9) << c.angle2;
    EXPECT_EQ(s[0].scale, 10);
    EXPECT_EQ(s[0].rotation, 0);
    EXPECT_EQ(f.w.angle2, c.angle2 + 10);
  }
}

TEST(LissajousText, Angle2SweepFlips) {
  struct Case {
    int64_t angle2;
    bool reverse;
    int64_t after;
    bool reverseAfter;
  };
  const Case cases[] = {
      {1, true, 11, false},            // flips at the bottom and steps up in the same call
      {0, true, 10, false},            // the start-effect sweep
      {11, true, 1, true},             // still going down
      {200001, false, 200001, true},   // flips at the top without a step
      {200001, true, 199991, true},
      {199991, false, 200001, false},
  };
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle2 = c.angle2;
    f.w.reverse = c.reverse;
    DrawQuorvax3(f.w, f.rec, 0);
    EXPECT_EQ(f.w.angle2, c.after) << c.angle2 << " " << c.reverse;
    EXPECT_EQ(f.w.reverse, c.reverseAfter) << c.angle2 << " " << c.reverse;
  }
}

TEST(LissajousText, MemberColoursAndCounters) {
  struct Case {
    Fn fn;
    Color colour;
    int64_t band, channel;
  };
  const Case cases[] = {{&DrawQuorvax2, Color::RGB(9, 184, 72, 0), 3, 32},
                        {&DrawQuorvax3, Color::RGB(9, 184, 184, 100), 3, 0},
                        {&DrawQuorvax4, Color::RGB(184, 29, 9, 100), 0, 32}};
  for (const Case& c : cases) {
    TextFixture f;
    f.w.angle1 = 16;  // a = 17 keeps the channels inside 0..255
    c.fn(f.w, f.rec, -7);
    const auto s = stampsOf(f.rec);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].op->color, c.colour);
    EXPECT_EQ(f.w.band, c.band);
    EXPECT_EQ(f.w.channel, c.channel);
    EXPECT_EQ(f.w.angle1, 17);
  }
}

}  // namespace
