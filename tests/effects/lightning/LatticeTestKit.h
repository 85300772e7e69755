#pragma once
// Small tools for the lattice, web and shape tests: which pixels a call lit,
// and whether a call took exactly the random draws a replay takes.
#include <cstdint>
#include <set>
#include <utility>

#include "platform/Picture.h"
#include "platform/Random.h"
#include "window/EffectState.h"

namespace latticekit {

using Point = std::pair<int64_t, int64_t>;

// Every pixel of the picture that is not black.
inline std::set<Point> litPoints(const Picture& pic) {
  std::set<Point> lit;
  const uint32_t* px = pic.pixels();
  const int rowWords = pic.stride() / 4;
  for (int64_t y = 0; y < pic.Height(); ++y)
    for (int64_t x = 0; x < pic.Width(); ++x)
      if ((px[y * rowWords + x] & 0x00FFFFFF) != 0) lit.insert({x, y});
  return lit;
}

// True when `after` stands where `before` stands after the replayed draws.
template <class Replay>
bool tookExactly(Random before, Random after, Replay&& replay) {
  replay(before);
  return before.nextBits() == after.nextBits();
}

// A replay of n draws from lo to hi.
inline auto draws(int n, int64_t lo, int64_t hi) {
  return [=](Random& r) {
    for (int i = 0; i < n; ++i) r.InRange(lo, hi);
  };
}

inline bool isWhite(Color c) { return c.Red() == 255 && c.Green() == 255 && c.Blue() == 255; }

}  // namespace latticekit
