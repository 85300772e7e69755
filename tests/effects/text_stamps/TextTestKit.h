#pragma once
// Helpers for the text stamp tests: the stamps a call drew, with their
// position, scale, rotation, size and colour as the recorder saw them.
#include <cstdint>
#include <vector>

#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"

// A fixture whose recorder only records: the stamps are checked as drawn
// calls, which keeps the checked build fast.
struct TextFixture : EffectFixture {
  explicit TextFixture(uint64_t seed = 12345) : EffectFixture(seed) { rec.drawOnto(nullptr); }
};

struct Stamp {
  double X, Y, scale, rotation, fontSize;
  const DrawOp* op;
};

inline std::vector<Stamp> stampsOf(const RecordingGraphics& rec) {
  std::vector<Stamp> out;
  for (const DrawOp& op : rec.ops)
    if (op.kind == DrawOp::DrawTextShape) out.push_back({op.a[2], op.a[3], op.a[4], op.a[5], op.a[6], &op});
  return out;
}

// The shadow every shadowed stamp carries: ten right and down, opaque black,
// blurred by 3.
inline bool isDropShadow(const DrawOp& op) {
  return op.shadowed && op.shadow.OffsetX == 10 && op.shadow.OffsetY == 10 &&
         op.shadow.ShadowColor == Color::RGB(0, 0, 0, 0) && op.shadow.BlurAmount == 3;
}
