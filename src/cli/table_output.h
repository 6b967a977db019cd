// Where the rows of a command's table go: standard output in the text
// formats (the UTF-8 byte-order mark first with --bom), or a spreadsheet
// file, written whole when the command ends. The rows themselves are written
// by WriteHead and WriteRow (table_rows.h), which ask the table output of the
// command that runs: one command runs in a program, as one standard output
// serves it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_values.h"

namespace cli {

class Spreadsheet;

class TableOutput {
 public:
  // file: the spreadsheet's path (Format::Xlsx); sheet: its sheet's name.
  TableOutput(Format format, bool byteOrderMark, std::string file, std::string sheet);
  ~TableOutput();
  TableOutput(const TableOutput&) = delete;
  TableOutput& operator=(const TableOutput&) = delete;

  // The command's exit code once its table is out: a spreadsheet that has
  // rows written the way every file is (1, with the reason on stderr, when it
  // cannot be).
  int Finish(int code);

 private:
  friend void WriteTableRow(const std::vector<std::string>& fields, Format format, bool head);
  Format format_;
  bool byteOrderMark_;
  std::string file_;
  std::unique_ptr<Spreadsheet> sheet_;
  bool rows_ = false;
  TableOutput* outer_;
};

// A row of a table in the formats for machines that are not one line of
// text: csv (with its byte-order mark before the first row), csv2 and xlsx.
void WriteTableRow(const std::vector<std::string>& fields, Format format, bool head);

}  // namespace cli
