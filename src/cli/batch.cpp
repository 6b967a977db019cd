#include "cli/batch.h"

#include <charconv>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/cells.h"
#include "cli/csv_row.h"
#include "cli/data_source.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "cli/table_output.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "io/datafile.h"
#include "stats/indicators.h"
#include "stats/statistics.h"
#include "stats/t_tests.h"

namespace cli {

namespace {

// Tab-separated: a tab or line end inside a field becomes a blank.
void TsvField(std::string text, bool first) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  if (!first) std::fputc('\t', stdout);
  std::fputs(text.c_str(), stdout);
}

// A markdown cell: a pipe is escaped, a line end becomes a blank.
void MarkdownField(std::string text) {
  std::string cell;
  for (char c : text) {
    if (c == '|') cell += '\\';
    cell += c == '\n' || c == '\r' ? ' ' : c;
  }
  std::fputs(("| " + cell + " ").c_str(), stdout);
}

void WriteLine(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths,
               bool head) {
  if (format == Format::Csv || format == Format::Csv2 || format == Format::Xlsx) {
    WriteTableRow(fields, format, head);
    NoteStandardOutput();
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    switch (format) {
      case Format::Csv:  // whole rows, above
      case Format::Csv2:
      case Format::Xlsx:
        break;
      case Format::Tsv:
        TsvField(fields[i], i == 0);
        break;
      case Format::Markdown:
        MarkdownField(fields[i]);
        break;
      case Format::Table: {
        // The file name left-aligned, the numbers right-aligned (widths in characters).
        const std::size_t chars = Characters(fields[i]);
        const std::string pad(widths[i] > chars ? widths[i] - chars : 0, ' ');
        std::fputs(i == 0 ? (fields[i] + pad).c_str() : ("  " + pad + fields[i]).c_str(), stdout);
        break;
      }
    }
  }
  if (format == Format::Markdown) std::fputc('|', stdout);
  std::fputs("\n", stdout);
  NoteStandardOutput();
}

}  // namespace

void WriteRow(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths) {
  WriteLine(fields, format, widths, false);
}

void WriteHead(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths,
               std::size_t left) {
  WriteLine(fields, format, widths, true);
  if (format != Format::Markdown) return;
  for (std::size_t i = 0; i < fields.size(); ++i) std::fputs(i < left ? "|:---" : "|---:", stdout);
  std::fputs("|\n", stdout);
}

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
  auto contents = std::make_unique<io::DataFileContents>();
  stats::TQuantiles quantiles(level);
  Progress progress(files.size());
  for (std::size_t n = 0; n < files.size(); progress.Done(++n)) {
    const std::string& file = files[n];
    std::string reason;
    std::span<const Real6> values;
    if (!ReadNamedDataFile(file, *contents, reason) || !RangeValues(*contents, range, values, reason) ||
        !EnoughValues(values, range, reason)) {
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

int RunExport(const std::vector<std::string>& files, Format format) {
  WriteHead({"file", "experiment", "indicator", "unit", "position", "value"}, format);
  bool failed = false;
  auto contents = std::make_unique<io::DataFileContents>();
  // Without the blanks a save pads the texts with.
  auto text = [](std::string_view cp866) { return Cp866ToUtf8(TrimTrailingBlanks(cp866)); };
  // A value as the screens show it, from its decimals where they are its text.
  char number[FixedExactRoom + 2];
  std::string value;
  auto valueText = [&](std::size_t i) -> std::string_view {
    if (const char* end = PutFixedExact(contents->Exact[i], 2, number))
      return {number, static_cast<std::size_t>(end - number)};
    value = FormatFixed(contents->Values[i], 0, 2);
    return value;
  };
  // CSV rows put together, until there are enough of them for a write.
  constexpr std::size_t RowsHandedOver = 1 << 16;
  std::string rows;
  auto flush = [&rows] {
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    NoteStandardOutput();
    rows.clear();
  };
  Progress progress(files.size());
  for (std::size_t n = 0; n < files.size(); progress.Done(++n)) {
    const std::string& file = files[n];
    std::string reason;
    if (!ReadNamedDataFile(file, *contents, reason)) {
      Complain(file, reason);
      failed = true;
      continue;
    }
    const std::string experiment = text(contents->ExperimentName.view()), indicator = text(contents->IndicatorName.view()),
                      unit = text(contents->Unit.view());
    const auto count = static_cast<std::size_t>(contents->Count);
    if (format != Format::Csv) {
      for (std::size_t i = 0; i < count; ++i) WriteRow({file, experiment, indicator, unit, std::to_string(i + 1), std::string(valueText(i))}, format);
      continue;
    }
    // CSV, the most files and rows: the file's texts quoted once for all its
    // rows, each row written in place, and the rows of many files handed
    // over at once.
    std::string texts;
    for (std::string_view field : {std::string_view(file), std::string_view(experiment), std::string_view(indicator),
                                   std::string_view(unit)}) {
      AppendCsvField(texts, field);
      texts += ',';
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::string_view shown = valueText(i);
      char position[24];
      const std::string_view place(position, std::to_chars(position, position + sizeof position, i + 1).ptr);
      // The texts, both numbers quoted with a comma between, the line end.
      const std::size_t at = rows.size();
      rows.resize(at + texts.size() + 2 * (place.size() + shown.size()) + 5 + CsvRowEnd.size());
      char* out = std::copy(texts.begin(), texts.end(), rows.data() + at);
      out = PutCsvField(out, place);
      *out++ = ',';
      out = PutCsvField(out, shown);
      out = std::copy(CsvRowEnd.begin(), CsvRowEnd.end(), out);
      rows.resize(static_cast<std::size_t>(out - rows.data()));
    }
    if (rows.size() >= RowsHandedOver) flush();
  }
  flush();
  return failed ? 1 : 0;
}

}  // namespace cli
