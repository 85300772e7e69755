// A frame allocates nothing: the renderer runs 10 or more times a second for
// as long as the program runs. Every C++ allocation of this test program is
// counted while a frame runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "catalogue/Catalogue.h"
#include "platform/OvalBatch.h"
#include "platform/Workers.h"
#include "tests/support/NullGraphics.h"
#include "tests/support/TestSupport.h"
#include "window/FrameRenderer.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<int64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

bool nameOnly(EffectState& w, int64_t) {
  w.VizualFxName = "A display name longer than the short-string buffer";
  return true;
}


template <class Frame>
int64_t allocationsIn(Frame&& frame) {
  frame();  // warm-up: fonts, caches
  g_allocations = 0;
  g_counting = true;
  for (int i = 0; i < 5; ++i) frame();
  g_counting = false;
  return g_allocations.load();
}

TEST(FrameAllocation, TheRendererItselfAllocatesNothing) {
  EffectFixture fx;
  NullGraphics canvas(1920, 1080), offscreen(1920, 1080);
  fx.w.gfx = &offscreen;
  KeyState keys;
  keys.option = true;  // the overlay empties the name every frame
  FrameOutcome out;
  fx.w.CurrentViz = fx.w.lastViz = 1;
  EXPECT_EQ(allocationsIn([&] { Viz_Paint(fx.w, canvas, keys, out, nameOnly); }), 0);
}

TEST(FrameAllocation, WholeFramesOnTheDrawingLayerAllocateNothing) {
  EffectFixture fx;
  Picture canvas(1920, 1080);
  KeyState keys;
  keys.option = true;
  FrameOutcome out;
  for (int64_t viz : {int64_t{0}, int64_t{503}}) {
    fx.w.CurrentViz = fx.w.lastViz = viz;
    EXPECT_EQ(allocationsIn([&] { PaintCanvasFrame(fx.w, canvas, keys, out); }), 0) << viz;
  }
}

// Frames of Donut and Event Horizon took new memory every frame: their
// large outlines gave their coverage back with every batch. Water Main's
// table of steps grew whenever a larger frame value came, which a few
// frames seldom show. The first frames fill what the layer and the effect
// keep; later frames allocate nothing.
TEST(FrameAllocation, LaterFramesOfEffectsOnTheDrawingLayerAllocateNothing) {
  Picture canvas(1280, 720);
  KeyState keys;
  FrameOutcome out;
  for (int64_t viz : {int64_t{114}, int64_t{147}, int64_t{265}}) {
    EffectFixture fx;
    fx.w.CurrentViz = fx.w.lastViz = viz;
    for (int i = 0; i < 3; ++i) PaintCanvasFrame(fx.w, canvas, keys, out);
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 3; ++i) PaintCanvasFrame(fx.w, canvas, keys, out);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0) << viz;
  }
}

// Large outlines fall to whichever threads take them first, and each
// thread keeps its own room for them. Outlines met by one thread alone
// find room on every thread later: here each thread takes one of them.
TEST(FrameAllocation, OutlinesOneThreadMetFindRoomOnEveryThread) {
  const int before = workers::count();
  workers::setCount(4);
  OvalBatch batch;
  const auto addOutlines = [&] {
    for (int i = 0; i < 4; ++i) {
      OvalBatch::Oval o{150.0 + 20 * i, 100.0 + 10 * i, 640, 360, 1, 148 + 20 * i, 98 + 10 * i, 645, 365, 0xff808080u};
      o.large = true;
      batch.add(o);
    }
  };
  addOutlines();
  for (size_t i = 0; i < batch.size(); ++i) batch.rasteriseNow(i, 1280, 720);  // on this thread alone
  batch.clear();
  addOutlines();
  struct Share {
    OvalBatch& batch;
    size_t runs;
    std::atomic<size_t> next{0};
  } share{batch, batch.runs(1280, 720)};
  g_allocations = 0;
  g_counting = true;
  const bool everyThread = workers::eachThread(
      [](void* ctx) {
        Share& s = *static_cast<Share*>(ctx);
        if (const size_t k = s.next++; k < s.runs) s.batch.rasteriseRun(k);
      },
      &share);
  g_counting = false;
  EXPECT_TRUE(everyThread);
  EXPECT_EQ(share.next, 4u);
  EXPECT_EQ(g_allocations.load(), 0);
  for (size_t i = 0; i < batch.size(); ++i) EXPECT_TRUE(batch.item(i).usable) << i;
  workers::setCount(before);
}

}  // namespace
