#include "screens/results.h"

#include <string>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/header_labels.h"
#include "stats/indicators.h"
#include "tui/windows.h"

namespace screens {

using stats::Indicator, stats::Indicators, stats::AfterValue;

namespace {

// Written from row 1; each line ends in CR LF, as a line end is written.
constexpr auto HeaderBox =
    "  ┌───────────────────────────────────────────────────┬────────────────────┐\r\n"
    "  │    Файл                                           │                    │\r\n"
    "  │    Введено значень                                │                    │\r\n"
    "  └───────────────────────────────────────────────────┴────────────────────┘\r\n"_cp;

// The table, from row 10: its head, a row an indicator, its foot.
constexpr auto TableHead =
    " ┌────┬─────────────────────────────────────┬───────┬─────────────┬─────────┐\r\n"
    " │ N  │        Показник                     │Познач.│  Значення   │Од.вимiру│\r\n"
    " ├────┼─────────────────────────────────────┼───────┼─────────────┼─────────│\r\n"_cp;
constexpr auto TableFoot =
    " └────┴─────────────────────────────────────┴───────┴─────────────┴─────────┘\r\n"_cp;
constexpr auto Rule = "│"_cp;
constexpr std::size_t NameCellWidth = 37, SymbolCellWidth = 7, ValueCellWidth = 13;
constexpr auto PercentCell = "    %    ";
constexpr auto EmptyUnitCell = "         ";

constexpr std::string_view HeaderIndent = "  ";  // of the indicator and unit lines

constexpr int TableTopRow = 10;
constexpr int TableHeadRows = 3;
constexpr int ValueColumn = 54;
constexpr int CountColumn = 57;
constexpr int UnitColumn = 68;

// " │  4 │  Середня арифметична    ...│   M   │             │         │": the
// symbol centred, one blank more on its left when it cannot be.
std::string TableRow(const Indicator& indicator) {
  std::string row = " ";
  row += Rule;
  row += FormatInt(stats::RowNumber(indicator), 3) + " ";
  row += Rule;
  std::string name = "  " + std::string(indicator.name);
  name.resize(NameCellWidth, ' ');
  row += name;
  row += Rule;
  const std::size_t room = SymbolCellWidth - indicator.symbol.size();
  row += std::string((room + 1) / 2, ' ') + std::string(indicator.symbol) + std::string(room / 2, ' ');
  row += Rule;
  row += std::string(ValueCellWidth, ' ');
  row += Rule;
  row += indicator.afterValue == AfterValue::Percent ? PercentCell : EmptyUnitCell;
  row += Rule;
  row += "\r\n";
  return row;
}

void WriteHeader(const state::Series& series, const state::CalcRangeRec& range) {
  console::Write(HeaderBox);
  console::GotoXY(60, 2);
  console::Write(series.FileName);
  console::GotoXY(60, 3);
  console::Write(FormatInt(series.Count));

  console::GotoXY(3, 5);
  console::WriteLn("Дослiд: "_cp);
  console::Write("      ");
  console::WriteLn(series.ExperimentName);
  console::GotoXY(1, 7);
  console::Write(HeaderIndent);
  console::Write(io::IndicatorLabel);
  console::WriteLn(series.IndicatorName);
  console::Write(HeaderIndent);
  console::Write(io::UnitLabel);
  console::WriteLn(series.Unit);
  console::Write("               Розрахунки проведено    для  "_cp);
  console::Write(FormatInt(range.First, 3));
  console::Write(" - ");
  console::Write(FormatInt(range.Last, 3));
  console::WriteLn(" елементiв "_cp);
}

void WriteTable(const stats::Statistics& results, std::string_view unit) {
  console::Write(TableHead);
  for (const Indicator& indicator : Indicators) console::Write(TableRow(indicator));
  console::Write(TableFoot);
  for (const Indicator& indicator : Indicators) {
    const int row = TableTopRow + TableHeadRows + stats::RowNumber(indicator) - 1;
    console::GotoXY(indicator.IsCount() ? CountColumn : ValueColumn, row);
    console::Write(stats::ResultsScreenText(indicator, results));
    if (indicator.afterValue == AfterValue::Unit) {
      console::GotoXY(UnitColumn, row);
      console::Write(unit);
    }
  }
}

}  // namespace

std::optional<Calculation> CalculateAndShow(const state::Series& series) {
  std::optional<Calculation> calculation = RunCalculation(series);
  if (calculation) ShowResults(series, *calculation);
  return calculation;
}

std::optional<ConfirmedCalculation> CalculateForOutput(const state::Series& series, std::string_view title,
                                                       std::string_view footer) {
  std::optional<Calculation> calculation = RunCalculation(series, title, footer);
  if (!calculation) return std::nullopt;
  // Esc leaves, any other key goes on.
  const bool goOn = !console::IsChar(ShowResults(series, *calculation), console::key::Esc);
  return ConfirmedCalculation{*calculation, goOn};
}

console::Key ShowResults(const state::Series& series, const Calculation& calculation) {
  tui::WindowLook look = tui::InheritedLook(" Р О З Р А Х У Н О К "_cp, "Натиснiть будь-яку клавiшу"_cp);
  // Without a shadow, and so are the windows after it until one chooses
  // its own (InheritedLook), as in the original.
  look.shadow = false;
  tui::OpenWindow(2, 2, 79, 24, look);
  WriteHeader(series, calculation.CalcRange);
  WriteTable(calculation.Results, series.Unit);
  const console::Key key = console::ReadKeyOrClick();
  tui::CloseWindow();
  return key;
}

}  // namespace screens
