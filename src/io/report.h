// The results report: a text file of the header, the range and the nine
// indicators of the last calculation.
#pragma once

#include <string>

namespace io {

// F6: the range dialog with the calculation, the results screen, the
// experiment name and the report name, then the report file. A file that
// cannot be written asks "НЕ ГОТОВО ! Повторити ?" until written or given up.
void WriteResultsReport();

// The report's bytes for the current header, CalcRange and StatSummary.
std::string ResultsReportText();

}  // namespace io
