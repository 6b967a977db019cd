#include "cli/export_command.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "cli/ahead.h"
#include "cli/csv_row.h"
#include "cli/data_source.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "cli/table_rows.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "io/datafile.h"

namespace cli {

int RunExport(const std::vector<std::string>& files, Format format) {
  WriteHead({"file", "experiment", "indicator", "unit", "position", "value"}, format);
  bool failed = false;
  // Each file read ahead by the threads.
  struct Read {
    std::unique_ptr<io::DataFileContents> contents = std::make_unique<io::DataFileContents>();
    bool ok = false;
    std::string reason;
  };
  struct NoContext {};
  Ahead<Read, NoContext> ahead(
      files.size(), [] { return NoContext{}; },
      [&files](std::size_t n, NoContext&, Read& read) {
        read.reason.clear();
        read.ok = ReadNamedDataFile(files[n], *read.contents, read.reason);
      });
  const io::DataFileContents* contents = nullptr;  // the file's at hand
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
    const Read& read = ahead.Next(n);
    contents = read.contents.get();
    if (!read.ok) {
      Complain(file, read.reason);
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
