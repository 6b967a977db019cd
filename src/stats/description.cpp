#include "stats/description.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "stats/shapiro_wilk.h"
#include "stats/t_tests.h"

namespace stats {

double Quantile(std::span<const double> sorted, double p) {
  const double index = static_cast<double>(sorted.size() - 1) * p;  // from 0
  const double lo = std::floor(index);
  const auto i = static_cast<std::size_t>(lo);
  const double h = index - lo;
  if (h == 0 || sorted[i + 1] == sorted[i]) return sorted[i];
  return (1 - h) * sorted[i] + h * sorted[i + 1];  // R's order of the terms, for its last digit
}

Description Describe(const Statistics& s, std::span<const double> values, double level) {
  TQuantiles quantiles(level);
  return Describe(s, values, quantiles);
}

Description Describe(const Statistics& s, std::span<const double> values, TQuantiles& quantiles) {
  Description d;
  const int n = s.N;
  if (n < 1) return d;
  std::vector<double> sorted(values.begin(), values.end());
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  d.median = sorted.size() % 2
                 ? sorted[middle]
                 : static_cast<double>((static_cast<long double>(sorted[middle - 1]) + sorted[middle]) / 2);
  d.q1 = Quantile(sorted, 0.25);
  d.q3 = Quantile(sorted, 0.75);
  if (n >= 2) {
    d.s = std::sqrt(s.Precise.SumSqDev / (n - 1));
    d.se = *d.s / std::sqrt(static_cast<double>(n));
    // R refuses the interval of values "essentially constant".
    if (*d.se > 0 && *d.se >= 10 * DBL_EPSILON * std::fabs(s.Precise.Mean)) {
      const double half = quantiles(n - 1) * *d.se;
      d.low = s.Precise.Mean - half;
      d.high = s.Precise.Mean + half;
    }
  }
  if (const auto normality = ShapiroWilk(sorted)) {
    d.w = normality->w;
    d.p = normality->p;
  }
  return d;
}

}  // namespace stats
