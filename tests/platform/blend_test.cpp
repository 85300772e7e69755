// The row blenders at every vector width the processor has give pixman's
// OVER to the bit: each channel becomes s + d * (255 - alpha) / 255 rounded
// to nearest. Spans of 1 to 33 pixels run every vector part (blocks of 16 or
// 8 with a masked last block; for short spans, blocks of 4 with the last
// pixels in pieces of 2 and 1) and the plain loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/Blend.h"
#include "platform/BlendQueue.h"
#include "tests/platform/InstructionLevels.h"

namespace {

// x * a / 255 rounded to nearest (never a tie: 255 is odd), written apart
// from the layer's shift-and-add form.
uint32_t roundedProduct(uint32_t x, uint32_t a) { return (2 * x * a + 255) / 510; }

// A solid premultiplied source OVER pixel d, channel by channel.
uint32_t solidOver(uint32_t src, uint32_t d) {
  uint32_t out = 0;
  for (int shift : {24, 16, 8, 0})
    out |= ((src >> shift & 255) + roundedProduct(d >> shift & 255, 255 - (src >> 24))) << shift;
  return out;
}

// A repeatable stream of 32-bit values.
struct Stream {
  uint64_t seed;
  uint32_t operator()() {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return uint32_t(seed >> 33);
  }
};

// A translucent premultiplied source: its alpha, then each colour channel
// at most that.
uint32_t translucentSource(Stream& next) {
  const uint32_t alpha = next() & 255;
  uint32_t src = alpha << 24;
  for (int shift : {16, 8, 0}) src |= (next() % (alpha + 1)) << shift;
  return src;
}

// Runs trial(next, t) for t from 0 to below `trials` at every vector width
// the processor has, each width from the same stream; a trial returns how
// many of its checks went wrong.
template <class Trial>
void expectRightAtEveryLevel(uint64_t seed, int trials, Trial&& trial) {
  for (isa::Level level : levelsHere()) {
    const AtLevel at(level);
    Stream next{seed};
    int64_t wrong = 0;
    for (int t = 0; t < trials; ++t) wrong += trial(next, t);
    EXPECT_EQ(wrong, 0) << nameOf(level);
  }
}

}  // namespace

// Fully covered translucent spans: every alpha, every destination value in
// every channel, every span length from 1 to 33.
TEST(Blend, SolidSpansRoundAsPixmanForEveryValue) {
  for (isa::Level level : levelsHere()) {
    const AtLevel at(level);
    int64_t wrong = 0;
    for (uint32_t alpha = 0; alpha < 256; ++alpha) {
      // A premultiplied source: each channel at most alpha, all different.
      const uint32_t src = alpha << 24 | (alpha * 3 / 4) << 16 | (alpha / 2) << 8 | (alpha / 5);
      for (int n = 1; n <= 33; ++n) {
        for (uint32_t first = 0; first < 256; first += uint32_t(n)) {
          // Pixel i holds first + i in every channel (the last span wraps),
          // so each value meets each lane of the vector part.
          std::vector<uint32_t> row(static_cast<size_t>(n) + 1), expected;
          for (int i = 0; i < n; ++i) {
            const uint32_t v = (first + uint32_t(i)) & 255, w = 255 - v;
            row[size_t(i)] = v << 24 | w << 16 | v << 8 | w;
          }
          row[size_t(n)] = 0x12345678;  // past the span: left alone
          expected = row;
          for (int i = 0; i < n; ++i) expected[size_t(i)] = solidOver(src, row[size_t(i)]);
          blend::overSolid(row.data(), n, src);
          wrong += row != expected;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << nameOf(level);
  }
}

// Partly covered spans: the source through each coverage, then OVER, on
// random pixels and coverages, every length from 1 to 35; a span's two end
// pixels blended as a pair (a box's row ends) come out as in the span.
TEST(Blend, CoveredSpansRoundAsPixman) {
  expectRightAtEveryLevel(12345, 3000, [](Stream& next, int trial) -> int64_t {
    int64_t wrong = 0;
    const int n = 1 + trial % 35;
    const uint32_t src = translucentSource(next), alpha = src >> 24;
    std::vector<uint32_t> row(static_cast<size_t>(n)), expected(static_cast<size_t>(n));
    std::vector<uint8_t> m(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      row[size_t(i)] = next();
      m[size_t(i)] = uint8_t(trial % 7 == 0 ? 255 * (next() & 1) : next());
      const uint32_t sa = roundedProduct(alpha, m[size_t(i)]);
      uint32_t out = 0;
      for (int shift : {24, 16, 8, 0})
        out |= (roundedProduct(src >> shift & 255, m[size_t(i)]) +
                roundedProduct(row[size_t(i)] >> shift & 255, 255 - sa))
               << shift;
      expected[size_t(i)] = out;
    }
    if (n >= 2) {
      uint32_t ends[2] = {row.front(), row.back()};
      blend::overCoveragePair(&ends[0], m.front(), &ends[1], m.back(), src);
      wrong += ends[0] != expected.front() || ends[1] != expected.back();
    }
    blend::overCoverage(row.data(), m.data(), n, src);
    wrong += row != expected;
    return wrong;
  });
}

// Opaque sources mix as Cairo mixes them: src * m and pixel * (255 - m),
// each rounded with the bias of 127, the sum held to 255.
TEST(Blend, OpaqueSpansMixAsCairo) {
  auto product127 = [](uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 127;
    return (t + t / 256) / 256;
  };
  expectRightAtEveryLevel(99, 3000, [&](Stream& next, int trial) -> int64_t {
    const int n = 1 + trial % 35;
    const uint32_t src = 0xff000000u | (next() & 0xffffff);
    std::vector<uint32_t> row(static_cast<size_t>(n)), expected(static_cast<size_t>(n));
    std::vector<uint8_t> m(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      row[size_t(i)] = next();
      m[size_t(i)] = uint8_t(next());
      uint32_t out = 0;
      for (int shift : {24, 16, 8, 0}) {
        const uint32_t sum = product127(src >> shift & 255, m[size_t(i)]) +
                             product127(row[size_t(i)] >> shift & 255, 255 - m[size_t(i)]);
        out |= (sum > 255 ? 255 : sum) << shift;
      }
      expected[size_t(i)] = out;
    }
    blend::lerpCoverage(row.data(), m.data(), n, src);
    return row != expected;
  });
}

// Blocks of whole rows (boxes on whole pixels): every width from 1 to 35
// (the masked last blocks included), rows apart in a wider
// picture, random pixels and translucent sources; pixels beside and
// between the block's rows are left alone.
TEST(Blend, SolidBlocksRoundAsPixman) {
  expectRightAtEveryLevel(777, 600, [](Stream& next, int trial) -> int64_t {
    const int w = 1 + trial % 35, h = 1 + trial % 4, rowWords = w + 3 + trial % 9, left = trial % 3;
    const uint32_t src = translucentSource(next);
    std::vector<uint32_t> pixels(size_t(rowWords * (h + 1))), expected;
    for (uint32_t& p : pixels) p = next();
    expected = pixels;
    for (int y = 0; y < h; ++y)
      for (int x = left; x < left + w; ++x) {
        const size_t i = size_t(y * rowWords + x);
        expected[i] = solidOver(src, pixels[i]);
      }
    blend::overSolidBlock(pixels.data() + left, rowWords, w, h, src);
    return pixels != expected;
  });
}

// A row of coverage is cut into stretches of none, full and partial
// coverage, each blended its own way; the cut must give, to the byte, what
// the row blended pixel by pixel gives. Rows of stretches 1 to 40 pixels
// long, ends falling anywhere in and at the end of the blocks in which the
// stretches are looked for, the last stretch of each kind running to the
// row's end; the coverage holds exactly the row's bytes, so a look past its
// end is caught by the sanitizer build.
TEST(Blend, CoverageRowsCutIntoStretchesAsPixelByPixel) {
  expectRightAtEveryLevel(4242, 2000, [](Stream& next, int trial) -> int64_t {
    std::vector<uint8_t> cov;
    const size_t n = 17 + size_t(next() % 200);
    while (cov.size() < n) {
      const size_t length = std::min<size_t>(1 + next() % 40, n - cov.size());
      const int kind = int(next() % 3);
      for (size_t i = 0; i < length; ++i)
        cov.push_back(kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(1 + next() % 254));
    }
    const uint32_t src = trial % 2 ? translucentSource(next) : 0xff000000u | (next() & 0xffffff);
    std::vector<uint32_t> row(n), expected;
    for (uint32_t& p : row) p = next();
    expected = row;
    if (src >> 24 == 255)
      blend::lerpCoverage(expected.data(), cov.data(), int64_t(n), src);
    else
      blend::overCoverage(expected.data(), cov.data(), int64_t(n), src);
    blendqueue::blendCoverageRow(row.data(), cov.data(), int64_t(n), src);
    return row != expected;
  });
}
