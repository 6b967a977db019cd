#include "stats/t_tests.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "stats/comparison.h"
#include "stats/student.h"

namespace stats {

namespace {

// The outcome of a t of group - control over its error se with df degrees
// of freedom; nothing when se is 0 or, as R says, "essentially constant":
// below 10 epsilon of the larger mean.
std::optional<TestOutcome> TOutcome(const GroupData& control, const GroupData& group, double se, double df,
                                    double level) {
  if (!(se > 0) || se < 10 * DBL_EPSILON * std::max(std::fabs(control.mean), std::fabs(group.mean)))
    return std::nullopt;
  const double difference = group.mean - control.mean;
  TestOutcome o;
  o.statistic = difference / se;
  o.df = df;
  o.p = TwoSidedP(o.statistic, df);
  const double half = TQuantile(level, df) * se;
  o.estimate = Estimate{difference, difference - half, difference + half, std::nullopt};
  return o;
}

}  // namespace

double TQuantile(double level, double df) {
  const boost::math::students_t dist(df);
  return boost::math::quantile(boost::math::complement(dist, (1 - level) / 2));
}

double TQuantiles::operator()(int df) {
  const auto i = static_cast<std::size_t>(df);
  if (known_.size() <= i) known_.resize(i + 1, std::numeric_limits<double>::quiet_NaN());
  if (std::isnan(known_[i])) known_[i] = TQuantile(level_, df);
  return known_[i];
}

std::optional<TestOutcome> WelchTest(const GroupData& control, const GroupData& group, double level) {
  const double qc = control.s * control.s / control.n, qg = group.s * group.s / group.n;
  const double se = std::sqrt(qc + qg);
  const double df = (qc + qg) * (qc + qg) / (qc * qc / (control.n - 1) + qg * qg / (group.n - 1));
  return TOutcome(control, group, se, df, level);
}

std::optional<TestOutcome> StudentTest(const GroupData& control, const GroupData& group, double level) {
  const int df = control.n + group.n - 2;
  const double pooled =
      ((control.n - 1) * control.s * control.s + (group.n - 1) * group.s * group.s) / df;
  const double se = std::sqrt(pooled * (1.0 / control.n + 1.0 / group.n));
  return TOutcome(control, group, se, df, level);
}

std::optional<TestOutcome> TdTest(const GroupData& control, const GroupData& group, double level) {
  if (control.m <= 0 && group.m <= 0) return std::nullopt;
  TestOutcome o;
  o.statistic = StudentTd(control.mean, group.mean, control.m, group.m);
  o.df = control.n + group.n - 2;
  o.p = TwoSidedP(o.statistic, o.df);
  const double difference = group.mean - control.mean;
  const double half = TQuantile(level, o.df) * std::hypot(control.m, group.m);
  o.estimate = Estimate{difference, difference - half, difference + half, std::nullopt};
  return o;
}

}  // namespace stats
