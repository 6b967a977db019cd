// --stats: the nine indicators of many data files, and the figures beside
// them. Each file is read, used and let go in turn, so that any number of
// them fits in the same memory.
#pragma once

#include <string>
#include <vector>

#include "cli/option_values.h"

namespace cli {

// --stats: one row a file, the nine indicators as the results screen shows
// them (as computed in csv and tsv), then the figures of stats::Figures:
// every one in csv and tsv, those `with` names in a table or markdown, the
// interval at the level. A file that cannot be read, whose values the range
// leaves out or that has fewer than two there is named on stderr with the
// reason, as is an indicator beyond what the program's numbers hold; the
// others are still printed. Exit code 0, or 1 when any failed.
int RunStats(const std::vector<std::string>& files, Range range, Format format, double level, const Shown& with);

}  // namespace cli
