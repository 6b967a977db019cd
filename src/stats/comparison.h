// Two groups of measurements compared by their means: Student's Td from
// each group's M and m and its two-sided p under Student's t distribution
// with the biometric textbook's degrees of freedom (n1 + n2 - 2, the rule of
// its printed tables); Welch's test (t and the Welch-Satterthwaite degrees
// of freedom from each group's error of the mean with the N - 1 deviation,
// the test of most statistics packages); the stars of a p, and Holm's
// adjustment of the p-values of several comparisons with one control.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "stats/statistics.h"

namespace stats {

// What a comparison needs of a group: N, M and m as computed.
struct GroupSummary {
  int n = 0;
  double mean = 0, error = 0;
};
GroupSummary SummaryOf(const Statistics& s);

// m with the N - 1 deviation: m itself from 31 values on, m * sqrt(n / (n - 1))
// below, where the program's б divides by N.
double SampleError(const GroupSummary& g);

struct Comparison {
  double td = 0;
  int df = 0;    // n1 + n2 - 2
  double p = 1;  // two-sided, of Td with df
  // Welch's: t from the groups' SampleError, the Welch-Satterthwaite df and
  // the two-sided p of t with it. t is Td from 31 values on in each group.
  double welchT = 0, welchDf = 0, welchP = 1;
};

// The comparison of b with a; nothing when neither group has a spread (both
// m are 0: Td has no value). Each group has at least two values.
std::optional<Comparison> Compare(const GroupSummary& a, const GroupSummary& b);

// (e1^2 + e2^2)^2 / (e1^4 / (n1 - 1) + e2^4 / (n2 - 1)) of the groups'
// SampleError e, at least one of them above 0.
double WelchDf(const GroupSummary& a, const GroupSummary& b);

// The two-sided p-value of t under Student's t distribution with df
// degrees of freedom (any df above 0).
double TwoSidedP(double t, double df);

// The levels of the biometric tables and their stars: "*" below 0.05, "**"
// below 0.01, "***" below 0.001.
inline constexpr std::array<double, 3> SignificanceLevels = {0.05, 0.01, 0.001};
// The stars of p: "" when it is not below 0.05.
std::string_view Stars(double p);

// Holm's step-down adjustment of the p-values of a family of comparisons,
// in their order: the k-th smallest of m is multiplied by m - k + 1, at most
// 1, and never smaller than the one before it.
std::vector<double> HolmAdjusted(std::span<const double> p);

}  // namespace stats
