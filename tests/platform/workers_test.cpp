// The worker threads run every piece of a job exactly once, for any count,
// and a job asked for from inside a piece runs on its caller.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/Workers.h"

namespace {

struct Tally {
  std::vector<std::atomic<int>> runs;
  explicit Tally(size_t n) : runs(n) {}
};

void countPiece(void* ctx, size_t i) { ++static_cast<Tally*>(ctx)->runs[i]; }

TEST(Workers, EveryPieceRunsOnceForAnyCount) {
  const int before = workers::count();
  for (int n : {1, 2, 3, 8}) {
    workers::setCount(n);
    EXPECT_EQ(workers::count(), n);
    for (size_t pieces : {0u, 1u, 2u, 7u, 1000u}) {
      Tally t(pieces);
      workers::run(pieces, countPiece, &t);
      for (size_t i = 0; i < pieces; ++i) ASSERT_EQ(t.runs[i], 1) << n << " threads, piece " << i << " of " << pieces;
    }
  }
  workers::setCount(before);
}

void nestedPiece(void* ctx, size_t) {
  Tally inner(5);
  workers::run(5, countPiece, &inner);
  int sum = 0;
  for (auto& r : inner.runs) sum += r;
  static_cast<std::atomic<int>*>(ctx)->fetch_add(sum);
}

TEST(Workers, AJobInsideAPieceRunsOnItsCaller) {
  const int before = workers::count();
  workers::setCount(4);
  std::atomic<int> total{0};
  workers::run(16, nestedPiece, &total);
  EXPECT_EQ(total, 16 * 5);
  workers::setCount(before);
}

}  // namespace
