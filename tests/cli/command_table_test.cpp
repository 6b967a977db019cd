// The command table against what is written from it and about it: every
// usage line names exactly its command's options, --help lists every option,
// and the manual page's synopsis has a line for every command with exactly
// its options.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/options.h"

namespace {

using Names = std::set<std::string>;

// The "--name" options a text names.
Names OptionsNamed(const std::string& text) {
  Names names;
  static const std::regex option("--([a-z][a-z-]*)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1]);
  return names;
}

std::string NameOf(cli::OptionId id) { return std::string(cli::Option(id).name); }

// What a command's line names: its own name (both, where it has two) and
// the options it takes; --help's line names --version too.
Names ExpectedNames(const cli::Command& command) {
  Names names;
  if (command.name) names.insert(NameOf(*command.name));
  if (command.with) names.insert(NameOf(*command.with));
  for (cli::OptionId id : command.options) names.insert(NameOf(id));
  if (command.overrides)
    for (const cli::Command& c : cli::Commands)
      if (c.overrides) names.insert(NameOf(*c.name));
  return names;
}

// The command a line is for: the first command name it holds (the row of
// its second name where the line holds that too), else the full-screen
// program.
const cli::Command* CommandOfLine(const Names& named, const std::string& text) {
  const cli::Command* found = nullptr;
  std::size_t at = std::string::npos;
  for (const cli::Command& c : cli::Commands) {
    if (!c.name || !named.count(NameOf(*c.name))) continue;
    if (c.with && !named.count(NameOf(*c.with))) continue;
    const std::size_t pos = text.find("--" + NameOf(*c.name));
    if (pos < at || (pos == at && c.with)) at = pos, found = &c;
  }
  if (found) return found;
  for (const cli::Command& c : cli::Commands)
    if (!c.name) return &c;
  return nullptr;
}

TEST(CommandTable, EachUsageLineNamesExactlyItsOptions) {
  for (const cli::Command& c : cli::Commands) {
    if (c.usage.empty()) continue;  // shares --help's line
    SCOPED_TRACE(c.usage);
    EXPECT_EQ(OptionsNamed(std::string(c.usage)), ExpectedNames(c));
  }
}

TEST(CommandTable, HelpListsEveryCommandAndOption) {
  const std::string help = cli::Usage();
  const Names named = OptionsNamed(help);
  for (const cli::OptionSpec& o : cli::OptionTable) {
    EXPECT_TRUE(named.count(std::string(o.name))) << o.name;
    EXPECT_NE(help.find("\n  --" + std::string(o.name)), std::string::npos) << "no line of its own: " << o.name;
  }
  for (const std::string& line : {std::string("vimo --stats [--range=FIRST-LAST]"), std::string("vimo --help")})
    EXPECT_NE(help.find(line), std::string::npos) << line;
}

// The SYNOPSIS of doc/vimo.1, one entry a ".br", without the troff markup.
std::vector<std::string> SynopsisLines() {
  std::ifstream in(VIMO_MANUAL_PAGE);
  std::stringstream page;
  page << in.rdbuf();
  const std::string text = page.str();
  const std::size_t start = text.find(".SH SYNOPSIS"), end = text.find(".SH", start + 1);
  std::string synopsis = text.substr(start, end - start);
  synopsis = std::regex_replace(synopsis, std::regex(R"(\\f[BIRP])"), "");
  synopsis = std::regex_replace(synopsis, std::regex(R"(\\-)"), "-");
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < synopsis.size();) {
    const std::size_t br = synopsis.find(".br", from);
    lines.push_back(synopsis.substr(from, br - from));
    if (br == std::string::npos) break;
    from = br + 3;
  }
  return lines;
}

TEST(CommandTable, TheManualPagesSynopsisHasEveryCommandWithItsOptions) {
  const std::vector<std::string> lines = SynopsisLines();
  ASSERT_GT(lines.size(), 1u) << "no synopsis in " << VIMO_MANUAL_PAGE;
  std::set<const cli::Command*> seen;
  for (const std::string& line : lines) {
    const Names named = OptionsNamed(line);
    const cli::Command* command = CommandOfLine(named, line);
    SCOPED_TRACE(line);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(named, ExpectedNames(*command));
    seen.insert(command);
    if (command->overrides)
      for (const cli::Command& c : cli::Commands)
        if (c.overrides) seen.insert(&c);
  }
  for (const cli::Command& c : cli::Commands) EXPECT_TRUE(seen.count(&c)) << "missing: " << cli::CommandName(c);
}

}  // namespace
