#include "cli/commands.h"

#include <cstdio>

#include "cli/command_line.h"
#include "cli/compare.h"
#include "cli/import.h"
#include "cli/plot.h"
#include "cli/print_file.h"

namespace cli {

namespace {

using O = OptionId;

// What each command takes beside its name.
constexpr OptionId ProgramTakes[] = {O::Printer};
constexpr OptionId PrintFileTakes[] = {O::Printer};
constexpr OptionId StatsTakes[] = {O::Range, O::Format};
constexpr OptionId CompareTakes[] = {O::Range, O::Format};
constexpr OptionId PlotTakes[] = {O::Range, O::Output};
constexpr OptionId ImportTakes[] = {O::Output, O::Column, O::Experiment, O::Indicator, O::Unit, O::Round, O::Force};
constexpr OptionId NeedsOutput[] = {O::Output};

int PrintHelp(const Invocation&) {
  std::fputs(Usage().c_str(), stdout);
  return 0;
}

int PrintVersion(const Invocation&) {
  std::printf("%s\n", Version);
  return 0;
}

constexpr Command CommandTable[] = {
    {std::nullopt, ProgramTakes, {}, Operands::OptionalDataFile, "[--printer=DEST] [FILE]", nullptr},
    {O::PrintFile, PrintFileTakes, {}, Operands::None, "--print-file=IN [--printer=DEST]",
     [](const Invocation& i) { return PrintFile(i.Value(O::PrintFile), i.printer); }, false,
     "pdf"},  // converting is what it is for
    {O::Stats, StatsTakes, {}, Operands::DataFiles, "--stats [--range=FIRST-LAST] [--format=table|csv|tsv] FILE...",
     [](const Invocation& i) { return RunStats(i.files, i.range, i.format); }},
    {O::Export, {}, {}, Operands::DataFiles, "--export FILE...",
     [](const Invocation& i) { return RunExport(i.files); }},
    {O::Compare, CompareTakes, {}, Operands::TwoDataFiles,
     "--compare [--range=FIRST-LAST] [--format=table|csv|tsv] A.DAT B.DAT",
     [](const Invocation& i) { return RunCompare(i.files[0], i.files[1], i.range, i.format); }},
    {O::Plot, PlotTakes, NeedsOutput, Operands::DataFiles,
     "--plot [--range=FIRST-LAST] FILE... --output=OUT.png|.svg|.pdf",
     [](const Invocation& i) { return RunPlot(i.files, i.range, i.Value(O::Output)); }},
    {O::Import, ImportTakes, NeedsOutput, Operands::None,
     "--import=CSV --output=NAME.DAT [--force] [--column=N|HEADER]\n"
     "     [--round] [--experiment=TEXT] [--indicator=TEXT] [--unit=TEXT]",
     [](const Invocation& i) {
       ImportOptions o{i.Value(O::Import), i.Value(O::Output), "1", i.Value(O::Experiment),
                       i.Value(O::Indicator), i.Value(O::Unit), i.Has(O::Round), i.Has(O::Force)};
       if (i.Has(O::Column)) o.column = i.Value(O::Column);
       return RunImport(o);
     }},
    {O::Help, {}, {}, Operands::None, "--help | --version", PrintHelp, true},
    {O::Version, {}, {}, Operands::None, "", PrintVersion, true},
};

}  // namespace

const std::span<const Command> Commands = CommandTable;

const std::string& Invocation::Value(OptionId id) const {
  static const std::string none;
  const auto& v = given[static_cast<std::size_t>(id)];
  return v ? *v : none;
}

std::string CommandName(const Command& command) {
  return command.name ? "--" + std::string(Option(*command.name).name) : "the full-screen program";
}

}  // namespace cli
