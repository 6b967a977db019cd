// The t tests of a group against the control, each as R gives it, and the
// program's own Td: the statistic, its degrees of freedom, its two-sided p,
// and the difference of the means, group - control, with its interval.
#pragma once

#include <optional>
#include <vector>

#include "stats/group.h"

namespace stats {

// Welch's test, R's t.test(group, control): t from each group's s, the
// Welch-Satterthwaite degrees of freedom.
std::optional<TestOutcome> WelchTest(const GroupData& control, const GroupData& group, double level);

// Student's, R's t.test(group, control, var.equal = TRUE): t from the pooled
// N - 1 deviation, n1 + n2 - 2 degrees of freedom.
std::optional<TestOutcome> StudentTest(const GroupData& control, const GroupData& group, double level);

// The program's Td = |M1 - M2| / sqrt(m1^2 + m2^2) from the program's m,
// with n1 + n2 - 2 degrees of freedom, the biometric textbook's rule; the
// interval is the difference ± t(n1 + n2 - 2) sqrt(m1^2 + m2^2).
std::optional<TestOutcome> TdTest(const GroupData& control, const GroupData& group, double level);

// The t of Student's distribution with df degrees of freedom that the level
// leaves (1 - level) / 2 above (any df above 0).
double TQuantile(double level, double df);

// TQuantile at one level for whole degrees of freedom, each worked out once:
// a batch of files of the same size asks for the same one again and again.
class TQuantiles {
 public:
  explicit TQuantiles(double level) : level_(level) {}
  double level() const { return level_; }
  double operator()(int df);

 private:
  double level_;
  std::vector<double> known_;  // by df; NaN where not yet worked out
};

}  // namespace stats
