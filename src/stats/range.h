// The calculation range dialog.
#pragma once

#include <cstdint>

namespace stats {

struct CalcRangeRec {
  std::int16_t First = 0, Last = 0, N = 0;
};
extern CalcRangeRec CalcRange;

// Asks for the range (defaults 1 and Count), asks again with the bell while it
// is invalid, then runs ComputeStatistics. DialogKey is Esc afterwards exactly
// when the user cancelled.
void RunCalculation();

}  // namespace stats
