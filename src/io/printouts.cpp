#include "io/printouts.h"

#include <cstdint>
#include <initializer_list>

#include "state/state.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/not_ready.h"
#include "io/printer.h"
#include "stats/range.h"
#include "stats/results.h"
#include "stats/statistics.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace io {

namespace {

constexpr std::string_view LineEnd = "\r\n";

constexpr auto EscFooter = " ESC - вихiд "_cp;

// The screen of both commands while the printer is prepared.
constexpr auto SwitchOnLine = "       Ввiмкнiть принтер  "_cp;
constexpr auto PaperLine = "   Вложiть i порiвняйте папiр "_cp;
constexpr auto PrintingLine = "          Друкуем ... "_cp;

constexpr auto ResultsRangeTitle = "ДРУК РЕЗУЛЬТАТIВ "_cp;
constexpr auto ResultsScreenFooter = "Будь-яка клавiша - ДРУК   ESC - вихiд "_cp;
constexpr auto ResultsScreenTitle = " Д Р У К   Р Е З У Л Ь Т А Т I В "_cp;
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
constexpr auto NRow = "          1  Кiлькiсть елементiв                   N   "_cp;
constexpr auto MinRow = "          2  Мiнiмальне значення                   Min "_cp;
constexpr auto MaxRow = "          3  Максимальне значення                  Max "_cp;
constexpr auto MeanRow = "          4  Середня арифметична                   M   "_cp;
constexpr auto SumSqDevRow = "          5  Cума квадратiв центр. вiдхилень       C   "_cp;
constexpr auto SigmaRow = "          6  Cередньоквадр. вiдхилення (сигма)     б   "_cp;
constexpr auto MeanErrorRow = "          7  Помилка середньоi арифметичноi        m   "_cp;
constexpr auto CvRow = "          8  Коефiцiент варiацii                   Cv  "_cp;
constexpr auto CmRow = "          9  Точнiсть середньоi арифметичноi       Cm  "_cp;
constexpr std::string_view EndByte = "\x08";  // backspace, the last line of the results

// What follows the value on a row of the results.
enum class After : std::uint8_t { OneBlankUnit, TwoBlanksUnit, Nothing, Percent };

// Rows 2 to 9 of the results, each a real in 8 characters with two
// decimals. Min and Max are always true values; the others may have no
// number to show.
struct IndicatorRow {
  std::string_view text;
  Real6 stats::StatSummaryRec::*value;
  stats::IndicatorStatus stats::StatStatusRec::*status;  // null: always a number
  After after;
};
const IndicatorRow IndicatorRows[] = {
    {MinRow, &stats::StatSummaryRec::Min, nullptr, After::OneBlankUnit},
    {MaxRow, &stats::StatSummaryRec::Max, nullptr, After::OneBlankUnit},
    {MeanRow, &stats::StatSummaryRec::Mean, &stats::StatStatusRec::Mean, After::TwoBlanksUnit},
    {SumSqDevRow, &stats::StatSummaryRec::SumSqDev, &stats::StatStatusRec::SumSqDev, After::Nothing},
    {SigmaRow, &stats::StatSummaryRec::Sigma, &stats::StatStatusRec::Sigma, After::TwoBlanksUnit},
    {MeanErrorRow, &stats::StatSummaryRec::MeanError, &stats::StatStatusRec::MeanError, After::TwoBlanksUnit},
    {CvRow, &stats::StatSummaryRec::Cv, &stats::StatStatusRec::Cv, After::Percent},
    {CmRow, &stats::StatSummaryRec::Cm, &stats::StatStatusRec::Cm, After::Percent},
};

constexpr int ValuesPerLine = 5;
constexpr std::string_view ValuesIndent = "       ";

void AddLine(std::string& text, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) text += p;
  text += LineEnd;
}

void AddHeader(std::string& text) {
  const auto& header = state::ExperimentHeader;
  AddLine(text, {TitleLine});
  AddLine(text, {ExperimentLine});
  AddLine(text, {Indent10, header.ExperimentName});
  AddLine(text, {IndicatorLine, header.IndicatorName});
  AddLine(text, {UnitLine, header.Unit});
}

// The experiment name, padded to 60 characters, edited in two lines of 30
// from column 2 of the given row.
void EditExperimentName(int row) {
  auto& name = state::ExperimentHeader.ExperimentName;
  name.padTo(60);
  tui::EditField(tui::KindString, 2, row, 30, 40, tui::NameFieldEditAttr, tui::FieldDoneAttr, name, state::DialogKey);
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
    tui::EditField(tui::KindInt16, 12, 2, 3, 0, tui::NameFieldEditAttr, tui::FieldDoneAttr, from, state::DialogKey);
    if (state::DialogKey == console::key::Esc) return false;
    if (from < 1 || from > state::Count - 1) continue;
    tui::EditField(tui::KindInt16, 24, 2, 3, 0, tui::NameFieldEditAttr, tui::FieldDoneAttr, to, state::DialogKey);
    if (state::DialogKey == console::key::Esc) return false;
    if (to < from || to > state::Count) continue;
    return true;
  }
}

}  // namespace

bool SendReadiness(std::string_view readiness) {
  for (;;) {
    ReopenPrinterIfFailed();
    if (PrinterWrite(readiness)) return true;
    if (!AskRetry()) return false;
  }
}

bool SendReport(std::string_view readiness, std::string_view report) {
  while (!PrinterWrite(report)) {
    if (!AskRetry() || !SendReadiness(readiness)) return false;
  }
  return true;
}

bool AwaitPrinter(std::string_view question) {
  if (!AskInBox(question)) return false;
  return SendReadiness(LineEnd);
}

std::string ResultsPrintout() {
  const std::string blankLine(75, ' ');
  const std::string_view unit = state::ExperimentHeader.Unit;
  std::string text;
  AddHeader(text);
  AddLine(text, {blankLine});
  AddLine(text, {ColumnsLine});
  AddLine(text, {blankLine});
  AddLine(text, {NRow, FormatInt(stats::CalcRange.N, 3)});
  for (const IndicatorRow& row : IndicatorRows) {
    const Real6 value = stats::StatSummary.*row.value;
    const std::string shown = row.status ? stats::IndicatorText(value, stats::StatStatus.*row.status, 8, 2)
                                         : FormatFixed(value, 8, 2);
    switch (row.after) {
      case After::OneBlankUnit:
        AddLine(text, {row.text, shown, " ", unit});
        break;
      case After::TwoBlanksUnit:
        AddLine(text, {row.text, shown, "  ", unit});
        break;
      case After::Nothing:
        AddLine(text, {row.text, shown});
        break;
      case After::Percent:
        AddLine(text, {row.text, shown, "  %"});
        break;
    }
  }
  AddLine(text, {EndByte});
  return text;
}

// The values follow the rows of the grid: a line ends after every position
// that is a multiple of five, and only there.
std::string DataPrintout(int from, int to) {
  std::string text;
  AddHeader(text);
  text += ValuesIndent;
  for (int i = from; i <= to; ++i) {
    text += ' ';
    text += FormatFixed(state::Value(i), 12, 2);
    if (i % ValuesPerLine == 0) {
      text += LineEnd;
      text += ValuesIndent;
    }
  }
  return text;
}

void PrintResults() {
  tui::WindowFooter = EscFooter;
  tui::WindowTitle = ResultsRangeTitle;
  stats::RunCalculation();
  if (state::DialogKey == console::key::Esc) return;
  // The results screen draws its own title and footer over these.
  tui::WindowFooter = ResultsScreenFooter;
  tui::WindowTitle = ResultsScreenTitle;
  stats::ShowResults();
  if (state::DialogKey == console::key::Esc) return;

  tui::WindowTitle = ResultsWindowTitle;
  tui::OpenWindow(25, 7, 55, 14);
  console::GotoXY(2, 2);
  console::WriteLn(ResultsExperimentLabel);
  // Esc here only ends the field.
  EditExperimentName(4);
  ShowPreparation();
  if (AwaitPrinter(ResultsQuestion)) SendReport(LineEnd, ResultsPrintout());
  tui::CloseWindow();
}

void PrintData() {
  tui::WindowFooter = EscFooter;
  tui::WindowTitle = DataWindowTitle;
  tui::OpenWindow(25, 7, 56, 14);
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
  EditExperimentName(5);
  if (state::DialogKey == console::key::Esc) {
    tui::CloseWindow();
    return;
  }
  ShowPreparation();
  if (AwaitPrinter(DataQuestion)) SendReport(LineEnd, DataPrintout(from, to));
  tui::CloseWindow();
}

}  // namespace io
