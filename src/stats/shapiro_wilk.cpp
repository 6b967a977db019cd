#include "stats/shapiro_wilk.h"

#include <boost/math/distributions/normal.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace stats {

namespace {

constexpr std::size_t FewestValues = 3, MostValues = 5000;

// c[0] + c[1] x + c[2] x^2 + ...
template <std::size_t N>
double Poly(const double (&c)[N], double x) {
  double v = 0;
  for (std::size_t i = N; i-- > 0;) v = v * x + c[i];
  return v;
}

// Royston's polynomials: the largest two coefficients in 1/sqrt(n), and
// the mean and deviation of the normalised log(1 - W) for 4 to 11 values
// (in n; gamma the bound of log(1 - W)) and from 12 on (in log n).
constexpr double C1[] = {0, 0.221157, -0.147981, -2.07119, 4.434685, -2.706056};
constexpr double C2[] = {0, 0.042981, -0.293762, -1.752461, 5.682633, -3.582633};
constexpr double G[] = {-2.273, 0.459};
constexpr double C3[] = {0.544, -0.39978, 0.025054, -6.714e-4};
constexpr double C4[] = {1.3822, -0.77857, 0.062767, -0.0020322};
constexpr double C5[] = {-1.5861, -0.31082, -0.083751, 0.0038915};
constexpr double C6[] = {-0.4803, -0.082676, 0.0030302};

// The coefficients a[0..n/2) of the largest values, each the negated one of
// its mirror among the smallest.
std::vector<double> Coefficients(std::size_t n) {
  const std::size_t half = n / 2;
  std::vector<double> a(half);
  if (n == 3) {
    a[0] = std::sqrt(0.5);
    return a;
  }
  const boost::math::normal normal;
  const double an = static_cast<double>(n);
  // Blom's approximation of the expected normal order statistics (the lowest
  // half, negative).
  std::vector<double> m(half);
  double summ2 = 0;
  for (std::size_t i = 0; i < half; ++i) {
    m[i] = boost::math::quantile(normal, (static_cast<double>(i + 1) - 0.375) / (an + 0.25));
    summ2 += m[i] * m[i];
  }
  summ2 *= 2;
  const double ssumm2 = std::sqrt(summ2), rsn = 1 / std::sqrt(an);
  const double a1 = Poly(C1, rsn) - m[0] / ssumm2;
  std::size_t first = 1;
  double fac;
  if (n > 5) {
    first = 2;
    const double a2 = -m[1] / ssumm2 + Poly(C2, rsn);
    fac = std::sqrt((summ2 - 2 * m[0] * m[0] - 2 * m[1] * m[1]) / (1 - 2 * a1 * a1 - 2 * a2 * a2));
    a[1] = a2;
  } else {
    fac = std::sqrt((summ2 - 2 * m[0] * m[0]) / (1 - 2 * a1 * a1));
  }
  a[0] = a1;
  for (std::size_t i = first; i < half; ++i) a[i] = -m[i] / fac;
  return a;
}

}  // namespace

std::optional<Normality> ShapiroWilk(std::span<const double> values) {
  const std::size_t n = values.size();
  if (n < FewestValues || n > MostValues) return std::nullopt;
  std::vector<double> x(values.begin(), values.end());
  if (!std::is_sorted(x.begin(), x.end())) std::sort(x.begin(), x.end());
  const double range = x.back() - x.front();
  if (range == 0) return std::nullopt;
  // The coefficients depend on n alone, and a batch of files of one size
  // asks for the same ones every time: the last are kept.
  thread_local std::size_t lastN = 0;
  thread_local std::vector<double> a;
  if (n != lastN) {
    a = Coefficients(n);
    lastN = n;
  }

  // W as the squared correlation of the values (over their range, which W
  // does not depend on) with the coefficients: the coefficient of the k-th
  // value from the top is a[k], of its mirror from the bottom -a[k], of a
  // middle value 0.
  auto coefficient = [&](std::size_t i) {
    const std::size_t j = n - 1 - i;
    if (i == j) return 0.0;
    return i < j ? -a[i] : a[j];
  };
  double sa = 0, sx = 0;
  for (std::size_t i = 0; i < n; ++i) {
    sa += coefficient(i);
    sx += x[i] / range;
  }
  sa /= static_cast<double>(n);
  sx /= static_cast<double>(n);
  double ssa = 0, ssx = 0, sax = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double asa = coefficient(i) - sa, xsx = x[i] / range - sx;
    ssa += asa * asa;
    ssx += xsx * xsx;
    sax += asa * xsx;
  }
  // 1 - W, computed so as to keep its digits when W is near 1.
  const double ssassx = std::sqrt(ssa * ssx);
  const double w1 = (ssassx - sax) * (ssassx + sax) / (ssa * ssx);
  Normality result{1 - w1, 1};

  if (n == 3) {
    // Exact: 6/pi (asin(sqrt(W)) - asin(sqrt(3/4))), at least 0.
    result.p = std::max(6 / std::numbers::pi * (std::asin(std::sqrt(result.w)) - std::numbers::pi / 3), 0.0);
    return result;
  }
  const double an = static_cast<double>(n);
  double y = std::log(w1), mean, sd;
  if (n <= 11) {
    const double gamma = Poly(G, an);
    if (y >= gamma) {
      result.p = 1e-99;  // beyond the bound: as good as 0, as R gives it
      return result;
    }
    y = -std::log(gamma - y);
    mean = Poly(C3, an);
    sd = std::exp(Poly(C4, an));
  } else {
    const double xx = std::log(an);
    mean = Poly(C5, xx);
    sd = std::exp(Poly(C6, xx));
  }
  result.p = boost::math::cdf(boost::math::complement(boost::math::normal(mean, sd), y));
  return result;
}

}  // namespace stats
