// What R's figures (tests/cli/r_reference.R) rest on, checked from their
// definitions: the exact distribution of the rank sum, Shapiro-Wilk's exact
// p of three values and its limits, the quantiles of type 7, Brent's search,
// Hedges' J.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

#include "stats/description.h"
#include "stats/effect_size.h"
#include "stats/mann_whitney.h"
#include "stats/shapiro_wilk.h"
#include "stats/zeroin.h"

namespace {

double Choose(int n, int k) { return std::round(std::exp(std::lgamma(n + 1) - std::lgamma(k + 1) - std::lgamma(n - k + 1))); }

// Worked by hand for two and two, three and two: the orders of the values
// giving each W; in every size they are C(m + n, m) and symmetric.
TEST(RankSumCounts, CountTheOrdersOfTheValues) {
  EXPECT_EQ(stats::RankSumCounts(2, 2), (std::vector<double>{1, 1, 2, 1, 1}));
  EXPECT_EQ(stats::RankSumCounts(3, 2), (std::vector<double>{1, 1, 2, 2, 2, 1, 1}));
  EXPECT_EQ(stats::RankSumCounts(1, 4), (std::vector<double>{1, 1, 1, 1, 1}));
  for (const auto& [m, n] : {std::pair{5, 9}, std::pair{12, 12}, std::pair{1, 49}, std::pair{49, 49}}) {
    SCOPED_TRACE(std::to_string(m) + " " + std::to_string(n));
    const std::vector<double> c = stats::RankSumCounts(m, n);
    ASSERT_EQ(c.size(), static_cast<std::size_t>(m * n + 1));
    EXPECT_NEAR(std::accumulate(c.begin(), c.end(), 0.0) / Choose(m + n, m), 1, 1e-12);
    for (std::size_t w = 0; w < c.size(); ++w) EXPECT_EQ(c[w], c[c.size() - 1 - w]) << w;
  }
}

// One group entirely above the other: W is every pair, the exact p the two
// orders of C(m + n, m) that are as extreme.
TEST(MannWhitney, OfGroupsApartIsTheirOrdersExtreme) {
  const std::vector<double> low{1, 2, 3, 4}, high{5, 6, 7};
  const stats::GroupData control{low, 4, 2.5, 0, 0}, group{high, 3, 6, 0, 0};
  const auto o = stats::MannWhitneyTest(control, group, 0.95);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->statistic, 12);
  EXPECT_DOUBLE_EQ(o->p, 2 / Choose(7, 3));
  // Far apart, the p keeps its digits: 2 / C(98, 49), not 1 - (1 - it).
  std::vector<double> below, above;
  for (int i = 0; i < 49; ++i) below.push_back(i), above.push_back(100 + i);
  const auto apart = stats::MannWhitneyTest({below, 49, 24, 0, 0}, {above, 49, 124, 0, 0}, 0.95);
  ASSERT_TRUE(apart);
  EXPECT_NEAR(apart->p / (2 / Choose(98, 49)), 1, 1e-9);
  // Every value the same: nothing to rank.
  const std::vector<double> same{3, 3, 3};
  EXPECT_FALSE(stats::MannWhitneyTest({same, 3, 3, 0, 0}, {same, 3, 3, 0, 0}, 0.95));
}

TEST(ShapiroWilk, OfThreeValuesIsExactAndHasItsLimits) {
  // Three values equally spaced are as normal as three can be: W 1, p 1;
  // otherwise p = 6/pi (asin(sqrt(W)) - pi/3).
  const std::vector<double> even{1, 2, 3};
  const auto e = stats::ShapiroWilk(even);
  ASSERT_TRUE(e);
  EXPECT_NEAR(e->w, 1, 1e-12);
  EXPECT_NEAR(e->p, 1, 1e-9);
  const std::vector<double> skew{1, 2, 10};
  const auto s = stats::ShapiroWilk(skew);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->p, 6 / std::numbers::pi * (std::asin(std::sqrt(s->w)) - std::numbers::pi / 3), 1e-12);
  EXPECT_LT(s->w, 0.9);
  // W does not depend on the values' place, scale or order.
  const std::vector<double> moved{200, 120, 110};
  EXPECT_NEAR(stats::ShapiroWilk(moved)->w, s->w, 1e-12);
  // Fewer than three values, or values all the same: none.
  const std::vector<double> two{1, 2}, flat{4, 4, 4, 4};
  EXPECT_FALSE(stats::ShapiroWilk(two));
  EXPECT_FALSE(stats::ShapiroWilk(flat));
}

// The coefficients are kept from one call to the next of the same size:
// samples of two sizes in turn each give R's shapiro.test figures.
TEST(ShapiroWilk, OfSamplesOfTwoSizesInTurnIsRsForEach) {
  const std::vector<double> eight{2, 4, 4, 4, 5, 5, 7, 9};
  const std::vector<double> twelve{1.2, 3.4, 2.2, 5.1, 4.4, 3.3, 2.9, 6.1, 5.5, 4.0, 3.7, 2.8};
  const struct {
    const std::vector<double>* values;
    double w, p;
  } cases[] = {{&eight, 0.91663383069215, 0.40314961126572},
               {&twelve, 0.986833656698493, 0.998412854689844},
               {&twelve, 0.986833656698493, 0.998412854689844},
               {&eight, 0.91663383069215, 0.40314961126572}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.values->size());
    const auto normality = stats::ShapiroWilk(*c.values);
    ASSERT_TRUE(normality);
    EXPECT_NEAR(normality->w, c.w, 1e-12);
    EXPECT_NEAR(normality->p, c.p, 1e-10);
  }
}

TEST(Quantile, OfTypeSevenInterpolatesBetweenNeighbours) {
  const std::vector<double> x{1, 2, 4, 8};
  const struct {
    double p, q;
  } cases[] = {{0, 1}, {0.25, 1.75}, {0.5, 3}, {0.75, 5}, {1, 8}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(stats::Quantile(x, c.p), c.q) << c.p;
  const std::vector<double> one{7};
  EXPECT_EQ(stats::Quantile(one, 0.25), 7);
}

TEST(Zeroin, FindsARootToItsTolerance) {
  const auto f = [](double x) { return x * x - 2; };
  EXPECT_NEAR(stats::Zeroin(0, 2, f(0), f(2), f, 1e-10), std::sqrt(2), 1e-10);
  // A root at an end is that end.
  EXPECT_EQ(stats::Zeroin(-1, std::sqrt(2), f(-1), 0, f, 1e-4), std::sqrt(2));
  // A step function: somewhere on the step, to the tolerance.
  const auto step = [](double x) { return x < 0.3 ? 1.0 : -1.0; };
  EXPECT_NEAR(stats::Zeroin(0, 1, 1, -1, step, 1e-6), 0.3, 1e-6);
}

// Two groups of ten with s 1 and means 1 apart: d 1, g = J = 1 - 3/71.
TEST(HedgesG, IsDTimesTheSmallSampleCorrection) {
  const auto g = stats::HedgesG({{}, 10, 5, 1, 0}, {{}, 10, 6, 1, 0}, 0.95);
  ASSERT_TRUE(g);
  EXPECT_DOUBLE_EQ(g->value, 1 - 3.0 / 71);
  EXPECT_NEAR(g->high - g->value, 1.959963985 * std::sqrt(0.2 + g->value * g->value / 40), 1e-8);
  EXPECT_FALSE(stats::HedgesG({{}, 3, 5, 0, 0}, {{}, 4, 6, 0, 0}, 0.95));
}

}  // namespace
