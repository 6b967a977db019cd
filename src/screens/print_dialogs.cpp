#include "screens/print_dialogs.h"

#include <cstdint>

#include "common/cp866.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/lines.h"
#include "io/printouts.h"
#include "screens/dialog_texts.h"
#include "screens/header_fields.h"
#include "screens/print_steps.h"
#include "screens/results.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace screens {

namespace {

// The screen of the results and the data printouts while the printer is prepared.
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

constexpr auto StudentExperimentPrompt = "Дослiд :"_cp;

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
bool AskDataRange(int count, std::int16_t& from, std::int16_t& to) {
  // After "з" and "по" of the prompt.
  constexpr tui::Field FromField{12, 2, 3, tui::PrintRangeFieldEditAttr}, ToField{24, 2, 3, tui::PrintRangeFieldEditAttr};
  const tui::FieldOrder order{FromField, ToField};
  for (;;) {
    if (tui::EditField(FromField, from) == console::key::Esc) return false;
    if (from < 1 || from > count - 1) continue;
    if (tui::EditField(ToField, to) == console::key::Esc) return false;
    if (to < from || to > count) continue;
    return true;
  }
}

// The experiment is asked for but, as ever, not printed. No key ends the
// questions early.
void AskStudentPrintInputs(state::HeaderTexts& header, state::StudentDataRec& data) {
  console::GotoXY(1, 17);
  console::Write(StudentExperimentPrompt);
  tui::EditField({10, 17, 70}, data.TdExperiment);
  AskIndicatorAndUnit(header, 18);
}

}  // namespace

std::optional<Calculation> PrintResults(state::Series& series, io::Printer& printer) {
  const std::optional<ConfirmedCalculation> confirmed = CalculateForOutput(series, ResultsRangeTitle, EscFooter);
  if (!confirmed) return std::nullopt;
  if (!confirmed->goOn) return confirmed->calculation;

  tui::OpenWindow(25, 7, 55, 14, tui::InheritedLook(ResultsWindowTitle));
  AskExperimentName(series);
  ShowPreparation();
  if (AwaitPrinter(printer, ResultsQuestion))
    SendReport(printer, io::LineEnd, io::ResultsPrintout(series, confirmed->calculation.Results));
  tui::CloseWindow();
  return confirmed->calculation;
}

void PrintData(state::Series& series, io::Printer& printer) {
  tui::OpenWindow(25, 7, 56, 14, tui::InheritedLook(DataWindowTitle, EscFooter));
  std::int16_t from = 1;
  std::int16_t to = series.Count;
  console::GotoXY(1, 1);
  console::WriteLn(DataPromptLine1);
  console::WriteLn(DataPromptLine2);
  if (!AskDataRange(series.Count, from, to)) {
    tui::CloseWindow();
    return;
  }
  console::GotoXY(2, 3);
  console::Write(DataExperimentIndent);
  console::WriteLn(ExperimentLabel);
  if (EditExperimentName(series, 5) == console::key::Esc) {
    tui::CloseWindow();
    return;
  }
  ShowPreparation();
  if (AwaitPrinter(printer, DataQuestion))
    SendReport(printer, io::LineEnd, io::DataPrintout(series, from, series.Positions(from, to)));
  tui::CloseWindow();
}

void PrintStudentReport(state::HeaderTexts& header, state::StudentDataRec& data, io::Printer& printer) {
  AskStudentPrintInputs(header, data);
  if (SendReadiness(printer, io::StudentReadiness))
    SendReport(printer, io::StudentReadiness, io::StudentPrintout(data, header));
}

}  // namespace screens
