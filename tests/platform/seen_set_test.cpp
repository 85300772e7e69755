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
