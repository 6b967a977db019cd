// A picture of data files: each file's values as a histogram (class
// intervals by Sturges' rule on the largest series, the same for all) with
// the normal curve of its M and б scaled to the counts; PNG, SVG or PDF by
// the output's extension, drawn by the renderer at the figure's size.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/option_values.h"
#include "cli/figure_size.h"

namespace cli {

// The files one histogram tells apart: a colour each.
extern const std::size_t MostPlottedFiles;

// Exit code 0; 2 for an output of another kind or more files than
// MostPlottedFiles; 1 with a message naming the file and the reason.
int RunPlot(const std::vector<std::string>& files, Range range, const std::string& output, const FigureSize& size);

}  // namespace cli
