// What the drawing layer keeps for later calls: one budget for all of it,
// and all of it given back when the effect changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/CairoGraphics.h"
#include "platform/KeptMemory.h"
#include "platform/Picture.h"
#include "tests/platform/ScopedSetting.h"

namespace {

// A smaller budget for one test, so that caches pass it within a few
// thousand shapes.
class BudgetForTest : ScopedSetting<size_t> {
 public:
  explicit BudgetForTest(size_t bytes) : ScopedSetting(&keptmemory::budget, &keptmemory::setBudget, bytes) {}
};

// Every shape of the scene is drawn twice (the second sighting keeps a
// mask): filled and outlined ovals of a new size each time, slanted lines,
// text, and a shadowed oval, so that every cache and buffer takes some.
void drawScene(Graphics& g, int shapes, size_t* most = nullptr, size_t* dropped = nullptr) {
  g.AntiAliased = true;
  g.AntiAliasMode = 2;
  size_t last = 0;
  for (int i = 0; i < shapes; ++i) {
    const double d = 40 + 0.37 * i;
    g.DrawingColor = Color::RGB(50 + i % 200, 90, 200 - i % 150, i % 3 == 0 ? 120 : 0);
    for (int again = 0; again < 2; ++again) {
      const double x = 20 + 300 * again + (i % 7) * 0.25, y = 30 + (i % 5) * 100;
      g.FillOval(x, y, d, d * 0.8);
      g.PenSize = 1 + i % 4;
      g.DrawOval(x + 600, y, d * 0.7, d);
      g.DrawLine(x, y + 300, x + d, y + 340 + (i % 9));
    }
    if (i % 50 == 0) {
      g.FontSize = 10 + i % 30;
      g.DrawText("kept " + std::to_string(i), 40, 600);
      g.ShadowBrush = ShadowBrush{3, 3, Color::RGB(0, 0, 0, 100), 4};
      g.FillOval(900, 500, 30 + i % 20, 30);
      g.ShadowBrush = std::nullopt;
    }
    const size_t now = keptmemory::total();
    if (most) *most = std::max(*most, now);
    if (dropped && now + (size_t(4) << 20) < last) ++*dropped;
    last = now;
  }
}

std::vector<uint32_t> pixelsOf(const Picture& pic) {
  std::vector<uint32_t> out(size_t(pic.Width() * pic.Height()));
  const uint32_t* px = pic.pixels();
  for (int64_t y = 0; y < pic.Height(); ++y)
    std::memcpy(&out[size_t(y * pic.Width())], px + y * (pic.stride() / 4), size_t(pic.Width()) * 4);
  return out;
}

TEST(KeptMemory, CachesFilledPastTheBudgetStayWithinIt) {
  constexpr size_t kSmall = size_t(40) << 20;
  BudgetForTest budget(kSmall);
  Picture pic(1280, 720);
  size_t most = 0, dropped = 0;
  drawScene(pic.Graphics(), 6000, &most, &dropped);
  // The masks made come to several times the budget; the caches started
  // afresh instead of holding them.
  EXPECT_GT(dropped, 0u);
  EXPECT_LE(most, kSmall);
  EXPECT_GT(most, kSmall / 2);
}

TEST(KeptMemory, AnEffectChangeGivesBackEverythingKept) {
  Picture pic(1280, 720), other(640, 480);
  drawScene(pic.Graphics(), 600);
  drawScene(other.Graphics(), 100);
  pic.pixels();
  EXPECT_GT(keptmemory::total(), size_t(1) << 20);
  keptmemory::effectChanged();
  EXPECT_EQ(keptmemory::total(), 0u);
  EXPECT_EQ(static_cast<CairoGraphics&>(pic.Graphics()).cachedMaskBytes(), 0u);
}

// After a release the layer draws as a new one does: what it makes again
// is what it gave back, and no queue or buffer was left half there.
TEST(KeptMemory, AfterAReleaseAPictureIsDrawnAsOnANewOne) {
  std::vector<uint32_t> fresh;
  {
    Picture pic(1280, 720);
    drawScene(pic.Graphics(), 300);
    fresh = pixelsOf(pic);
  }
  Picture pic(1280, 720);
  drawScene(pic.Graphics(), 300);
  keptmemory::effectChanged();
  pic.clearToTransparent();
  drawScene(pic.Graphics(), 300);
  EXPECT_TRUE(pixelsOf(pic) == fresh);
}

}  // namespace
