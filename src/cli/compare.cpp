#include "cli/compare.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/cells.h"
#include "cli/data_source.h"
#include "cli/messages.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "stats/comparison.h"
#include "stats/indicators.h"
#include "stats/statistics.h"

namespace cli {

namespace {

// What each group shows: N, M and m.
constexpr const stats::Indicator* GroupColumns[] = {&stats::IndicatorOf(nullptr),
                                                    &stats::IndicatorOf(&stats::StatSummaryRec::Mean),
                                                    &stats::IndicatorOf(&stats::StatSummaryRec::MeanError)};

struct Group {
  std::string file;
  stats::Statistics results;
};

// The group of a file's values in the range; the reason when there is none.
bool ReadGroup(const std::string& file, Range range, Group& g, std::string& reason) {
  auto contents = std::make_unique<io::DataFileContents>();
  std::span<const Real6> values;
  if (!ReadNamedDataFile(file, *contents, reason) || !RangeValues(*contents, range, values, reason) ||
      !EnoughValues(values, range, reason))
    return false;
  g.file = file;
  g.results = stats::ComputeStatistics(values);
  return true;
}

// A p-value for people: four significant digits.
std::string PText(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, p < 1e-4 ? "%.4e" : "%.4g", p);
  return buf;
}

}  // namespace

int RunCompare(const std::string& a, const std::string& b, Range range, Format format) {
  Group groups[2];
  const std::string files[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    std::string reason;
    if (!ReadGroup(files[i], range, groups[i], reason)) return Complain(files[i], reason);
  }
  const auto c = stats::Compare(stats::SummaryOf(groups[0].results), stats::SummaryOf(groups[1].results));
  if (!c) return Complain(a + ", " + b, "no spread in either group (all values equal in each): Td has no value");
  const bool machines = ForMachines(format);
  auto number = [&](double v, std::string people) { return machines ? FormatForMachines(v) : people; };
  const std::string td = number(c->td, std::string(TrimBlanks(FormatFixed(c->td, 8, 2))));  // as Student's dialog shows it
  const std::string welchDf = number(c->welchDf, std::string(TrimBlanks(FormatFixed(c->welchDf, 0, 1))));
  const std::string p = number(c->p, PText(c->p)), welchP = number(c->welchP, PText(c->welchP));
  auto symbol = [](const stats::Indicator* column) { return Cp866ToUtf8(column->symbol); };
  if (format == Format::Table) {
    auto line = [](const std::string& name, const std::vector<std::string>& columns) {
      std::printf("%-20s %5s %12s %12s\n", name.c_str(), columns[0].c_str(), columns[1].c_str(), columns[2].c_str());
    };
    std::vector<std::string> head;
    for (const stats::Indicator* column : GroupColumns) head.push_back(symbol(column));
    line("group", head);
    for (const Group& g : groups) {
      std::vector<std::string> shown;
      for (const stats::Indicator* column : GroupColumns) shown.push_back(IndicatorCell(*column, g.results, format));
      line(g.file, shown);
    }
    std::printf("Td = %s\n", td.c_str());
    std::printf("df = n1 + n2 - 2 = %d, p = %s\n", c->df, p.c_str());
    std::printf("Welch's df = %s, p = %s\n", welchDf.c_str(), welchP.c_str());
    for (double level : stats::SignificanceLevels)
      std::printf("significant at %g (p with n1 + n2 - 2): %s\n", level, c->p < level ? "yes" : "no");
    return 0;
  }
  std::vector<std::string> head, row;
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    head.push_back("file" + n);
    row.push_back(groups[i].file);
    for (const stats::Indicator* column : GroupColumns) {
      head.push_back(symbol(column) + n);
      row.push_back(IndicatorCell(*column, groups[i].results, format));
    }
  }
  head.insert(head.end(), {"Td", "df (n1+n2-2)", "p (n1+n2-2)", "df (Welch)", "p (Welch)"});
  row.insert(row.end(), {td, std::to_string(c->df), p, welchDf, welchP});
  for (double level : stats::SignificanceLevels) {
    char name[16];
    std::snprintf(name, sizeof name, "p<%g", level);
    head.emplace_back(name);
    row.push_back(c->p < level ? "yes" : "no");
  }
  WriteHead(head, format);
  WriteRow(row, format);
  return 0;
}

}  // namespace cli
