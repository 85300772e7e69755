// The fast paths' shadow blur gives the plain blur's bytes exactly: the same
// weights and roundings, whatever the mask's shape, stride or ink, at every
// instruction-set level.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Blur.h"
#include "platform/Random.h"
#include "platform/ShadowBlur.h"
#include "tests/platform/InstructionLevels.h"

namespace {

// Each kind is a way to ink a mask: nothing, dense noise, sparse dots, the outermost pixels, or a
// single vertical line.
enum class Ink { None, Random, Speckle, Corners, Column };

// Builds a w by h mask whose rows lie stride bytes apart. The same arguments give the same bytes,
// since the noise comes only from the seed.
std::vector<uint8_t> maskWith(Ink ink, int w, int h, int stride, uint64_t seed) {
  std::vector<uint8_t> m(size_t(stride) * size_t(h), 0);
  Random r(seed);
  auto at = [&](int x, int y) -> uint8_t& { return m[size_t(y) * size_t(stride) + size_t(x)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < stride; ++x) {
      if (x >= w) {
        at(x, y) = 0x5a;  // beyond the row's end: must be left alone
        continue;
      }
      switch (ink) {
        case Ink::None: break;
        case Ink::Random: at(x, y) = uint8_t(r.InRange(0, 255)); break;
        // About one pixel in fifty gets ink, never of value 0; a second draw is made only for
        // those pixels.
        case Ink::Speckle: at(x, y) = r.Number() < 0.02 ? uint8_t(r.InRange(1, 255)) : 0; break;
        case Ink::Corners: at(x, y) = (x == 0 || x == w - 1) && (y == 0 || y == h - 1) ? 255 : 0; break;
        // For the 31 by 50 case this inks x = 15 on rows 17 to 49, so the line touches the bottom
        // edge but not the top.
        case Ink::Column: at(x, y) = x == w / 2 && y > h / 3 ? 200 : 0; break;
      }
    }
  return m;
}

}  // namespace

TEST(ShadowBlur, SameBytesAsThePlainBlur) {
  struct Case {
    const char* what;
    Ink ink;
    int w, h, stride;
    double sigma;
  } cases[] = {
      {"text-sized shadow", Ink::Speckle, 90, 40, 96, 1.5},
      {"dense, stride wider than the row", Ink::Random, 37, 23, 48, 3},
      {"ink at the four corners", Ink::Corners, 25, 19, 25, 2.2},
      {"one column of ink", Ink::Column, 31, 50, 32, 4.7},
      {"blur wider than the mask", Ink::Random, 6, 5, 8, 9},
      {"single pixel", Ink::Random, 1, 1, 4, 3},
      {"empty mask", Ink::None, 20, 10, 20, 3},
      {"too small a deviation to blur", Ink::Random, 12, 12, 12, 0.01},
      {"the largest deviation", Ink::Speckle, 60, 40, 64, 100},
  };
  for (isa::Level level : levelsHere()) {
    const AtLevel at(level);
    for (const auto& c : cases) {
      std::vector<uint8_t> plain = maskWith(c.ink, c.w, c.h, c.stride, 21);
      // Both blurs work in place, so the copy must be taken before either runs.
      std::vector<uint8_t> fast = plain;
      gaussianBlurA8(plain.data(), c.w, c.h, c.stride, c.sigma);
      shadowBlurA8(fast.data(), c.w, c.h, c.stride, c.sigma);
      // Whole buffers are compared, bytes past each row's end included: with w 90 and stride 96,
      // six per row. A blur that alone wrote there would fail here.
      EXPECT_EQ(fast, plain) << c.what << " at " << nameOf(level);
    }
  }
}
