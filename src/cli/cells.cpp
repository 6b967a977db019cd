#include "cli/cells.h"

#include "cli/messages.h"
#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "common/real6.h"

namespace cli {

std::size_t Characters(std::string_view utf8) {
  std::size_t chars = 0;
  for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
  return chars;
}

std::string IndicatorCell(const stats::Indicator& indicator, const stats::Statistics& s, Format format) {
  if (!ForMachines(format)) return Cp866ToUtf8(TrimBlanks(stats::ShownText(indicator, s)));
  if (indicator.Status(s) != stats::IndicatorStatus::Valid) return "";
  return FormatForMachines(indicator.Value(s));
}

std::string BeyondWhatNumbersHold(std::string_view symbols) {
  return std::string(symbols) + " beyond " + FormatForMachines(Real6Max) + ", what the program's numbers hold";
}

bool ComplainOutOfRange(std::string_view file, const stats::Statistics& s) {
  std::string names;
  for (const stats::Indicator& indicator : stats::Indicators)
    if (indicator.Status(s) == stats::IndicatorStatus::OutOfRange)
      names += (names.empty() ? "" : ", ") + Cp866ToUtf8(indicator.symbol);
  if (names.empty()) return false;
  Complain(file, BeyondWhatNumbersHold(names));
  return true;
}

}  // namespace cli
