// An effect change gives back what the last effect kept in the drawing
// layer: the memory held stays that of one effect however many are shown.
#include <gtest/gtest.h>

#include "platform/KeptMemory.h"
#include "platform/Picture.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"

namespace {

TEST(EffectChangeMemory, TheNextFrameGivesBackWhatTheLastEffectKept) {
  EffectFixture fx;
  Picture canvas(1280, 720);
  KeyState keys;
  FrameOutcome out;
  fx.w.CurrentViz = fx.w.lastViz = 193;  // thousands of masks a frame
  for (int i = 0; i < 3; ++i) PaintCanvasFrame(fx.w, canvas, keys, out);
  const size_t filled = keptmemory::total();
  EXPECT_GT(filled, size_t(8) << 20);

  fx.w.CurrentViz = 503;  // no routine: the frame draws no effect
  PaintCanvasFrame(fx.w, canvas, keys, out);
  // The presentation's watermark and queues come back with the frame.
  EXPECT_LT(keptmemory::total(), filled / 4);
}

TEST(EffectChangeMemory, FramesOfOneEffectKeepWhatTheyMade) {
  EffectFixture fx;
  Picture canvas(1280, 720);
  KeyState keys;
  FrameOutcome out;
  fx.w.CurrentViz = fx.w.lastViz = 193;
  for (int i = 0; i < 3; ++i) PaintCanvasFrame(fx.w, canvas, keys, out);
  const size_t filled = keptmemory::total();
  PaintCanvasFrame(fx.w, canvas, keys, out);
  EXPECT_GE(keptmemory::total(), filled / 2);
}

}  // namespace
