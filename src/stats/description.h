// The figures of a group beside the nine indicators, each the one R gives:
// the N - 1 deviation and its error, the interval of the mean, the median
// and the quartiles, Shapiro-Wilk's W and p; and their table, in the order
// of the batch commands' columns.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "common/translation.h"
#include "stats/statistics.h"

namespace stats {

struct Description {
  std::optional<double> s;            // R's sd()
  std::optional<double> se;           // sd() / sqrt(n)
  std::optional<double> low, high;    // t.test(x, conf.level = level)$conf.int
  std::optional<double> median, q1, q3;  // quantile(x), type 7
  std::optional<double> w, p;         // shapiro.test(x)
};

// The figures of the values, whose indicators s are; nothing for a figure
// R has none for (an interval of values all equal, Shapiro-Wilk's of fewer
// than three values or of values all equal).
Description Describe(const Statistics& s, std::span<const double> values, double level);
// The same with the t quantiles of the level at hand, for many groups.
class TQuantiles;
Description Describe(const Statistics& s, std::span<const double> values, TQuantiles& quantiles);

// The quantile of type 7 (R's default) of sorted values, p from 0 to 1.
double Quantile(std::span<const double> sorted, double p);

// How a figure is shown for people: as the screen shows a measure (two
// decimals), as a W (four) or as a p (four significant digits).
enum class FigureForm : std::uint8_t { Measure, W, P };

struct Figure {
  std::string_view word;  // --with=WORD names it (and the figure beside it)
  std::string_view head;  // in the heads, in English; after the level where levelled ("95% CI low")
  bool levelled;
  std::optional<double> Description::*value;
  FigureForm form;
};

inline constexpr Figure Figures[] = {
    {"s", "s", false, &Description::s, FigureForm::Measure},
    {"se", "SE", false, &Description::se, FigureForm::Measure},
    {"ci", N_("CI low"), true, &Description::low, FigureForm::Measure},
    {"ci", N_("CI high"), true, &Description::high, FigureForm::Measure},
    {"median", N_("median"), false, &Description::median, FigureForm::Measure},
    {"quartiles", "Q1", false, &Description::q1, FigureForm::Measure},
    {"quartiles", "Q3", false, &Description::q3, FigureForm::Measure},
    {"shapiro", N_("W (Shapiro-Wilk)"), false, &Description::w, FigureForm::W},
    {"shapiro", N_("p (Shapiro-Wilk)"), false, &Description::p, FigureForm::P},
};
inline constexpr std::size_t FigureCount = std::size(Figures);

}  // namespace stats
