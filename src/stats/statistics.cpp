#include "stats/statistics.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace stats {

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
long double CompensatedSum(std::span<const Real6> values) {
  long double sum = 0, compensation = 0;
  for (const Real6& v : values) {
    long double x = static_cast<double>(v);
    long double t = sum + x;
    compensation += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
    sum = t;
  }
  return sum + compensation;
}

}  // namespace

Statistics ComputeStatistics(std::span<const Real6> values) {
  Statistics s;
  if (values.empty()) return s;
  const int n = static_cast<int>(values.size());
  s.N = static_cast<std::int16_t>(n);

  const long double sum = CompensatedSum(values);
  const long double mean = sum / n;

  long double sumSqDev = 0;
  double minValue = values.front(), maxValue = minValue;
  for (const Real6& v : values) {
    const double x = v;
    const long double d = std::fabs(x - mean);
    sumSqDev += d * d;
    if (x > maxValue) maxValue = x;
    if (x < minValue) minValue = x;
  }
  const long double divisor = n <= DivisorNUpTo ? n : n - 1;
  const long double sigma = std::sqrt(sumSqDev / divisor);
  const long double meanError = sigma / std::sqrt(static_cast<long double>(n));

  StatSummaryRec& f = s.Summary;
  StatStatusRec& st = s.Status;
  Store(sum, f.Sum);  // a working total: saturated when too large, never shown
  st.Mean = Store(mean, f.Mean);
  st.SumSqDev = Store(sumSqDev, f.SumSqDev);
  st.Sigma = Store(sigma, f.Sigma);
  st.MeanError = Store(meanError, f.MeanError);
  f.Min = minValue;
  f.Max = maxValue;

  if (mean > 0) {
    st.Cv = Store(sigma / mean * 100, f.Cv);
    st.Cm = Store(meanError / mean * 100, f.Cm);
  } else {
    // Relative figures have no meaning without a positive mean.
    f.Cv = f.Cm = Real6{};
    st.Cv = st.Cm = IndicatorStatus::Undefined;
  }
  return s;
}

}  // namespace stats
