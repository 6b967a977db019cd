// The command line, parsed GNU style (getopt_long) from the command table
// alone, before the terminal is taken.
#pragma once

#include <optional>
#include <string>

#include "cli/commands.h"

namespace cli {

// What --help prints: every command's usage line and every option.
std::string Usage();
inline constexpr const char* Version = "vimo 1.0";

// The invocation of argv (environment: VIMO_PRINTER), or the one-line message
// for the user (a usage error: exit code 2, with a hint to --help).
struct Parsed {
  std::optional<Invocation> invocation;
  std::string error;
};
Parsed ParseCommandLine(int argc, char** argv);

}  // namespace cli
