#include "cli/stats_command.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cli/ahead.h"
#include "cli/cells.h"
#include "cli/data_source.h"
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
  // Each file's row made ahead by the threads; its messages and its row
  // written here, in the files' order.
  struct Row {
    bool ok = false;
    std::string reason;  // why it has no row
    std::string beyond;  // the indicators too large for the program's numbers
    std::vector<std::string> cells;
  };
  struct Context {
    std::unique_ptr<io::DataFileContents> contents;
    stats::TQuantiles quantiles;
  };
  Ahead<Row, Context> ahead(
      files.size(), [level] { return Context{std::make_unique<io::DataFileContents>(), stats::TQuantiles(level)}; },
      [&](std::size_t n, Context& context, Row& row) {
        const io::DataFileContents& contents = *context.contents;
        std::span<const Real6> values;
        row.reason.clear();
        row.ok = ReadNamedDataFile(files[n], *context.contents, row.reason) &&
                 RangeValues(contents, range, values, row.reason) && EnoughValues(values, range, row.reason);
        if (!row.ok) return;
        const stats::ExactValues exact = ExactRangeValues(contents, values);
        const stats::Statistics results = stats::ComputeStatistics(exact);
        row.beyond = OutOfRangeSymbols(results);
        row.cells.clear();
        row.cells.reserve(head.size());
        row.cells.push_back(files[n]);
        for (const stats::Indicator& indicator : stats::Indicators)
          row.cells.push_back(IndicatorCell(indicator, results, format));
        if (!figures.empty()) {
          const stats::Description description = stats::Describe(results, stats::Doubles(exact), context.quantiles);
          for (const stats::Figure* f : figures) row.cells.push_back(FigureCell(*f, description, format));
        }
      });
  Progress progress(files.size());
  for (std::size_t n = 0; n < files.size(); progress.Done(++n)) {
    const Row& row = ahead.Next(n);
    if (!row.ok) {
      Complain(files[n], row.reason);
      failed = true;
      continue;
    }
    if (!row.beyond.empty()) {
      Complain(files[n], BeyondWhatNumbersHold(row.beyond));
      failed = true;
    }
    WriteRow(row.cells, format, widths);
  }
  return failed ? 1 : 0;
}

}  // namespace cli
