#include "io/student_print.h"

#include <cstdint>
#include <initializer_list>

#include "common/ascii.h"
#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "io/header_fields.h"
#include "io/lines.h"
#include "io/printer_readiness.h"
#include "state/state.h"
#include "stats/screens/header_labels.h"
#include "stats/screens/student_dialog.h"
#include "tui/field.h"

namespace io {

namespace {

constexpr auto ExperimentPrompt = "Дослiд :"_cp;

constexpr std::string_view CondensedOff = ascii::Text<ascii::Dc2>;  // the first byte of line 2
constexpr std::string_view Indent = "          ";  // of the header lines and the group names
constexpr std::string_view ValueIndent = "                 ";
constexpr auto MeanLabel = "Cередне по групi M = "_cp;
constexpr auto ErrorLabel = "Помилка середньоi по групi m = "_cp;
constexpr std::string_view TdLabel = "                    Td =";
constexpr std::string_view TdRule = "                    ---------- ";

void AddGroup(std::string& text, std::string_view name, Real6 mean, Real6 error) {
  AddLine(text, {Indent, name});
  AddLine(text, {ValueIndent, MeanLabel, FormatFixed(mean, 8, 2)});
  AddLine(text, {ValueIndent, ErrorLabel, FormatFixed(error, 8, 2)});
}

// The experiment is asked for but, as ever, not printed. No key ends the
// questions early.
void AskPrintInputs() {
  console::GotoXY(1, 17);
  console::Write(ExperimentPrompt);
  tui::EditField({10, 17, 70}, stats::StudentData.TdExperiment);
  AskIndicatorAndUnit(18);
}

}  // namespace

std::string StudentPrintout(const stats::StudentDataRec& data, const state::ExperimentHeaderRec& header) {
  std::string text;
  AddLine(text, {});
  AddLine(text, {CondensedOff, Indent, stats::IndicatorLabel, header.IndicatorName});
  AddLine(text, {Indent, stats::UnitLabel, header.Unit});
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
