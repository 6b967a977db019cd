// A picture of data files: each file's values as a histogram (class
// intervals by Sturges' rule on the largest series, the same for all) with
// the normal curve of its M and б scaled to the counts; PNG, SVG or PDF by
// the output's extension, drawn with cairo.
#pragma once

#include <string>
#include <vector>

#include "cli/batch.h"

namespace cli {

// Exit code 0, or 1 with a message naming the file and the reason.
int RunPlot(const std::vector<std::string>& files, Range range, const std::string& output);

}  // namespace cli
