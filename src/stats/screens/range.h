// The calculation range dialog, and the last calculation it ran: what the
// results screen, the report and the printout show.
#pragma once

#include <cstdint>
#include <string_view>

#include "stats/statistics.h"

namespace stats {

struct CalcRangeRec {
  std::int16_t First = 0, Last = 0, N = 0;
};
extern CalcRangeRec CalcRange;
// The indicators of CalcRange's values, as the last calculation found them.
extern Statistics LastCalculation;

// Start values: CalcRange all 0; Min MaxValue, Max 0, all else 0 and valid.
void InitStatistics();

// A confirmed range, first..last of the series: CalcRange set, LastCalculation
// computed from its values; after a calculation with a positive mean the
// experiment name becomes Student's dialog's TdExperiment.
void CalculateRange(int first, int last);

// Asks for the range (defaults 1 and Count), asks again with the bell while it
// is invalid, then calculates it (CalculateRange). False when the user left
// it with Esc, and then the last calculation is as it was. The title and
// footer stand on the dialog's first window only.
[[nodiscard]] bool RunCalculation(std::string_view title = {}, std::string_view footer = {});

}  // namespace stats
