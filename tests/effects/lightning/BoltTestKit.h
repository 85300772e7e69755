#pragma once
// Small tools for the bolt, shard and tile grid tests: the lines a recording
// holds, and whether a call took exactly the draws of a replay from `Randy`
// and from `Rnd`.
#include <cstdint>
#include <vector>

#include "platform/Random.h"
#include "platform/RecordingGraphics.h"
#include "tests/support/TestSupport.h"

namespace boltkit {

struct Seg {
  double x1, y1, x2, y2;
};

inline std::vector<Seg> lines(const RecordingGraphics& rec) {
  std::vector<Seg> out;
  for (const auto& op : rec.ops)
    if (op.kind == DrawOp::DrawLine) out.push_back({op.a[0], op.a[1], op.a[2], op.a[3]});
  return out;
}

inline std::vector<const DrawOp*> opsOf(const RecordingGraphics& rec, DrawOp::Kind k) {
  std::vector<const DrawOp*> out;
  for (const auto& op : rec.ops)
    if (op.kind == k) out.push_back(&op);
  return out;
}

// True when `after` stands where `before` stands after n draws from lo to hi.
inline bool tookInRange(Random before, Random after, int64_t n, int64_t lo, int64_t hi) {
  return tookExactly(before, after, draws(n, lo, hi));
}

// Counts the `Rnd` values a call takes: seeds every source, runs the call,
// then finds the next value of `Rnd` in a replay of the seeded sequence.
// Returns -1 if it is not among the first `limit` values.
template <class Call>
int64_t rndDrawsOf(uint64_t seed, Call&& call, int64_t limit = 4096) {
  seedAllRandomSources(seed);
  call();
  const double next = Rnd();
  seedAllRandomSources(seed);
  for (int64_t n = 0; n <= limit; ++n)
    if (Rnd() == next) return n;
  return -1;
}

inline bool sameRGBA(Color a, Color b) { return a == b; }

}  // namespace boltkit
