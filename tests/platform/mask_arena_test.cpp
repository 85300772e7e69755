// Cached masks live in large blocks given back all at once: the blocks
// themselves, allocation from them on several threads at a time, and masks
// made again after their memory was given back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/MaskArena.h"
#include "platform/Random.h"
#include "tests/platform/PixelCanvas.h"

namespace {

bool allZero(const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (p[i]) return false;
  return true;
}

int refuse(void*, size_t) { return -1; }

struct Advice {
  static inline std::vector<std::pair<uintptr_t, size_t>> asked;
  static int take(void* p, size_t n) {
    asked.emplace_back(reinterpret_cast<uintptr_t>(p), n);
    return 0;
  }
};

}  // namespace

TEST(MaskArena, BlocksAreZeroedAlignedAndAdvisedFromAHugePageUp) {
  constexpr size_t kHuge = HugeBlock::kSize;
  struct Case {
    size_t bytes, size, align;
    bool advised;
  } cases[] = {
      {1, 128, HugeBlock::kSmallAlign, false},
      {130 * 1024 + 1, 130 * 1024 + 128, HugeBlock::kSmallAlign, false},
      {kHuge - 1, kHuge, HugeBlock::kSmallAlign, false},  // not worth a huge page
      {kHuge, kHuge, kHuge, true},
      {kHuge + 1, 2 * kHuge, kHuge, true},
      {5 * kHuge - 3, 5 * kHuge, kHuge, true},
  };
  for (const Case& k : cases) {
    Advice::asked.clear();
    HugeBlock b(k.bytes, Advice::take);
    ASSERT_NE(b.data(), nullptr) << k.bytes;
    EXPECT_EQ(b.size(), k.size) << k.bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(b.data()) % k.align, 0u) << k.bytes;
    EXPECT_TRUE(allZero(b.data(), b.size())) << k.bytes;
    EXPECT_EQ(b.advised(), k.advised) << k.bytes;
    if (k.advised) {
      ASSERT_EQ(Advice::asked.size(), 1u);
      EXPECT_EQ(Advice::asked[0].first, reinterpret_cast<uintptr_t>(b.data()));
      EXPECT_EQ(Advice::asked[0].second, b.size());
    }
    std::memset(b.data(), 0xa5, b.size());  // all of it is ours
  }
  // Advice the system refuses leaves ordinary memory, just as usable.
  HugeBlock refused(3 * kHuge, refuse);
  EXPECT_FALSE(refused.advised());
  ASSERT_EQ(refused.size(), 3 * kHuge);
  std::memset(refused.data(), 1, refused.size());
  HugeBlock none(0);
  EXPECT_EQ(none.data(), nullptr);
  EXPECT_EQ(none.size(), 0u);
}

// Every allocation keeps what was written to it while more are made around
// it, small and large ones in turn, with the system's advice refused too.
TEST(MaskArena, AllocationsAreAlignedAndApartUntilCleared) {
  for (HugeBlock::Advise advise : {HugeBlock::adviseHuge, HugeBlock::Advise(refuse)}) {
    MaskArena arena(advise);
    Random r(3);
    struct Made {
      uint8_t* p;
      size_t n;
      uint8_t fill;
    };
    std::vector<Made> made;
    size_t total = 0, rounding = 0;  // a large one's block is whole huge pages
    for (int i = 0; i < 3000; ++i) {
      size_t n = size_t(r.InRange(1, 3000));
      if (i % 700 == 350) n = HugeBlock::kSize + 12345;  // larger than a block
      if (i % 700 == 351) n = HugeBlock::kSize / 3;      // too large for the room left
      const size_t align = size_t(1) << r.InRange(0, 6);
      auto* p = static_cast<uint8_t*>(arena.allocate(n, align));
      ASSERT_NE(p, nullptr);
      ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
      const uint8_t fill = uint8_t(i * 7 + 1);
      std::memset(p, fill, n);
      made.push_back({p, n, fill});
      total += n;
      if (n >= HugeBlock::kSize) rounding += (HugeBlock::kSize - n % HugeBlock::kSize) % HugeBlock::kSize;
    }
    for (const Made& m : made) {
      ASSERT_EQ(m.p[0], m.fill);
      ASSERT_EQ(m.p[m.n - 1], m.fill);
      ASSERT_EQ(m.p[m.n / 2], m.fill);
    }
    // Large ones do not end the block the small ones are taking from: the
    // ordinary blocks stay nearly full.
    EXPECT_GE(arena.reserved(), total);
    EXPECT_LE(arena.reserved(), total + rounding + HugeBlock::kSize + 64 * 1024);
    if (advise == HugeBlock::Advise(refuse)) {
      EXPECT_EQ(arena.advisedBlocks(), 0u);
    }
    arena.clear();
    EXPECT_EQ(arena.reserved(), 0u);
    EXPECT_EQ(arena.blocks(), 0u);
    auto* again = static_cast<uint8_t*>(arena.allocate(100, 8));
    std::memset(again, 9, 100);
    EXPECT_EQ(arena.blocks(), 1u);
  }
}

TEST(MaskArena, ThreadsAllocateApart) {
  MaskArena arena;
  constexpr int kThreads = 4, kEach = 4000;
  std::vector<std::vector<std::pair<uint8_t*, size_t>>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        const size_t n = size_t(16 + (i * 37 + t * 11) % 900);
        auto* p = static_cast<uint8_t*>(arena.allocate(n, 4));
        std::memset(p, t + 1, n);
        made[size_t(t)].emplace_back(p, n);
      }
    });
  for (std::thread& t : threads) t.join();
  for (int t = 0; t < kThreads; ++t)
    for (const auto& [p, n] : made[size_t(t)])
      for (size_t i = 0; i < n; i += 15) ASSERT_EQ(p[i], t + 1) << "thread " << t;
}

// Masks of every cache (small shapes and their shadows, text stamps, short
// lines made on the workers while blends wait, straight lines' columns)
// made, blended, given back and made again draw what they drew, on one
// thread and on several, also when their memory is given back while their
// blends wait. A blend left pointing at memory given back would draw
// something else, or fault.
TEST(MaskArena, MasksMadeAgainAfterAClearDrawWhatTheyDrew) {
  auto scene = [](PixelCanvas& c, bool clearHalfway) {
    Graphics& g = c.g;
    Random r(21);
    TextShape t;
    t.Value = "QUORVAX";
    t.FontName = "Arial";
    t.FontSize = 11;
    t.FillOpacity = 80;
    for (int i = 0; i < 500; ++i) {
      if (i == 250 && clearHalfway) {
        // Blends of its masks are waiting. Other masks take the memory
        // given back, which a blend still pointing there would show.
        c.cairo().clearMaskCaches();
        for (int k = 0; k < 40; ++k) g.DrawOval(10.5 + k % 4, 10.25 + k % 3, 25, 17 + k % 5);
      }
      g.DrawingColor = Color::RGB(double(r.InRange(0, 255)), double(r.InRange(0, 255)), 120, double(r.InRange(40, 230)));
      const double x = double(r.InRange(-10, 300)), y = double(r.InRange(-10, 220));
      switch (i % 5) {
        case 0: g.FillOval(x + 0.25, y, 9 + i % 3, 9); break;
        case 1:
          g.PenSize = 1 + (i % 3) * 0.5;
          g.DrawLine(x, y, x + 7 + i % 4, y + 5);
          break;
        case 2:
          t.X = x;
          t.Y = y;
          t.FillColor = g.DrawingColor;
          g.DrawObject(t);
          break;
        case 3:
          g.ShadowBrush = ShadowBrush{4, 4, Color::RGB(0, 0, 0, 180), 3};
          g.FillOval(x, y, 14, 14);
          g.ShadowBrush.reset();
          break;
        default:
          g.PenSize = 3;
          g.DrawLine(x, y + 0.5, x + 60, y + 0.5);
      }
    }
  };
  auto draw = [&](int threads) {
    std::vector<std::vector<uint32_t>> rounds;
    drawnWith(threads, true, 320, 240, [&](PixelCanvas& c) {
      for (int round = 0; round < 7; ++round) {
        if (round == 3) c.cairo().clearMaskCaches();
        c.clear();
        scene(c, round == 6);
        rounds.push_back(c.snapshot());
      }
      EXPECT_GT(c.cairo().cachedMaskBytes(), 0u);
    });
    return rounds;
  };
  const auto alone = draw(1), shared = draw(4);
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(alone[size_t(round + 3)], alone[size_t(round)]) << round;
    EXPECT_EQ(shared[size_t(round + 3)], shared[size_t(round)]) << round;
  }
  for (size_t round = 0; round < alone.size(); ++round) EXPECT_EQ(shared[round], alone[round]) << round;
}

// A list in lent memory keeps its elements there, swaps memory with
// another, and tells a push past its room as a fault rather than writing
// beyond it.
TEST(LentList, HoldsItsRoomSwapsMemoryAndRefusesMore) {
  HugeBlock memory(HugeBlock::kSize);
  int* const at = reinterpret_cast<int*>(memory.data());
  LentList<int> a, b;
  EXPECT_FALSE(a.lent());
  a.lend(at, 3);
  b.lend(at + 3, 2);
  for (int v : {7, 8, 9}) a.push_back(v);
  EXPECT_THROW(a.push_back(10), std::length_error);
  b.push_back(1);
  a.swap(b);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a.data(), at + 3);
  EXPECT_EQ(a[0], 1);
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(std::vector<int>(b.begin(), b.end()), (std::vector<int>{7, 8, 9}));
  EXPECT_EQ(at[3], 1);  // in the memory it was lent
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.capacity(), 3u);
}
