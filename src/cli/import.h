// A data file of the program's exact format made from one numeric column of
// a CSV file (comma, semicolon or tab separated, or one column; a header row
// or none; UTF-8 with or without a byte-order mark).
#pragma once

#include <string>

namespace cli {

struct ImportOptions {
  std::string csv, output;
  std::string column = "1";  // a number from 1, or the text of a header cell
  std::string experiment, indicator, unit;  // UTF-8
  bool round = false;  // values of more than two decimals rounded, not refused
  bool force = false;  // an existing output replaced
};

// Exit code 0; 2 for an output name the program cannot open or a header
// text the dialogs would not take; 1 with a message naming the line and
// the reason for what the file holds. Then no file is written (one that
// exists stays as it was), as also when the output exists and force is not
// given.
int RunImport(const ImportOptions& options);

}  // namespace cli
