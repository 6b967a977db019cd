#include "io/results_table.h"

#include <initializer_list>

#include "common/cp866.h"
#include "io/lines.h"

namespace io {

namespace {

constexpr auto ColumnsLine = "           N          Показник                   Позн.   Значення, Од.вим. "_cp;
constexpr std::size_t BlankLineWidth = 75;

}  // namespace

void AddResultsHead(std::string& text) {
  const std::string blankLine(BlankLineWidth, ' ');
  AddLine(text, {blankLine});
  AddLine(text, {ColumnsLine});
  AddLine(text, {blankLine});
}

void AddResultsRows(std::string& text, const stats::Statistics& results, const stats::RowLayout& layout,
                    std::string_view unit) {
  for (const stats::Indicator& indicator : stats::Indicators)
    AddLine(text, {stats::IndicatorLine(indicator, results, layout, unit)});
}

}  // namespace io
