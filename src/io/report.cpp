#include "io/report.h"

#include <initializer_list>
#include <string_view>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/dialog_texts.h"
#include "io/file_system.h"
#include "io/file_writer.h"
#include "io/header_fields.h"
#include "io/lines.h"
#include "io/not_ready.h"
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

constexpr auto DefaultReportName = "VIMO.TXT    "_cp;
constexpr auto ReportTitle = "ЗАПИС РЕЗУЛЬТАТIВ "_cp;
constexpr auto ResultsLabel = "     Результати розрахункiв "_cp;
constexpr auto IntoFileLabel = "        записуем у файл : "_cp;

// The report's lines, in order.
constexpr auto FileLine = "         Файл :          "_cp;
// The 3 is the original's.
constexpr auto ExperimentLine = "         Назва дослiду3"_cp;
constexpr std::string_view Indent = "         ";  // of the experiment, indicator and unit lines
constexpr auto CountLine = "         Введено всього данних  у файл -              "_cp;
constexpr auto CalculatedLine = "         Розрахунки проведено :"_cp;
constexpr auto FirstLine = "                            починаючи з -         "_cp;
constexpr auto LastLine = "                            кiнчаючи    -         "_cp;
constexpr auto TotalLine = "                            Всього      -         "_cp;
// The table's rows: "           2  Мiнiмальне значення                  Min     2.00  g".
constexpr stats::RowLayout TableRows{11, 37, "  ", "  "};

// The experiment name, then the report name; false when the report name
// was left with Esc.
bool AskReportName(PString<20>& reportName) {
  AskExperimentName();
  console::WriteLn();
  console::ClrScr();
  console::GotoXY(2, 3);
  console::WriteLn(ResultsLabel);
  console::WriteLn(IntoFileLabel);
  return tui::EditField({12, 6, 12}, reportName) != console::key::Esc;
}

}  // namespace

std::string ResultsReportText(const state::ExperimentHeaderRec& header, int count, const stats::CalcRangeRec& range,
                              const stats::Statistics& results) {
  std::string text;
  AddLine(text, {FileLine, header.FileName});
  AddLine(text, {ExperimentLine});
  AddLine(text, {Indent, header.ExperimentName});
  AddLine(text, {Indent, stats::IndicatorLabel, header.IndicatorName});
  AddLine(text, {Indent, stats::UnitLabel, header.Unit});
  AddLine(text, {CountLine, FormatInt(count, 3)});
  AddLine(text, {CalculatedLine});
  AddLine(text, {FirstLine, FormatInt(range.First, 3)});
  AddLine(text, {LastLine, FormatInt(range.Last, 3)});
  AddLine(text, {TotalLine, FormatInt(range.N, 3)});
  AddLine(text, {});
  AddResultsHead(text);
  AddLine(text, {});
  AddResultsRows(text, results, TableRows, header.Unit);
  return text;
}

void WriteResultsReport() {
  // A name typed in an earlier run is not remembered.
  PString<20> reportName(DefaultReportName.view());
  if (!stats::CalculateForOutput(ReportTitle, EscFooter)) return;

  tui::OpenWindow(24, 7, 56, 14, tui::InheritedLook(ReportTitle));
  if (!AskReportName(reportName)) {
    tui::CloseWindow();
    return;
  }
  const std::string text =
      ResultsReportText(state::ExperimentHeader, state::Count, stats::CalcRange, stats::LastCalculation);
  const std::string path = ReportFilePath(reportName);
  while (!ReplaceFile(path, text)) {
    if (!AskRetry()) break;
  }
  tui::CloseWindow();
}

}  // namespace io
