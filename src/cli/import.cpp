#include "cli/import.h"

#include <csv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/real6.h"
#include "io/datafile.h"
#include "io/file_system.h"
#include "state/state.h"

namespace cli {

namespace {

int Fail(const std::string& where, const std::string& reason) {
  std::fprintf(stderr, "vimo: %s: %s\n", where.c_str(), reason.c_str());
  return 1;
}

// The separator of the first line: the one of tab, semicolon and comma that
// it holds most of outside quotes.
unsigned char Separator(const std::string& firstLine) {
  int tabs = 0, semicolons = 0, commas = 0;
  bool quoted = false;
  for (char c : firstLine) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    tabs += c == '\t';
    semicolons += c == ';';
    commas += c == ',';
  }
  if (tabs >= semicolons && tabs >= commas && tabs > 0) return '\t';
  if (semicolons >= commas && semicolons > 0) return ';';
  return ',';
}

struct Records {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
};

void OnField(void* data, std::size_t size, void* records) {
  static_cast<Records*>(records)->row.emplace_back(static_cast<const char*>(data), size);
}
void OnRecord(int, void* records) {
  auto* r = static_cast<Records*>(records);
  r->rows.push_back(std::move(r->row));
  r->row.clear();
}

// A header text in code page 866, or nothing when it cannot be held.
std::optional<std::string> HeaderText(const std::string& utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c >= 0x20 && c < 0x80; })) return utf8;
  return Cp866FromUtf8(utf8);
}

}  // namespace

int RunImport(const ImportOptions& o) {
  std::ifstream in(o.csv, std::ios::binary);
  if (!in) return Fail(o.csv, "cannot be read");
  std::string firstLine;
  std::getline(in, firstLine);
  in.clear();
  in.seekg(0);
  const unsigned char separator = Separator(firstLine);

  // The file's records, at most what a data file can take and a little more.
  csv_parser parser;
  if (csv_init(&parser, CSV_APPEND_NULL) != 0) return Fail(o.csv, "out of memory");
  csv_set_delim(&parser, separator);
  Records records;
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    if (csv_parse(&parser, buf, static_cast<std::size_t>(in.gcount()), OnField, OnRecord, &records) !=
        static_cast<std::size_t>(in.gcount())) {
      csv_free(&parser);
      return Fail(o.csv, std::string("not CSV: ") + csv_strerror(csv_error(&parser)));
    }
    if (records.rows.size() > state::SeriesCapacity + 2) break;
  }
  csv_fini(&parser, OnField, OnRecord, &records);
  csv_free(&parser);

  // The column: a number from 1, or the header cell of that text.
  std::size_t column = 0;
  bool header = false;
  char* end = nullptr;
  const long n = std::strtol(o.column.c_str(), &end, 10);
  if (!o.column.empty() && *end == '\0' && n >= 1) {
    column = static_cast<std::size_t>(n - 1);
  } else {
    if (records.rows.empty()) return Fail(o.csv, "no header row holds the column '" + o.column + "'");
    const auto& head = records.rows.front();
    const auto found = std::find(head.begin(), head.end(), o.column);
    if (found == head.end()) return Fail(o.csv + ":1", "no column '" + o.column + "'");
    column = static_cast<std::size_t>(found - head.begin());
    header = true;
  }
  // A decimal comma where the separator lets it be one.
  const bool decimalComma = separator != DecimalComma;

  std::vector<Real6> values;
  for (std::size_t i = 0; i < records.rows.size(); ++i) {
    const auto& row = records.rows[i];
    const std::string where = o.csv + ":" + std::to_string(i + 1);
    if (i == 0 && header) continue;
    if (std::all_of(row.begin(), row.end(), [](const std::string& f) { return f.empty(); })) continue;
    std::string cell(TrimBlanks(column < row.size() ? std::string_view(row[column]) : std::string_view()));
    if (decimalComma) std::transform(cell.begin(), cell.end(), cell.begin(), PointForComma<char>);
    double v = 0;
    if (!state::GridTakes(cell, v)) {
      // A first row that is no number at all is the header row.
      double any = 0;
      if (i == 0 && !ParseReal(cell, RealSyntax::DataFile, any)) continue;
      return Fail(where, "'" + cell + "' is not a value the grid takes");
    }
    if (values.size() == state::SeriesCapacity) return Fail(where, "more than 500 values");
    values.emplace_back(v);
  }

  state::ExperimentHeaderRec h;
  struct Text {
    const std::string& utf8;
    const char* name;
    std::size_t width;
  };
  std::string cp[3];
  const Text texts[] = {{o.experiment, "--experiment", 60}, {o.indicator, "--indicator", 20}, {o.unit, "--unit", 9}};
  for (int i = 0; i < 3; ++i) {
    const auto t = HeaderText(texts[i].utf8);
    if (!t) return Fail(texts[i].name, "a text that code page 866 cannot hold");
    if (t->size() > texts[i].width)
      return Fail(texts[i].name, "longer than " + std::to_string(texts[i].width) + " characters");
    cp[i] = *t;
    cp[i].resize(texts[i].width, ' ');  // as the save dialog pads them
  }
  h.ExperimentName = cp[0];
  h.IndicatorName = cp[1];
  h.Unit = cp[2];
  if (!io::ReplaceFile(o.output, io::WriteDataFile(h, values))) return Fail(o.output, "cannot be written");
  return 0;
}

}  // namespace cli
