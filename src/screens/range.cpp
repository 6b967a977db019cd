#include "screens/range.h"

#include <string>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace screens {

namespace {

// The first and the last position, where the prompt shows 1 and the count.
constexpr tui::Field FirstField{8, 3, 3}, LastField{19, 3, 3};

bool RangeIsValid(const state::CalcRangeRec& range, int count) {
  return range.First >= 1 && range.Last - range.First + 1 >= stats::FewestValues && range.Last <= count;
}

// The three prompt rows; the "1" of row 3 and the count after "по" lie where
// the two fields are edited.
void WritePrompt(int countOfValues) {
  const std::string count = FormatInt(countOfValues);
  console::Write("  Введено всього "_cp);
  console::Write(count);
  console::WriteLn(" чисел"_cp);
  console::WriteLn("Обчислення проводим починаючи"_cp);
  console::Write("   з   1     по   "_cp);
  console::Write(count);
  console::Write("  число"_cp);
}

}  // namespace

Calculation CalculateRange(const state::Series& series, int first, int last) {
  const state::CalcRangeRec range{static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
                                  static_cast<std::int16_t>(last - first + 1)};
  return {range, stats::ComputeStatistics(series.Positions(first, last))};
}

std::optional<Calculation> RunCalculation(const state::Series& series, std::string_view title,
                                          std::string_view footer) {
  state::CalcRangeRec range;
  for (;;) {
    range = {1, series.Count, series.Count};
    tui::OpenWindow(25, 5, 55, 8, tui::InheritedLook(title, footer));
    // Asked again after an invalid range, the dialog has neither, as in the
    // original, where a title was drawn once.
    title = footer = {};
    WritePrompt(series.Count);
    const tui::FieldOrder order{FirstField, LastField};
    if (tui::EditField(FirstField, range.First) == console::key::Esc) {
      tui::CloseWindow();
      return std::nullopt;
    }
    const bool cancelled = tui::EditField(LastField, range.Last) == console::key::Esc;
    tui::CloseWindow();
    if (cancelled) return std::nullopt;
    if (RangeIsValid(range, series.Count)) break;
    // No message: the bell, and the dialog again with its defaults. (A line
    // end after the bell would scroll the grid window, whose cursor stands
    // on its last row, and leave stale lines that no redraw clears.)
    console::RingBell();
  }
  return CalculateRange(series, range.First, range.Last);
}

}  // namespace screens
