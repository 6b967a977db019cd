// The two printed reports: the results table and the entered values.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/real6.h"
#include "state/state.h"
#include "stats/statistics.h"

namespace io {

// F5: the range dialog with the calculation, the results screen (any key but
// Esc prints), the experiment name, then the results printout.
void PrintResults();

// F7: the range of positions and the experiment name, then the values five
// to a line. Esc in any of its fields ends it without printing.
void PrintData();

// The bytes of the printouts, without the readiness line end that precedes
// them: the results of a calculation, and the values of positions from,
// from + 1, ... (a line ends after each multiple of five).
std::string ResultsPrintout(const state::ExperimentHeaderRec& header, const stats::Statistics& results);
std::string DataPrintout(const state::ExperimentHeaderRec& header, int from, std::span<const Real6> values);

}  // namespace io
