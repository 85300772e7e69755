// The recording context: every operation with its arguments and the
// settings in force, optionally drawn for real as well.
#include <gtest/gtest.h>

#include "platform/RecordingGraphics.h"
#include "tests/platform/PixelCanvas.h"

TEST(Recording, RecordsArgumentsAndTheSettingsInForce) {
  RecordingGraphics rec;
  rec.DrawingColor = Color::RGB(1, 2, 3, 4);
  rec.PenSize = 2.5;
  rec.FillOval(1, 2, 3, 4);
  // The shadow is in force for the line alone: set after the oval and reset before the text, so
  // the checks below fail if an operation reads the settings later instead of keeping those at its
  // call.
  rec.ShadowBrush = ShadowBrush{10, 10, Color::RGB(0, 0, 0), 3};
  rec.DrawLine(5, 6, 7, 8);
  rec.ShadowBrush.reset();
  TextShape t;
  t.Value = "QUORVAX";
  t.FontName = "Arial";
  t.Bold = true;
  t.FillOpacity = 50;
  t.FillColor = Color::RGB(9, 9, 9);
  t.X = 640;
  t.Y = 360;
  rec.DrawObject(t);
  // Stops the test here on a wrong count, since the lines below index the list directly; changing
  // a setting must add no entry.
  ASSERT_EQ(rec.ops.size(), 3u);
  EXPECT_EQ(rec.count(DrawOp::FillOval), 1u);
  const DrawOp& oval = rec.ops[0];
  EXPECT_EQ(oval.a[0], 1);
  EXPECT_EQ(oval.a[3], 4);
  EXPECT_EQ(oval.color, Color::RGB(1, 2, 3, 4));
  EXPECT_EQ(oval.penSize, 2.5);
  EXPECT_FALSE(oval.shadowed);
  const DrawOp& line = rec.ops[1];
  EXPECT_TRUE(line.shadowed);
  EXPECT_EQ(line.shadow.OffsetX, 10);
  EXPECT_EQ(line.shadow.BlurAmount, 3);
  const DrawOp& stamp = rec.ops[2];
  EXPECT_EQ(stamp.kind, DrawOp::DrawTextShape);
  EXPECT_EQ(stamp.text, "QUORVAX");
  // The shape's own fill colour is recorded, not the DrawingColor of 1, 2, 3, 4 still set on the
  // context.
  EXPECT_EQ(stamp.color, Color::RGB(9, 9, 9));
  EXPECT_EQ(stamp.fillOpacity, 50);
  EXPECT_EQ(stamp.fontName, "Arial");
  EXPECT_TRUE(stamp.bold);
  // A text shape's position sits in the third and fourth arguments, not the first two.
  EXPECT_EQ(stamp.a[2], 640);
  EXPECT_EQ(stamp.a[3], 360);
  rec.clear();
  EXPECT_TRUE(rec.ops.empty());
}

TEST(Recording, DrawsOntoARealPictureWithItsOwnSettings) {
  PixelCanvas c(50, 50);
  RecordingGraphics rec(50, 50);
  rec.drawOnto(&c.g);
  rec.DrawingColor = Color::RGB(0, 255, 0);
  rec.FillRectangle(10, 10, 10, 10);
  // With no blur the shadow is the square moved by 5: 30 to 35 becomes 35 to 40, so pixel 37, 37
  // lies in the shadow but outside the square itself.
  rec.ShadowBrush = ShadowBrush{5, 5, Color::RGB(255, 0, 0), 0};
  rec.FillRectangle(30, 30, 5, 5);
  EXPECT_EQ(c.raw(15, 15), 0xFF00FF00u);
  EXPECT_EQ(c.raw(37, 37), 0xFFFF0000u);
  EXPECT_EQ(c.g.DrawingColor, Color::RGB(0, 255, 0));
  // A shadow adds no operation of its own.
  EXPECT_EQ(rec.ops.size(), 2u);
}
