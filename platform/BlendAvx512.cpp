// The blends sixteen pixels a register, built for AVX-512 and reached only
// through their table once the processor has been seen to have it (and to
// keep its clock through it). Nothing here may be shared inline with the
// rest of the program, which is built for the base instruction set: the
// lanes have no linkage outside this unit.
#include <immintrin.h>

#include <cstdint>

#include "platform/BlendKernels.h"

namespace {

// Where every lane is wanted, the zero-masked forms with a full mask stand
// in for some plain ones (_mm512_maskz_unpacklo_epi32(0xFFFF, ...)): this
// compiler's plain forms start from an undefined vector and warn that it is
// used uninitialised. The instructions are the same.
struct Avx512Lanes {
  using V = __m512i;
  static constexpr int64_t kPixels = 16;

  static V load(const uint32_t* p) { return _mm512_loadu_si512(p); }
  static void store(uint32_t* p, V v) { _mm512_storeu_si512(p, v); }

  static V zero() { return _mm512_setzero_si512(); }
  static V set16(short v) { return _mm512_set1_epi16(v); }
  static V set32(int v) { return _mm512_set1_epi32(v); }
  static V add16(V a, V b) { return _mm512_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm512_sub_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm512_mullo_epi16(a, b); }
  static V mulhiU16(V a, V b) { return _mm512_mulhi_epu16(a, b); }
  static V add32(V a, V b) { return _mm512_add_epi32(a, b); }
  static V addsU8(V a, V b) { return _mm512_adds_epu8(a, b); }
  static V bitOr(V a, V b) { return _mm512_or_si512(a, b); }
  static V packus16(V a, V b) { return _mm512_packus_epi16(a, b); }
  static V unpackLo8(V a, V b) { return _mm512_unpacklo_epi8(a, b); }
  static V unpackHi8(V a, V b) { return _mm512_unpackhi_epi8(a, b); }
  static V unpackLo32(V a, V b) { return _mm512_maskz_unpacklo_epi32(0xFFFF, a, b); }
  static V unpackHi32(V a, V b) { return _mm512_maskz_unpackhi_epi32(0xFFFF, a, b); }
  static V alphaEach(V v) { return _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(v, 0xff), 0xff); }
  static bool allZero(V v) { return _mm512_test_epi32_mask(v, v) == 0; }
  static bool allOpaque(V v) {
    return _mm512_cmpge_epu32_mask(v, _mm512_set1_epi32(static_cast<int>(0xff000000u))) == 0xFFFF;
  }

  using Coverage = __m128i;
  static Coverage loadCoverage(const uint8_t* m) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m)); }
  static V coveragePairs(Coverage m16) {
    return _mm512_mullo_epi32(_mm512_maskz_cvtepu8_epi32(0xFFFF, m16), _mm512_set1_epi32(0x00010001));
  }

  // The last pixels as one masked block: masked lanes are neither read nor
  // written.
  static constexpr bool kMaskedTail = true;
  using Tail = __mmask16;
  static Tail tailOf(int64_t k) { return static_cast<__mmask16>((1u << k) - 1); }  // k from 0 to 15
  static V loadTail(const uint32_t* p, Tail t) { return _mm512_maskz_loadu_epi32(t, p); }
  static void storeTail(uint32_t* p, Tail t, V v) { _mm512_mask_storeu_epi32(p, t, v); }
  static Coverage loadCoverageTail(const uint8_t* m, int64_t k) { return _mm_maskz_loadu_epi8(tailOf(k), m); }
};

}  // namespace

constinit const blend::Kernels blend::detail::kAvx512 = Blends<Avx512Lanes>::kernels();
