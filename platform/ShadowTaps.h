#pragma once
// The shadow blur's inner loop, written once and built per instruction set:
// ShadowBlur.cpp builds it for the base set, ShadowBlurAvx2.cpp for AVX2, and
// the blur takes the one the level in use allows. A template, so each unit
// keeps its own build of it.
#include <cstdint>

#include "platform/InstructionSet.h"

namespace shadowtaps {

// acc[j] = 32768 + kc * centre[j] + sum over d of k[d] * (lo[d][j] + hi[d][j]),
// the taps either side of the centre: integer sums, so the order they are
// added in changes nothing.
template <isa::Level>
void addTaps(int32_t* acc, int n, const int32_t* centre, int32_t kc, const int32_t* const* lo,
             const int32_t* const* hi, const int32_t* k, int r) {
  for (int j = 0; j < n; ++j) acc[j] = 32768 + kc * centre[j];
  for (int d = 0; d < r; ++d) {
    const int32_t kk = k[d];
    const int32_t* a = lo[d];
    const int32_t* b = hi[d];
    for (int j = 0; j < n; ++j) acc[j] += kk * (a[j] + b[j]);
  }
}

using AddTaps = void (*)(int32_t*, int, const int32_t*, int32_t, const int32_t* const*, const int32_t* const*,
                         const int32_t*, int);

// addTaps<Avx2>, built in ShadowBlurAvx2.cpp.
extern const AddTaps kAvx2;

}  // namespace shadowtaps
