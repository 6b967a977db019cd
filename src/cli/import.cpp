#include "cli/import.h"

#include <csv.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "cli/data_file_name.h"
#include "cli/messages.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/real6.h"
#include "io/datafile.h"
#include "io/file_system.h"
#include "state/state.h"

namespace cli {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr int FileDecimals = 2;  // what a data file keeps of a value

// The separator of the first line: the one of tab, semicolon and comma that
// it holds most of outside quotes; none when it holds none of them (one
// column).
std::optional<unsigned char> Separator(const std::string& firstLine) {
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
  if (commas > 0) return ',';
  return std::nullopt;
}

// The file's records with the line each begins on. libcsv reports every line
// end outside quotes (CSV_REPALL_NL), so that blank lines count too.
struct Row {
  std::vector<std::string> fields;
  int line = 0;
};
struct Records {
  std::vector<Row> rows;
  std::vector<std::string> fields;
  int line = 1;
  bool afterCr = false;
};

void OnField(void* data, std::size_t size, void* records) {
  static_cast<Records*>(records)->fields.emplace_back(static_cast<const char*>(data), size);
}
void OnRecord(int end, void* records) {
  auto* r = static_cast<Records*>(records);
  const int start = r->line;
  for (const std::string& f : r->fields) r->line += static_cast<int>(std::count(f.begin(), f.end(), '\n'));
  if (!r->fields.empty()) r->rows.push_back({std::move(r->fields), start});
  r->fields.clear();
  if (end == '\n' && !r->afterCr) ++r->line;
  if (end == '\r') ++r->line;  // the LF of a CR LF comes next, as a record of its own
  r->afterCr = end == '\r';
}

// The decimals a value's text needs: those after the point, trailing zeros not counted.
std::size_t Decimals(std::string_view cell) {
  const std::size_t point = cell.find('.');
  if (point == std::string_view::npos) return 0;
  std::string_view fraction = cell.substr(point + 1);
  while (!fraction.empty() && fraction.back() == '0') fraction.remove_suffix(1);
  return fraction.size();
}

// A header text as the dialogs take it: each character in code page 866, or
// its nearest there (ґ as г, the typographic apostrophes and quotes as '
// and "); `mapped` collects what was taken for another ("ґ as г"). The
// character that has no form at all, when there is one.
struct HeaderText {
  std::string cp866;
  std::optional<std::string> noForm;
};
HeaderText TakeHeaderText(std::string_view utf8, std::vector<std::string>& mapped) {
  HeaderText t;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i, before = t.cp866.size();
    const long c = cp866_detail::DecodeUtf8(utf8.data(), utf8.size(), i);
    const std::string character(utf8.substr(start, i - start));
    // Control characters are keys to the dialogs, never text.
    if (c < 0x20 || c == 0x7F || !AppendTypedCp866(static_cast<char32_t>(c), t.cp866)) {
      t.noForm = character;
      return t;
    }
    if (UnicodeToCp866(static_cast<char32_t>(c)) >= 0) continue;  // its own byte
    const std::string entry = character + " as " + Cp866ToUtf8(std::string_view(t.cp866).substr(before));
    if (std::find(mapped.begin(), mapped.end(), entry) == mapped.end()) mapped.push_back(entry);
  }
  return t;
}

}  // namespace

int RunImport(const ImportOptions& o) {
  // What the options ask for, before any file is touched.
  if (!ParseDataFileName(o.output)) return UsageError("--output " + NotADataFileName(o.output));
  state::ExperimentHeaderRec h;
  const struct {
    const std::string& utf8;
    const char* option;
    std::size_t width;  // the save dialog's field
  } texts[] = {{o.experiment, "--experiment", h.ExperimentName.capacity()},
               {o.indicator, "--indicator", h.IndicatorName.capacity()},
               {o.unit, "--unit", h.Unit.capacity()}};
  std::string cp[std::size(texts)];
  std::vector<std::string> mapped;
  for (std::size_t i = 0; i < std::size(texts); ++i) {
    const HeaderText t = TakeHeaderText(texts[i].utf8, mapped);
    const std::string option = std::string(texts[i].option) + " '" + texts[i].utf8 + "'";
    if (t.noForm) return UsageError(option + ": '" + *t.noForm + "' is a character the program's texts cannot hold");
    if (t.cp866.size() > texts[i].width)
      return UsageError(option + " is longer than " + std::to_string(texts[i].width) + " characters");
    cp[i] = t.cp866;
    cp[i].resize(texts[i].width, ' ');  // as the save dialog pads them
  }
  h.ExperimentName = cp[0];
  h.IndicatorName = cp[1];
  h.Unit = cp[2];
  // A file that exists (under this name or another letter case, as a save finds it).
  const std::string target = io::PathForWriting(o.output);
  struct stat st {};
  if (!o.force && ::lstat(target.c_str(), &st) == 0) return Complain(target, "exists; --force replaces it");

  std::ifstream in(o.csv, std::ios::binary);
  if (!in) return Complain(o.csv, std::string("cannot be read: ") + std::strerror(errno));
  std::string firstLine;
  std::getline(in, firstLine);
  in.clear();
  in.seekg(0);
  if (firstLine.starts_with("\xFF\xFE") || firstLine.starts_with("\xFE\xFF"))
    return Complain(o.csv, "UTF-16 text, not UTF-8: save it as UTF-8 or plain CSV");
  const bool byteOrderMark = firstLine.starts_with(ByteOrderMark);
  if (byteOrderMark) firstLine.erase(0, ByteOrderMark.size());
  const std::optional<unsigned char> separator = Separator(firstLine);

  // The file's records, at most what a data file can take and a little more.
  csv_parser parser;
  if (csv_init(&parser, CSV_APPEND_NULL | CSV_REPALL_NL) != 0) return Complain(o.csv, "out of memory");
  // One column: no separator at all (a tab would make another field, which is refused).
  csv_set_delim(&parser, separator.value_or('\t'));
  Records records;
  char buf[65536];
  bool first = true;
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    std::string_view chunk(buf, static_cast<std::size_t>(in.gcount()));
    if (first && byteOrderMark) chunk.remove_prefix(ByteOrderMark.size());
    first = false;
    if (chunk.find('\0') != std::string_view::npos) {
      csv_free(&parser);
      return Complain(o.csv, "not a text file: it holds NUL bytes");
    }
    if (csv_parse(&parser, chunk.data(), chunk.size(), OnField, OnRecord, &records) != chunk.size()) {
      csv_free(&parser);
      return Complain(o.csv, std::string("not CSV: ") + csv_strerror(csv_error(&parser)));
    }
    if (records.rows.size() > state::SeriesCapacity + 2) break;
  }
  csv_fini(&parser, OnField, OnRecord, &records);
  csv_free(&parser);
  if (in.bad()) return Complain(o.csv, "cannot be read");

  // Every row has the first one's fields.
  const std::size_t fields = records.rows.empty() ? 1 : records.rows.front().fields.size();
  auto where = [&](const Row& row) { return o.csv + ":" + std::to_string(row.line); };
  for (const Row& row : records.rows) {
    if (row.fields.size() == fields) continue;
    return Complain(where(row), std::to_string(row.fields.size()) + " fields where line " +
                                    std::to_string(records.rows.front().line) + " has " + std::to_string(fields));
  }

  // The column: a number from 1, or the header cell of that text.
  std::size_t column = 0;
  bool header = false;
  char* end = nullptr;
  const long n = std::strtol(o.column.c_str(), &end, 10);
  if (!o.column.empty() && *end == '\0' && n >= 1) {
    column = static_cast<std::size_t>(n - 1);
    if (column >= fields)
      return Complain(o.csv, "no column " + o.column + ": its lines have " + std::to_string(fields) +
                                 (fields == 1 ? " field" : " fields"));
  } else {
    if (records.rows.empty()) return Complain(o.csv, "no header row holds the column '" + o.column + "'");
    const auto& head = records.rows.front().fields;
    const auto found = std::find(head.begin(), head.end(), o.column);
    if (found == head.end()) return Complain(where(records.rows.front()), "no column '" + o.column + "'");
    column = static_cast<std::size_t>(found - head.begin());
    header = true;
  }
  // A decimal comma where the separator lets it be one.
  const bool decimalComma = separator != DecimalComma;

  std::vector<Real6> values;
  std::size_t rounded = 0;
  for (std::size_t i = 0; i < records.rows.size(); ++i) {
    const Row& row = records.rows[i];
    if (i == 0 && header) continue;
    if (std::all_of(row.fields.begin(), row.fields.end(), [](const std::string& f) { return f.empty(); })) continue;
    std::string cell(TrimBlanks(row.fields[column]));
    if (decimalComma) std::transform(cell.begin(), cell.end(), cell.begin(), PointForComma<char>);
    double v = 0;
    if (!state::GridTakes(cell, v)) {
      // A first row that is no number at all is the header row.
      double any = 0;
      if (i == 0 && !ParseReal(cell, RealSyntax::DataFile, any)) continue;
      return Complain(where(row), "'" + cell + "' is not a value the grid takes");
    }
    if (Decimals(cell) > FileDecimals) {
      if (!o.round)
        return Complain(where(row), "'" + cell + "': a data file keeps two decimals (--round rounds the values)");
      ++rounded;
    }
    if (values.size() == state::SeriesCapacity) return Complain(where(row), "more than 500 values");
    values.emplace_back(v);
  }
  if (values.empty()) return Complain(o.csv, "no values");
  if (!io::ReplaceFile(target, io::WriteDataFile(h, values))) return Complain(target, "cannot be written");
  if (rounded)
    std::fprintf(stderr, "vimo: %s: %zu %s rounded to two decimals\n", Escaped(o.csv).c_str(), rounded,
                 rounded == 1 ? "value" : "values");
  if (!mapped.empty()) {
    std::string list;
    for (const std::string& m : mapped) list += (list.empty() ? "" : ", ") + m;
    std::fprintf(stderr, "vimo: header texts as the dialogs take them: %s\n", Escaped(list).c_str());
  }
  return 0;
}

}  // namespace cli
