// The figure of a paper comparing groups with a control: for each file its
// M as a bar (or a short line) with whiskers of ± m, SE, SD or б or its
// interval, every value as a dot if asked, the group's name under it, the
// indicator and unit on the value axis, above each group the stars of its
// comparison with the control (the first file) by the first test asked
// for, and under it all a legend's note of what the bars, whiskers, dots and
// stars are. Made to be printed at the figure's width (one journal column,
// 8 cm, by default), its smallest text 7 pt there, and to be read in grey:
// the groups are told apart by their names.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/option_values.h"
#include "cli/compare.h"
#include "cli/figure_size.h"

namespace cli {

// The bars one chart holds, one a file.
inline constexpr std::size_t MostMeansBars = 12;

// Exit code 0; 2 for an output of another kind or more files than
// MostMeansBars; 1 as --compare for the files, or when the picture cannot be
// written.
int RunMeansChart(const std::vector<std::string>& files, Range range, const std::string& output, ChartLook look,
                  const Comparing& comparing, const FigureSize& size);

}  // namespace cli
