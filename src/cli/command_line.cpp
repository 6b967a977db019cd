#include "cli/command_line.h"

#include <getopt.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace cli {

namespace {

enum OptionId : int {
  PrinterOption = 1000, PrintFileOption, HelpOption, VersionOption, StatsOption, ExportOption, RangeOption, FormatOption,
  ImportOption, OutputOption, ColumnOption, ExperimentOption, IndicatorOption, UnitOption, CompareOption, PlotOption
};

constexpr option LongOptions[] = {
    {"printer", required_argument, nullptr, PrinterOption},
    {"print-file", required_argument, nullptr, PrintFileOption},
    {"help", no_argument, nullptr, HelpOption},
    {"version", no_argument, nullptr, VersionOption},
    {"stats", no_argument, nullptr, StatsOption},
    {"export", no_argument, nullptr, ExportOption},
    {"compare", no_argument, nullptr, CompareOption},
    {"plot", no_argument, nullptr, PlotOption},
    {"range", required_argument, nullptr, RangeOption},
    {"format", required_argument, nullptr, FormatOption},
    {"import", required_argument, nullptr, ImportOption},
    {"output", required_argument, nullptr, OutputOption},
    {"column", required_argument, nullptr, ColumnOption},
    {"experiment", required_argument, nullptr, ExperimentOption},
    {"indicator", required_argument, nullptr, IndicatorOption},
    {"unit", required_argument, nullptr, UnitOption},
    {nullptr, 0, nullptr, 0},
};

constexpr std::string_view UsageText =
    "Usage: vimo [--printer=DEST] [FILE]\n"
    "       vimo --print-file=IN [--printer=DEST]\n"
    "       vimo --stats [--range=FIRST-LAST] [--format=table|csv|tsv] FILE...\n"
    "       vimo --export FILE...\n"
    "       vimo --compare [--range=FIRST-LAST] [--format=table|csv|tsv] A.DAT B.DAT\n"
    "       vimo --plot [--range=FIRST-LAST] FILE... --output=OUT.png|.svg|.pdf\n"
    "       vimo --import=CSV --output=NAME.DAT [--column=N|HEADER]\n"
    "            [--experiment=TEXT] [--indicator=TEXT] [--unit=TEXT]\n"
    "Statistics of one series of measurements, in a full-screen terminal.\n"
    "\n"
    "  FILE               start with this data file loaded; its name is at most\n"
    "                     8 characters and .DAT (any letter case), and the program\n"
    "                     works in its directory: reports, LPT1 and the recovery\n"
    "                     file go there\n"
    "  --printer=DEST     where printouts go: pdf, pdf:DIR (a PDF file each),\n"
    "                     lp, lp:QUEUE (the system's printer), raw:PATH (raw bytes\n"
    "                     to a device or file); default: the file LPT1, raw;\n"
    "                     also the environment variable VIMO_PRINTER\n"
    "  --print-file=IN    render a file of raw printer bytes (an old LPT1) to DEST\n"
    "                     and end, without the terminal\n"
    "  --stats            the nine indicators of each data file, one row each,\n"
    "                     as the results screen shows them\n"
    "  --range=FIRST-LAST the positions the indicators are computed for\n"
    "  --format=FORMAT    table (for people, the default), csv or tsv\n"
    "  --export           the values of the data files as one CSV table\n"
    "  --compare          two groups: N, M, m, Student's Td, degrees of freedom,\n"
    "                     the two-sided p-value, significance at 0.05, 0.01, 0.001\n"
    "  --plot             a histogram of each file with its normal curve\n"
    "  --import=CSV       a data file (--output) from one numeric column of a CSV\n"
    "                     file (comma, semicolon or tab; a header row or none);\n"
    "                     --column is its number from 1 or its header (default 1)\n"
    "  --help             show this help and end\n"
    "  --version          show the version and end\n"
    "\n"
    "Exit codes: 0 done, 1 a file or printer failed, 2 a usage error;\n"
    "128 + N when ended by signal N. See vimo(1).\n";

std::string BadDestination(std::string_view where, std::string_view dest) {
  return std::string(where) + " '" + std::string(dest) + "' is none of " +
         std::string(io::PrinterDestinationForms);
}

// FILE as the program's model of a data-file name holds it: a name part of
// one to 8 characters and ".DAT" in any case, in a directory of its own.
bool ParseDataFile(std::string_view file, Options& options, std::string& error) {
  const std::size_t slash = file.rfind('/');
  const std::string dir(slash == std::string_view::npos ? "" : file.substr(0, slash + 1));
  const std::string_view base = slash == std::string_view::npos ? file : file.substr(slash + 1);
  std::string extension(base.size() >= 4 ? base.substr(base.size() - 4) : "");
  for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string_view stem = base.substr(0, base.size() - std::min<std::size_t>(4, base.size()));
  if (extension != ".DAT" || stem.empty() || stem.size() > 8 || stem.find(' ') != std::string_view::npos) {
    error.assign(1, '\'').append(file).append("' is not a data-file name: 1 to 8 characters, then .DAT");
    return false;
  }
  std::string held(stem);
  held.resize(8, ' ');
  options.fileDirectory = dir;
  options.fileName = held + ".DAT";
  return true;
}

}  // namespace

std::string Usage() { return std::string(UsageText); }

Parsed ParseCommandLine(int argc, char** argv) {
  Parsed result;
  Options options;
  std::optional<std::string> printer;
  auto usageError = [&](const std::string& message) {
    result.error = message + " (see vimo --help)";
    return result;
  };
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
      case HelpOption:
        options.help = true;
        break;
      case VersionOption:
        options.version = true;
        break;
      case StatsOption:
        options.stats = true;
        break;
      case ExportOption:
        options.exportData = true;
        break;
      case CompareOption:
        options.compare = true;
        break;
      case PlotOption:
        options.plot = true;
        break;
      case RangeOption: {
        int first = 0, last = 0;
        char end = 0;
        if (std::sscanf(optarg, "%d-%d%c", &first, &last, &end) != 2 || first < 1 || last < first)
          return usageError(std::string("--range '") + optarg + "' is not FIRST-LAST, 1 <= FIRST <= LAST");
        options.range = {first, last};
        break;
      }
      case ImportOption: case OutputOption: case ColumnOption: case ExperimentOption: case IndicatorOption:
      case UnitOption: {
        if (!options.import) options.import = ImportOptions{};
        ImportOptions& i = *options.import;
        (c == ImportOption ? i.csv : c == OutputOption ? i.output : c == ColumnOption ? i.column
         : c == ExperimentOption ? i.experiment : c == IndicatorOption ? i.indicator : i.unit) = optarg;
        break;
      }
      case FormatOption: {
        const std::string_view f = optarg;
        if (f == "table") options.format = Format::Table;
        else if (f == "csv") options.format = Format::Csv;
        else if (f == "tsv") options.format = Format::Tsv;
        else return usageError(std::string("--format '") + optarg + "' is none of table, csv, tsv");
        break;
      }
      default: {
        const std::string given = optind - 1 < argc ? argv[optind - 1] : "";
        return usageError(optopt ? "option '" + given + "' needs an argument"
                                 : "unrecognized option '" + given + "'");
      }
    }
  }
  if (options.help || options.version) {
    result.options = options;
    return result;
  }
  if (options.plot) {
    if (!options.import || options.import->output.empty() || !options.import->csv.empty())
      return usageError("--plot needs --output=OUT.png, .svg or .pdf");
    if (optind == argc) return usageError("--plot needs a data file");
    for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);
    result.options = options;
    return result;
  }
  if (options.import) {
    if (options.import->csv.empty()) return usageError("--output and the header texts go with --import=CSV");
    if (options.import->output.empty()) return usageError("--import needs --output=NAME.DAT");
    if (optind < argc) return usageError(std::string("unexpected argument '") + argv[optind] + "'");
    result.options = options;
    return result;
  }
  if (options.compare) {
    if (options.stats || options.exportData) return usageError("--compare with --stats or --export");
    if (argc - optind != 2) return usageError("--compare needs two data files");
    options.files = {argv[optind], argv[optind + 1]};
    result.options = options;
    return result;
  }
  if (options.stats || options.exportData) {
    if (options.stats && options.exportData) return usageError("--stats and --export together");
    if (optind == argc) return usageError(options.stats ? "--stats needs a data file" : "--export needs a data file");
    for (int i = optind; i < argc; ++i) options.files.emplace_back(argv[i]);
    result.options = options;
    return result;
  }
  if (options.range.first || options.format != Format::Table) return usageError("--range and --format go with --stats");
  if (argc - optind > 1) return usageError(std::string("more than one file: '") + argv[optind + 1] + "'");
  if (argc - optind == 1) {
    if (options.printFile) return usageError("a FILE and --print-file together");
    std::string error;
    if (!ParseDataFile(argv[optind], options, error)) return usageError(error);
  }
  const char* env = std::getenv("VIMO_PRINTER");
  if (printer || (env && *env)) {
    const std::string dest = printer ? *printer : env;
    const auto d = io::ParsePrinterDestination(dest);
    if (!d) return usageError(BadDestination(printer ? "--printer" : "VIMO_PRINTER", dest));
    options.printer = *d;
  }
  result.options = options;
  return result;
}

}  // namespace cli
