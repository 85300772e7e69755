#pragma once
// Shared by the point cloud tests: a fixture whose pixel writes are also
// recorded (outside the picture too), the routines by name, and helpers
// that find the frame value giving a wanted jitter level.
#include <cstdint>
#include <vector>

#include "effects/point_clouds/CloudSweep.h"
#include "effects/point_clouds/PointClouds.h"
#include "tests/support/TestSupport.h"

struct PixelWrite {
  int64_t X, Y;
  Color c;
  bool operator==(const PixelWrite&) const = default;
};

// Records every pixel write of the family while alive.
struct PixelLog {
  std::vector<PixelWrite> writes;
  cloud::PixelSpy spy = [this](int64_t X, int64_t Y, Color c) { writes.push_back({X, Y, c}); };
  PixelLog() { cloud::pixelSpy() = &spy; }
  ~PixelLog() { cloud::pixelSpy() = nullptr; }
  PixelLog(const PixelLog&) = delete;
  PixelLog& operator=(const PixelLog&) = delete;
  bool has(int64_t X, int64_t Y) const {
    for (const auto& p : writes)
      if (p.X == X && p.Y == Y) return true;
    return false;
  }
};

using CloudFn = void (*)(EffectState&, Graphics&, double);

// The pixel writes of one call on a fresh fixture.
std::vector<PixelWrite> writesOf(CloudFn fn, double x);

// Seeds every global source so that the next jitter level draws a jitter
// of exactly `jitter`, searching seeds from `from`. Returns the seed used.
uint64_t seedForJitter(int64_t jitter, uint64_t from = 1);
