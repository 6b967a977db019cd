#include "io/printouts.h"

#include <cstdint>
#include <initializer_list>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/lines.h"
#include "io/printer_readiness.h"
#include "state/state.h"
#include "stats/indicators.h"
#include "stats/screens/range.h"
#include "stats/screens/results.h"
#include "stats/statistics.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace io {

namespace {

constexpr auto EscFooter = " ESC - вихiд "_cp;

// The screen of both commands while the printer is prepared.
constexpr auto SwitchOnLine = "       Ввiмкнiть принтер  "_cp;
constexpr auto PaperLine = "   Вложiть i порiвняйте папiр "_cp;
constexpr auto PrintingLine = "          Друкуем ... "_cp;

constexpr auto ResultsRangeTitle = "ДРУК РЕЗУЛЬТАТIВ "_cp;
constexpr auto ResultsWindowTitle = "ДРУК РЕЗУЛЬТАТIВ"_cp;
constexpr auto ResultsExperimentLabel = " Назва дослiду : "_cp;
constexpr auto ResultsQuestion = "\a ДРУКУВАТИ РЕЗУЛЬТАТИ ?"_cp;

constexpr auto DataWindowTitle = "ДРУК ДАНИХ "_cp;
constexpr auto DataPromptLine1 = "        Надрукувати   данi "_cp;
constexpr auto DataPromptLine2 = "        з        по        "_cp;
constexpr auto DataExperimentLabel = "      Назва дослiду : "_cp;
constexpr auto DataQuestion = "\a ДРУКУВАТИ ВВЕДЕНI ДАНI ?"_cp;

// Lines 1 to 5 of both printouts.
constexpr auto TitleLine = "                         Пpогpама стат.аналiзу VIMO"_cp;
constexpr auto ExperimentLine = "          Назва дослiду :"_cp;
constexpr auto Indent10 = "          ";
constexpr auto IndicatorLine = "          Показник         -  "_cp;
constexpr auto UnitLine = "          Одиниця вимiру   -  "_cp;

constexpr auto ColumnsLine = "           N          Показник                   Позн.   Значення, Од.вим. "_cp;
constexpr std::string_view EndByte = ascii::Text<ascii::Backspace>;  // the last line of the results

// The rows of the results: "          2  Мiнiмальне значення                   Min     2.00 g";
// one blank before the unit after Min and Max, two after the others.
constexpr stats::RowLayout TableRows{10, 38, "  ", " "};

constexpr int ValuesPerLine = 5;
constexpr std::string_view ValuesIndent = "       ";

void AddHeader(std::string& text, const state::ExperimentHeaderRec& header) {
  AddLine(text, {TitleLine});
  AddLine(text, {ExperimentLine});
  AddLine(text, {Indent10, header.ExperimentName});
  AddLine(text, {IndicatorLine, header.IndicatorName});
  AddLine(text, {UnitLine, header.Unit});
}

// The experiment name, padded to 60 characters, edited in two lines of 30
// from column 2 of the given row; the key that ended it.
std::uint8_t EditExperimentName(int row) {
  auto& name = state::ExperimentHeader.ExperimentName;
  name.padTo(60);
  return tui::EditField({2, row, 30, tui::NameFieldEditAttr}, name);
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
  const std::string blankLine(75, ' ');
  std::string text;
  AddHeader(text, header);
  AddLine(text, {blankLine});
  AddLine(text, {ColumnsLine});
  AddLine(text, {blankLine});
  for (const stats::Indicator& indicator : stats::Indicators)
    AddLine(text, {stats::IndicatorLine(indicator, results, TableRows, header.Unit)});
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
  console::GotoXY(2, 2);
  console::WriteLn(ResultsExperimentLabel);
  // Esc here only ends the field.
  EditExperimentName(4);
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
  console::WriteLn(DataExperimentLabel);
  if (EditExperimentName(5) == console::key::Esc) {
    tui::CloseWindow();
    return;
  }
  ShowPreparation();
  if (AwaitPrinter(DataQuestion)) SendReport(LineEnd, DataPrintout(state::ExperimentHeader, from, state::Positions(from, to)));
  tui::CloseWindow();
}

}  // namespace io
