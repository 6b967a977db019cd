#include "cli/command_line.h"

#include <getopt.h>

#include <cstdlib>
#include <string_view>

namespace cli {

namespace {

enum OptionId : int { PrinterOption = 1000, PrintFileOption };

constexpr option LongOptions[] = {
    {"printer", required_argument, nullptr, PrinterOption},
    {"print-file", required_argument, nullptr, PrintFileOption},
    {nullptr, 0, nullptr, 0},
};

std::string BadDestination(std::string_view where, std::string_view dest) {
  return std::string(where) + " '" + std::string(dest) + "' is none of " +
         std::string(io::PrinterDestinationForms);
}

}  // namespace

Parsed ParseCommandLine(int argc, char** argv) {
  Parsed result;
  Options options;
  std::optional<std::string> printer;
  opterr = 0;  // the messages are ours, one line each
  optind = 1;
  for (;;) {
    const int c = getopt_long(argc, argv, "", LongOptions, nullptr);
    if (c == -1) break;
    switch (c) {
      case PrinterOption:
        printer = optarg;
        break;
      case PrintFileOption:
        options.printFile = optarg;
        break;
      default: {
        const std::string given = optind - 1 < argc ? argv[optind - 1] : "";
        result.error = (optopt ? "option '" + given + "' needs an argument" : "unrecognized option '" + given + "'") +
                       "; the options are --printer=DEST and --print-file=FILE";
        return result;
      }
    }
  }
  if (optind < argc) {
    result.error = std::string("unexpected argument '") + argv[optind] + "'";
    return result;
  }
  if (!printer) {
    if (const char* env = std::getenv("VIMO_PRINTER"); env && *env) {
      const auto d = io::ParsePrinterDestination(env);
      if (!d) {
        result.error = BadDestination("VIMO_PRINTER", env);
        return result;
      }
      options.printer = *d;
    }
  } else {
    const auto d = io::ParsePrinterDestination(*printer);
    if (!d) {
      result.error = BadDestination("--printer", *printer);
      return result;
    }
    options.printer = *d;
  }
  result.options = options;
  return result;
}

}  // namespace cli
