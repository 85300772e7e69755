// The blends eight pixels a register, built for AVX2 and reached only
// through their table once the processor has been seen to have it. Nothing
// here may be shared inline with the rest of the program, which is built for
// the base instruction set: the lanes have no linkage outside this unit.
#include <immintrin.h>

#include <cstdint>
#include <cstring>

#include "platform/BlendKernels.h"

namespace {

struct Avx2Lanes {
  using V = __m256i;
  static constexpr int64_t kPixels = 8;

  static V load(const uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
  static void store(uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v); }

  static V zero() { return _mm256_setzero_si256(); }
  static V set16(short v) { return _mm256_set1_epi16(v); }
  static V set32(int v) { return _mm256_set1_epi32(v); }
  static V add16(V a, V b) { return _mm256_add_epi16(a, b); }
  static V sub16(V a, V b) { return _mm256_sub_epi16(a, b); }
  static V mullo16(V a, V b) { return _mm256_mullo_epi16(a, b); }
  static V mulhiU16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
  static V add32(V a, V b) { return _mm256_add_epi32(a, b); }
  static V addsU8(V a, V b) { return _mm256_adds_epu8(a, b); }
  static V bitOr(V a, V b) { return _mm256_or_si256(a, b); }
  static V packus16(V a, V b) { return _mm256_packus_epi16(a, b); }
  static V unpackLo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
  static V unpackHi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
  static V unpackLo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
  static V unpackHi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
  static V alphaEach(V v) { return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, 0xff), 0xff); }
  static bool allZero(V v) { return _mm256_testz_si256(v, v); }
  static bool allOpaque(V v) { return _mm256_testc_si256(v, _mm256_set1_epi32(static_cast<int>(0xff000000u))); }

  using Coverage = int64_t;
  static Coverage loadCoverage(const uint8_t* m) {
    int64_t m8;
    std::memcpy(&m8, m, 8);
    return m8;
  }
  static V coveragePairs(Coverage m8) {
    return _mm256_mullo_epi32(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(m8)), _mm256_set1_epi32(0x00010001));
  }

  // The last pixels as one masked block: masked lanes are neither read nor
  // written.
  static constexpr bool kMaskedTail = true;
  using Tail = __m256i;
  static Tail tailOf(int64_t k) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(k)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  }
  static V loadTail(const uint32_t* p, Tail t) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), t); }
  static void storeTail(uint32_t* p, Tail t, V v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), t, v); }
  static Coverage loadCoverageTail(const uint8_t* m, int64_t k) {
    int64_t m8 = 0;
    std::memcpy(&m8, m, static_cast<size_t>(k));
    return m8;
  }
};

}  // namespace

constinit const blend::Kernels blend::detail::kAvx2 = Blends<Avx2Lanes>::kernels();
