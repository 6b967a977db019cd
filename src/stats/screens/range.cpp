#include "stats/screens/range.h"

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "state/state.h"
#include "stats/screens/student_dialog.h"
#include "stats/statistics.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace stats {

CalcRangeRec CalcRange;
Statistics LastCalculation;

namespace {

bool RangeIsValid() {
  return CalcRange.First >= 1 && CalcRange.Last - CalcRange.First + 1 >= FewestValues &&
         CalcRange.Last <= state::Count;
}

// The three prompt rows; the "1" of row 3 and the count after "по" lie where
// the two fields are edited.
void WritePrompt() {
  const std::string count = FormatInt(state::Count);
  console::Write("  Введено всього "_cp);
  console::Write(count);
  console::WriteLn(" чисел"_cp);
  console::WriteLn("Обчислення проводим починаючи"_cp);
  console::Write("   з   1     по   "_cp);
  console::Write(count);
  console::Write("  число"_cp);
}

}  // namespace

void InitStatistics() {
  CalcRange = CalcRangeRec{};
  LastCalculation = Statistics{};
  LastCalculation.Summary.Min = state::MaxValue;
}

void CalculateRange(int first, int last) {
  CalcRange = {static_cast<std::int16_t>(first), static_cast<std::int16_t>(last),
               static_cast<std::int16_t>(last - first + 1)};
  LastCalculation = ComputeStatistics(state::Positions(first, last));
  // Student's dialog offers the experiment of the last calculation with a
  // positive mean: the one whose Cv is defined.
  if (LastCalculation.Status.Cv != IndicatorStatus::Undefined)
    StudentData.TdExperiment = state::ExperimentHeader.ExperimentName;
}

bool RunCalculation(std::string_view title, std::string_view footer) {
  for (;;) {
    CalcRange.First = 1;
    CalcRange.Last = state::Count;
    CalcRange.N = state::Count;
    tui::OpenWindow(25, 5, 55, 8, tui::InheritedLook(title, footer));
    // Asked again after an invalid range, the dialog has neither, as in the
    // original, where a title was drawn once.
    title = footer = {};
    WritePrompt();
    if (tui::EditField({8, 3, 3}, CalcRange.First) == console::key::Esc) {
      tui::CloseWindow();
      return false;
    }
    const bool cancelled = tui::EditField({19, 3, 3}, CalcRange.Last) == console::key::Esc;
    tui::CloseWindow();
    if (cancelled) return false;
    if (RangeIsValid()) break;
    // No message: the bell, and the dialog again with its defaults. (A line
    // end after the bell would scroll the grid window, whose cursor stands
    // on its last row, and leave stale lines that no redraw clears.)
    console::RingBell();
  }
  CalculateRange(CalcRange.First, CalcRange.Last);
  return true;
}

}  // namespace stats
