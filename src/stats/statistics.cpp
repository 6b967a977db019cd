#include "stats/statistics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numfmt.h"
#include "state/state.h"
#include "stats/range.h"
#include "stats/student.h"

namespace stats {

StatSummaryRec StatSummary;
StatStatusRec StatStatus;

namespace {

// Rounds a long double to double "to odd": when the conversion is inexact the
// result's last mantissa bit is made 1. The later rounding to the 40 bits of a
// Real6 is then the correct rounding of the long double itself.
double RoundToOdd(long double v) {
  double d = static_cast<double>(v);
  if (static_cast<long double>(d) == v || !std::isfinite(d)) return d;
  if ((std::bit_cast<std::uint64_t>(d) & 1) == 0)
    d = std::nextafter(d, v > d ? std::numeric_limits<double>::infinity()
                                : -std::numeric_limits<double>::infinity());
  return d;
}

// Stores v; an indicator beyond the range of a Real6 is saturated and marked.
IndicatorStatus Store(long double v, Real6& field) {
  double d = RoundToOdd(v);
  field = ToReal6(d);
  return FitsReal6(d) ? IndicatorStatus::Valid : IndicatorStatus::OutOfRange;
}

// Sum with a running compensation (Neumaier), so that large values of both
// signs that cancel out do not swallow the small ones between them.
long double RangeSum(int first, int last) {
  long double sum = 0, compensation = 0;
  for (int i = first; i <= last; ++i) {
    long double x = static_cast<double>(state::Value(i));
    long double t = sum + x;
    compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
  }
  return sum + compensation;
}

}  // namespace

void InitStatistics() {
  StatSummary = StatSummaryRec{};
  StatSummary.Min = state::MaxValue;
  StatStatus = StatStatusRec{};
  CalcRange = CalcRangeRec{};
}

void ComputeStatistics() {
  const int first = CalcRange.First, last = CalcRange.Last, n = CalcRange.N;
  if (first < 1 || last > state::SeriesCapacity || n < 1 || last - first + 1 != n) return;

  const long double sum = RangeSum(first, last);
  const long double mean = sum / n;

  long double sumSqDev = 0;
  double minValue = state::Value(first), maxValue = minValue;
  for (int i = first; i <= last; ++i) {
    const double x = state::Value(i);
    const long double d = std::fabs(x - mean);
    sumSqDev += d * d;
    if (x > maxValue) maxValue = x;
    if (x < minValue) minValue = x;
  }
  // N for up to thirty values, N - 1 from thirty-one on.
  const long double divisor = n <= 30 ? n : n - 1;
  const long double sigma = std::sqrt(sumSqDev / divisor);
  const long double meanError = sigma / std::sqrt(static_cast<long double>(n));

  Store(sum, StatSummary.Sum);  // a working total: saturated when too large, never shown
  StatStatus.Mean = Store(mean, StatSummary.Mean);
  StatStatus.SumSqDev = Store(sumSqDev, StatSummary.SumSqDev);
  StatStatus.Sigma = Store(sigma, StatSummary.Sigma);
  StatStatus.MeanError = Store(meanError, StatSummary.MeanError);
  StatSummary.Min = minValue;
  StatSummary.Max = maxValue;

  if (mean > 0) {
    StatStatus.Cv = Store(sigma / mean * 100, StatSummary.Cv);
    StatStatus.Cm = Store(meanError / mean * 100, StatSummary.Cm);
    StudentData.TdExperiment = state::ExperimentHeader.ExperimentName;
  } else {
    // Relative figures have no meaning without a positive mean.
    StatSummary.Cv = StatSummary.Cm = Real6{};
    StatStatus.Cv = StatStatus.Cm = IndicatorStatus::Undefined;
  }
}

std::string IndicatorText(Real6 value, IndicatorStatus status, int width, int decimals) {
  switch (status) {
    case IndicatorStatus::Valid:
      return FormatFixed(value, width, decimals);
    case IndicatorStatus::Undefined:
      return std::string(static_cast<std::size_t>(std::max(width - 1, 0)), ' ') + "-";
    case IndicatorStatus::OutOfRange:
      break;
  }
  return std::string(static_cast<std::size_t>(std::max(width, 1)), '*');
}

}  // namespace stats
