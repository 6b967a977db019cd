#include "app/shell_commands.h"

#include <cstring>
#include <optional>

#include "app/editing.h"
#include "app/grid.h"
#include "app/help.h"
#include "app/paste.h"
#include "app/recovery.h"
#include "console/console.h"
#include "console/keys.h"
#include "screens/data_dialogs.h"
#include "screens/print_dialogs.h"
#include "screens/range.h"
#include "screens/report_dialog.h"
#include "screens/results.h"
#include "screens/student_dialog.h"
#include "tui/windows.h"

namespace app {

namespace {

bool ValuesDiffer(const state::Series& a, const state::Series& b) {
  return a.Count != b.Count || std::memcmp(a.Values.data(), b.Values.data(), sizeof a.Values) != 0;
}

// Runs an edit of the values as a step: kept for undo when it changed the
// values or their count (Ins or Del answered "Нi" is no step). The keys
// typed into a cell (typed: a digit, the point, Backspace) are one step
// from the first that changed something until the cursor leaves the cell;
// any other step ends it.
template <class Edit>
void Step(Shell& shell, bool typed, Edit edit) {
  const bool continues = typed && shell.series.Typing;
  const state::Series before = shell.series;
  edit(shell.series);
  NormaliseCursor(shell.series);
  if (!ValuesDiffer(before, shell.series)) {
    if (typed && !continues) shell.series.Typing = false;  // the next key may begin it
    return;
  }
  if (!typed) shell.series.Typing = false;
  if (!continues) shell.undo.Record(StepKind::Values, before, shell.lastFile);
}

// A calculation confirmed may be the one Student's dialog offers next.
Outcome Calculated(Shell& shell, const std::optional<screens::Calculation>& calculation) {
  if (calculation) screens::NoteCalculation(*calculation, shell.series, shell.student);
  return {};
}

}  // namespace

Outcome TypeCommand(Shell& shell, std::uint8_t key) {
  Step(shell, true, [key](state::Series& series) { TypeChar(series, static_cast<char>(key)); });
  return {};
}

Outcome EraseCommand(Shell& shell, std::uint8_t) {
  Step(shell, true, EraseChar);
  return {};
}

Outcome InsertCommand(Shell& shell, std::uint8_t) {
  Step(shell, false, InsertValue);
  return {};
}

Outcome DeleteCommand(Shell& shell, std::uint8_t) {
  Step(shell, false, DeleteValue);
  return {};
}

void PasteCommand(Shell& shell, std::string_view text) {
  Step(shell, false, [text](state::Series& series) { PasteIntoGrid(series, text); });
}

Outcome UndoCommand(Shell& shell, std::uint8_t) {
  if (!shell.undo.Undo(shell.series, shell.lastFile)) console::RingBell();
  return {};
}

Outcome RedoCommand(Shell& shell, std::uint8_t) {
  if (!shell.undo.Redo(shell.series, shell.lastFile)) console::RingBell();
  return {};
}

std::uint8_t MainLoopCode(const console::Key& key) {
  namespace k = console::key;
  if (key.code != k::CtrlZ && key.code != k::CtrlY) return key.code;
  if (key.extended) return 0;  // no command has the code 0
  if (key.code == k::CtrlZ && (key.modifiers & console::modifier::Shift)) return k::CtrlY;
  return key.code;
}

Outcome HelpCommand(Shell&, std::uint8_t) {
  ShowHelp();
  return {};
}

Outcome SaveCommand(Shell& shell, std::uint8_t) {
  return {.filed = screens::SaveData(shell.series, shell.lastFile) == screens::SaveOutcome::SavedAll};
}

// A load is a step that undo takes back whole: the values, the header
// texts, the data-file name the dialog replaced and the file last loaded.
Outcome LoadCommand(Shell& shell, std::uint8_t) {
  const state::Series before = shell.series;
  const io::LastFile lastBefore = shell.lastFile;
  if (!screens::LoadData(shell.series, shell.lastFile)) return {};
  shell.undo.Record(StepKind::Load, before, lastBefore);
  return {.filed = true};
}

Outcome CalculateCommand(Shell& shell, std::uint8_t) {
  return Calculated(shell, screens::CalculateAndShow(shell.series));
}

Outcome PrintResultsCommand(Shell& shell, std::uint8_t) {
  return Calculated(shell, screens::PrintResults(shell.series, *shell.printer));
}

Outcome ReportCommand(Shell& shell, std::uint8_t) {
  return Calculated(shell, screens::WriteResultsReport(shell.series));
}

Outcome PrintDataCommand(Shell& shell, std::uint8_t) {
  screens::PrintData(shell.series, *shell.printer);
  return {};
}

Outcome StudentCommand(Shell& shell, std::uint8_t) {
  const console::Key closing = screens::StudentCriterion(
      shell.student, [&shell] { screens::PrintStudentReport(shell.series, shell.student, *shell.printer); });
  return {.askToLeave = console::IsChar(closing, console::key::Esc)};
}

// Without a question, as ever: undo is the way back.
Outcome ClearCommand(Shell& shell, std::uint8_t) {
  Step(shell, false, state::ClearSeries);
  return {};
}

Outcome SaveAndLeaveCommand(Shell& shell, std::uint8_t) {
  const screens::SaveOutcome saved = screens::SaveData(shell.series, shell.lastFile);
  if (saved == screens::SaveOutcome::Failed) return {};
  if (saved == screens::SaveOutcome::SavedAll) NoteFiled(shell.series);
  tui::CloseWindow();
  tui::CloseWindow();
  FinishRecovery(false);
  console::Halt(0);
}

}  // namespace app
