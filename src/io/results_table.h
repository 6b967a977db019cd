// The table of the nine indicators as the report and the results printout
// write it.
#pragma once

#include <string>
#include <string_view>

#include "stats/indicators.h"
#include "stats/statistics.h"

namespace io {

// Its head: a line of 75 blanks, the names of the columns, 75 blanks again.
void AddResultsHead(std::string& text);

// A line for each indicator, laid out as given.
void AddResultsRows(std::string& text, const stats::Statistics& results, const stats::RowLayout& layout,
                    std::string_view unit);

}  // namespace io
