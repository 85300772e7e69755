// The record of keys seen keeps its memory bounded: remember holds every
// hash up to SeenSet::kMostKept, and past that starts afresh.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/MaskCache.h"

TEST(SeenSet, RemembersUpToItsBoundAndThenStartsAfresh) {
  using maskcache::SeenSet;
  SeenSet seen;
  // Hashes 0 and 1 are one slot's (0 marks an empty one): start at 2.
  const uint64_t first = 2, last = first + SeenSet::kMostKept;
  for (uint64_t h = first; h <= last; ++h) ASSERT_TRUE(seen.remember(h)) << h;
  EXPECT_EQ(seen.size(), SeenSet::kMostKept + 1);
  // Full up to the bound, a key seen is still known...
  EXPECT_TRUE(seen.contains(first));
  // ...and the next one remembered clears the record first.
  EXPECT_TRUE(seen.remember(first));
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_FALSE(seen.contains(last));
  EXPECT_FALSE(seen.remember(first));
}

// Given back at an effect change, the record starts from nothing and grows
// again as it is used.
TEST(SeenSet, ReleasedItHoldsNothingAndGrowsAgain) {
  using maskcache::SeenSet;
  SeenSet seen;
  for (uint64_t h = 2; h < 100000; ++h) seen.remember(h);
  EXPECT_GT(seen.bytes(), 100000 * sizeof(uint64_t));
  seen.release();
  EXPECT_EQ(seen.size(), 0u);
  EXPECT_EQ(seen.bytes(), 0u);
  EXPECT_FALSE(seen.contains(2));
  for (uint64_t h = 2; h < 100000; ++h) ASSERT_TRUE(seen.remember(h)) << h;
  EXPECT_TRUE(seen.contains(99999));
  EXPECT_FALSE(seen.remember(5));
}
