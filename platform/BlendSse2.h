#pragma once
// SSE2's lanes for Blends (BlendKernels.h): four pixels a register, a run's
// last pixels in pieces of two and one. Every x86-64 has SSE2, so the rest
// of the program is built for it and blends short runs with these in place
// (Blend.h); not for the units built for other instruction sets.
#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace blend {

struct Sse2Lanes {
  using V = __m128i;
  static constexpr int64_t kPixels = 4;

  static V load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  static void store(uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }

  static V zero() { return _mm_setzero_si128(); }
  static V set16(short v) { return _mm_set1_epi16(v); }
  static V set32(int v) { return _mm_set1_epi32(v); }
  static V add16(V a, V b) { return _mm_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm_sub_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm_mullo_epi16(a, b); }
  static V mulhiU16(V a, V b) { return _mm_mulhi_epu16(a, b); }
  static V add32(V a, V b) { return _mm_add_epi32(a, b); }
  static V addsU8(V a, V b) { return _mm_adds_epu8(a, b); }
  static V bitOr(V a, V b) { return _mm_or_si128(a, b); }
  static V packus16(V a, V b) { return _mm_packus_epi16(a, b); }
  static V unpackLo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
  static V unpackHi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
  static V unpackLo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
  static V unpackHi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
  static V alphaEach(V v) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, 0xff), 0xff); }
  static bool allZero(V v) { return _mm_movemask_epi8(_mm_cmpeq_epi32(v, _mm_setzero_si128())) == 0xffff; }
  static bool allOpaque(V v) {
    const V alpha = _mm_set1_epi32(static_cast<int>(0xff000000u));
    return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(v, alpha), alpha)) == 0xffff;
  }

  using Coverage = uint32_t;
  static Coverage loadCoverage(const uint8_t* m) {
    uint32_t m4;
    std::memcpy(&m4, m, 4);
    return m4;
  }
  static V coveragePairs(Coverage m4) {
    const V c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(m4)), _mm_setzero_si128());
    return _mm_unpacklo_epi16(c, c);
  }

  static constexpr bool kMaskedTail = false;
  using Tail = int64_t;
  static Tail tailOf(int64_t k) { return k; }
  static V loadTwo(const uint32_t* p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)); }
  static void storeTwo(uint32_t* p, V v) { _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v); }
  static V loadOne(const uint32_t* p) { return _mm_cvtsi32_si128(static_cast<int>(*p)); }
  static void storeOne(uint32_t* p, V v) { *p = static_cast<uint32_t>(_mm_cvtsi128_si32(v)); }
};

}  // namespace blend
