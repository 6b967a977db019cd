// The dots of a group side by side: repeated values spread out from the
// centre, left first; values a pitch apart keep to the centre; and in a
// crowd of a group of 500 no two dots of one column come closer than a
// pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "renderer/swarm.h"

namespace {

TEST(Swarm, RepeatsSpreadFromTheCentre) {
  const struct {
    std::vector<double> heights;
    std::vector<int> columns;
  } cases[] = {
      {{5, 5, 5, 5, 5}, {0, -1, 1, -2, 2}},
      // Apart by a pitch or more: one column.
      {{1, 2, 3, 5.5}, {0, 0, 0, 0}},
      // Closer than a pitch counts as a repeat; the order of the input is
      // kept for equal heights, and a dot goes back to the centre when the
      // centre is free again.
      {{3, 1, 1.5, 1, 9}, {0, 0, 1, -1, 0}},
      {{2, 2, 2.4, 3.1}, {0, -1, 1, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(renderer::SwarmColumns(c.heights, 1), c.columns);
}

TEST(Swarm, NoTwoDotsOfAColumnCloserThanAPitch) {
  // 500 values of a file of two decimals, many repeated.
  std::vector<double> heights;
  for (int i = 0; i < 500; ++i) heights.push_back(std::round(std::sin(i * 0.37) * 40) / 4);
  const double pitch = 0.9;
  const std::vector<int> columns = renderer::SwarmColumns(heights, pitch);
  ASSERT_EQ(columns.size(), heights.size());
  int widest = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    widest = std::max(widest, std::abs(columns[i]));
    for (std::size_t j = i + 1; j < heights.size(); ++j) {
      if (columns[i] == columns[j]) {
        EXPECT_GE(std::fabs(heights[i] - heights[j]), pitch) << i << " and " << j;
      }
    }
  }
  // No wider than the most values within a pitch of each other need.
  int crowd = 0;
  for (double h : heights) {
    int near = 0;
    for (double o : heights) near += std::fabs(o - h) < pitch;
    crowd = std::max(crowd, near);
  }
  EXPECT_LE(widest, crowd);
  EXPECT_GT(widest, 0);
}

}  // namespace
