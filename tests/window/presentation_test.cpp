// The end of every frame on the canvas: the letterboxed picture, the seven
// watermark texts and the name overlay.
#include <gtest/gtest.h>

#include <vector>

#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"

namespace {

// Leaves the state and the picture untouched, so what appears on the canvas comes from the
// presentation alone.
bool noEffect(EffectState&, int64_t) { return false; }

// Keeps the order of drawing, which the tests rely on to tell the texts apart. The pointers lead
// into g.ops, so they hold only until the recorder draws again, is cleared or goes away.
std::vector<const DrawOp*> opsOf(const RecordingGraphics& g, DrawOp::Kind k) {
  std::vector<const DrawOp*> found;
  for (const DrawOp& op : g.ops)
    if (op.kind == k) found.push_back(&op);
  return found;
}

TEST(Presentation, LetterboxScalesByTheSmallerRatioAndInsetsByTen) {
  struct Row {
    double W, H;
    double x, y, w, h;
  };
  // The picture grows by the smaller of W / 1280 and H / 720, is centred, and then loses 10 at
  // each side. For 1440 x 900 the factor is 1.125, giving 1440 x 810: y is 45 + 10 = 55 and the
  // size 1420 x 790. For 1366 x 768 the scaled width 1365.33 is cut to 1365, so x is 0.5 + 10.
  const Row rows[] = {
      {1280, 720, 10, 10, 1260, 700},   {1920, 1080, 10, 10, 1900, 1060},
      {1440, 900, 10, 55, 1420, 790},   {2560, 1080, 330, 10, 1900, 1060},
      {1366, 768, 10.5, 10, 1345, 748},
  };
  EffectFixture fx;
  for (const Row& r : rows) {
    RecordingGraphics canvas(r.W, r.H);
    PresentFrame(fx.w, canvas, KeyState{});
    const auto blits = opsOf(canvas, DrawOp::DrawPictureScaled);
    ASSERT_EQ(blits.size(), 1u) << r.W << "x" << r.H;
    // The first four numbers are the target on the canvas, the last four the part of the picture
    // taken: all of it.
    const double* a = blits[0]->a;
    EXPECT_EQ((std::vector<double>(a, a + 8)),
              (std::vector<double>{r.x, r.y, r.w, r.h, 0, 0, 1280, 720}))
        << r.W << "x" << r.H;
    // The picture is drawn first, under the watermark.
    EXPECT_EQ(canvas.ops[0].kind, DrawOp::DrawPictureScaled);
  }
}

TEST(Presentation, WatermarkAtSevenPlacesBarelyVisible) {
  EffectFixture fx;
  RecordingGraphics canvas(1280, 720);
  PresentFrame(fx.w, canvas, KeyState{});
  const auto texts = opsOf(canvas, DrawOp::DrawText);
  ASSERT_EQ(texts.size(), 7u);
  // Right-hand marks sit 210 from the right edge and lower ones 20 above the bottom. The last mark
  // starts 20 left of the centre: 640 - 20 = 620.
  const double places[7][2] = {{10, 30},   {1070, 30},  {1070, 700}, {10, 700},
                               {10, 360},  {1070, 360}, {620, 360}};
  for (int i = 0; i < 7; ++i) {
    const DrawOp& t = *texts[i];
    EXPECT_EQ(t.a[0], places[i][0]) << i;
    EXPECT_EQ(t.a[1], places[i][1]) << i;
    EXPECT_EQ(t.a[2], 0) << "no wrapping";
    EXPECT_EQ(t.a[3], 0) << "no condensing";
    EXPECT_EQ(t.text, "QUORVAX \xE2\x84\xA2 ");
    EXPECT_EQ(t.fontName, "Arial");
    EXPECT_EQ(t.fontSize, 32);
    EXPECT_TRUE(t.bold);
    // Alpha counts transparency: 0 is opaque, and 253 leaves about 2 parts in 255 of the white.
    EXPECT_EQ(t.color, Color::RGB(255, 255, 255, 253));
  }
  EXPECT_EQ(kWatermarkText.size(), 12u);  // ten characters, twelve bytes

  // The marks keep their distance from the canvas's edges, not the picture's.
  RecordingGraphics wide(2560, 1080);
  PresentFrame(fx.w, wide, KeyState{});
  const auto wideTexts = opsOf(wide, DrawOp::DrawText);
  ASSERT_EQ(wideTexts.size(), 7u);
  // The same distances on the wider canvas: 2560 - 210 = 2350 and 1080 - 20 = 1060; for the centre
  // mark 1280 - 20 = 1260 and 1080 / 2 = 540.
  EXPECT_EQ(wideTexts[2]->a[0], 2350);
  EXPECT_EQ(wideTexts[2]->a[1], 1060);
  EXPECT_EQ(wideTexts[6]->a[0], 1260);
  EXPECT_EQ(wideTexts[6]->a[1], 540);
}

TEST(Presentation, NameOverlayOnlyWhileOptionIsDownThenEmptiesTheName) {
  EffectFixture fx;
  struct Row {
    bool option, showVizName, drawn;
  };
  // Either the option key or ShowVizName is enough to draw the name; it stays away only when both
  // are off.
  const Row rows[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
  for (const Row& r : rows) {
    RecordingGraphics canvas(1280, 720);
    KeyState keys;
    keys.option = r.option;
    fx.w.ShowVizName = r.showVizName;
    // Stored anew for each row, because a row that draws the name also empties it.
    fx.w.VizualFxName = "Blackhole";
    PresentFrame(fx.w, canvas, keys);
    const auto texts = opsOf(canvas, DrawOp::DrawText);
    ASSERT_EQ(texts.size(), r.drawn ? 8u : 7u);
    if (r.drawn) {
      // The overlay comes after the seven marks, so it is the eighth text and lies on top.
      const DrawOp& name = *texts[7];
      EXPECT_EQ(name.text, "Blackhole");
      EXPECT_EQ(name.a[0], 5);
      EXPECT_EQ(name.a[1], 710);
      EXPECT_EQ(name.fontSize, 12);
      EXPECT_EQ(name.fontName, "Arial");
      EXPECT_TRUE(name.bold);
      EXPECT_EQ(name.color, Color::RGB(255, 255, 255, 0));
      EXPECT_EQ(fx.w.VizualFxName, "");
    } else {
      EXPECT_EQ(fx.w.VizualFxName, "Blackhole");
    }
  }
}

TEST(Presentation, OverlayAfterAnEmptiedNameDrawsTheEmptyText) {
  EffectFixture fx;
  KeyState keys;
  keys.option = true;
  fx.w.CurrentViz = fx.w.lastViz = 503;  // no case: nothing stores a name
  fx.w.VizualFxName = "Spinner 1";
  RecordingGraphics canvas(1280, 720);
  FrameOutcome out;
  // The first frame draws the stored name and then empties it; with no routine to store another,
  // the second frame has only the empty text.
  Viz_Paint(fx.w, canvas, keys, out, noEffect);
  EXPECT_EQ(opsOf(canvas, DrawOp::DrawText).back()->text, "Spinner 1");
  // Drops the first frame's operations, so the last text found below belongs to the second frame.
  canvas.clear();
  Viz_Paint(fx.w, canvas, keys, out, noEffect);
  EXPECT_EQ(opsOf(canvas, DrawOp::DrawText).back()->text, "");
  // The height of 710 belongs to the overlay, as the marks sit at 30, 360 and 700: the empty text
  // is still drawn.
  EXPECT_EQ(opsOf(canvas, DrawOp::DrawText).back()->a[1], 710);
}

TEST(Presentation, CanvasFrameShowsTheWatermarkOnBlack) {
  // On a real canvas picture the white marks leave faint traces: a few
  // pixels just above black where the texts are, and none elsewhere.
  EffectFixture fx;
  fx.w.CurrentViz = fx.w.lastViz = 0;
  Picture canvas(1280, 720);
  FrameOutcome out;
  for (int i = 0; i < 3; ++i) PaintCanvasFrame(fx.w, canvas, KeyState{}, out, noEffect);
  const uint32_t* px = canvas.pixels();
  // The stride is in bytes and a pixel takes four, so this is the step from one row to the next in
  // pixels, which need not equal the width.
  const int row = canvas.stride() / 4;
  // Counts pixels with any colour in a box whose right and lower edges are left out. The mask
  // drops the top byte, which holds no colour.
  auto litIn = [&](int x0, int y0, int x1, int y1) {
    int64_t lit = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) lit += (px[y * row + x] & 0x00FFFFFF) != 0;
    return lit;
  };
  // Each box reaches from 30 above a mark's y to 10 below it, so the mark at y 30 is looked for in
  // rows 0 to 39.
  EXPECT_GT(litIn(10, 0, 210, 40), 0) << "top left mark";
  EXPECT_GT(litIn(1070, 670, 1280, 710), 0) << "bottom right mark";
  EXPECT_GT(litIn(620, 330, 840, 370), 0) << "centre mark";
  EXPECT_EQ(litIn(300, 100, 900, 300), 0) << "no mark there";
  // Repeated frames do not build the faint marks up.
  uint32_t brightest = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) {
      const uint32_t p = px[y * row + x];
      brightest = std::max(brightest, std::max((p >> 16) & 0xFF, std::max((p >> 8) & 0xFF, p & 0xFF)));
    }
  // Taken over the whole canvas and all three colour channels after three frames, so one brighter
  // pixel anywhere fails.
  EXPECT_LE(brightest, 8u);
}

}  // namespace
