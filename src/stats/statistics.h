// The nine descriptive indicators of one calculation range.
#pragma once

#include <cstdint>
#include <string>

#include "common/real6.h"

namespace stats {

struct StatSummaryRec {
  Real6 Mean, Sum, SumSqDev, Sigma, MeanError, Cv, Cm, Min, Max;
};
extern StatSummaryRec StatSummary;

// Whether an indicator holds a number to show. Cv and Cm are undefined for a
// range whose mean is zero or negative; any indicator is out of range when
// its true value exceeds what a Real6 holds.
enum class IndicatorStatus : std::uint8_t { Valid, Undefined, OutOfRange };
struct StatStatusRec {
  IndicatorStatus Mean, SumSqDev, Sigma, MeanError, Cv, Cm;
};
extern StatStatusRec StatStatus;

// Start values: Min MaxValue, Max 0, all else 0 and valid; CalcRange all 0.
void InitStatistics();

// Computes StatSummary from the values of CalcRange, in long double, and sets
// StatStatus. Min and Max are always the true extremes of the range. For a
// mean of zero or below Cv and Cm are 0 and undefined; otherwise they are
// computed and the experiment name is copied to TdExperiment. Does nothing
// unless 1 <= First, Last <= 500 and N = Last - First + 1 >= 1.
void ComputeStatistics();

// An indicator in fixed-point w:d, or for one without a number its
// placeholder in w characters: "-" right-aligned when undefined, w asterisks
// when out of range. Used alike by the screen, the report and the printout.
std::string IndicatorText(Real6 value, IndicatorStatus status, int width, int decimals);

}  // namespace stats
