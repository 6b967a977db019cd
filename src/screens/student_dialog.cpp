#include "screens/student_dialog.h"

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "stats/student.h"
#include "tui/confirm.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace screens {

namespace {

constexpr std::uint8_t DialogAttr = console::attr::BlackOnLightGrey;  // every text of the dialog

constexpr auto Title = " Розрахунок достовiрностi cереднiх по критерiю Стьюдента "_cp;
constexpr auto IntroLine1 = " Для розрахунку достовiрностi cереднiх по критерiю Стьюдента (Td) введiть"_cp;
constexpr auto IntroLine2 = "назви груп , а також середне(M) i помилку середньоi(m) для кожноi з груп  "_cp;
constexpr auto Group1Prompt = "Назва 1-i групи :"_cp;
constexpr auto Group2Prompt = "Назва 2-i групи :"_cp;
constexpr auto Mean1Prompt = "Введiть значення M для 1-i групи"_cp;
constexpr auto Mean2Prompt = "Введiть значення M для 2-i групи"_cp;
constexpr auto Error1Prompt = "Введiть значення m для 1-i групи"_cp;
constexpr auto Error2Prompt = "Введiть значення m для 2-i групи"_cp;
constexpr auto TdLabel = "Критерiй Cтьюдента  Td = "_cp;
constexpr auto PrintQuestion = "\a   Надрукувати розрахуки Td    ? "_cp;

void AskName(int row, std::string_view prompt, PString<70>& name) {
  console::GotoXY(1, row);
  console::Write(prompt);
  tui::EditField({18, row, 70}, name);
}

void AskNumber(int row, std::string_view prompt, Real6& value) {
  console::GotoXY(1, row);
  console::Write(prompt);
  tui::EditField({40, row, 8, tui::FieldEditAttr, 2}, value);
}

}  // namespace

void NoteCalculation(const Calculation& calculation, const state::HeaderTexts& header, state::StudentDataRec& data) {
  if (calculation.Results.Status.Cv != stats::IndicatorStatus::Undefined) data.TdExperiment = header.ExperimentName;
}

console::Key StudentCriterion(state::StudentDataRec& data, const std::function<void()>& printStep) {
  tui::OpenWindow(3, 3, 78, 23, tui::InheritedLook(Title));
  console::GotoXY(1, 2);
  console::TextAttr = DialogAttr;
  console::WriteLn(IntroLine1);
  console::WriteLn(IntroLine2);

  // The key that ends a field is not tested: every field is offered in turn.
  AskName(6, Group1Prompt, data.Group1Name);
  AskName(7, Group2Prompt, data.Group2Name);
  AskNumber(9, Mean1Prompt, data.Mean1);
  AskNumber(10, Mean2Prompt, data.Mean2);
  AskNumber(11, Error1Prompt, data.Error1);
  AskNumber(12, Error2Prompt, data.Error2);

  data.Td = stats::ComputeTd(data.Mean1, data.Mean2, data.Error1, data.Error2);
  console::WriteLn();
  console::WriteLn();
  console::Write(TdLabel);
  console::WriteLn(FormatFixed(data.Td, 8, 2));

  // The main loop acts on this key after the command (Esc: the exit dialog).
  const console::Key key = console::ReadKeyOrClick();

  if (tui::ConfirmBox(28, 18, PrintQuestion, tui::RedQuestion) && printStep) printStep();
  tui::CloseWindow();
  return key;
}

}  // namespace screens
