// The two printed reports: the results table and the entered values.
#pragma once

#include <string>
#include <string_view>

namespace io {

// F5: the range dialog with the calculation, the results screen (any key but
// Esc prints), the experiment name, then the results printout.
void PrintResults();

// F7: the range of positions and the experiment name, then the values five
// to a line. Esc in any of its fields ends it without printing.
void PrintData();

// The bytes of the printouts for the current state, without the readiness
// line end that precedes them.
std::string ResultsPrintout();
std::string DataPrintout(int from, int to);

}  // namespace io
