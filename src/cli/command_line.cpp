#include "cli/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/cells.h"
#include "cli/data_file_name.h"
#include "cli/messages.h"
#include "common/numfmt.h"
#include "common/translation.h"

namespace cli {

namespace {

constexpr const char* Summary = N_("Statistics of one series of measurements, in a full-screen terminal.\n");
constexpr const char* FileHelp =
    N_("start with this data file loaded; its name is one the\n"
       "dialogs take, 1 to 8 characters before .DAT (any letter\n"
       "case), and the program works in its directory: reports,\n"
       "LPT1 and the recovery file go there");
constexpr const char* ExitCodes =
    N_("Exit codes: 0 done, 1 a file or printer failed, 2 a usage error;\n"
       "128 + N when ended by signal N. See vimo(1).\n");
constexpr std::size_t HelpColumn = 21;

// getopt_long's table, made from the option table; an option's code is its
// index there, past the characters.
constexpr int FirstCode = 1000;
const option* LongOptions() {
  static const auto table = [] {
    std::array<option, OptionCount + 1> t{};
    for (std::size_t i = 0; i < OptionCount; ++i)
      t[i] = {OptionTable[i].name.data(), OptionTable[i].argument.empty() ? no_argument : required_argument, nullptr,
              FirstCode + static_cast<int>(i)};
    return t;
  }();
  return table.data();
}

std::string Dashed(OptionId id) { return "--" + std::string(Option(id).name); }

// The lines of a help entry: its head, then the text beside it from HelpColumn.
void AddHelp(std::string& out, std::string head, std::string_view text) {
  head.insert(0, "  ");
  head.resize(std::max(head.size() + 1, HelpColumn), ' ');
  out += head;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    out.append(text.substr(start, end - start)).append("\n");
    if (end == std::string_view::npos) break;
    start = end + 1;
    out.append(HelpColumn, ' ');
  }
}

bool Takes(const Command& command, OptionId id) {
  return std::find(command.options.begin(), command.options.end(), id) != command.options.end();
}

// FILE as the program's model of a data-file name holds it, in a directory of its own.
bool ParseDataFile(std::string_view file, Invocation& invocation, std::string& error) {
  const auto name = ParseDataFileName(file);
  if (!name) {
    error = NotADataFileName(file);
    return false;
  }
  invocation.fileDirectory = name->directory;
  invocation.fileName = name->held;
  return true;
}

// Every file a data file's name.
bool AllDataFileNames(const std::vector<std::string>& files, std::string& error) {
  for (const std::string& f : files) {
    if (ParseDataFileName(f)) continue;
    error = NotADataFileName(f);
    return false;
  }
  return true;
}

bool ParseRange(const std::string& text, Range& range, std::string& error) {
  int first = 0, last = 0;
  char end = 0;
  if (std::sscanf(text.c_str(), "%d-%d%c", &first, &last, &end) != 2 || first < 1 || last < first) {
    error = Printf(Tr("--range '%s' is not FIRST-LAST, 1 <= FIRST <= LAST"), text.c_str());
    return false;
  }
  range = {first, last};
  return true;
}

// The words an option takes and what each means.
template <typename T>
struct Choice {
  std::string_view word;
  T value;
};
constexpr Choice<Format> Formats[] = {{"table", Format::Table}, {"csv", Format::Csv},
                                      {"csv2", Format::Csv2},   {"tsv", Format::Tsv},
                                      {"markdown", Format::Markdown}, {"xlsx", Format::Xlsx}};
constexpr Choice<Adjust> Adjustments[] = {{"none", Adjust::None}, {"holm", Adjust::Holm}};
constexpr Choice<ErrorBar> ErrorBars[] = {{"m", ErrorBar::MeanError},
                                          {"se", ErrorBar::SampleError},
                                          {"sd", ErrorBar::SampleDeviation},
                                          {"sigma", ErrorBar::Sigma},
                                          {"ci", ErrorBar::Interval}};
constexpr Choice<ChartStyle> ChartStyles[] = {{"bars", ChartStyle::Bars}, {"dots", ChartStyle::Dots}};
constexpr Choice<TextEncoding> Encodings[] = {
    {"utf-8", TextEncoding::Utf8}, {"cp1251", TextEncoding::Cp1251}, {"cp866", TextEncoding::Cp866}};

// The option's value when given: one of its words, else the message that refuses it.
template <typename T, std::size_t N>
bool ParseChoice(const Invocation& invocation, OptionId id, const Choice<T> (&choices)[N], T& out,
                 std::string& error) {
  if (!invocation.Has(id)) return true;
  const std::string& text = invocation.Value(id);
  std::string words;
  for (const Choice<T>& c : choices) {
    if (c.word == text) {
      out = c.value;
      return true;
    }
    words += (words.empty() ? "" : ", ") + std::string(c.word);
  }
  error = Printf(Tr("%s '%s' is none of %s"), Dashed(id).c_str(), text.c_str(), words.c_str());
  return false;
}

// --test: one or more of the tests' words, comma-separated, none twice.
bool ParseTests(const Invocation& invocation, Tests& tests, std::string& error) {
  if (!invocation.Has(OptionId::Test)) return true;
  const std::string& text = invocation.Value(OptionId::Test);
  std::string words;
  for (const stats::GroupTest& t : stats::GroupTests) words += (words.empty() ? "" : ", ") + std::string(t.word);
  tests.clear();
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(',', start);
    const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const stats::GroupTest* test = stats::FindGroupTest(word);
    if (!test) {
      error = Printf(Tr("%s '%s' is none of %s"), "--test", word.c_str(), words.c_str());
      return false;
    }
    if (std::find(tests.begin(), tests.end(), test) != tests.end()) {
      error = Printf(Tr("--test names %s twice"), word.c_str());
      return false;
    }
    tests.push_back(test);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // A test that adjusts its own p takes no other adjustment.
  for (const stats::GroupTest* t : tests) {
    if (t->adjustment.empty() || !invocation.Has(OptionId::Adjust)) continue;
    error = Printf(Tr("--adjust does not go with --test=%s: its p are adjusted by %s already"),
                   std::string(t->word).c_str(), Translated(t->adjustment).c_str());
    return false;
  }
  return true;
}

// --with: "all", or one or more of the figures' words, comma-separated.
bool ParseWith(const Invocation& invocation, Shown& with, std::string& error) {
  if (!invocation.Has(OptionId::With)) return true;
  const std::string& text = invocation.Value(OptionId::With);
  if (text == "all") {
    with.fill(true);
    return true;
  }
  std::string words;
  for (std::size_t i = 0; i < stats::FigureCount; ++i)
    if (i == 0 || stats::Figures[i].word != stats::Figures[i - 1].word)
      words += (words.empty() ? "" : ", ") + std::string(stats::Figures[i].word);
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(',', start);
    const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    bool found = false;
    for (std::size_t i = 0; i < stats::FigureCount; ++i)
      if (stats::Figures[i].word == word) found = with[i] = true;
    if (!found) {
      error = Printf(Tr("%s '%s' is none of %s"), "--with", word.c_str(), ("all, " + words).c_str());
      return false;
    }
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

bool ParseLevel(const Invocation& invocation, double& level, std::string& error) {
  if (!invocation.Has(OptionId::Level)) return true;
  const std::string& text = invocation.Value(OptionId::Level);
  double v = 0;
  if (!ParseReal(text, RealSyntax::Field, v) || v < LowestLevel || v > HighestLevel) {
    error = Printf(Tr("--level '%s' is not a confidence level from %s to %s"), text.c_str(),
                   FormatForMachines(LowestLevel).c_str(), FormatForMachines(HighestLevel).c_str());
    return false;
  }
  level = v;
  return true;
}

bool ParsePrinter(const std::string& dest, std::string_view where, io::PrinterDestination& printer,
                  std::string& error) {
  const auto d = io::ParsePrinterDestination(dest);
  if (!d) {
    error = Printf(Tr("%s '%s' is none of %s"), std::string(where).c_str(), dest.c_str(),
                   Translated(io::PrinterDestinationForms).c_str());
    return false;
  }
  printer = *d;
  return true;
}

// The files the command takes, or the message that refuses them.
bool CheckOperands(const Command& command, Invocation& invocation, std::string& error) {
  const std::vector<std::string>& files = invocation.files;
  const std::string name = CommandName(command);
  switch (command.operands) {
    case Operands::None:
      if (files.empty()) return true;
      error = Printf(Tr("a FILE and %s together"), name.c_str());
      return false;
    case Operands::OptionalDataFile:
      if (files.size() > 1) {
        error = Printf(Tr("more than one file: '%s'"), files[1].c_str());
        return false;
      }
      return files.empty() || ParseDataFile(files[0], invocation, error);
    case Operands::DataFiles:
      if (!files.empty()) return AllDataFileNames(files, error);
      error = Printf(Tr("%s needs a data file"), name.c_str());
      return false;
    case Operands::ControlAndGroups:
      if (files.size() >= 2) return AllDataFileNames(files, error);
      error = Printf(Tr("%s needs a control and at least one group: CONTROL.DAT A.DAT..."), name.c_str());
      return false;
  }
  return false;
}

// The command the options name: --help or --version whatever else is given,
// else the one named (by its second name too where it has one), else the
// full-screen program.
const Command* SelectCommand(const std::vector<OptionId>& order, std::string& error) {
  auto given = [&](OptionId id) { return std::find(order.begin(), order.end(), id) != order.end(); };
  const Command* chosen = nullptr;
  for (const Command& c : Commands)
    if (c.overrides && given(*c.name)) return &c;
  for (OptionId id : order) {
    const Command* row = nullptr;
    for (const Command& c : Commands)
      if (c.name == id && (!c.with || given(*c.with)) && (!row || c.with)) row = &c;
    if (!row || row == chosen) continue;
    if (chosen) {
      error = Printf(Tr("%s does not go with %s"), CommandName(*row).c_str(), CommandName(*chosen).c_str());
      return nullptr;
    }
    chosen = row;
  }
  if (chosen) return chosen;
  for (const Command& c : Commands)
    if (!c.name) return &c;
  return nullptr;
}

}  // namespace

std::string Usage() {
  std::string out;
  bool first = true;
  // The usage lines under the first, after as many blanks as it begins with.
  const std::string head = Tr("Usage: "), indent(Characters(head), ' ');
  for (const Command& c : Commands) {
    if (c.usage.empty()) continue;
    std::string_view usage = c.usage;
    for (std::size_t start = 0;;) {
      const std::size_t end = usage.find('\n', start);
      out += first ? head : indent;
      if (start == 0) out += "vimo ";
      out.append(usage.substr(start, end - start)).append("\n");
      first = false;
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  out += Tr(Summary);
  out += "\n";
  AddHelp(out, "FILE", Tr(FileHelp));
  for (const OptionSpec& o : OptionTable) {
    std::string head = "--";
    head.append(o.name);
    if (!o.argument.empty()) head.append("=").append(o.argument);
    AddHelp(out, head, Translated(o.help));
  }
  out += "\n";
  out += Tr(ExitCodes);
  return out;
}

Parsed ParseCommandLine(int argc, char** argv) {
  Parsed result;
  Invocation invocation;
  std::vector<OptionId> order;  // as given
  auto usageError = [&](const std::string& message) {
    result.error = WithHelpHint(message);
    return result;
  };
  opterr = 0;  // the messages are ours, one line each
  optind = 1;
  for (;;) {
    const int c = getopt_long(argc, argv, ":", LongOptions(), nullptr);
    if (c == -1) break;
    const std::string given = optind - 1 < argc ? argv[optind - 1] : "";
    if (c == ':') return usageError(Printf(Tr("option '%s' needs an argument"), given.c_str()));
    if (c < FirstCode) {
      // A short option: the program has none.
      const std::string option = optopt ? std::string("-") + static_cast<char>(optopt) : given;
      return usageError(Printf(Tr("unrecognized option '%s'"), option.c_str()));
    }
    const OptionId id = OptionTable[static_cast<std::size_t>(c - FirstCode)].id;
    invocation.given[static_cast<std::size_t>(id)] = optarg ? optarg : "";
    if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
  }
  for (int i = optind; i < argc; ++i) invocation.files.emplace_back(argv[i]);

  std::string error;
  const Command* command = SelectCommand(order, error);
  if (!command) return usageError(error);
  invocation.command = command;
  if (command->overrides) {
    result.invocation = std::move(invocation);
    return result;
  }
  for (OptionId id : order) {
    if (command->name == id || command->with == id || Takes(*command, id)) continue;
    return usageError(command->name ? Printf(Tr("%s does not go with %s"), Dashed(id).c_str(),
                                             CommandName(*command).c_str())
                                    : Printf(Tr("%s does not go with the full-screen program"), Dashed(id).c_str()));
  }
  for (OptionId id : command->required)
    if (!invocation.Has(id))
      return usageError(Printf(Tr("%s needs %s"), CommandName(*command).c_str(), Dashed(id).c_str()));
  if (!CheckOperands(*command, invocation, error)) return usageError(error);

  if (invocation.Has(OptionId::Range) && !ParseRange(invocation.Value(OptionId::Range), invocation.range, error))
    return usageError(error);
  if (!ParseChoice(invocation, OptionId::Format, Formats, invocation.format, error) ||
      !ParseChoice(invocation, OptionId::Adjust, Adjustments, invocation.adjust, error) ||
      !ParseChoice(invocation, OptionId::Error, ErrorBars, invocation.errorBar, error) ||
      !ParseChoice(invocation, OptionId::Style, ChartStyles, invocation.style, error) ||
      !ParseTests(invocation, invocation.tests, error) || !ParseLevel(invocation, invocation.level, error) ||
      !ParseWith(invocation, invocation.with, error))
    return usageError(error);
  if (invocation.Has(OptionId::Encoding)) {
    TextEncoding encoding{};
    if (!ParseChoice(invocation, OptionId::Encoding, Encodings, encoding, error)) return usageError(error);
    invocation.encoding = encoding;
  }
  if (Takes(*command, OptionId::NoMouse)) {
    const char* env = std::getenv("VIMO_MOUSE");
    invocation.mouse = !invocation.Has(OptionId::NoMouse) && !(env && std::string_view(env) == "0");
  }
  if (Takes(*command, OptionId::Printer)) {
    const char* env = std::getenv("VIMO_PRINTER");
    if (invocation.Has(OptionId::Printer)) {
      if (!ParsePrinter(invocation.Value(OptionId::Printer), "--printer", invocation.printer, error))
        return usageError(error);
    } else if (env && *env) {
      if (!ParsePrinter(env, "VIMO_PRINTER", invocation.printer, error)) return usageError(error);
    } else if (!command->defaultPrinter.empty()) {
      invocation.printer = *io::ParsePrinterDestination(command->defaultPrinter);
    }
  }
  result.invocation = std::move(invocation);
  return result;
}

}  // namespace cli
