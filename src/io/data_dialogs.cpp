#include "io/data_dialogs.h"

#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/datafile.h"
#include "io/file_system.h"
#include "io/file_writer.h"
#include "state/state.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace io {

SaveOutcome LastSaveOutcome = SaveOutcome::Cancelled;
unsigned SeriesFiled = 0;

namespace {
RecoveryState Filed;
// The series and header are those of a data file now.
void NoteFiled() {
  Filed = CurrentRecoveryState();
  ++SeriesFiled;
}
}  // namespace

const RecoveryState& FiledState() { return Filed; }

namespace {


constexpr auto FileNamePrompt = "     Iм'я  файлу :                .DAT"_cp;
constexpr auto SaveTitle = "Запис данних"_cp;
constexpr auto SaveFooter = " ESC - вихiд "_cp;
constexpr auto LoadTitle = "Зчитування данних"_cp;
constexpr auto LoadFooter = " ESC-вихiд "_cp;

constexpr auto EnteredText = "       Введено всього "_cp;
constexpr auto NumbersText = " чисел"_cp;
constexpr auto SaveFromText = "       У файл записуем данi починаючи"_cp;
constexpr auto RangeText = "         з   1    по  "_cp;
constexpr auto NumberText = "  число"_cp;
constexpr auto ExperimentLabel = " Назва дослiду : "_cp;
constexpr auto IndicatorLabel = " Показник : "_cp;
constexpr auto UnitLabel = " Одиниця вимiру : "_cp;

constexpr auto SaveFailedHead = "       Файл"_cp;
constexpr auto SaveFailedTail = "  не записано !!!"_cp;
constexpr auto LoadFailedHead = "        Файл"_cp;
constexpr auto LoadFailedTail = "   не зчитано !!!"_cp;

// The message window of a file that could not be written or read, shown
// for a moment.
void ShowFileFailure(std::string_view head, std::string_view tail, int milliseconds) {
  tui::ColorScheme = 2;
  tui::OpenWindow(30, 5, 50, 8);
  console::RingBell();
  console::WriteLn(head);
  console::WriteLn(state::ExperimentHeader.FileName);
  console::WriteLn(tail);
  console::Delay(milliseconds);
  tui::CloseWindow();
}

// The range to save, asked until it is valid; false when left with Esc.
bool AskSaveRange(std::int16_t& first, std::int16_t& last) {
  using state::Count;
  using state::DialogKey;
  for (;;) {
    console::GotoXY(1, 1);
    console::Write(EnteredText);
    console::Write(FormatInt(Count));
    console::WriteLn(NumbersText);
    console::WriteLn(SaveFromText);
    console::Write(RangeText);
    console::Write(FormatInt(Count));
    console::Write(NumberText);
    tui::EditField(tui::KindInt16, 14, 3, 3, 3, tui::FieldEditAttr, tui::FieldDoneAttr, first, DialogKey);
    if (DialogKey == console::key::Esc) return false;
    // A first that the last as it stands cannot follow is asked again at once.
    if (first > last - 1) continue;
    tui::EditField(tui::KindInt16, 23, 3, 3, 3, tui::FieldEditAttr, tui::FieldDoneAttr, last, DialogKey);
    if (DialogKey == console::key::Esc) return false;
    if (1 <= first && first < last && last <= Count) return true;
    console::RingBell();
    console::WriteLn();
  }
}

// The experiment name, indicator and unit, each padded to its full length
// first; false when the unit field was left with Esc.
bool AskHeader() {
  auto& header = state::ExperimentHeader;
  header.ExperimentName.padTo(60);
  console::GotoXY(12, 4);
  console::WriteLn(ExperimentLabel);
  tui::EditField(tui::KindString, 2, 5, 40, 40, tui::NameFieldEditAttr, tui::FieldDoneAttr, header.ExperimentName, state::DialogKey);
  header.IndicatorName.padTo(20);
  console::GotoXY(1, 7);
  console::WriteLn(IndicatorLabel);
  tui::EditField(tui::KindString, 20, 7, 20, 20, tui::FieldEditAttr, tui::FieldDoneAttr, header.IndicatorName, state::DialogKey);
  console::GotoXY(1, 8);
  console::WriteLn(UnitLabel);
  header.Unit.padTo(9);
  tui::EditField(tui::KindString, 20, 8, 10, 10, tui::FieldEditAttr, tui::FieldDoneAttr, header.Unit, state::DialogKey);
  return state::DialogKey != console::key::Esc;
}

// The file read into a scratch copy; false when it cannot be opened or is
// not a data file.
bool ReadNamedFile(DataFileContents& contents) {
  int fd = OpenForReading(DataFilePath(state::ExperimentHeader.FileName));
  if (fd < 0) return false;
  bool ok = ReadDataFile(fd, contents);
  close(fd);
  return ok;
}

}  // namespace

void AskFileName() {
  auto& fileName = state::ExperimentHeader.FileName;
  // The name without its last four characters (".DAT"), blank-padded to 8.
  std::string_view held = fileName.view();
  PString<8> namePart = held.substr(0, held.size() - std::min<std::size_t>(held.size(), 4));
  namePart.padTo(8);
  tui::ShadowOn = true;
  tui::ColorScheme = 1;
  tui::OpenWindow(30, 5, 50, 7);
  console::Write(FileNamePrompt);
  tui::EditField(tui::KindString, 6, 2, 8, 8, tui::FieldEditAttr, tui::FieldDoneAttr, namePart, state::DialogKey);
  // Kept whatever ended the field: a name typed and abandoned is offered again.
  fileName = namePart;
  fileName.append(DataExtension);
  tui::CloseWindow();
}

void SaveData() {
  LastSaveOutcome = SaveOutcome::Cancelled;
  tui::WindowTitle = SaveTitle;
  tui::WindowFooter = SaveFooter;
  AskFileName();
  if (state::DialogKey == console::key::Esc) return;

  tui::WindowTitle = SaveTitle;
  tui::WindowFooter = SaveFooter;
  std::int16_t first = 1, last = state::Count;
  tui::OpenWindow(20, 4, 60, 13);
  if (!AskSaveRange(first, last) || !AskHeader()) {
    tui::CloseWindow();
    return;
  }

  const std::string text = WriteDataFile(state::ExperimentHeader, state::Positions(first, last));
  if (!ReplaceFile(PathForWriting(DataFilePath(state::ExperimentHeader.FileName)), text)) {
    ShowFileFailure(SaveFailedHead, SaveFailedTail, 700);
    tui::CloseWindow();
    LastSaveOutcome = SaveOutcome::Failed;
    return;
  }
  tui::CloseWindow();
  LastSaveOutcome = SaveOutcome::Saved;
  if (first == 1 && last == state::Count) NoteFiled();
}

void LoadData() {
  tui::WindowTitle = LoadTitle;
  tui::WindowFooter = LoadFooter;
  AskFileName();
  if (state::DialogKey == console::key::Esc) return;
  LoadNamedFile();
}

void LoadNamedFile() {
  DataFileContents contents;
  if (!ReadNamedFile(contents)) {
    ShowFileFailure(LoadFailedHead, LoadFailedTail, 900);
    return;
  }
  TakeIntoSeries(contents);
  NoteFiled();
}

}  // namespace io
