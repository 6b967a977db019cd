// The values the batch commands' options take, as the command line reads
// them (options.h) and the commands are handed them.
#pragma once

#include <array>
#include <vector>

#include "stats/description.h"
#include "stats/group_tests.h"

namespace cli {

// table and markdown for people; csv, tsv, csv2 (semicolons and decimal
// commas) and xlsx (a spreadsheet file, table_output.h) for machines.
enum class Format { Table, Csv, Tsv, Markdown, Csv2, Xlsx };

struct Range {
  int first = 0, last = 0;  // 0: all the values of each file
};

// --adjust: the p-values of the comparisons with one control as they are,
// or adjusted by Holm's method.
enum class Adjust { None, Holm };

// --test: the tests of the groups against the control, the first giving
// the stars; --level: the confidence level of every interval.
using Tests = std::vector<const stats::GroupTest*>;
inline constexpr double DefaultLevel = 0.95, LowestLevel = 0.5, HighestLevel = 0.999;

// --with: which of stats::Figures a table or markdown shows, by their rows.
using Shown = std::array<bool, stats::FigureCount>;

// --error: the error bars of --plot --means: ± the program's m, ± R's
// standard error sd() / sqrt(n), ± R's sd(), ± the program's б, or the
// interval of the mean at --level.
enum class ErrorBar { MeanError, SampleError, SampleDeviation, Sigma, Interval };

// --style: the mean as a bar, or as a short line over the values' dots.
enum class ChartStyle { Bars, Dots };

// How --plot --means draws its groups: --error, --style, --points (every
// value a dot).
struct ChartLook {
  ErrorBar error = ErrorBar::MeanError;
  ChartStyle style = ChartStyle::Bars;
  bool points = false;
};

}  // namespace cli
