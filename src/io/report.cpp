#include "io/report.h"

#include <initializer_list>
#include <string_view>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/file_system.h"
#include "io/file_writer.h"
#include "io/lines.h"
#include "io/not_ready.h"
#include "state/state.h"
#include "stats/indicators.h"
#include "stats/range.h"
#include "stats/results.h"
#include "stats/statistics.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace io {

namespace {

constexpr auto DefaultReportName = "VIMO.TXT    "_cp;
constexpr auto ReportFooter = " ESC - вихiд "_cp;
constexpr auto ReportTitle = "ЗАПИС РЕЗУЛЬТАТIВ "_cp;
constexpr auto ExperimentLabel = " Назва дослiду : "_cp;
constexpr auto ResultsLabel = "     Результати розрахункiв "_cp;
constexpr auto IntoFileLabel = "        записуем у файл : "_cp;

// The report's lines, in order.
constexpr auto FileLine = "         Файл :          "_cp;
constexpr auto ExperimentLine = "         Назва дослiду3"_cp;
constexpr auto ExperimentIndent = "         "_cp;
constexpr auto IndicatorLine = "         Показник         -  "_cp;
constexpr auto UnitLine = "         Одиниця вимiру   -  "_cp;
constexpr auto CountLine = "         Введено всього данних  у файл -              "_cp;
constexpr auto CalculatedLine = "         Розрахунки проведено :"_cp;
constexpr auto FirstLine = "                            починаючи з -         "_cp;
constexpr auto LastLine = "                            кiнчаючи    -         "_cp;
constexpr auto TotalLine = "                            Всього      -         "_cp;
constexpr auto ColumnsLine = "           N          Показник                   Позн.   Значення, Од.вим. "_cp;
constexpr auto NRow = "           1  Кiлькiсть елементiв                  N   "_cp;

// Rows 2 to 9 of the table, in the order of stats::Indicators.
constexpr std::string_view IndicatorLabels[] = {
    "           2  Мiнiмальне значення                  Min "_cp,
    "           3  Максимальне значення                 Max "_cp,
    "           4  Середня арифметична                  M   "_cp,
    "           5  Cума квадратiв центр. вiдхилень      C   "_cp,
    "           6  Cередньоквадр. вiдхилення (сигма)    б   "_cp,
    "           7  Помилка середньоi арифметичноi       m   "_cp,
    "           8  Коефiцiент варiацii                  Cv  "_cp,
    "           9  Точнiсть середньоi арифметичноi      Cm  "_cp,
};
static_assert(std::size(IndicatorLabels) == stats::IndicatorCount);

// The experiment name, then the report name; false when left with Esc.
bool AskReportName(PString<20>& reportName) {
  auto& experiment = state::ExperimentHeader.ExperimentName;
  experiment.padTo(60);
  console::GotoXY(2, 2);
  console::WriteLn(ExperimentLabel);
  tui::EditField(tui::KindString, 2, 4, 30, 40, tui::NameFieldEditAttr, tui::FieldDoneAttr, experiment, state::DialogKey);
  console::WriteLn();
  console::ClrScr();
  console::GotoXY(2, 3);
  console::WriteLn(ResultsLabel);
  console::WriteLn(IntoFileLabel);
  tui::EditField(tui::KindString, 12, 6, 12, 8, tui::FieldEditAttr, tui::FieldDoneAttr, reportName, state::DialogKey);
  return state::DialogKey != console::key::Esc;
}

}  // namespace

std::string ResultsReportText(const state::ExperimentHeaderRec& header, int count, const stats::CalcRangeRec& range,
                              const stats::StatSummaryRec& summary, const stats::StatStatusRec& status) {
  const std::string blankLine(75, ' ');
  std::string text;
  AddLine(text, {FileLine, header.FileName});
  AddLine(text, {ExperimentLine});
  AddLine(text, {ExperimentIndent, header.ExperimentName});
  AddLine(text, {IndicatorLine, header.IndicatorName});
  AddLine(text, {UnitLine, header.Unit});
  AddLine(text, {CountLine, FormatInt(count, 3)});
  AddLine(text, {CalculatedLine});
  AddLine(text, {FirstLine, FormatInt(range.First, 3)});
  AddLine(text, {LastLine, FormatInt(range.Last, 3)});
  AddLine(text, {TotalLine, FormatInt(range.N, 3)});
  AddLine(text, {});
  AddLine(text, {blankLine});
  AddLine(text, {ColumnsLine});
  AddLine(text, {blankLine});
  AddLine(text, {});
  AddLine(text, {NRow, FormatInt(range.N, 3)});
  for (std::size_t i = 0; i < stats::IndicatorCount; ++i)
    AddLine(text, {stats::IndicatorLine(IndicatorLabels[i], stats::Indicators[i], summary, status, "  ", header.Unit)});
  return text;
}

void WriteResultsReport() {
  // A name typed in an earlier run is not remembered.
  PString<20> reportName(DefaultReportName.view());
  tui::WindowFooter = ReportFooter;
  tui::WindowTitle = ReportTitle;
  stats::RunCalculation();
  if (state::DialogKey == console::key::Esc) return;
  stats::ShowResults();  // with its own title and footer
  if (state::DialogKey == console::key::Esc) return;

  tui::WindowTitle = ReportTitle;
  tui::OpenWindow(24, 7, 56, 14);
  if (!AskReportName(reportName)) {
    tui::CloseWindow();
    return;
  }
  const std::string text = ResultsReportText(state::ExperimentHeader, state::Count, stats::CalcRange,
                                             stats::StatSummary, stats::StatStatus);
  const std::string path = ReportFilePath(reportName);
  while (!ReplaceFile(path, text)) {
    if (!AskRetry()) break;
  }
  tui::CloseWindow();
}

}  // namespace io
