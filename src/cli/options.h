// Every option of the command line, once: its name, the value it takes and
// its line in --help. Which command takes which lies in the command table
// (commands.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "common/translation.h"

namespace cli {

enum class OptionId : std::uint8_t {
  Printer, PrintFile, Stats, Range, Format, Export, Compare, Plot, Output, Import, Column, Experiment, Indicator,
  Unit, Round, Force, Adjust, Test, Level, With, Means, Error, Style, Points, Help, Version, Encoding, All, Group,
  Bom, Width, Dpi, NoMouse,
};

struct OptionSpec {
  OptionId id;
  std::string_view name;      // without the leading "--"
  std::string_view argument;  // what --help calls its value; empty: it takes none
  std::string_view help;      // its lines in --help, joined by line ends (in English)
};

// In the order --help lists them.
inline constexpr OptionSpec OptionTable[] = {
    {OptionId::Printer, "printer", "DEST",
     N_("where printouts go: pdf, pdf:DIR (a PDF file each),\n"
        "lp, lp:QUEUE (the system's printer), raw:PATH (raw bytes\n"
        "to a device or file); default: the file LPT1, raw;\n"
        "also the environment variable VIMO_PRINTER")},
    {OptionId::NoMouse, "no-mouse", "",
     N_("leave the mouse to the terminal (its own selection of\n"
        "text on a plain click); also VIMO_MOUSE=0")},
    {OptionId::PrintFile, "print-file", "IN",
     N_("render a file of raw printer bytes (an old LPT1) to DEST\n"
        "(default: a PDF file in the current directory) and end,\n"
        "without the terminal")},
    {OptionId::Stats, "stats", "",
     N_("the nine indicators of each data file, one row each,\n"
        "as the results screen shows them; in csv and tsv also\n"
        "R's s and SE, the interval of the mean, the median, the\n"
        "quartiles, Shapiro-Wilk's W and p")},
    {OptionId::Range, "range", "FIRST-LAST", N_("the positions the indicators are computed for")},
    {OptionId::Format, "format", "FORMAT",
     N_("table (for people, the default; the screen's digits),\n"
        "markdown (the same as a pipe table), csv or tsv (the\n"
        "numbers as computed: 12 significant digits, an empty\n"
        "cell for one without a value), csv2 (the same with\n"
        "semicolons and decimal commas, as R's write.csv2 and\n"
        "spreadsheets in comma locales read it), xlsx (a\n"
        "spreadsheet file, with --output=FILE.xlsx)")},
    {OptionId::With, "with", "LIST|all",
     N_("the figures --stats shows beside the nine in a table or\n"
        "markdown, a comma list of s, se, ci, median, quartiles,\n"
        "shapiro (csv and tsv have every one)")},
    {OptionId::Bom, "bom", "",
     N_("with --format=csv or csv2: the UTF-8 byte-order mark first,\n"
        "which Excel needs to read the text as UTF-8")},
    {OptionId::Export, "export", "", N_("the values of the data files as one CSV table")},
    {OptionId::Compare, "compare", "",
     N_("a control (the first file) and groups: for each N, M ± m,\n"
        "Cv and Shapiro-Wilk's W and p; for each group the test\n"
        "against the control (--test), the difference with its\n"
        "interval, Hedges' g, the stars of the first test's p")},
    {OptionId::Plot, "plot", "", N_("a histogram of each file with its normal curve")},
    {OptionId::Means, "means", "",
     N_("with --plot: a bar a file for its M with an error bar and\n"
        "the stars of its comparison with the control (the first)")},
    {OptionId::Error, "error", "m|se|sd|sigma|ci",
     N_("the error bars of --means: ± m (the default), ± SE\n"
        "(R's sd()/sqrt(n)), ± SD (R's sd()), ± б, or the\n"
        "interval of the mean at --level")},
    {OptionId::Style, "style", "bars|dots",
     N_("--means draws each M as a bar (the default) or as a\n"
        "short line, without a bar")},
    {OptionId::Points, "points", "", N_("--means draws every value as a dot over its group")},
    {OptionId::Adjust, "adjust", "none|holm",
     N_("the p-values of several groups against one control as\n"
        "they are (the default) or adjusted by Holm's method;\n"
        "the stars follow the adjusted p (not with dunnett)")},
    {OptionId::Test, "test", "LIST",
     N_("the tests of --compare and --means, a comma list of\n"
        "welch (the default; R's t.test), student (pooled\n"
        "variance), td (the program's Td, n1+n2-2 degrees of\n"
        "freedom), mann-whitney (R's wilcox.test, with\n"
        "Kruskal-Wallis's test of all files), dunnett (every\n"
        "group against the control at once, with the analysis\n"
        "of variance; no --adjust); the first gives the stars")},
    {OptionId::Level, "level", "L",
     N_("the confidence level of every interval (of the means,\n"
        "the differences, g), from 0.5 to 0.999 (default 0.95)")},
    {OptionId::Width, "width", "WIDTH",
     N_("the width of a picture in cm: 8cm (one journal column,\n"
        "the default), 17cm (two columns), or any from 4 to 40;\n"
        "no text in it is smaller than 7 pt")},
    {OptionId::Dpi, "dpi", "N",
     N_("the dots per inch of a PNG, written into it so that it\n"
        "lands at its width (default 300)")},
    {OptionId::Output, "output", "OUT",
     N_("the file --plot writes (.png, .svg or .pdf), the .xlsx\n"
        "file of --format=xlsx, or the data file --import writes\n"
        "(a name the dialogs take: 1 to 8 characters, then .DAT;\n"
        "with --all or --group a directory, DIR/)")},
    {OptionId::Import, "import", "CSV",
     N_("a data file (--output) from one numeric column of a CSV\n"
        "file (comma, semicolon, tab or one column; a header row\n"
        "or none; UTF-8, or --encoding=cp1251)")},
    {OptionId::Column, "column", "N|HEADER",
     N_("the column to import: its number from 1 or its header,\n"
        "letter case aside (default 1)")},
    {OptionId::All, "all", "",
     N_("import every column, each a data file of its own in the\n"
        "directory --output=DIR/, named by its header")},
    {OptionId::Group, "group", "N|HEADER",
     N_("long data: the column naming each row's group; each\n"
        "group a data file of its own in --output=DIR/")},
    {OptionId::Encoding, "encoding", "ENCODING",
     N_("the text of the input: for --import utf-8 (the default)\n"
        "or cp1251 (Windows-1251, as Excel on Windows saves CSV);\n"
        "for --print-file cp866 (the default, as the program\n"
        "prints), utf-8 or cp1251 (a text file printed as text)")},
    {OptionId::Experiment, "experiment", "TEXT", N_("the experiment name of the imported data file")},
    {OptionId::Indicator, "indicator", "TEXT", N_("its indicator")},
    {OptionId::Unit, "unit", "TEXT", N_("its unit")},
    {OptionId::Round, "round", "",
     N_("round values of more than two decimals to two, as the\n"
        "data file keeps them (without it they are refused)")},
    {OptionId::Force, "force", "", N_("replace the --output data files that exist")},
    {OptionId::Help, "help", "", N_("show this help and end")},
    {OptionId::Version, "version", "", N_("show the version and end")},
};
inline constexpr std::size_t OptionCount = std::size(OptionTable);

constexpr const OptionSpec& Option(OptionId id) {
  for (const OptionSpec& o : OptionTable)
    if (o.id == id) return o;
  throw "an option missing from the table";  // not a constant: stops compilation
}

}  // namespace cli
