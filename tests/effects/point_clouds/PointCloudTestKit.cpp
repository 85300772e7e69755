/*
 * Finds a seed by trial draws and collects the pixel writes of one call.
 */
#include "tests/effects/point_clouds/PointCloudTestKit.h"

#include "platform/Numeric.h"
#include "platform/Random.h"

uint64_t seedForJitter(int64_t jitter, uint64_t from) {
  for (uint64_t seed = from;; ++seed) {
    seedAllRandomSources(seed);
    if (Round(Rnd() * 30 - 15) == static_cast<double>(jitter)) {
      // The trial draw used up a value, so rewind for the caller.
      seedAllRandomSources(seed);
      return seed;
    }
  }
}

std::vector<PixelWrite> writesOf(CloudFn fn, double x) {
  EffectFixture f;
  PixelLog log;
  fn(f.w, f.rec, x);
  return log.writes;
}
