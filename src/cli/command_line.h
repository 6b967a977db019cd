// The command line: the options of the interactive program and of the batch
// commands, parsed GNU style (getopt_long), before the terminal is taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/import.h"
#include "io/printer.h"

namespace cli {

struct Options {
  io::PrinterDestination printer;  // --printer=DEST, else VIMO_PRINTER, else LPT1
  std::optional<std::string> printFile;  // --print-file=IN: convert it, then end
  bool help = false, version = false;
  // --stats or --export, with their files, --range and --format.
  bool stats = false, exportData = false, compare = false, plot = false;
  std::vector<std::string> files;
  Range range;
  Format format = Format::Table;
  // --import=CSV with --output and its column and header texts.
  std::optional<ImportOptions> import;
  // FILE: the directory to work in ("" the current one) and the data-file
  // name as the dialogs hold it ("EXP1    .DAT").
  std::optional<std::string> fileDirectory, fileName;
};

// What --help prints.
std::string Usage();
inline constexpr const char* Version = "vimo 1.0";

// The options of argv (environment: VIMO_PRINTER), or the one-line message
// for the user (a usage error: exit code 2, with a hint to --help).
struct Parsed {
  std::optional<Options> options;
  std::string error;
};
Parsed ParseCommandLine(int argc, char** argv);

}  // namespace cli
