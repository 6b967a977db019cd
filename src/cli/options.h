// Every option of the command line, once: its name, the value it takes and
// its line in --help. Which command takes which lies in the command table
// (commands.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace cli {

enum class OptionId : std::uint8_t {
  Printer, PrintFile, Stats, Range, Format, Export, Compare, Plot, Output, Import, Column, Experiment, Indicator,
  Unit, Round, Force, Help, Version,
};

struct OptionSpec {
  OptionId id;
  std::string_view name;      // without the leading "--"
  std::string_view argument;  // what --help calls its value; empty: it takes none
  std::string_view help;      // its lines in --help, joined by line ends
};

// In the order --help lists them.
inline constexpr OptionSpec OptionTable[] = {
    {OptionId::Printer, "printer", "DEST",
     "where printouts go: pdf, pdf:DIR (a PDF file each),\n"
     "lp, lp:QUEUE (the system's printer), raw:PATH (raw bytes\n"
     "to a device or file); default: the file LPT1, raw;\n"
     "also the environment variable VIMO_PRINTER"},
    {OptionId::PrintFile, "print-file", "IN",
     "render a file of raw printer bytes (an old LPT1) to DEST\n"
     "(default: a PDF file in the current directory) and end,\n"
     "without the terminal"},
    {OptionId::Stats, "stats", "",
     "the nine indicators of each data file, one row each,\n"
     "as the results screen shows them"},
    {OptionId::Range, "range", "FIRST-LAST", "the positions the indicators are computed for"},
    {OptionId::Format, "format", "FORMAT",
     "table (for people, the default; the screen's digits),\n"
     "csv or tsv (the numbers as computed: 12 significant\n"
     "digits, an empty cell for one without a value)"},
    {OptionId::Export, "export", "", "the values of the data files as one CSV table"},
    {OptionId::Compare, "compare", "",
     "two groups: N, M, m, Student's Td, its two-sided p with\n"
     "the textbook's n1+n2-2 degrees of freedom and with Welch's,\n"
     "significance at 0.05, 0.01, 0.001"},
    {OptionId::Plot, "plot", "", "a histogram of each file with its normal curve"},
    {OptionId::Output, "output", "OUT",
     "the file --plot writes (.png, .svg or .pdf) or --import\n"
     "writes (a data-file name: 1 to 8 characters, then .DAT)"},
    {OptionId::Import, "import", "CSV",
     "a data file (--output) from one numeric column of a CSV\n"
     "file (comma, semicolon, tab or one column; a header row\n"
     "or none; UTF-8)"},
    {OptionId::Column, "column", "N|HEADER", "the column to import: its number from 1 or its header\n(default 1)"},
    {OptionId::Experiment, "experiment", "TEXT", "the experiment name of the imported data file"},
    {OptionId::Indicator, "indicator", "TEXT", "its indicator"},
    {OptionId::Unit, "unit", "TEXT", "its unit"},
    {OptionId::Round, "round", "",
     "round values of more than two decimals to two, as the\n"
     "data file keeps them (without it they are refused)"},
    {OptionId::Force, "force", "", "replace the --output data file when it exists"},
    {OptionId::Help, "help", "", "show this help and end"},
    {OptionId::Version, "version", "", "show the version and end"},
};
inline constexpr std::size_t OptionCount = std::size(OptionTable);

constexpr const OptionSpec& Option(OptionId id) {
  for (const OptionSpec& o : OptionTable)
    if (o.id == id) return o;
  throw "an option missing from the table";  // not a constant: stops compilation
}

}  // namespace cli
