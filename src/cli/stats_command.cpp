#include "cli/stats_command.h"

#include <algorithm>
#include <span>
#include <string>

#include "cli/cells.h"
#include "cli/data_source.h"
#include "cli/files_ahead.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "cli/table_rows.h"
#include "common/cp866.h"
#include "io/datafile.h"
#include "stats/indicators.h"
#include "stats/statistics.h"
#include "stats/t_tests.h"

namespace cli {

int RunStats(const std::vector<std::string>& files, Range range, Format format, double level, const Shown& with) {
  std::vector<std::string> head{Head("file", format)};
  for (const stats::Indicator& indicator : stats::Indicators) head.push_back(Cp866ToUtf8(indicator.symbol));
  std::vector<const stats::Figure*> figures;
  for (std::size_t i = 0; i < stats::FigureCount; ++i)
    if (ForMachines(format) || with[i]) figures.push_back(&stats::Figures[i]);
  for (const stats::Figure* f : figures)
    head.push_back(f->levelled ? LevelText(level) + " " + Head(f->head, format) : Head(f->head, format));
  // The table's columns: wide enough for the longest name and the screen's values.
  std::vector<std::size_t> widths(head.size(), 10);
  widths[0] = 4;
  for (const std::string& f : files) widths[0] = std::max(widths[0], Characters(f));
  widths[1] = 3;
  for (std::size_t i = 1 + stats::IndicatorCount; i < head.size(); ++i)
    widths[i] = std::max(widths[i], Characters(head[i]));
  WriteHead(head, format, widths);
  bool failed = false;
  FilesAhead ahead(files);
  stats::TQuantiles quantiles(level);
  Progress progress(files.size());
  for (std::size_t n = 0; n < files.size(); progress.Done(++n)) {
    const std::string& file = files[n];
    std::string reason;
    std::span<const Real6> values;
    const io::DataFileContents* contents = ahead.Next(n, reason);
    if (!contents || !RangeValues(*contents, range, values, reason) || !EnoughValues(values, range, reason)) {
      Complain(file, reason);
      failed = true;
      continue;
    }
    const stats::ExactValues exact = ExactRangeValues(*contents, values);
    const stats::Statistics results = stats::ComputeStatistics(exact);
    failed = ComplainOutOfRange(file, results) || failed;
    std::vector<std::string> row{file};
    row.reserve(head.size());
    for (const stats::Indicator& indicator : stats::Indicators) row.push_back(IndicatorCell(indicator, results, format));
    if (!figures.empty()) {
      const stats::Description description = stats::Describe(results, stats::Doubles(exact), quantiles);
      for (const stats::Figure* f : figures) row.push_back(FigureCell(*f, description, format));
    }
    WriteRow(row, format, widths);
  }
  return failed ? 1 : 0;
}

}  // namespace cli
