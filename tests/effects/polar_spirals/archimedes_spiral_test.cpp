// The shared Archimedes 1.0009 spiral recipe: step counts, the arm factor's
// thresholds and the four-fold points worked by hand.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "effects/common/ArchimedesSpiral.h"
#include "platform/Numeric.h"

namespace {

using archimedes::SpiralStep;

std::vector<SpiralStep> steps(double x, double offset, double angleFactor) {
  std::vector<SpiralStep> out;
  archimedes::spiralLoop(x, offset, angleFactor, [&](const SpiralStep& s) { out.push_back(s); });
  return out;
}

TEST(ArchimedesSpiral, ArmFactorThresholds) {
  const struct { double x; int64_t e; } rows[] = {
      {0, 2},   {-0.5, 2},     {566.52, 2}, {566.54, 3}, {600, 3},
      {1566.52, 3}, {1566.54, 4}, {-433.46, 2}, {-433.48, 1}, {std::nan(""), kMinWhole},
  };
  for (const auto& row : rows) EXPECT_EQ(archimedes::armFactor(row.x), row.e) << "x = " << row.x;
}

TEST(ArchimedesSpiral, StepCountFollowsTheFrameValue) {
  const struct { double x; size_t n; } rows[] = {
      {-1e-9, 0}, {-5, 0}, {std::nan(""), 0}, {0, 1}, {0.999, 1}, {1, 2}, {100, 101}, {100.5, 101},
  };
  for (const auto& row : rows) EXPECT_EQ(steps(row.x, 0, 1).size(), row.n) << "x = " << row.x;
}

TEST(ArchimedesSpiral, StepValuesWorkedByHand) {
  // x = 2, offset 10, angle factor 3: h = 10, 11.0009, 12.0018.
  const auto s = steps(2, 10, 3);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].i, 0);
  EXPECT_DOUBLE_EQ(s[0].h, 10);
  EXPECT_DOUBLE_EQ(s[0].r, 15.009);
  EXPECT_DOUBLE_EQ(s[0].u, 30);
  EXPECT_DOUBLE_EQ(s[1].h, 11.0009);
  EXPECT_DOUBLE_EQ(s[2].h, 12.0018);
  EXPECT_DOUBLE_EQ(s[2].r, 5 + 12.01260162);
  EXPECT_DOUBLE_EQ(s[2].u, 36.0054);
}

TEST(ArchimedesSpiral, FourFoldPointsInDrawingOrder) {
  std::vector<std::pair<int64_t, int64_t>> pts;
  auto plot = [&](double X, double Y) { pts.push_back({Int(X), Int(Y)}); };
  // The first step at x = 0 with r = 5 around (640, 360): A = 5, B = 5 Sin(1) = 4.207.
  archimedes::fourFold(640, 360, 5, 5 * Sin(1), plot);
  const std::vector<std::pair<int64_t, int64_t>> expected = {{645, 364}, {644, 365}, {635, 355}, {635, 355}};
  EXPECT_EQ(pts, expected);
  pts.clear();
  // A = B = 2.5: the mirror lands on the point itself.
  archimedes::fourFold(640, 360, 2.5, 2.5, plot);
  const std::vector<std::pair<int64_t, int64_t>> twin = {{642, 362}, {642, 362}, {637, 357}, {637, 357}};
  EXPECT_EQ(pts, twin);
}

}  // namespace
