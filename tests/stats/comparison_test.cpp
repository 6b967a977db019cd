// Two groups compared: Td whenever one group has a spread, nothing when
// neither has; Welch's degrees of freedom in the cases whose value is known
// without the formula; the stars at the edges of their levels; Holm's
// adjustment of a family worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stats/comparison.h"
#include "stats/student.h"

namespace {

TEST(Compare, TdWheneverOneGroupHasASpread) {
  // The values 1, 1.01, 1, 1.01 against 5, 5, 5: m 0.0025 and 0.
  const stats::GroupSummary a{4, 1.005, 0.0025}, b{3, 5, 0};
  const auto c = stats::Compare(a, b);
  ASSERT_TRUE(c);
  EXPECT_DOUBLE_EQ(c->td, 3.995 / 0.0025);
  EXPECT_EQ(c->df, 5);
  // With one error 0, Welch's df is the other group's n - 1; its t takes the
  // error with the N - 1 deviation, sqrt(4 / 3) times m for four values.
  EXPECT_DOUBLE_EQ(c->welchDf, 3);
  EXPECT_DOUBLE_EQ(c->welchT, 3.995 / (0.0025 * std::sqrt(4.0 / 3.0)));
  EXPECT_DOUBLE_EQ(c->welchP, stats::TwoSidedP(c->welchT, 3));
  EXPECT_LT(c->p, 1e-10);
  // Student's dialog keeps its rule for typed errors.
  EXPECT_EQ(stats::ComputeTd(a.mean, b.mean, a.error, b.error), 0);
  EXPECT_FALSE(stats::Compare({4, 2, 0}, {3, 5, 0}));
}

// From 31 values on m already has the N - 1 deviation: Welch's t is Td.
TEST(Compare, WelchsTIsTdFromThirtyOneValuesOn) {
  const auto large = stats::Compare({31, 1, 0.2}, {40, 2, 0.3});
  ASSERT_TRUE(large);
  EXPECT_EQ(large->welchT, large->td);
  const auto small = stats::Compare({30, 1, 0.2}, {40, 2, 0.3});
  ASSERT_TRUE(small);
  EXPECT_DOUBLE_EQ(small->welchT, 1 / std::sqrt(0.04 * 30 / 29 + 0.09));
  EXPECT_DOUBLE_EQ(stats::SampleError({30, 1, 0.2}), 0.2 * std::sqrt(30.0 / 29.0));
}

TEST(Compare, WelchsDfInTheCasesKnownWithoutTheFormula) {
  // Equal errors and sizes: 2 (n - 1), the textbook's df.
  EXPECT_DOUBLE_EQ(stats::WelchDf({10, 1, 0.3}, {10, 2, 0.3}), 18);
  // A group far more spread than the other: its own n - 1 in the limit.
  EXPECT_NEAR(stats::WelchDf({8, 1, 1e-6}, {21, 2, 1}), 20, 1e-9);
  // Always between the smaller n - 1 and n1 + n2 - 2.
  const double df = stats::WelchDf({5, 1, 0.5}, {40, 2, 0.2});
  EXPECT_GT(df, 4);
  EXPECT_LT(df, 43);
}

TEST(Compare, PForAWholeDfIsTheIntegerDfsAndFallsAsDfGrows) {
  EXPECT_DOUBLE_EQ(stats::TwoSidedP(2.5, 7.0), stats::TwoSidedP(2.5, 7));
  const double below = stats::TwoSidedP(2.5, 7), between = stats::TwoSidedP(2.5, 7.5), above = stats::TwoSidedP(2.5, 8);
  EXPECT_GT(below, between);
  EXPECT_GT(between, above);
  EXPECT_DOUBLE_EQ(stats::TwoSidedP(0, 3.3), 1);
}

TEST(Stars, AtTheEdgesOfTheirLevels) {
  const struct {
    double p;
    const char* stars;
  } cases[] = {{1, ""}, {0.05, ""}, {0.0499, "*"}, {0.01, "*"}, {0.0099, "**"}, {0.001, "**"}, {0.000999, "***"}, {0, "***"}};
  for (const auto& c : cases) EXPECT_EQ(stats::Stars(c.p), c.stars) << c.p;
}

TEST(Holm, AFamilyWorkedByHand) {
  // Sorted: 0.01 x 4, 0.02 x 3, 0.03 x 2, 0.5 x 1; each at least the one before.
  const std::vector<double> p = {0.03, 0.5, 0.01, 0.02};
  const std::vector<double> adjusted = stats::HolmAdjusted(p);
  const std::vector<double> expected = {0.06, 0.5, 0.04, 0.06};
  ASSERT_EQ(adjusted.size(), expected.size());
  for (std::size_t i = 0; i < p.size(); ++i) EXPECT_DOUBLE_EQ(adjusted[i], expected[i]) << i;
  // Capped at 1; a single comparison is not changed.
  EXPECT_EQ(stats::HolmAdjusted(std::vector<double>{0.4, 0.6}), (std::vector<double>{0.8, 0.8}));
  EXPECT_EQ(stats::HolmAdjusted(std::vector<double>{0.7, 0.9}), (std::vector<double>{1, 1}));
  EXPECT_EQ(stats::HolmAdjusted(std::vector<double>{0.03}), (std::vector<double>{0.03}));
}

}  // namespace
