// Groups against a control, as the results table of a paper gives them:
// for the control and each group N, M ± m, Cv and Shapiro-Wilk's W and p;
// for each group the tests against the control that --test names (each with
// its p, the difference or shift, group - control, with its interval),
// Hedges' g with its interval, and the stars of the first test's p (or of
// its Holm-adjusted p).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/option_values.h"
#include "state/series.h"
#include "stats/group.h"
#include "stats/group_tests.h"
#include "stats/shapiro_wilk.h"
#include "stats/statistics.h"

namespace cli {

struct Group {
  std::string file;
  state::HeaderTexts header;  // as the data file holds them
  stats::Statistics results;
  std::vector<double> values;
  std::optional<stats::Normality> normality;  // Shapiro-Wilk's, of 3 values or more with a spread
  // The header texts for people: UTF-8, without the padding.
  std::string Experiment() const;
  std::string Indicator() const;
  std::string Unit() const;
};

// How the groups are compared: --test, --level, --adjust.
struct Comparing {
  Tests tests;
  double level = DefaultLevel;
  Adjust adjust = Adjust::None;
};

// What one test gives the family: an outcome a group (outcomes[k - 1] is
// groups[k]'s) and their p adjusted by Holm's method as one family.
struct TestResults {
  const stats::GroupTest* test = nullptr;
  std::vector<stats::TestOutcome> outcomes;
  std::vector<double> holmP;
};

// A test of all the files at once that goes with a test asked for.
struct OverallResults {
  const stats::OverallTest* test = nullptr;
  stats::OverallOutcome outcome;
};

// The control (groups[0]) and the groups, each compared with the control
// by every test asked for (tests[0] gives the stars), with its Hedges' g
// (g[k - 1] is groups[k]'s), and the tests of all the files at once.
struct Family {
  std::vector<Group> groups;
  std::vector<TestResults> tests;
  std::vector<std::optional<stats::Estimate>> g;
  std::vector<OverallResults> overall;
};

// The family of the files' values in the range: 0, or 1 when a file cannot
// be read, has fewer than two values there, or a test has no value for a
// group (neither it nor the control has a spread, or no group has one; each
// named on stderr).
int ReadFamily(const std::vector<std::string>& files, Range range, const Comparing& comparing, Family& family);

// The stars of groups[k]'s comparison (k from 1) by the first test: of its
// p, or of its Holm-adjusted p.
std::string_view StarsOf(const Family& family, std::size_t k, Adjust adjust);

// --compare: the table on stdout. Exit code 0, or 1 as ReadFamily.
int RunCompare(const std::vector<std::string>& files, Range range, Format format, const Comparing& comparing);

}  // namespace cli
