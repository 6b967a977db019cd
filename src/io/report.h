// The results report: a text file of the header, the range and the nine
// indicators of the last calculation.
#pragma once

#include <string>

#include "state/state.h"
#include "stats/screens/range.h"
#include "stats/statistics.h"

namespace io {

// F6: the range dialog with the calculation, the results screen, the
// experiment name and the report name, then the report file. A file that
// cannot be written asks "НЕ ГОТОВО ! Повторити ?" until written or given up.
void WriteResultsReport();

// The report's bytes: the header, the number of values in the series, the
// range of the calculation and its indicators.
std::string ResultsReportText(const state::ExperimentHeaderRec& header, int count, const stats::CalcRangeRec& range,
                              const stats::Statistics& results);

}  // namespace io
