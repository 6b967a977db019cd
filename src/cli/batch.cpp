#include "cli/batch.h"

#include <cstdio>
#include <memory>
#include <string>

#include "cli/csv_row.h"
#include "cli/data_source.h"
#include "cli/progress.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "io/datafile.h"
#include "state/state.h"
#include "stats/results.h"

namespace cli {

namespace {

void Complain(const std::string& file, const std::string& reason) {
  std::fprintf(stderr, "vimo: %s: %s\n", file.c_str(), reason.c_str());
}

// Tab-separated: a tab or line end inside a field becomes a blank.
void TsvField(std::string text, bool first) {
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  if (!first) std::fputc('\t', stdout);
  std::fputs(text.c_str(), stdout);
}

}  // namespace

void WriteRow(const std::vector<std::string>& fields, Format format, const std::vector<std::size_t>& widths) {
  if (format == Format::Csv) {
    WriteCsvRow(fields, stdout);
    return;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    switch (format) {
      case Format::Csv:  // whole rows, above
        break;
      case Format::Tsv:
        TsvField(fields[i], i == 0);
        break;
      case Format::Table: {
        // The file name left-aligned, the numbers right-aligned (widths in characters).
        std::size_t chars = 0;  // UTF-8 characters: every byte but the continuation bytes
        for (unsigned char c : fields[i]) chars += (c & 0xC0) != 0x80;
        const std::string pad(widths[i] > chars ? widths[i] - chars : 0, ' ');
        std::fputs(i == 0 ? (fields[i] + pad).c_str() : ("  " + pad + fields[i]).c_str(), stdout);
        break;
      }
    }
  }
  std::fputs("\n", stdout);
}

int RunStats(const std::vector<std::string>& files, Range range, Format format) {
  state::InitProgramState();
  std::vector<std::string> head{"file"};
  for (const char* symbol : stats::ResultSymbols) head.push_back(symbol);
  // The table's columns: wide enough for the longest name and the screen's values.
  std::vector<std::size_t> widths(head.size(), 10);
  widths[0] = 4;
  for (const std::string& f : files) widths[0] = std::max(widths[0], f.size());
  widths[1] = 3;
  WriteRow(head, format, widths);
  bool failed = false;
  auto contents = std::make_unique<io::DataFileContents>();
  Progress progress(files.size());
  for (std::size_t n = 0; n < files.size(); progress.Done(++n)) {
    const std::string& file = files[n];
    std::string reason;
    if (!ReadNamedDataFile(file, *contents, reason) || !CalculateRange(*contents, range, reason)) {
      Complain(file, reason);
      failed = true;
      continue;
    }
    std::vector<std::string> row{file};
    for (const std::string& shown : stats::ShownResults()) row.push_back(Cp866ToUtf8(shown));
    WriteRow(row, format, widths);
  }
  std::fflush(stdout);
  state::ReleaseSeries();
  return failed ? 1 : 0;
}

int RunExport(const std::vector<std::string>& files) {
  WriteRow({"file", "experiment", "indicator", "unit", "position", "value"}, Format::Csv);
  bool failed = false;
  auto contents = std::make_unique<io::DataFileContents>();
  // Without the blanks a save pads the texts with.
  auto text = [](std::string_view cp866) { return Cp866ToUtf8(TrimTrailingBlanks(cp866)); };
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
    for (int i = 0; i < contents->Count; ++i) {
      std::string value = FormatFixed(contents->Values[static_cast<std::size_t>(i)], 0, 2);
      WriteRow({file, experiment, indicator, unit, std::to_string(i + 1), value}, Format::Csv);
    }
  }
  std::fflush(stdout);
  return failed ? 1 : 0;
}

}  // namespace cli
