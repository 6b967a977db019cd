#include "cli/import.h"

#include <csv.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/real6.h"
#include "io/datafile.h"
#include "io/file_reader.h"
#include "io/file_writer.h"
#include "state/state.h"

namespace cli {

namespace {

int Fail(const std::string& where, const std::string& reason) {
  if (where.empty())
    std::fprintf(stderr, "vimo: %s\n", reason.c_str());
  else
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

// A header text in code page 866, or nothing when it cannot be held.
std::optional<std::string> HeaderText(const std::string& utf8) {
  if (std::all_of(utf8.begin(), utf8.end(), [](unsigned char c) { return c >= 0x20 && c < 0x80; })) return utf8;
  return Cp866FromUtf8(utf8);
}

// What an import takes, far above any real column of measurements: lines
// of io::MaxLineBytes, fields of as many bytes, rows of MaxFields fields and
// MaxLines lines (blank ones too); the values, as many as a data file holds.
constexpr std::size_t MaxFields = 1000;
constexpr std::size_t MaxLines = 10000;
// The input is handed to the parser in pieces this small, so that a field
// that never ends is caught before it has grown far beyond its limit.
constexpr std::size_t PieceBytes = 4096;

// The column's values, a record at a time as the parser gives them.
class ColumnReader {
 public:
  ColumnReader(const ImportOptions& o, unsigned char separator) : o_(o) {
    // A number from 1, or the header cell of that text.
    char* end = nullptr;
    const long n = std::strtol(o.column.c_str(), &end, 10);
    byHeader_ = o.column.empty() || *end != '\0' || n < 1;
    if (!byHeader_) column_ = static_cast<std::size_t>(n - 1);
    // A decimal comma where the separator lets it be one.
    decimalComma_ = separator != ',';
  }

  static void OnField(void* data, std::size_t size, void* self) {
    auto& r = *static_cast<ColumnReader*>(self);
    r.sinceField_ = 0;
    if (r.error_) return;
    if (r.row_.size() == MaxFields) {
      r.Refuse(r.Where(r.rows_ + 1), "more than " + std::to_string(MaxFields) + " fields in a row");
      return;
    }
    r.row_.emplace_back(static_cast<const char*>(data), size);
  }
  static void OnRecord(int, void* self) {
    auto& r = *static_cast<ColumnReader*>(self);
    if (!r.error_) r.TakeRow();
    r.row_.clear();
  }

  // The bytes since the last field's end, a physical line's length: the
  // limits on both.
  void Count(std::string_view piece) {
    sinceField_ += piece.size();
    for (char c : piece) {
      if (c == '\n') {
        if (++line_ == MaxLines && !error_) Refuse(Where(line_ + 1), "more than " + std::to_string(MaxLines) + " lines");
        lineBytes_ = 0;
      } else if (++lineBytes_ > io::MaxLineBytes && !error_) {
        Refuse(Where(line_ + 1), "a line longer than " + std::to_string(io::MaxLineBytes) + " bytes");
      }
    }
    if (sinceField_ > io::MaxLineBytes && !error_)
      Refuse(Where(line_ + 1), "a field longer than " + std::to_string(io::MaxLineBytes) + " bytes");
  }

  void Refuse(std::string where, std::string reason) {
    if (!error_) error_ = where + ": " + reason;
  }
  const std::optional<std::string>& error() const { return error_; }
  const std::vector<Real6>& values() const { return values_; }
  bool sawHeader() const { return rows_ > 0; }
  bool byHeader() const { return byHeader_; }

 private:
  std::string Where(std::size_t line) const { return o_.csv + ":" + std::to_string(line); }

  void TakeRow() {
    const std::size_t i = rows_++;
    const std::string where = Where(i + 1);
    if (i == 0 && byHeader_) {
      const auto found = std::find(row_.begin(), row_.end(), o_.column);
      if (found == row_.end()) Refuse(where, "no column '" + o_.column + "'");
      column_ = static_cast<std::size_t>(found - row_.begin());
      return;
    }
    if (std::all_of(row_.begin(), row_.end(), [](const std::string& f) { return f.empty(); })) return;
    std::string cell(TrimBlanks(column_ < row_.size() ? std::string_view(row_[column_]) : std::string_view()));
    if (decimalComma_) std::replace(cell.begin(), cell.end(), ',', '.');
    double v = 0;
    if (!state::GridTakes(cell, v)) {
      // A first row that is no number at all is the header row.
      double any = 0;
      if (i == 0 && !ParseReal(cell, RealSyntax::DataFile, any)) return;
      Refuse(where, "'" + cell + "' is not a value the grid takes");
      return;
    }
    if (values_.size() == state::SeriesCapacity) {
      Refuse(where, "more than " + std::to_string(state::SeriesCapacity) + " values");
      return;
    }
    values_.emplace_back(v);
  }

  const ImportOptions& o_;
  bool byHeader_ = false, decimalComma_ = false;
  std::size_t column_ = 0;
  std::vector<std::string> row_;
  std::size_t rows_ = 0;
  std::size_t line_ = 0, lineBytes_ = 0, sinceField_ = 0;
  std::vector<Real6> values_;
  std::optional<std::string> error_;
};

// The input as a stream, once, a buffer at a time: its first line first
// (whose separators tell the others), then the rest.
class Input {
 public:
  explicit Input(int fd) : fd_(fd) {}
  // Reads on until the buffer holds a line end or the end has come; false
  // on a read error.
  bool ReadFirstLine() {
    while (buffer_.find('\n') == std::string::npos && buffer_.size() <= io::MaxLineBytes)
      if (!ReadMore() || ended_) break;
    return !failed_;
  }
  std::string FirstLine() const { return buffer_.substr(0, buffer_.find('\n')); }
  // The next piece (what is buffered first); empty at the end or on an error.
  std::string Next() {
    if (buffer_.empty() && !ended_) ReadMore();
    std::string piece = buffer_.substr(0, PieceBytes);
    buffer_.erase(0, piece.size());
    return piece;
  }
  bool failed() const { return failed_; }
  const std::string& reason() const { return reason_; }

 private:
  bool ReadMore() {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd_, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        failed_ = ended_ = true;
        reason_ = std::strerror(errno);
        return false;
      }
      if (n == 0) ended_ = true;
      buffer_.append(buf, static_cast<std::size_t>(n));
      return true;
    }
  }
  int fd_;
  std::string buffer_;
  bool ended_ = false, failed_ = false;
  std::string reason_;
};

}  // namespace

int RunImport(const ImportOptions& o) {
  std::string reason;
  const int fd = io::OpenStream(o.csv, reason);
  if (fd < 0) return Fail(o.csv, "cannot be read: " + reason);
  Input in(fd);
  if (!in.ReadFirstLine()) {
    ::close(fd);
    return Fail(o.csv, "cannot be read: " + in.reason());
  }
  const unsigned char separator = Separator(in.FirstLine());
  ColumnReader column(o, separator);
  csv_parser parser;
  // Strict: a quote out of place, or one never closed, is an error, not a
  // field read some other way (or the rest of the file as one field).
  if (csv_init(&parser, CSV_APPEND_NULL | CSV_STRICT | CSV_STRICT_FINI) != 0) {
    ::close(fd);
    return Fail(o.csv, "out of memory");
  }
  csv_set_delim(&parser, separator);
  bool parsed = true;
  for (std::string piece; !column.error() && !(piece = in.Next()).empty();) {
    column.Count(piece);
    if (column.error()) break;
    if (csv_parse(&parser, piece.data(), piece.size(), ColumnReader::OnField, ColumnReader::OnRecord, &column) !=
        piece.size()) {
      parsed = false;
      break;
    }
  }
  ::close(fd);
  if (parsed && !in.failed() && !column.error() &&
      csv_fini(&parser, ColumnReader::OnField, ColumnReader::OnRecord, &column) != 0)
    parsed = false;
  const std::string parseError = parsed ? "" : csv_strerror(csv_error(&parser));
  csv_free(&parser);
  if (in.failed()) return Fail(o.csv, "cannot be read: " + in.reason());
  if (column.error()) return Fail("", *column.error());
  if (!parsed) return Fail(o.csv, "not CSV: " + parseError);
  if (column.byHeader() && !column.sawHeader())
    return Fail(o.csv, "no header row holds the column '" + o.column + "'");
  if (column.values().empty()) return Fail(o.csv, "no values");
  const std::vector<Real6>& values = column.values();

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
  if (!io::ReplaceFile(o.output, io::WriteDataFile(h, values), {}, &reason))
    return Fail(o.output, "cannot be written: " + reason);
  return 0;
}

}  // namespace cli
