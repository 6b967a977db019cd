// The cells of the batch commands' tables. For people (table, markdown) a
// number keeps the results screen's digits; for machines (csv, tsv) it is
// written as computed, with 12 significant digits, and a number that has no
// value is an empty cell in both formats.
#pragma once

#include <string>
#include <string_view>

#include "cli/option_values.h"
#include "stats/description.h"
#include "stats/indicators.h"
#include "stats/statistics.h"

namespace cli {

// The width of a cell in characters (UTF-8: every byte but the continuation bytes).
std::size_t Characters(std::string_view utf8);

constexpr bool ForMachines(Format format) { return format != Format::Table && format != Format::Markdown; }

// A word of a head: in the user's language for people; in English for
// machines, whatever the language, so that a script finds its columns by
// their names.
std::string Head(std::string_view english, Format format);

// A cell that holds a number as the tables write them for machines (an
// optional minus, digits, a fraction, an exponent: "-0.0790105478191",
// "218", "5e+21"): csv2 writes its point as a comma, a spreadsheet holds it
// as a number.
bool IsNumberForMachines(std::string_view cell);

// The indicator's cell: for people as the results screen shows it, without
// its padding ("-" for Cv and Cm of a mean of zero or below, asterisks
// beyond what the program's numbers hold); for machines its 12 digits, or
// an empty cell for either.
std::string IndicatorCell(const stats::Indicator& indicator, const stats::Statistics& s, Format format);

// A measure (a mean, a difference, a quantile) for people as the results
// screen shows one (two decimals, the exponent form from 9999999999.9 on),
// for machines its 12 digits.
std::string MeasureCell(double v, Format format);
// A test's statistic for people with the decimals, as Student's dialog
// shows Td; for machines its 12 digits.
std::string StatisticCell(double v, int decimals, Format format);
// Degrees of freedom for people: whole, or with one decimal (Welch's).
std::string DfCell(double df, Format format);
// A p-value for people: four significant digits, trailing zeros kept.
std::string PCell(double p, Format format);
// Shapiro-Wilk's W for people: four decimals.
std::string NormalityWCell(double w, Format format);
// A confidence level as the heads name it: "95%", "99.9%"; to the
// significant digits when given.
std::string LevelText(double level, int digits = 6);

// A figure of stats::Figures in the form its row names for people, its 12
// digits for machines; an empty cell where it has no value.
std::string FigureCell(const stats::Figure& figure, const stats::Description& d, Format format);

// Why indicators have no number: "C, б beyond 1.7014118346e+38, what the
// program's numbers hold".
std::string BeyondWhatNumbersHold(std::string_view symbols);

// The symbols of the indicators of s too large for the program's numbers
// ("C, б, m"), for BeyondWhatNumbersHold; empty when there are none.
std::string OutOfRangeSymbols(const stats::Statistics& s);

}  // namespace cli
