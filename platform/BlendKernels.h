#pragma once
// The blend arithmetic, written once over a lane width: Blends<L> is the
// blends of Blend.h for a lane type L that says how one instruction set
// holds, loads and shuffles pixels, and each instruction set's unit fills
// its one Kernels table from it. The units built for AVX2 and AVX-512
// include this too, so it holds nothing but templates and declarations: an
// inline function that is not a template would be built for their set there
// and could be the copy the whole program runs.
#include <cstdint>
#include <cstring>

namespace blend {

// One instruction set's blends, as Blend.h's entry points of the same names
// describe them.
struct Kernels {
  void (*overSolid)(uint32_t* row, int64_t n, uint32_t src);
  void (*overSolidBlock)(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src);
  void (*overCoverage)(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
  void (*lerpCoverage)(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);
  void (*overRow)(const uint32_t* src, uint32_t* dst, int64_t n);
};

namespace detail {
// Each filled by its own unit: Blend.cpp (plain, SSE2), BlendAvx2.cpp,
// BlendAvx512.cpp.
extern const Kernels kPlain, kSse2, kAvx2, kAvx512;
}  // namespace detail

// The blends over lanes of type L, which gives:
//   V, kPixels             a register of kPixels ARGB pixels
//   load, store            kPixels pixels
//   zero, set16, set32, add16, sub16, mullo16, mulhiU16, add32, addsU8,
//   packus16, unpackLo8, unpackHi8, unpackLo32, unpackHi32, bitOr: those
//   instructions
//   alphaEach(v)           each pixel's alpha in all four of its 16-bit lanes
//   allZero(v), allOpaque(v)  whether every pixel is 0, has alpha 255
//   Coverage, loadCoverage kPixels coverages as loaded
//   coveragePairs(c)       each coverage twice in a 32-bit lane, pixel order
//   Tail, tailOf(k)        how the last k (below kPixels) pixels are taken
//   kMaskedTail            whether they go as one masked block, through
//                          loadTail, storeTail and loadCoverageTail(m, k),
//                          or, where the set has no masked loads, in pieces
//                          of two and one through loadTwo, storeTwo,
//                          loadOne and storeOne
template <class L>
struct Blends {
  using V = typename L::V;
  static constexpr int64_t kPixels = L::kPixels;

  // v * a / 255 in 16-bit lanes, rounded to nearest as pixman rounds. With
  // t = v * a + 128 (below 65,536), (t + (t >> 8)) >> 8 is (t * 257) >> 16:
  // one high multiply for two shifts and an add. An opaque source's mix
  // rounds with a bias of 127 instead (lerpCovered).
  template <short kBias = 0x80>
  static V scale(V v, V a) {
    const V t = L::add16(L::mullo16(v, a), L::set16(kBias));
    return L::mulhiU16(t, L::set16(257));
  }

  // The source's channels in 16-bit lanes, once for each pixel of a half.
  static V sourceLanes(uint32_t src) { return L::unpackLo8(L::set32(static_cast<int>(src)), L::zero()); }

  // 255 - each pixel's alpha, in all four of its 16-bit lanes.
  static V transparency(V p16) { return L::sub16(L::set16(255), L::alphaEach(p16)); }

  // Pixels in 16-bit lanes, each the source through its coverage (cov holds
  // each pixel's coverage in its four lanes), OVER them: what
  // over(mulPixel(src, m), d) gives, lane by lane. No lane passes 255, so
  // no carries are lost.
  static V overCovered(V d, V src16, V cov) {
    const V s = scale(src16, cov);
    return L::add16(s, scale(d, transparency(s)));
  }

  // Pixels in 16-bit lanes mixed with an opaque source as Cairo mixes them:
  // src * cov and d * (255 - cov), each rounded with the bias of 127, their
  // sum held to 255 when packed.
  static V lerpCovered(V d, V src16, V cov) {
    return L::add16(scale<0x7f>(src16, cov), scale<0x7f>(d, L::sub16(L::set16(255), cov)));
  }

  // How a source meets pixels in 16-bit lanes through their coverages:
  // overCovered or lerpCovered.
  using Mix = V (*)(V d, V src16, V cov);

  // A block of pixels: the source plus each pixel times the factor (255 -
  // the source's alpha), added as whole 32-bit pixels, as the plain loop
  // adds them.
  static V overSolidPixels(V d, V factor, V source) {
    const V zero = L::zero();
    return L::add32(L::packus16(scale(L::unpackLo8(d, zero), factor), scale(L::unpackHi8(d, zero), factor)), source);
  }
  // The same for the pixels in d's low half only.
  static V overSolidLow(V d, V factor, V source) {
    const V zero = L::zero();
    return L::add32(L::packus16(scale(L::unpackLo8(d, zero), factor), zero), source);
  }

  // A block of pixels, the source through each one's coverage, mixed in.
  // Each coverage goes to both halves of a 32-bit lane, lined up as the
  // unpacked pixels are: in each 128-bit lane, pixels 0 and 1 in the low
  // half, 2 and 3 in the high.
  template <Mix mix>
  static V coveredPixels(V d, typename L::Coverage m, V src16) {
    const V zero = L::zero();
    const V c = L::coveragePairs(m);
    const V lo = mix(L::unpackLo8(d, zero), src16, L::unpackLo32(c, c));
    const V hi = mix(L::unpackHi8(d, zero), src16, L::unpackHi32(c, c));
    return L::packus16(lo, hi);
  }
  // The same for the pixels in d's low half only, cov lined up with them.
  template <Mix mix>
  static V coveredLow(V d, V src16, V cov) {
    const V zero = L::zero();
    return L::packus16(mix(L::unpackLo8(d, zero), src16, cov), zero);
  }

  // A block of source pixels s OVER the pixels d, pixman's OVER of two
  // pictures: each channel s + d * (255 - alpha(s)) / 255, held to 255.
  static V overPixels(V s, V d) {
    const V zero = L::zero();
    const V lo = scale(L::unpackLo8(d, zero), transparency(L::unpackLo8(s, zero)));
    const V hi = scale(L::unpackHi8(d, zero), transparency(L::unpackHi8(s, zero)));
    return L::addsU8(s, L::packus16(lo, hi));
  }

  // One row of w pixels: whole blocks, then the last w % kPixels, taken as
  // tail (tailOf(w % kPixels)) says.
  static void overSolidRow(uint32_t* row, int64_t w, typename L::Tail tail, V factor, V source) {
    const int64_t whole = w & ~(kPixels - 1);
    for (int64_t x = 0; x < whole; x += kPixels) L::store(row + x, overSolidPixels(L::load(row + x), factor, source));
    if (whole == w) return;
    if constexpr (L::kMaskedTail) {
      L::storeTail(row + whole, tail, overSolidPixels(L::loadTail(row + whole, tail), factor, source));
    } else {
      int64_t x = whole;
      if (w - x >= 2) {
        L::storeTwo(row + x, overSolidLow(L::loadTwo(row + x), factor, source));
        x += 2;
      }
      if (x < w) L::storeOne(row + x, overSolidLow(L::loadOne(row + x), factor, source));
    }
  }

  // A run of n pixels through their coverages m: whole blocks, then the
  // last n % kPixels.
  template <Mix mix>
  static void coveredRun(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
    const V src16 = sourceLanes(src);
    int64_t x = 0;
    for (; x + kPixels <= n; x += kPixels)
      L::store(row + x, coveredPixels<mix>(L::load(row + x), L::loadCoverage(m + x), src16));
    if (x == n) return;
    if constexpr (L::kMaskedTail) {
      // The coverage past the run is not read: it may lie past its array.
      const typename L::Coverage c = L::loadCoverageTail(m + x, n - x);
      const typename L::Tail tail = L::tailOf(n - x);
      L::storeTail(row + x, tail, coveredPixels<mix>(L::loadTail(row + x, tail), c, src16));
    } else {
      if (n - x >= 2) {
        const V c = L::coveragePairs(typename L::Coverage(m[x] | m[x + 1] << 8));
        L::storeTwo(row + x, coveredLow<mix>(L::loadTwo(row + x), src16, L::unpackLo32(c, c)));
        x += 2;
      }
      if (x < n) L::storeOne(row + x, coveredLow<mix>(L::loadOne(row + x), src16, L::set16(static_cast<short>(m[x]))));
    }
  }

  // A row of n source pixels OVER n pixels. Clear source pixels leave a
  // pixel as it is and opaque ones replace it: both are what OVER gives, so
  // those blocks are skipped or copied. The pictures drawn this way are
  // mostly clear, so a stretch of kClearStretch clear pixels is passed over
  // with one test.
  static constexpr int64_t kClearStretch = 32;
  static void overRow(const uint32_t* src, uint32_t* dst, int64_t n) {
    int64_t x = 0;
    while (x < n) {
      if (x + kClearStretch <= n) {
        V any = L::load(src + x);
        for (int64_t i = kPixels; i < kClearStretch; i += kPixels) any = L::bitOr(any, L::load(src + x + i));
        if (L::allZero(any)) {
          x += kClearStretch;
          continue;
        }
      }
      const int64_t end = n - x < kClearStretch ? n : x + kClearStretch;
      for (; x + kPixels <= end; x += kPixels) {
        const V s = L::load(src + x);
        if (L::allZero(s)) continue;
        if (L::allOpaque(s))
          L::store(dst + x, s);
        else
          L::store(dst + x, overPixels(s, L::load(dst + x)));
      }
      if (x < end) {
        // The row's last few, through a whole block.
        uint32_t s[kPixels] = {}, d[kPixels] = {};
        const size_t k = static_cast<size_t>(end - x);
        std::memcpy(s, src + x, k * 4);
        std::memcpy(d, dst + x, k * 4);
        L::store(d, overPixels(L::load(s), L::load(d)));
        std::memcpy(dst + x, d, k * 4);
        x = end;
      }
    }
  }

  // The entry points.
  static void overSolid(uint32_t* row, int64_t n, uint32_t src) {
    overSolidRow(row, n, L::tailOf(n & (kPixels - 1)), L::set16(static_cast<short>(255 - (src >> 24))),
                 L::set32(static_cast<int>(src)));
  }
  static void overSolidBlock(uint32_t* first, int64_t rowWords, int64_t w, int64_t h, uint32_t src) {
    const V factor = L::set16(static_cast<short>(255 - (src >> 24)));
    const V source = L::set32(static_cast<int>(src));
    const typename L::Tail tail = L::tailOf(w & (kPixels - 1));
    for (int64_t y = 0; y < h; ++y) overSolidRow(first + y * rowWords, w, tail, factor, source);
  }
  static void overCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
    coveredRun<overCovered>(row, m, n, src);
  }
  static void lerpCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src) {
    coveredRun<lerpCovered>(row, m, n, src);
  }

  static constexpr Kernels kernels() { return {overSolid, overSolidBlock, overCoverage, lerpCoverage, overRow}; }
};

}  // namespace blend
