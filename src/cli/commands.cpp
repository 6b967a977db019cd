#include "cli/commands.h"

#include <cctype>
#include <cstdio>
#include <functional>

#include "cli/cells.h"
#include "cli/command_line.h"
#include "cli/compare.h"
#include "cli/export_command.h"
#include "cli/import.h"
#include "cli/means_chart.h"
#include "cli/messages.h"
#include "cli/picture.h"
#include "cli/plot.h"
#include "cli/print_file.h"
#include "cli/stats_command.h"
#include "cli/table_output.h"
#include "common/translation.h"

namespace cli {

namespace {

using O = OptionId;

// What each command takes beside its name.
constexpr OptionId ProgramTakes[] = {O::Printer, O::NoMouse};
constexpr OptionId PrintFileTakes[] = {O::Printer, O::Encoding};
constexpr OptionId StatsTakes[] = {O::Range, O::Format, O::Level, O::With, O::Bom, O::Output};
constexpr OptionId ExportTakes[] = {O::Format, O::Bom, O::Output};
constexpr OptionId CompareTakes[] = {O::Range, O::Format, O::Adjust, O::Test, O::Level, O::Bom, O::Output};
constexpr OptionId PlotTakes[] = {O::Range, O::Output, O::Width, O::Dpi};
constexpr OptionId MeansTakes[] = {O::Range, O::Error, O::Style, O::Points, O::Adjust, O::Test,
                                    O::Level, O::Output, O::Width,  O::Dpi};
constexpr OptionId ImportTakes[] = {O::Output, O::Column, O::Encoding, O::Experiment, O::Indicator,
                                    O::Unit,   O::Round,  O::Force};
// A data file a column, or a group: each names its experiment.
constexpr OptionId ImportAllTakes[] = {O::Output, O::Encoding, O::Indicator, O::Unit, O::Round, O::Force};
constexpr OptionId ImportGroupsTakes[] = {O::Output, O::Column, O::Encoding, O::Indicator,
                                          O::Unit,   O::Round,  O::Force};
constexpr OptionId NeedsOutput[] = {O::Output};

int PrintHelp(const Invocation&) {
  std::fputs(Usage().c_str(), stdout);
  NoteStandardOutput();  // longer than a buffer: the write that failed keeps its reason
  return 0;
}

int PrintVersion(const Invocation&) {
  std::printf("%s\n", Version);
  return 0;
}

std::string Lowered(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A command that writes a table: in its format (the default where none is
// given), on standard output or, as a spreadsheet, into --output.
int WithTable(const Invocation& i, Format fallback, bool forPeople, const char* sheet,
              const std::function<int(Format)>& run) {
  const Format format = i.Has(O::Format) ? i.format : fallback;
  const std::string name = CommandName(*i.command);
  if (!forPeople && !ForMachines(format))
    return UsageError(Printf(Tr("%s writes csv, csv2, tsv or xlsx, not --format=%s"), name.c_str(),
                             i.Value(O::Format).c_str()));
  if (i.Has(O::Bom) && format != Format::Csv && format != Format::Csv2)
    return UsageError(Tr("--bom goes with --format=csv or csv2"));
  if (format == Format::Xlsx && !i.Has(O::Output)) return UsageError(Tr("--format=xlsx needs --output=FILE.xlsx"));
  if (format != Format::Xlsx && i.Has(O::Output))
    return UsageError(Printf(Tr("--output goes with --format=xlsx: %s writes its table on standard output"),
                             name.c_str()));
  const std::string& output = i.Value(O::Output);
  if (format == Format::Xlsx && !Lowered(output).ends_with(".xlsx"))
    return UsageError(Printf(Tr("--output '%s': the spreadsheet is .xlsx"), output.c_str()));
  TableOutput table(format, i.Has(O::Bom), output, sheet);
  return table.Finish(run(format));
}

// A command that draws a figure, at the size --width and --dpi give.
int WithFigure(const Invocation& i, const std::function<int(const FigureSize&)>& draw) {
  std::string error;
  const auto size = ParseFigureSize(i.Has(O::Width) ? &i.Value(O::Width) : nullptr,
                                    i.Has(O::Dpi) ? &i.Value(O::Dpi) : nullptr, error);
  if (!size) return UsageError(error);
  if (i.Has(O::Dpi) && PictureKindOf(i.Value(O::Output)) != PictureKind::Png)
    return UsageError(Tr("--dpi goes with a PNG: a PDF or an SVG has no pixels"));
  return draw(*size);
}

int RunImportCommand(const Invocation& i) {
  ImportOptions o;
  o.csv = i.Value(O::Import);
  o.output = i.Value(O::Output);
  if (i.Has(O::Column)) o.column = i.Value(O::Column);
  if (i.Has(O::Group)) o.group = i.Value(O::Group);
  o.all = i.Has(O::All);
  o.encoding = i.encoding.value_or(TextEncoding::Utf8);
  if (i.Has(O::Experiment)) o.experiment = i.Value(O::Experiment);
  o.indicator = i.Value(O::Indicator);
  o.unit = i.Value(O::Unit);
  o.round = i.Has(O::Round);
  o.force = i.Has(O::Force);
  return RunImport(o);
}

constexpr Command CommandTable[] = {
    {std::nullopt, std::nullopt, ProgramTakes, {}, Operands::OptionalDataFile, "[--printer=DEST] [--no-mouse] [FILE]", nullptr},
    {O::PrintFile, std::nullopt, PrintFileTakes, {}, Operands::None,
     "--print-file=IN [--printer=DEST] [--encoding=cp866|utf-8|cp1251]",
     [](const Invocation& i) {
       return PrintFile(i.Value(O::PrintFile), i.printer, i.encoding.value_or(TextEncoding::Cp866));
     },
     false, "pdf"},  // converting is what it is for
    {O::Stats, std::nullopt, StatsTakes, {}, Operands::DataFiles,
     "--stats [--range=FIRST-LAST]\n"
     "     [--format=table|csv|csv2|tsv|markdown|xlsx] [--bom]\n"
     "     [--output=FILE.xlsx] [--with=LIST|all] [--level=L] FILE...",
     [](const Invocation& i) {
       return WithTable(i, Format::Table, true, "stats",
                        [&](Format f) { return RunStats(i.files, i.range, f, i.level, i.with); });
     }},
    {O::Export, std::nullopt, ExportTakes, {}, Operands::DataFiles,
     "--export [--format=csv|csv2|tsv|xlsx] [--bom]\n"
     "     [--output=FILE.xlsx] FILE...",
     [](const Invocation& i) {
       return WithTable(i, Format::Csv, false, "export", [&](Format f) { return RunExport(i.files, f); });
     }},
    {O::Compare, std::nullopt, CompareTakes, {}, Operands::ControlAndGroups,
     "--compare [--range=FIRST-LAST]\n"
     "     [--format=table|csv|csv2|tsv|markdown|xlsx] [--bom]\n"
     "     [--output=FILE.xlsx] [--test=LIST] [--level=L] [--adjust=none|holm]\n"
     "     CONTROL.DAT A.DAT [B.DAT...]",
     [](const Invocation& i) {
       return WithTable(i, Format::Table, true, "compare", [&](Format f) {
         return RunCompare(i.files, i.range, f, {i.tests, i.level, i.adjust});
       });
     }},
    {O::Plot, std::nullopt, PlotTakes, NeedsOutput, Operands::DataFiles,
     "--plot [--range=FIRST-LAST] [--width=WIDTH] [--dpi=N] FILE...\n"
     "     --output=OUT.png|.svg|.pdf",
     [](const Invocation& i) {
       return WithFigure(i, [&](const FigureSize& size) { return RunPlot(i.files, i.range, i.Value(O::Output), size); });
     }},
    {O::Plot, O::Means, MeansTakes, NeedsOutput, Operands::ControlAndGroups,
     "--plot --means [--range=FIRST-LAST] [--error=m|se|sd|sigma|ci]\n"
     "     [--style=bars|dots] [--points] [--test=LIST] [--level=L]\n"
     "     [--adjust=none|holm] [--width=WIDTH] [--dpi=N]\n"
     "     CONTROL.DAT A.DAT [B.DAT...] --output=OUT.png|.svg|.pdf",
     [](const Invocation& i) {
       return WithFigure(i, [&](const FigureSize& size) {
         return RunMeansChart(i.files, i.range, i.Value(O::Output), {i.errorBar, i.style, i.Has(O::Points)},
                              {i.tests, i.level, i.adjust}, size);
       });
     }},
    {O::Import, std::nullopt, ImportTakes, NeedsOutput, Operands::None,
     "--import=CSV --output=NAME.DAT [--force] [--column=N|HEADER]\n"
     "     [--encoding=utf-8|cp1251] [--round] [--experiment=TEXT]\n"
     "     [--indicator=TEXT] [--unit=TEXT]",
     RunImportCommand},
    {O::Import, O::All, ImportAllTakes, NeedsOutput, Operands::None,
     "--import=CSV --all --output=DIR/ [--force] [--round]\n"
     "     [--encoding=utf-8|cp1251] [--indicator=TEXT] [--unit=TEXT]",
     RunImportCommand},
    {O::Import, O::Group, ImportGroupsTakes, NeedsOutput, Operands::None,
     "--import=CSV --group=N|HEADER [--column=N|HEADER] --output=DIR/\n"
     "     [--force] [--encoding=utf-8|cp1251] [--round] [--indicator=TEXT]\n"
     "     [--unit=TEXT]",
     RunImportCommand},
    {O::Help, std::nullopt, {}, {}, Operands::None, "--help | --version", PrintHelp, true},
    {O::Version, std::nullopt, {}, {}, Operands::None, "", PrintVersion, true},
};

}  // namespace

const std::span<const Command> Commands = CommandTable;

const std::string& Invocation::Value(OptionId id) const {
  static const std::string none;
  const auto& v = given[static_cast<std::size_t>(id)];
  return v ? *v : none;
}

std::string CommandName(const Command& command) {
  if (!command.name) return Tr("the full-screen program");
  std::string name = "--" + std::string(Option(*command.name).name);
  if (command.with) name += " --" + std::string(Option(*command.with).name);
  return name;
}

}  // namespace cli
