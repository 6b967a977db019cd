#include "cli/spreadsheet.h"

#include <sys/mman.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/cells.h"
#include "common/loaded_library.h"
#include "common/translation.h"
#include "io/file_reader.h"

namespace cli {

namespace {

// The functions of libxlsxwriter the program calls, found in the library
// when it is loaded; their types are the header's.
struct Library {
  decltype(&::workbook_new_opt) workbookNew = nullptr;
  decltype(&::workbook_add_worksheet) addWorksheet = nullptr;
  decltype(&::workbook_add_format) addFormat = nullptr;
  decltype(&::workbook_close) close = nullptr;
  decltype(&::format_set_bold) setBold = nullptr;
  decltype(&::worksheet_write_string) writeString = nullptr;
  decltype(&::worksheet_write_number) writeNumber = nullptr;
  decltype(&::worksheet_freeze_panes) freezePanes = nullptr;
  decltype(&::worksheet_set_column) setColumn = nullptr;
  decltype(&::lxw_strerror) strerror = nullptr;
  std::string failure;  // why it could not be loaded
};

// Loaded once, by the first spreadsheet.
const Library& Xlsxwriter() {
  static const Library library = [] {
    Library l;
    static const LoadedLibrary loaded(VIMO_XLSXWRITER_SONAME);
    if (!loaded.ok()) {
      l.failure = Printf(Tr("libxlsxwriter cannot be loaded: %s"), loaded.failure().c_str());
      return l;
    }
    const bool found = loaded.Find(l.workbookNew, "workbook_new_opt") &
                       loaded.Find(l.addWorksheet, "workbook_add_worksheet") &
                       loaded.Find(l.addFormat, "workbook_add_format") & loaded.Find(l.close, "workbook_close") &
                       loaded.Find(l.setBold, "format_set_bold") &
                       loaded.Find(l.writeString, "worksheet_write_string") &
                       loaded.Find(l.writeNumber, "worksheet_write_number") &
                       loaded.Find(l.freezePanes, "worksheet_freeze_panes") &
                       loaded.Find(l.setColumn, "worksheet_set_column") & loaded.Find(l.strerror, "lxw_strerror");
    if (!found) l.failure = Tr("libxlsxwriter lacks a function the program calls");
    return l;
  }();
  return library;
}

// A file in memory that libxlsxwriter writes by its path (/proc/self/fd/N),
// so that the spreadsheet reaches the disk the way every file does.
class MemoryFile {
 public:
  MemoryFile() : fd_(::memfd_create("vimo-xlsx", MFD_CLOEXEC)) {}
  bool ok() const { return static_cast<bool>(fd_); }
  std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_.get()); }
  bool Read(std::string& bytes, std::string& reason) const {
    if (::lseek(fd_.get(), 0, SEEK_SET) == 0) return io::ReadAll(fd_.get(), std::size_t{1} << 31, bytes, reason);
    reason = std::strerror(errno);
    return false;
  }

 private:
  UniqueFd fd_;
};

}  // namespace

struct Spreadsheet::Book {
  MemoryFile file;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* bold = nullptr;
};

Spreadsheet::Spreadsheet(std::string sheet) : sheet_(std::move(sheet)) {}

Spreadsheet::~Spreadsheet() {
  // Closed unwritten (the command failed): the memory file goes with it.
  if (book_ && book_->workbook) Xlsxwriter().close(book_->workbook);
}

bool Spreadsheet::Open() {
  const Library& x = Xlsxwriter();
  if (!x.failure.empty()) {
    reason_ = x.failure;
    return false;
  }
  book_ = std::make_unique<Book>();
  if (!book_->file.ok()) {
    reason_ = std::strerror(errno);
    return false;
  }
  // Row by row, as the rows come: a long export never lies in memory whole.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  const std::string path = book_->file.Path();
  book_->workbook = x.workbookNew(path.c_str(), &options);
  book_->sheet = book_->workbook ? x.addWorksheet(book_->workbook, sheet_.c_str()) : nullptr;
  book_->bold = book_->workbook ? x.addFormat(book_->workbook) : nullptr;
  if (!book_->sheet || !book_->bold) {
    reason_ = Tr("libxlsxwriter could not begin a workbook");
    return false;
  }
  x.setBold(book_->bold);
  return true;
}

bool Spreadsheet::Row(const std::vector<std::string>& fields, bool head) {
  if (!reason_.empty()) return false;
  if (!book_ && !Open()) return false;
  if (rows_ == LXW_ROW_MAX || fields.size() > LXW_COL_MAX) {
    reason_ = Printf(Tr("more rows than a sheet holds (%s)"), std::to_string(LXW_ROW_MAX).c_str());
    return false;
  }
  const Library& x = Xlsxwriter();
  const auto row = static_cast<lxw_row_t>(rows_++);
  if (widths_.size() < fields.size()) widths_.resize(fields.size(), 0);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    if (f.empty()) continue;
    const auto column = static_cast<lxw_col_t>(i);
    widths_[i] = std::max(widths_[i], Characters(f));
    const lxw_error e = !head && IsNumberForMachines(f)
                            ? x.writeNumber(book_->sheet, row, column, std::strtod(f.c_str(), nullptr), nullptr)
                            : x.writeString(book_->sheet, row, column, f.c_str(), head ? book_->bold : nullptr);
    if (e != LXW_NO_ERROR) {
      reason_ = x.strerror(e);
      return false;
    }
  }
  if (head && row == 0) x.freezePanes(book_->sheet, 1, 0);
  return true;
}

bool Spreadsheet::Finish(std::string& bytes) {
  if (!reason_.empty()) return false;
  if (!book_ && !Open()) return false;
  const Library& x = Xlsxwriter();
  // Each column as wide as its widest text, within reason.
  for (std::size_t i = 0; i < widths_.size(); ++i)
    x.setColumn(book_->sheet, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i),
                static_cast<double>(std::clamp<std::size_t>(widths_[i] + 2, 8, 60)), nullptr);
  const lxw_error e = x.close(book_->workbook);
  book_->workbook = nullptr;
  if (e != LXW_NO_ERROR) {
    reason_ = x.strerror(e);
    return false;
  }
  return book_->file.Read(bytes, reason_);
}

}  // namespace cli
