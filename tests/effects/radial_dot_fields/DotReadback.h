#pragma once
// Reading recorded dots back: the FillOval calls of a radial dot field, as
// whole-number positions in fill order, and where spoke i, step j stands in
// that order.
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/Numeric.h"
#include "platform/RecordingGraphics.h"

namespace dot_readback {

struct Dot {
  int64_t x, y;
  bool operator==(const Dot&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Dot& p) {
  return os << "(" << p.x << ", " << p.y << ")";
}

inline std::vector<Dot> dots(const RecordingGraphics& rec) {
  std::vector<Dot> out;
  for (const DrawOp& op : rec.ops)
    if (op.kind == DrawOp::FillOval) out.push_back({Int(op.a[0]), Int(op.a[1])});
  return out;
}

// Index of spoke i, step j in fill order, for spokes from i0 and steps from j0
// to 32 (33 - j0 steps per spoke), with `perStep` dots per step.
inline size_t dotIndex(int64_t i, int64_t j, int64_t i0, int64_t j0, int64_t perStep = 1) {
  return static_cast<size_t>(((i - i0) * (33 - j0) + (j - j0)) * perStep);
}

}  // namespace dot_readback
