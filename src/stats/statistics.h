// The nine descriptive indicators of a range of values, as a value: what a
// calculation computes from the values alone, with nothing of the screens.
#pragma once

#include <cstdint>
#include <span>

#include "common/real6.h"

namespace stats {

struct StatSummaryRec {
  Real6 Mean, Sum, SumSqDev, Sigma, MeanError, Cv, Cm, Min, Max;
};

// Whether an indicator holds a number to show. Cv and Cm are undefined for a
// range whose mean is zero or negative; any indicator is out of range when
// its true value exceeds what a Real6 holds.
enum class IndicatorStatus : std::uint8_t { Valid, Undefined, OutOfRange };
struct StatStatusRec {
  IndicatorStatus Mean, SumSqDev, Sigma, MeanError, Cv, Cm;
};

// The indicators of one range: N, the eight figures and their status.
struct Statistics {
  std::int16_t N = 0;
  StatSummaryRec Summary;
  StatStatusRec Status;
};

// A range of fewer values has no spread to speak of: the range dialog and
// the batch commands ask for at least this many.
inline constexpr int FewestValues = 2;

// б divides the sum of squared deviations by N for up to this many values,
// by N - 1 beyond, as the biometric textbook and the original program do.
inline constexpr int DivisorNUpTo = 30;

// The indicators of the values, computed in long double. Min and Max are
// always the true extremes. б divides by N for up to thirty values and by
// N - 1 from thirty-one on. For a mean of zero or below Cv and Cm are 0 and
// undefined. An empty span gives N 0 and every figure 0.
Statistics ComputeStatistics(std::span<const Real6> values);

}  // namespace stats
