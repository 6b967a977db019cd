// The eight indicators that follow N in every table of results (the screen,
// the report and the printout), in the order of their rows: where each keeps
// its value and status, and what its row shows after the value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "stats/statistics.h"

namespace stats {

enum class Trailer : std::uint8_t { Unit, Nothing, Percent };

struct Indicator {
  Real6 StatSummaryRec::*value;
  IndicatorStatus StatStatusRec::*status;  // null: always a number (Min, Max)
  Trailer trailer;

  Real6 Value(const StatSummaryRec& s) const { return s.*value; }
  IndicatorStatus Status(const StatStatusRec& s) const { return status ? s.*status : IndicatorStatus::Valid; }
};

inline constexpr Indicator Indicators[] = {
    {&StatSummaryRec::Min, nullptr, Trailer::Unit},
    {&StatSummaryRec::Max, nullptr, Trailer::Unit},
    {&StatSummaryRec::Mean, &StatStatusRec::Mean, Trailer::Unit},
    {&StatSummaryRec::SumSqDev, &StatStatusRec::SumSqDev, Trailer::Nothing},
    {&StatSummaryRec::Sigma, &StatStatusRec::Sigma, Trailer::Unit},
    {&StatSummaryRec::MeanError, &StatStatusRec::MeanError, Trailer::Unit},
    {&StatSummaryRec::Cv, &StatStatusRec::Cv, Trailer::Percent},
    {&StatSummaryRec::Cm, &StatStatusRec::Cm, Trailer::Percent},
};
inline constexpr std::size_t IndicatorCount = std::size(Indicators);

// A row of the report or the printout: the label, the value in 8:2 (or its
// placeholder), then the unit after unitGap, "  %" or nothing.
inline std::string IndicatorLine(std::string_view label, const Indicator& indicator, const StatSummaryRec& summary,
                                 const StatStatusRec& status, std::string_view unitGap, std::string_view unit) {
  std::string line(label);
  line += IndicatorText(indicator.Value(summary), indicator.Status(status), 8, 2);
  switch (indicator.trailer) {
    case Trailer::Unit:
      (line += unitGap) += unit;
      break;
    case Trailer::Percent:
      line += "  %";
      break;
    case Trailer::Nothing:
      break;
  }
  return line;
}

}  // namespace stats
