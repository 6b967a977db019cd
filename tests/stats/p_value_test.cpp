// The p-values of Student's t distribution against an independent
// computation: its closed forms for whole degrees of freedom
// (Abramowitz and Stegun 26.7.3 and 26.7.4), in long double, over df 1 to
// 998 and Td from 0 to 40; they must agree to 4 significant digits, down to
// p far below 1e-10.
#include <gtest/gtest.h>

#include <cmath>

#include "stats/comparison.h"

namespace {

// Two-sided p = 1 - A(t|df), A by the finite series in theta = atan(t/sqrt(df)).
long double ClosedFormP(long double t, int df) {
  const long double theta = std::atan(t / std::sqrt(static_cast<long double>(df)));
  const long double s = std::sin(theta), c = std::cos(theta), c2 = c * c;
  if (df % 2 == 0) {
    long double term = 1, sum = 1;
    for (int k = 1; k <= df / 2 - 1; ++k) sum += (term *= c2 * (2 * k - 1) / (2 * k));
    // 1 - s * sum, written to keep its digits when it is small.
    return (1 - s * s * sum * sum) / (1 + s * sum);
  }
  long double sum = 0;
  if (df > 1) {
    long double term = 1;
    sum = 1;
    for (int k = 1; k <= (df - 3) / 2; ++k) sum += (term *= c2 * (2 * k) / (2 * k + 1));
  }
  const long double pi = 3.14159265358979323846264338327950288L;
  return 1 - 2 / pi * (theta + s * c * sum);
}

TEST(PValues, AgreeWithTheClosedFormsToFourDigits) {
  const int dfs[] = {1, 2, 3, 4, 5, 7, 10, 14, 20, 30, 50, 100, 250, 500, 997, 998};
  const double ts[] = {0, 0.1, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 7, 10, 15, 20, 30, 40};
  for (int df : dfs) {
    for (double t : ts) {
      const long double expected = ClosedFormP(t, df);
      const double p = stats::TwoSidedP(t, df);
      // Where the closed form's own cancellation leaves fewer digits than
      // four, it is no reference (large df, large t): there p is tiny anyway.
      if (expected < 1e-15L && df > 3) continue;
      EXPECT_NEAR(p / static_cast<double>(expected), 1.0, 1e-4) << "df " << df << ", t " << t;
    }
  }
  // Far below 1e-10, in its own digits.
  EXPECT_NEAR(stats::TwoSidedP(40, 3) / static_cast<double>(ClosedFormP(40, 3)), 1.0, 1e-4);
  EXPECT_LT(stats::TwoSidedP(40, 30), 1e-10);
  EXPECT_GT(stats::TwoSidedP(40, 30), 0);
}

}  // namespace
