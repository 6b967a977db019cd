#include "cli/cells.h"

#include <cmath>
#include <cstdio>

#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/real6.h"
#include "common/translation.h"

namespace cli {

std::size_t Characters(std::string_view utf8) {
  std::size_t chars = 0;
  for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
  return chars;
}

std::string Head(std::string_view english, Format format) {
  return ForMachines(format) ? std::string(english) : Translated(english);
}

bool IsNumberForMachines(std::string_view cell) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9') ++i;
    return i > start;
  };
  if (i < cell.size() && cell[i] == '-') ++i;
  if (!digits()) return false;
  if (i < cell.size() && cell[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < cell.size() && cell[i] == 'e') {
    ++i;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == cell.size();
}

std::string IndicatorCell(const stats::Indicator& indicator, const stats::Statistics& s, Format format) {
  if (!ForMachines(format)) return Cp866ToUtf8(TrimBlanks(stats::ResultsScreenText(indicator, s)));
  if (indicator.Status(s) != stats::IndicatorStatus::Valid) return "";
  return FormatForMachines(indicator.Precise(s));
}

std::string MeasureCell(double v, Format format) {
  if (ForMachines(format)) return FormatForMachines(v);
  if (std::fabs(v) >= static_cast<double>(stats::DisplayLimit)) return std::string(TrimBlanks(FormatExp(v, 8)));
  return FormatFixed(v, 0, 2);
}

std::string StatisticCell(double v, int decimals, Format format) {
  return ForMachines(format) ? FormatForMachines(v) : FormatFixed(v, 0, decimals);
}

std::string DfCell(double df, Format format) {
  if (ForMachines(format)) return FormatForMachines(df);
  return FormatFixed(df, 0, df == std::floor(df) ? 0 : 1);
}

std::string PCell(double p, Format format) {
  if (ForMachines(format)) return FormatForMachines(p);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%#.4g", p);  // four digits, trailing zeros kept
  return buf;
}

std::string NormalityWCell(double w, Format format) {
  return ForMachines(format) ? FormatForMachines(w) : FormatFixed(w, 0, 4);
}

std::string LevelText(double level, int digits) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*g%%", digits, level * 100);
  return buf;
}

std::string FigureCell(const stats::Figure& figure, const stats::Description& d, Format format) {
  const std::optional<double>& v = d.*figure.value;
  if (!v) return "";
  switch (figure.form) {
    case stats::FigureForm::Measure:
      return MeasureCell(*v, format);
    case stats::FigureForm::W:
      return NormalityWCell(*v, format);
    case stats::FigureForm::P:
      break;
  }
  return PCell(*v, format);
}

std::string BeyondWhatNumbersHold(std::string_view symbols) {
  return Printf(Tr("%s beyond %s, what the program's numbers hold"), std::string(symbols).c_str(),
                FormatForMachines(Real6Max).c_str());
}

std::string OutOfRangeSymbols(const stats::Statistics& s) {
  std::string names;
  for (const stats::Indicator& indicator : stats::Indicators)
    if (indicator.Status(s) == stats::IndicatorStatus::OutOfRange)
      names += (names.empty() ? "" : ", ") + Cp866ToUtf8(indicator.symbol);
  return names;
}

}  // namespace cli
