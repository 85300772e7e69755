#pragma once
// Small tools for the lattice, web and shape tests: which pixels a call lit,
// and whether a call took exactly the random draws a replay takes.
#include <cstdint>
#include <set>
#include <utility>

#include "platform/Picture.h"
#include "platform/Random.h"
#include "tests/support/TestSupport.h"
#include "state/EffectState.h"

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

using ::draws;
using ::tookExactly;

inline bool isWhite(Color c) { return c.Red() == 255 && c.Green() == 255 && c.Blue() == 255; }

}  // namespace latticekit
