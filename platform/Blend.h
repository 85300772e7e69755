#pragma once
// Blending a solid premultiplied source over rows of ARGB pixels with the
// rounding of pixman's OVER (each 8-bit product x * a / 255 rounded to
// nearest), so that what the layer blends itself is what Cairo would have
// made. The widest vector unit the processor has is chosen once at run time:
// AVX2, else SSE2 (every x86-64 has it), else plain code.
#include <cstdint>

namespace blend {

enum class Level { Plain, Sse2, Avx2 };

// The level in use, and the best one this processor can run.
Level level();
Level bestLevel();
// Chooses a level (at most the best one); the tests run every level.
void setLevel(Level l);

// Each of n pixels becomes src + pixel * (255 - alpha(src)) / 255.
void overSolid(uint32_t* row, int64_t n, uint32_t src);
// Each of n pixels becomes s + pixel * (255 - alpha(s)) / 255, where s is
// src * m[i] / 255.
void overCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);

// For an opaque source Cairo mixes instead: each channel becomes
// src * m / 255 + pixel * (255 - m) / 255, both products rounded with a
// bias of 127 instead of 128, the sum held to 255.
void lerpCoverage(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);

// The AVX2 bodies, compiled apart for that instruction set; they handle
// whole blocks of eight pixels and return how many they did.
int64_t overSolidAvx2(uint32_t* row, int64_t n, uint32_t src);
int64_t overCoverageAvx2(uint32_t* row, const uint8_t* m, int64_t n, uint32_t src);

}  // namespace blend
