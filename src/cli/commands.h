// The commands of the command line, one row each: the option that names it,
// the options it takes, the files it takes, its usage line and the function
// that runs it. The parser (command_line.h), --help and main read this table
// alone.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/option_values.h"
#include "cli/figure_size.h"
#include "cli/options.h"
#include "common/encodings.h"
#include "io/printer_destinations.h"
#include "stats/description.h"
#include "stats/group_tests.h"

namespace cli {

// What the user asked for: the command, the values of the options given,
// the files named, and what the parser made of them.
struct Invocation {
  const struct Command* command = nullptr;
  std::array<std::optional<std::string>, OptionCount> given;  // by OptionId; a flag holds ""
  std::vector<std::string> files;
  io::PrinterDestination printer;  // --printer, else VIMO_PRINTER, else the command's default
  Range range;
  Format format = Format::Table;
  Adjust adjust = Adjust::None;
  ErrorBar errorBar = ErrorBar::MeanError;
  ChartStyle style = ChartStyle::Bars;
  Tests tests{&stats::DefaultGroupTest()};  // --test, in the order given
  double level = DefaultLevel;              // --level
  Shown with{};                             // --with, by the rows of stats::Figures
  std::optional<TextEncoding> encoding;     // --encoding; each command has its default
  // The full-screen program's FILE: the directory to work in ("" the current
  // one) and the data-file name as the dialogs hold it ("EXP1    .DAT").
  std::string fileDirectory, fileName;
  // The full-screen program takes the mouse where the terminal gives it,
  // unless --no-mouse or VIMO_MOUSE=0 leave it to the terminal.
  bool mouse = true;

  bool Has(OptionId id) const { return given[static_cast<std::size_t>(id)].has_value(); }
  const std::string& Value(OptionId id) const;  // "" when not given
};

// The files a command takes: none, at most one data file, one or more, or
// a control and one group or more (two or more).
enum class Operands : std::uint8_t { None, OptionalDataFile, DataFiles, ControlAndGroups };

struct Command {
  std::optional<OptionId> name;       // none: the full-screen program
  std::optional<OptionId> with;       // a second option that names it with the first (--plot --means)
  std::span<const OptionId> options;  // what it takes beside its name
  std::span<const OptionId> required;
  Operands operands;
  std::string_view usage;  // after "vimo "
  int (*run)(const Invocation&);  // null: the full-screen program, which main runs
  bool overrides = false;  // --help and --version: run whatever else is given
  // Where its printouts go without --printer and VIMO_PRINTER: a DEST;
  // empty, the file LPT1.
  std::string_view defaultPrinter = {};
};

extern const std::span<const Command> Commands;

// How a message names the command: "--stats", "--plot --means", or "the
// full-screen program".
std::string CommandName(const Command& command);

}  // namespace cli
