#pragma once
// The instruction-set levels this processor can run, for tests that hold
// every level's loops to the same bytes, and the level in use set while a
// scope lives.
#include <vector>

#include "platform/InstructionSet.h"
#include "tests/platform/ScopedSetting.h"

inline std::vector<isa::Level> levelsHere() {
  std::vector<isa::Level> out;
  for (isa::Level l : {isa::Level::Plain, isa::Level::Sse2, isa::Level::Avx2, isa::Level::Avx512})
    if (l <= isa::best()) out.push_back(l);
  return out;
}

inline const char* nameOf(isa::Level l) {
  switch (l) {
    case isa::Level::Avx512: return "AVX-512";
    case isa::Level::Avx2: return "AVX2";
    case isa::Level::Sse2: return "SSE2";
    case isa::Level::Plain: break;
  }
  return "plain";
}

struct AtLevel : ScopedSetting<isa::Level> {
  explicit AtLevel(isa::Level l) : ScopedSetting(isa::level, [](isa::Level v) { isa::setLevel(v); }, l) {}
};
