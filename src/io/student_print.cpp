#include "io/student_print.h"

#include <cstdint>
#include <initializer_list>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "io/lines.h"
#include "io/printer_readiness.h"
#include "state/state.h"
#include "stats/screens/student_dialog.h"
#include "tui/field.h"

namespace io {

namespace {

constexpr auto ExperimentPrompt = "Дослiд :"_cp;
constexpr auto IndicatorPrompt = " Показник : "_cp;
constexpr auto UnitPrompt = " Одиниця вимiру : "_cp;

constexpr std::string_view CondensedOff = ascii::Text<ascii::Dc2>;  // the first byte of line 2
constexpr auto IndicatorLine = "          Показник         -  "_cp;
constexpr auto UnitLine = "          Одиниця вимiру   -  "_cp;
constexpr std::string_view GroupIndent = "          ";
constexpr std::string_view ValueIndent = "                 ";
constexpr auto MeanLabel = "Cередне по групi M = "_cp;
constexpr auto ErrorLabel = "Помилка середньоi по групi m = "_cp;
constexpr std::string_view TdLabel = "                    Td =";
constexpr std::string_view TdRule = "                    ---------- ";

void AddGroup(std::string& text, std::string_view name, Real6 mean, Real6 error) {
  AddLine(text, {GroupIndent, name});
  AddLine(text, {ValueIndent, MeanLabel, FormatFixed(mean, 8, 2)});
  AddLine(text, {ValueIndent, ErrorLabel, FormatFixed(error, 8, 2)});
}

// The experiment is asked for but, as ever, not printed.
void AskPrintInputs() {
  auto& header = state::ExperimentHeader;
  console::GotoXY(1, 17);
  console::Write(ExperimentPrompt);
  tui::EditField({10, 17, 70}, stats::StudentData.TdExperiment);
  header.IndicatorName.padTo(20);
  console::GotoXY(1, 18);
  console::WriteLn(IndicatorPrompt);
  tui::EditField({20, 18, 20}, header.IndicatorName);
  console::GotoXY(1, 19);
  console::WriteLn(UnitPrompt);
  header.Unit.padTo(9);
  tui::EditField({20, 19, 10}, header.Unit);
}

}  // namespace

std::string StudentPrintout(const stats::StudentDataRec& data, const state::ExperimentHeaderRec& header) {
  std::string text;
  AddLine(text, {});
  AddLine(text, {CondensedOff, IndicatorLine, header.IndicatorName});
  AddLine(text, {UnitLine, header.Unit});
  AddGroup(text, data.Group1Name, data.Mean1, data.Error1);
  AddLine(text, {});
  AddGroup(text, data.Group2Name, data.Mean2, data.Error2);
  AddLine(text, {});
  AddLine(text, {TdLabel, FormatFixed(data.Td, 6, 2)});
  AddLine(text, {TdRule});
  return text;
}

void ConnectStudentPrinting() { stats::StudentPrintStep = PrintStudentReport; }

void PrintStudentReport() {
  AskPrintInputs();
  if (SendReadiness(StudentReadiness)) SendReport(StudentReadiness, StudentPrintout(stats::StudentData, state::ExperimentHeader));
}

}  // namespace io
