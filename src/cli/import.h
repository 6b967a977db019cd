// A data file of the program's exact format made from one numeric column of
// a CSV file (comma, semicolon or tab separated; a header row or none).
#pragma once

#include <string>

namespace cli {

struct ImportOptions {
  std::string csv, output;
  std::string column = "1";  // a number from 1, or the text of a header cell
  std::string experiment, indicator, unit;  // UTF-8
};

// Exit code 0, or 1 with a message naming the line and the reason; then no
// file is written (one that exists stays as it was).
int RunImport(const ImportOptions& options);

}  // namespace cli
