// The command line: the options of the interactive program and of the batch
// commands, parsed GNU style (getopt_long), before the terminal is taken.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/printer.h"

namespace cli {

struct Options {
  io::PrinterDestination printer;  // --printer=DEST, else VIMO_PRINTER, else LPT1
  std::optional<std::string> printFile;  // --print-file=IN: convert it, then end
};

// The options of argv (environment: VIMO_PRINTER), or the one-line message
// for the user (a usage error: exit code 2).
struct Parsed {
  std::optional<Options> options;
  std::string error;
};
Parsed ParseCommandLine(int argc, char** argv);

}  // namespace cli
