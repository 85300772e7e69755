#pragma once
// Shared test fixtures: an opened effect state over a real 1280x720 picture,
// with every random source seeded, and a recording context for effect calls.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/Picture.h"
#include "platform/Random.h"
#include "platform/RecordingGraphics.h"
#include "state/EffectState.h"
#include "window/FramePasses.h"
#include "window/Opening.h"

// The longest one effect call may take in a robustness sweep before it
// counts as running away. Generous: a sanitizer build on a slow, busy
// two-core machine runs a heavy call many times slower than a release build.
inline constexpr double kRunawayCallMs = 30000;

struct EffectFixture {
  explicit EffectFixture(uint64_t seed = 12345);

  EffectState w;
  RecordingGraphics rec;  // records and also draws into w.myPicture

  // Clears the picture to opaque black and forgets recorded operations.
  void clearFrame();
  // Number of pixels of the picture that are not black.
  int64_t litPixels() const;
};

// True when `after` stands where `before` stands once `replay` has made its
// draws from it: a call took exactly those random draws, no more, no fewer.
// It pins how far the generator moved, not what was drawn: three draws from
// 0..1 end where three from 1..255 end, and two swapped draws end alike. Pair
// it with twinDraws and compare the colours and positions the call drew.
template <class Replay>
bool tookExactly(Random before, Random after, Replay&& replay) {
  replay(before);
  return before.nextBits() == after.nextBits() && before.nextBits() == after.nextBits();
}

// A run of n whole-number draws from lo to hi.
struct DrawRun {
  int64_t n, lo, hi;
};

// The values a call that made these runs of draws must have drawn, in order:
// a twin of the generator as it stood before the call makes the same draws.
inline std::vector<int64_t> twinDraws(Random twin, std::initializer_list<DrawRun> runs) {
  std::vector<int64_t> out;
  for (const DrawRun& r : runs)
    for (int64_t i = 0; i < r.n; ++i) out.push_back(twin.InRange(r.lo, r.hi));
  return out;
}

// A replay of n whole-number draws from lo to hi.
inline auto draws(int64_t n, int64_t lo, int64_t hi) {
  return [=](Random& r) {
    for (int64_t i = 0; i < n; ++i) r.InRange(lo, hi);
  };
}
