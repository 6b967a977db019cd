#include "io/printouts.h"

#include <cstdint>
#include <initializer_list>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/dialog_texts.h"
#include "io/header_fields.h"
#include "io/lines.h"
#include "io/printer_readiness.h"
#include "io/results_table.h"
#include "state/state.h"
#include "stats/indicators.h"
#include "stats/screens/header_labels.h"
#include "stats/screens/range.h"
#include "stats/screens/results.h"
#include "stats/statistics.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace io {

namespace {

// The screen of both commands while the printer is prepared.
constexpr auto SwitchOnLine = "       Ввiмкнiть принтер  "_cp;
constexpr auto PaperLine = "   Вложiть i порiвняйте папiр "_cp;
constexpr auto PrintingLine = "          Друкуем ... "_cp;

constexpr auto ResultsRangeTitle = "ДРУК РЕЗУЛЬТАТIВ "_cp;
// Without the blank of ResultsRangeTitle, as in the original.
constexpr auto ResultsWindowTitle = "ДРУК РЕЗУЛЬТАТIВ"_cp;
constexpr auto ResultsQuestion = "\a ДРУКУВАТИ РЕЗУЛЬТАТИ ?"_cp;

constexpr auto DataWindowTitle = "ДРУК ДАНИХ "_cp;
constexpr auto DataPromptLine1 = "        Надрукувати   данi "_cp;
constexpr auto DataPromptLine2 = "        з        по        "_cp;
constexpr std::string_view DataExperimentIndent = "     ";  // before ExperimentLabel
constexpr auto DataQuestion = "\a ДРУКУВАТИ ВВЕДЕНI ДАНI ?"_cp;

// Lines 1 to 5 of both printouts.
constexpr auto TitleLine = "                         Пpогpама стат.аналiзу VIMO"_cp;
constexpr auto ExperimentLine = "          Назва дослiду :"_cp;
constexpr std::string_view Indent = "          ";  // of lines 3 to 5

constexpr std::string_view EndByte = ascii::Text<ascii::Backspace>;  // the last line of the results

// The rows of the results: "          2  Мiнiмальне значення                   Min     2.00 g";
// one blank before the unit after Min and Max, two after the others.
constexpr stats::RowLayout TableRows{10, 38, "  ", " "};

constexpr int ValuesPerLine = 5;
constexpr std::string_view ValuesIndent = "       ";

void AddHeader(std::string& text, const state::ExperimentHeaderRec& header) {
  AddLine(text, {TitleLine});
  AddLine(text, {ExperimentLine});
  AddLine(text, {Indent, header.ExperimentName});
  AddLine(text, {Indent, stats::IndicatorLabel, header.IndicatorName});
  AddLine(text, {Indent, stats::UnitLabel, header.Unit});
}

void ShowPreparation() {
  console::WriteLn();
  console::ClrScr();
  console::WriteLn();
  console::WriteLn(SwitchOnLine);
  console::WriteLn(PaperLine);
  console::WriteLn();
  console::WriteLn(PrintingLine);
}

// The range of positions to print; false when left with Esc. An invalid
// range asks again from the first field, silently, keeping what was typed.
bool AskDataRange(std::int16_t& from, std::int16_t& to) {
  for (;;) {
    if (tui::EditField({12, 2, 3, tui::PrintRangeFieldEditAttr}, from) == console::key::Esc) return false;
    if (from < 1 || from > state::Count - 1) continue;
    if (tui::EditField({24, 2, 3, tui::PrintRangeFieldEditAttr}, to) == console::key::Esc) return false;
    if (to < from || to > state::Count) continue;
    return true;
  }
}

}  // namespace

std::string ResultsPrintout(const state::ExperimentHeaderRec& header, const stats::Statistics& results) {
  std::string text;
  AddHeader(text, header);
  AddResultsHead(text);
  AddResultsRows(text, results, TableRows, header.Unit);
  AddLine(text, {EndByte});
  return text;
}

// The values follow the rows of the grid: a line ends after every position
// that is a multiple of five, and only there.
std::string DataPrintout(const state::ExperimentHeaderRec& header, int from, std::span<const Real6> values) {
  std::string text;
  AddHeader(text, header);
  text += ValuesIndent;
  int position = from;
  for (const Real6& value : values) {
    text += ' ';
    text += FormatFixed(value, 12, 2);
    if (position++ % ValuesPerLine == 0) {
      text += LineEnd;
      text += ValuesIndent;
    }
  }
  return text;
}

void PrintResults() {
  if (!stats::CalculateForOutput(ResultsRangeTitle, EscFooter)) return;

  tui::OpenWindow(25, 7, 55, 14, tui::InheritedLook(ResultsWindowTitle));
  AskExperimentName();
  ShowPreparation();
  if (AwaitPrinter(ResultsQuestion)) SendReport(LineEnd, ResultsPrintout(state::ExperimentHeader, stats::LastCalculation));
  tui::CloseWindow();
}

void PrintData() {
  tui::OpenWindow(25, 7, 56, 14, tui::InheritedLook(DataWindowTitle, EscFooter));
  std::int16_t from = 1;
  std::int16_t to = state::Count;
  console::GotoXY(1, 1);
  console::WriteLn(DataPromptLine1);
  console::WriteLn(DataPromptLine2);
  if (!AskDataRange(from, to)) {
    tui::CloseWindow();
    return;
  }
  console::GotoXY(2, 3);
  console::Write(DataExperimentIndent);
  console::WriteLn(ExperimentLabel);
  if (EditExperimentName(5) == console::key::Esc) {
    tui::CloseWindow();
    return;
  }
  ShowPreparation();
  if (AwaitPrinter(DataQuestion)) SendReport(LineEnd, DataPrintout(state::ExperimentHeader, from, state::Positions(from, to)));
  tui::CloseWindow();
}

}  // namespace io
