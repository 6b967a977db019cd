#include "cli/compare.h"

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/data_source.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "stats/indicators.h"
#include "stats/statistics.h"
#include "stats/student.h"

namespace cli {

namespace {

// What each group shows, as the results screen shows it: N, M and m.
constexpr const stats::Indicator* GroupColumns[] = {&stats::IndicatorOf(nullptr),
                                                    &stats::IndicatorOf(&stats::StatSummaryRec::Mean),
                                                    &stats::IndicatorOf(&stats::StatSummaryRec::MeanError)};

struct Group {
  std::string file;
  int n = 0;
  double mean = 0, error = 0;  // as computed
  std::vector<std::string> shown;  // GroupColumns
};

constexpr double Levels[] = {0.05, 0.01, 0.001};

// The group of a file's values in the range; the reason when there is none.
bool ReadGroup(const std::string& file, Range range, Group& g, std::string& reason) {
  auto contents = std::make_unique<io::DataFileContents>();
  std::span<const Real6> values;
  if (!ReadNamedDataFile(file, *contents, reason) || !RangeValues(*contents, range, values, reason)) return false;
  if (values.size() < 2) {
    reason = "fewer than 2 values";
    return false;
  }
  const stats::Statistics results = stats::ComputeStatistics(values);
  g.file = file;
  g.n = results.N;
  g.mean = static_cast<double>(results.Summary.Mean);
  g.error = static_cast<double>(results.Summary.MeanError);
  for (const stats::Indicator* column : GroupColumns)
    g.shown.push_back(Cp866ToUtf8(TrimBlanks(stats::ShownText(*column, results))));
  return true;
}

std::string PText(double p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, p < 1e-4 ? "%.4e" : "%.4g", p);
  return buf;
}

}  // namespace

double TwoSidedP(double t, int df) {
  const boost::math::students_t dist(df);
  return 2 * boost::math::cdf(boost::math::complement(dist, std::fabs(t)));
}

int RunCompare(const std::string& a, const std::string& b, Range range, Format format) {
  Group groups[2];
  const std::string files[2] = {a, b};
  for (int i = 0; i < 2; ++i) {
    std::string reason;
    if (!ReadGroup(files[i], range, groups[i], reason)) {
      std::fprintf(stderr, "vimo: %s: %s\n", files[i].c_str(), reason.c_str());
      return 1;
    }
  }
  const double td = stats::ComputeTd(groups[0].mean, groups[1].mean, groups[0].error, groups[1].error);
  const int df = groups[0].n + groups[1].n - 2;
  const double p = TwoSidedP(td, df);
  const std::string tdText = std::string(TrimBlanks(FormatFixed(td, 8, 2)));  // as Student's dialog shows it
  auto symbol = [](const stats::Indicator* column) { return Cp866ToUtf8(column->symbol); };
  if (format == Format::Table) {
    auto line = [](const std::string& name, const std::vector<std::string>& columns) {
      std::printf("%-20s %5s %12s %12s\n", name.c_str(), columns[0].c_str(), columns[1].c_str(), columns[2].c_str());
    };
    std::vector<std::string> head;
    for (const stats::Indicator* column : GroupColumns) head.push_back(symbol(column));
    line("group", head);
    for (const Group& g : groups) line(g.file, g.shown);
    std::printf("Td = %s, degrees of freedom %d, p = %s\n", tdText.c_str(), df, PText(p).c_str());
    for (double level : Levels) std::printf("significant at %g: %s\n", level, p < level ? "yes" : "no");
    return 0;
  }
  std::vector<std::string> head, row;
  for (int i = 0; i < 2; ++i) {
    const std::string number = std::to_string(i + 1);
    head.push_back("file" + number);
    row.push_back(groups[i].file);
    for (const stats::Indicator* column : GroupColumns) head.push_back(symbol(column) + number);
    row.insert(row.end(), groups[i].shown.begin(), groups[i].shown.end());
  }
  head.insert(head.end(), {"Td", "df", "p"});
  row.insert(row.end(), {tdText, std::to_string(df), PText(p)});
  for (double level : Levels) {
    char name[16];
    std::snprintf(name, sizeof name, "p<%g", level);
    head.emplace_back(name);
    row.push_back(p < level ? "yes" : "no");
  }
  WriteRow(head, format);
  WriteRow(row, format);
  return 0;
}

}  // namespace cli
