#include "stats/comparison.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/student.h"

namespace stats {

namespace {

constexpr std::string_view StarTexts[] = {"", "*", "**", "***"};
static_assert(std::size(StarTexts) == SignificanceLevels.size() + 1);

}  // namespace

GroupSummary SummaryOf(const Statistics& s) {
  return {s.N, static_cast<double>(s.Summary.Mean), static_cast<double>(s.Summary.MeanError)};
}

double SampleError(const GroupSummary& g) {
  if (g.n > DivisorNUpTo) return g.error;
  return static_cast<double>(g.error * std::sqrt(static_cast<long double>(g.n) / (g.n - 1)));
}

double WelchDf(const GroupSummary& a, const GroupSummary& b) {
  const long double ea = SampleError(a), eb = SampleError(b);
  const long double qa = ea * ea, qb = eb * eb;
  return static_cast<double>((qa + qb) * (qa + qb) / (qa * qa / (a.n - 1) + qb * qb / (b.n - 1)));
}

double TwoSidedP(double t, double df) {
  const boost::math::students_t dist(df);
  return 2 * boost::math::cdf(boost::math::complement(dist, std::fabs(t)));
}

std::optional<Comparison> Compare(const GroupSummary& a, const GroupSummary& b) {
  if (a.error <= 0 && b.error <= 0) return std::nullopt;
  Comparison c;
  c.td = StudentTd(a.mean, b.mean, a.error, b.error);
  c.df = a.n + b.n - 2;
  c.p = TwoSidedP(c.td, c.df);
  c.welchT = StudentTd(a.mean, b.mean, SampleError(a), SampleError(b));
  c.welchDf = WelchDf(a, b);
  c.welchP = TwoSidedP(c.welchT, c.welchDf);
  return c;
}

std::string_view Stars(double p) {
  std::size_t stars = 0;
  while (stars < SignificanceLevels.size() && p < SignificanceLevels[stars]) ++stars;
  return StarTexts[stars];
}

std::vector<double> HolmAdjusted(std::span<const double> p) {
  std::vector<std::size_t> order(p.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) { return p[x] < p[y]; });
  std::vector<double> adjusted(p.size());
  double running = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    running = std::max(running, std::min(1.0, static_cast<double>(p.size() - k) * p[order[k]]));
    adjusted[order[k]] = running;
  }
  return adjusted;
}

}  // namespace stats
