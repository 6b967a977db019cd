#include "stats/results.h"

#include <string>

#include "common/blanks.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "state/state.h"
#include "stats/indicators.h"
#include "stats/range.h"
#include "stats/statistics.h"
#include "tui/windows.h"

namespace stats {

const Real6 DisplayLimit = Real6::FromBytes(0xA2, 0xFA, 0xFF, 0xF8, 0x02, 0x15);

namespace {

// Written from row 1; each line ends in CR LF, as a line end is written.
constexpr auto HeaderBox =
    "  ┌───────────────────────────────────────────────────┬────────────────────┐\r\n"
    "  │    Файл                                           │                    │\r\n"
    "  │    Введено значень                                │                    │\r\n"
    "  └───────────────────────────────────────────────────┴────────────────────┘\r\n"_cp;

// Rows 10 to 22.
constexpr auto Table =
    " ┌────┬─────────────────────────────────────┬───────┬─────────────┬─────────┐\r\n"
    " │ N  │        Показник                     │Познач.│  Значення   │Од.вимiру│\r\n"
    " ├────┼─────────────────────────────────────┼───────┼─────────────┼─────────│\r\n"
    " │  1 │  Кiлькiсть елементiв                │   N   │             │         │\r\n"
    " │  2 │  Мiнiмальне значення                │  Min  │             │         │\r\n"
    " │  3 │  Максимальне значення               │  Max  │             │         │\r\n"
    " │  4 │  Середня арифметична                │   M   │             │         │\r\n"
    " │  5 │  Cума квадратiв центр. вiдхилень    │   C   │             │         │\r\n"
    " │  6 │  Cередньоквадр. вiдхилення (сигма)  │   б   │             │         │\r\n"
    " │  7 │  Помилка середньоi арифметичноi     │   m   │             │         │\r\n"
    " │  8 │  Коефiцiент варiацii                │   Cv  │             │    %    │\r\n"
    " │  9 │  Точнiсть середньоi арифметичноi    │   Cm  │             │    %    │\r\n"
    " └────┴─────────────────────────────────────┴───────┴─────────────┴─────────┘\r\n"_cp;

constexpr int TableTopRow = 10;
constexpr int ValueColumn = 54;
constexpr int CountColumn = 57;
constexpr int UnitColumn = 68;

// How an indicator row shows a value at or above DisplayLimit.
enum class LargeForm { Fixed, Exponent, FixedCm };

// Rows 14 to 21, in the order of Indicators; the unit is written after the
// indicators whose rows end in it, "%" stands in the table already.
struct IndicatorRow {
  int decimals;
  LargeForm large;
};
constexpr int FirstIndicatorRow = TableTopRow + 4;
constexpr IndicatorRow IndicatorRows[] = {
    {2, LargeForm::Fixed},    {2, LargeForm::Fixed},    {2, LargeForm::Exponent}, {1, LargeForm::Exponent},
    {2, LargeForm::Exponent}, {2, LargeForm::Exponent}, {2, LargeForm::Exponent}, {2, LargeForm::FixedCm},
};
static_assert(std::size(IndicatorRows) == IndicatorCount);

// 8:d below DisplayLimit; at or above it 8 characters in exponent notation,
// or for Cm 6:2 with all its digits. An indicator without a number shows its
// placeholder in the width of its large form.
std::string ValueText(const Indicator& indicator, const IndicatorRow& r) {
  const Real6 value = indicator.Value(StatSummary);
  const IndicatorStatus status = indicator.Status(StatStatus);
  const int largeWidth = r.large == LargeForm::FixedCm ? 6 : 8;
  if (status != IndicatorStatus::Valid) return IndicatorText(value, status, largeWidth, r.decimals);
  if (static_cast<double>(value) >= static_cast<double>(DisplayLimit)) {
    switch (r.large) {
      case LargeForm::Exponent:
        return FormatExp(value, 8);
      case LargeForm::FixedCm:
        return FormatFixed(value, 6, 2);
      case LargeForm::Fixed:
        break;
    }
  }
  return FormatFixed(value, 8, r.decimals);
}

void WriteHeader() {
  console::Write(HeaderBox);
  console::GotoXY(60, 2);
  console::Write(state::ExperimentHeader.FileName);
  console::GotoXY(60, 3);
  console::Write(FormatInt(state::Count));

  console::GotoXY(3, 5);
  console::WriteLn("Дослiд: "_cp);
  console::Write("      ");
  console::WriteLn(state::ExperimentHeader.ExperimentName);
  console::GotoXY(1, 7);
  console::Write("  Показник         -  "_cp);
  console::WriteLn(state::ExperimentHeader.IndicatorName);
  console::Write("  Одиниця вимiру   -  "_cp);
  console::WriteLn(state::ExperimentHeader.Unit);
  console::Write("               Розрахунки проведено    для  "_cp);
  console::Write(FormatInt(CalcRange.First, 3));
  console::Write(" - ");
  console::Write(FormatInt(CalcRange.Last, 3));
  console::WriteLn(" елементiв "_cp);
}

void WriteTable() {
  console::Write(Table);
  console::GotoXY(CountColumn, TableTopRow + 3);
  console::Write(FormatInt(CalcRange.N, 3));
  for (std::size_t i = 0; i < IndicatorCount; ++i) {
    const int row = FirstIndicatorRow + static_cast<int>(i);
    console::GotoXY(ValueColumn, row);
    console::Write(ValueText(Indicators[i], IndicatorRows[i]));
    if (Indicators[i].trailer == Trailer::Unit) {
      console::GotoXY(UnitColumn, row);
      console::Write(state::ExperimentHeader.Unit);
    }
  }
}

}  // namespace

std::vector<std::string> ShownResults() {
  std::vector<std::string> shown{std::string(TrimBlanks(FormatInt(CalcRange.N, 3)))};
  for (std::size_t i = 0; i < IndicatorCount; ++i)
    shown.emplace_back(TrimBlanks(ValueText(Indicators[i], IndicatorRows[i])));
  return shown;
}

void CalculateAndShow() {
  RunCalculation();
  ShowResults();
}

void ShowResults() {
  if (state::DialogKey == console::key::Esc) {
    state::DialogKey = 0;
    return;
  }
  // The screen's own title and footer, whatever a caller left there.
  tui::WindowTitle = " Р О З Р А Х У Н О К "_cp;
  tui::WindowFooter = "Натиснiть будь-яку клавiшу"_cp;
  tui::ShadowOn = false;
  tui::OpenWindow(2, 2, 79, 24);
  WriteHeader();
  WriteTable();
  console::WaitForKey();
  state::DialogKey = console::ReadKey();
  tui::CloseWindow();
}

}  // namespace stats
