#include "cli/compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cli/cells.h"
#include "cli/data_source.h"
#include "cli/messages.h"
#include "cli/progress.h"
#include "cli/table_rows.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/translation.h"
#include "stats/comparison.h"
#include "stats/effect_size.h"
#include "stats/indicators.h"

namespace cli {

namespace {

const stats::Indicator& CountColumn = stats::IndicatorOf(nullptr);
const stats::Indicator& MeanColumn = stats::IndicatorOf(&stats::SummaryFigures::Mean);
const stats::Indicator& ErrorColumn = stats::IndicatorOf(&stats::SummaryFigures::MeanError);
const stats::Indicator& CvColumn = stats::IndicatorOf(&stats::SummaryFigures::Cv);

std::string Symbol(const stats::Indicator& i) { return Cp866ToUtf8(i.symbol); }
std::string Text(std::string_view cp866) { return Cp866ToUtf8(TrimBlanks(cp866)); }

}  // namespace

std::string Group::Experiment() const { return Text(header.ExperimentName); }
std::string Group::Indicator() const { return Text(header.IndicatorName); }
std::string Group::Unit() const { return Text(header.Unit); }

namespace {

// The group of a file's values in the range; the reason when there is none.
bool ReadGroup(const std::string& file, Range range, Group& g, std::string& reason) {
  auto contents = std::make_unique<io::DataFileContents>();
  std::span<const Real6> values;
  if (!ReadNamedDataFile(file, *contents, reason) || !RangeValues(*contents, range, values, reason) ||
      !EnoughValues(values, range, reason))
    return false;
  g.file = file;
  g.header = *contents;
  const stats::ExactValues exact = ExactRangeValues(*contents, values);
  g.results = stats::ComputeStatistics(exact);
  g.values = stats::Doubles(exact);
  g.normality = stats::ShapiroWilk(g.values);
  for (const stats::Indicator* i : {&MeanColumn, &ErrorColumn}) {
    if (i->Status(g.results) == stats::IndicatorStatus::Valid) continue;
    reason = BeyondWhatNumbersHold(Symbol(*i));
    return false;
  }
  return true;
}

std::string PadLeft(const std::string& text, std::size_t width) {
  const std::size_t n = Characters(text);
  return std::string(width > n ? width - n : 0, ' ') + text;
}

// The table for people: the first `left` columns left-aligned, the others
// right-aligned, two blanks apart.
void WriteAligned(const std::vector<std::vector<std::string>>& rows, std::size_t left) {
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows)
    for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], Characters(row[i]));
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i) line += "  ";
      if (i < left) {
        line += row[i];
        if (i + 1 < row.size()) line += std::string(widths[i] - Characters(row[i]), ' ');
      } else {
        line += PadLeft(row[i], widths[i]);
      }
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    std::puts(line.c_str());
    NoteStandardOutput();
  }
}

// A column of the table: its head and its cell for groups[k]; the
// control's row (k 0) leaves the cells of a comparison empty.
struct Column {
  std::string head;
  std::function<std::string(std::size_t k)> cell;
};

// The columns of one test's results.
void AddTestColumns(std::vector<Column>& columns, const TestResults& results, const Comparing& comparing,
                    Format format) {
  const stats::GroupTest& test = *results.test;
  const std::string label = " (" + Head(test.label, format) + ")";
  const std::string level = LevelText(comparing.level);
  auto outcome = [&results](std::size_t k) -> const stats::TestOutcome& { return results.outcomes[k - 1]; };
  auto compared = [](auto cell) {
    return [cell](std::size_t k) { return k == 0 ? std::string() : cell(k); };
  };
  columns.push_back({Head(test.statistic, format), compared([=](std::size_t k) {
                       return StatisticCell(outcome(k).statistic, test.decimals, format);
                     })});
  if (test.hasDf)
    columns.push_back({"df" + label, compared([=](std::size_t k) { return DfCell(outcome(k).df, format); })});
  columns.push_back({"p" + label, compared([=](std::size_t k) { return PCell(outcome(k).p, format); })});
  if (comparing.adjust == Adjust::Holm)
    columns.push_back({"p" + label + " " + Head("Holm", format), compared([=, &results](std::size_t k) {
                         return PCell(results.holmP[k - 1], format);
                       })});
  auto estimate = [=](double stats::Estimate::*part) {
    return compared([=](std::size_t k) {
      const auto& e = outcome(k).estimate;
      return e ? MeasureCell((*e).*part, format) : std::string();
    });
  };
  columns.push_back({Head(test.estimate, format) + label, estimate(&stats::Estimate::value)});
  if (test.hasError)
    columns.push_back({"SE" + label, compared([=](std::size_t k) {
                         const auto& e = outcome(k).error;
                         return e ? MeasureCell(*e, format) : std::string();
                       })});
  columns.push_back({level + " " + Head("CI low", format) + label, estimate(&stats::Estimate::low)});
  columns.push_back({level + " " + Head("CI high", format) + label, estimate(&stats::Estimate::high)});
}

// The tests of all the files at once: for people a line each under the
// table ("One-way analysis of variance of all files: F = 4.12, df 3 and 96,
// p = 0.008553"); for machines a row each after the groups' rows, its first
// cell naming the test, then the statistic, its degrees of freedom (a second
// for F) and p, the other cells empty.
void WriteOverall(const Family& family, Format format, std::size_t columns) {
  if (family.overall.empty()) return;
  if (format == Format::Markdown) std::puts("");
  for (const OverallResults& r : family.overall) {
    const stats::OverallTest& test = *r.test;
    const stats::OverallOutcome& o = r.outcome;
    const std::string statistic = StatisticCell(o.statistic, 2, format), df = DfCell(o.df, format),
                      secondDf = o.secondDf ? DfCell(*o.secondDf, format) : "", p = PCell(o.p, format);
    if (ForMachines(format)) {
      std::vector<std::string> row{std::string(test.title), statistic, df, secondDf, p};
      row.resize(std::max(columns, row.size()));
      WriteRow(row, format);
      continue;
    }
    const std::string title = Translated(test.title), name(test.statistic);
    const std::string line =
        o.secondDf ? Printf(Tr("%s of all files: %s = %s, df %s and %s, p = %s"), title.c_str(), name.c_str(),
                            statistic.c_str(), df.c_str(), secondDf.c_str(), p.c_str())
                   : Printf(Tr("%s of all files: %s = %s, df %s, p = %s"), title.c_str(), name.c_str(),
                            statistic.c_str(), df.c_str(), p.c_str());
    std::puts(line.c_str());
    NoteStandardOutput();
  }
}

// Shapiro-Wilk's p below 0.05: the values may not come from a normal
// distribution, which the t tests assume.
constexpr double NormalityLevel = 0.05;
const std::string NotNormalMark = "†";
bool NotNormal(const Group& g) { return g.normality && g.normality->p < NormalityLevel; }

// One line naming the groups that may not be normal: under the table for
// people, on stderr for machines (the table stays a table). Nothing changes
// the test by itself.
void WriteNormalityNote(const Family& family, const Comparing& comparing, Format format) {
  std::string names;
  for (const Group& g : family.groups)
    if (NotNormal(g)) names += (names.empty() ? "" : ", ") + g.file;
  if (names.empty()) return;
  const bool rankTest = std::any_of(comparing.tests.begin(), comparing.tests.end(),
                                    [](const stats::GroupTest* t) { return t->word == "mann-whitney"; });
  const std::string why = rankTest ? Tr("Shapiro-Wilk p below 0.05, perhaps not normal")
                                    : Tr("Shapiro-Wilk p below 0.05, perhaps not normal; --test=mann-whitney does "
                                         "not assume normality");
  if (ForMachines(format)) {
    Complain(names, why);
    return;
  }
  if (format == Format::Markdown) std::puts("");
  std::puts((NotNormalMark + " " + names + ": " + why).c_str());
  NoteStandardOutput();
}

}  // namespace

int ReadFamily(const std::vector<std::string>& files, Range range, const Comparing& comparing, Family& family) {
  bool failed = false;
  Progress progress(files.size());
  for (std::size_t n = 0; n < files.size(); progress.Done(++n)) {
    const std::string& file = files[n];
    Group g;
    std::string reason;
    if (!ReadGroup(file, range, g, reason)) {
      Complain(file, reason);
      failed = true;
      continue;
    }
    family.groups.push_back(std::move(g));
  }
  if (failed) return 1;
  std::vector<stats::GroupData> data;
  for (const Group& g : family.groups) data.push_back(stats::GroupOf(g.results, g.values));
  for (const stats::GroupTest* test : comparing.tests) {
    TestResults results{test, {}, {}};
    const auto outcomes = test->run(data, comparing.level);
    if (std::none_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.has_value(); }) &&
        family.groups.size() > 2) {
      // No group has a spread: one message for them all.
      std::string names;
      for (const Group& g : family.groups) names += (names.empty() ? "" : ", ") + g.file;
      return Complain(names, Printf(Tr("no spread in any group (all values equal in each): %s has no value"),
                                    Translated(test->statistic).c_str()));
    }
    for (std::size_t k = 1; k < family.groups.size(); ++k) {
      if (outcomes[k - 1]) {
        results.outcomes.push_back(*outcomes[k - 1]);
        continue;
      }
      Complain(family.groups[0].file + ", " + family.groups[k].file,
               Printf(Tr("no spread in either group (all values equal in each): %s has no value"),
                      Translated(test->statistic).c_str()));
      failed = true;
    }
    if (failed) return 1;
    for (std::size_t k = 1; k < family.groups.size(); ++k) {
      const auto& e = results.outcomes[k - 1].estimate;
      if (!e || !e->level) continue;
      Complain(family.groups[0].file + ", " + family.groups[k].file,
               Printf(Tr("the interval of %s covers %s: too few values for %s"), Translated(test->title).c_str(),
                      LevelText(*e->level, 3).c_str(), LevelText(comparing.level).c_str()));
    }
    std::vector<double> p;
    for (const stats::TestOutcome& o : results.outcomes) p.push_back(o.p);
    results.holmP = stats::HolmAdjusted(p);
    family.tests.push_back(std::move(results));
    if (const stats::OverallTest* all = test->overall) {
      // Without a value only where the test it goes with has none either.
      const auto overall = all->run(data);
      if (!overall)
        return Complain(family.groups[0].file, Printf(Tr("%s has no value"), std::string(all->statistic).c_str()));
      family.overall.push_back({all, *overall});
    }
  }
  for (std::size_t k = 1; k < data.size(); ++k) family.g.push_back(stats::HedgesG(data[0], data[k], comparing.level));
  return 0;
}

std::string_view StarsOf(const Family& family, std::size_t k, Adjust adjust) {
  const TestResults& first = family.tests.front();
  return stats::Stars(adjust == Adjust::Holm ? first.holmP[k - 1] : first.outcomes[k - 1].p);
}

int RunCompare(const std::vector<std::string>& files, Range range, Format format, const Comparing& comparing) {
  Family family;
  if (const int code = ReadFamily(files, range, comparing, family)) return code;
  const bool machines = ForMachines(format);
  auto results = [&family](std::size_t k) -> const stats::Statistics& { return family.groups[k].results; };

  // M ± m for people, its parts aligned in the table.
  std::size_t meanW = 0, errorW = 0;
  if (format == Format::Table)
    for (const Group& g : family.groups) {
      meanW = std::max(meanW, Characters(IndicatorCell(MeanColumn, g.results, format)));
      errorW = std::max(errorW, Characters(IndicatorCell(ErrorColumn, g.results, format)));
    }

  std::vector<Column> columns{{Head("file", format), [&](std::size_t k) { return family.groups[k].file; }},
                              {Head("experiment", format), [&](std::size_t k) { return family.groups[k].Experiment(); }}};
  auto indicator = [&](const stats::Indicator& i) {
    return Column{Symbol(i), [&, format](std::size_t k) { return IndicatorCell(i, results(k), format); }};
  };
  columns.push_back(indicator(CountColumn));
  if (machines) {
    columns.push_back(indicator(MeanColumn));
    columns.push_back(indicator(ErrorColumn));
  } else {
    columns.push_back({Symbol(MeanColumn) + " ± " + Symbol(ErrorColumn), [&, format](std::size_t k) {
                         return PadLeft(IndicatorCell(MeanColumn, results(k), format), meanW) + " ± " +
                                PadLeft(IndicatorCell(ErrorColumn, results(k), format), errorW);
                       }});
  }
  columns.push_back(indicator(CvColumn));
  // Shapiro-Wilk's, each p below 0.05 marked for people.
  columns.push_back({Head("W (Shapiro-Wilk)", format), [&](std::size_t k) {
                       const auto& n = family.groups[k].normality;
                       return n ? NormalityWCell(n->w, format) : std::string();
                     }});
  columns.push_back({Head("p (Shapiro-Wilk)", format), [&](std::size_t k) {
                       const auto& n = family.groups[k].normality;
                       if (!n) return std::string();
                       return PCell(n->p, format) + (!machines && NotNormal(family.groups[k]) ? " " + NotNormalMark : "");
                     }});
  for (const TestResults& test : family.tests) AddTestColumns(columns, test, comparing, format);
  auto g = [&](double stats::Estimate::*part) {
    return [&, part](std::size_t k) {
      if (k == 0 || !family.g[k - 1]) return std::string();
      return StatisticCell((*family.g[k - 1]).*part, 2, format);
    };
  };
  const std::string level = LevelText(comparing.level);
  const std::string hedges = " (" + Head("Hedges", format) + ")";
  columns.push_back({"g " + Head("group - control", format) + hedges, g(&stats::Estimate::value)});
  columns.push_back({level + " " + Head("CI low", format) + hedges, g(&stats::Estimate::low)});
  columns.push_back({level + " " + Head("CI high", format) + hedges, g(&stats::Estimate::high)});
  const std::string first = Head(family.tests.front().test->label, format);
  columns.push_back({Head("stars", format) + " (" + first +
                         (comparing.adjust == Adjust::Holm ? ", " + Head("Holm", format) + ")" : ")"),
                     [&](std::size_t k) { return k == 0 ? std::string() : std::string(StarsOf(family, k, comparing.adjust)); }});

  std::vector<std::vector<std::string>> rows(1);
  for (const Column& c : columns) rows[0].push_back(c.head);
  for (std::size_t k = 0; k < family.groups.size(); ++k) {
    std::vector<std::string> row;
    for (const Column& c : columns) row.push_back(c.cell(k));
    rows.push_back(std::move(row));
  }
  if (format == Format::Table) {
    WriteAligned(rows, 2);
  } else {
    WriteHead(rows.front(), format, {}, 2);
    for (std::size_t r = 1; r < rows.size(); ++r) WriteRow(rows[r], format);
  }
  WriteOverall(family, format, columns.size());
  WriteNormalityNote(family, comparing, format);
  return 0;
}

}  // namespace cli
