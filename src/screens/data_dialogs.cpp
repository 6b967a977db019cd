#include "screens/data_dialogs.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "io/datafile.h"
#include "io/file_system.h"
#include "io/file_writer.h"
#include "screens/dialog_texts.h"
#include "screens/header_fields.h"
#include "screens/not_ready.h"
#include "tui/field.h"
#include "tui/windows.h"

namespace screens {

namespace {

constexpr auto FileNamePrompt = "     Iм'я  файлу :                .DAT"_cp;
constexpr auto SaveTitle = "Запис данних"_cp;
constexpr auto LoadTitle = "Зчитування данних"_cp;
// Without the blanks around the dash of EscFooter, as in the original.
constexpr auto LoadFooter = " ESC-вихiд "_cp;

constexpr auto EnteredText = "       Введено всього "_cp;
constexpr auto NumbersText = " чисел"_cp;
constexpr auto SaveFromText = "       У файл записуем данi починаючи"_cp;
constexpr auto RangeText = "         з   1    по  "_cp;
constexpr auto NumberText = "  число"_cp;

// The questions before a save replaces a file: "Файл CTRL.DAT вже є.
// Замiнити ?", in the box of the other file questions.
constexpr auto ReplaceHead = "\aФайл "_cp;
constexpr auto ExistsTail = " вже є. Замiнити ?"_cp;
constexpr auto ChangedTail = " змiнено iншою програмою. Замiнити ?"_cp;
// The name field leaves a name of at most 8 characters and ".DAT" (a
// directory among them), which either question shows whole.
static_assert(ReplaceHead.size() + io::DataFileNameCharacters + io::DataExtension.size() + ChangedTail.size() <=
              QuestionBoxLimit);

constexpr auto SaveFailedHead = "       Файл"_cp;
constexpr auto SaveFailedTail = "  не записано !!!"_cp;
constexpr auto LoadFailedHead = "        Файл"_cp;
constexpr auto LoadFailedTail = "   не зчитано !!!"_cp;
// How long the failure of a save and of a load stays on the screen: not the
// same, as in the original.
constexpr int SaveFailedMs = 700, LoadFailedMs = 900;

// The file-name window, and the save dialog's window after it.
constexpr tui::WindowLook FileDialogLook(std::string_view title, std::string_view footer) {
  return {tui::Frame::Single, tui::Scheme::Grey, true, title, footer};
}
constexpr tui::WindowLook SaveLook = FileDialogLook(SaveTitle, EscFooter);
constexpr tui::WindowLook LoadLook = FileDialogLook(LoadTitle, LoadFooter);

// The message window of a file that could not be written or read, shown
// for a moment.
void ShowFileFailure(std::string_view head, std::string_view name, std::string_view tail, int milliseconds) {
  tui::WindowLook look = tui::InheritedLook();
  // Red, and so are the windows after it until one chooses its own
  // (InheritedLook), as in the original.
  look.scheme = tui::Scheme::Red;
  tui::OpenWindow(30, 5, 50, 8, look);
  console::RingBell();
  console::WriteLn(head);
  console::WriteLn(name);
  console::WriteLn(tail);
  console::Delay(milliseconds);
  tui::CloseWindow();
}

// The range to save, asked until it is valid; false when left with Esc.
bool AskSaveRange(int count, std::int16_t& first, std::int16_t& last) {
  // Where the prompt shows 1 and the count.
  constexpr tui::Field FirstField{14, 3, 3}, LastField{23, 3, 3};
  const tui::FieldOrder order{FirstField, LastField};
  for (;;) {
    console::GotoXY(1, 1);
    console::Write(EnteredText);
    console::Write(FormatInt(count));
    console::WriteLn(NumbersText);
    console::WriteLn(SaveFromText);
    console::Write(RangeText);
    console::Write(FormatInt(count));
    console::Write(NumberText);
    if (tui::EditField(FirstField, first) == console::key::Esc) return false;
    // A first that the last as it stands cannot follow is asked again at once.
    if (first > last - 1) continue;
    if (tui::EditField(LastField, last) == console::key::Esc) return false;
    if (1 <= first && first < last && last <= count) return true;
    console::RingBell();
    console::WriteLn();
  }
}

// The experiment name, indicator and unit, each padded to its full length
// first; false when the unit field was left with Esc (Esc in the other two
// only ends them, as in the original).
bool AskHeader(state::HeaderTexts& header) {
  header.ExperimentName.padTo(60);
  console::GotoXY(12, 4);
  console::WriteLn(ExperimentLabel);
  // In lines of 40, not of 30 as the report and the printouts ask it.
  tui::EditField({2, 5, 40, tui::NameFieldEditAttr}, header.ExperimentName);
  return AskIndicatorAndUnit(header, 7);
}

// The file read into a scratch copy, and its stamp as read; none when it
// cannot be opened or is not a data file.
std::optional<io::FileStamp> ReadNamedFile(std::string_view fileName, io::DataFileContents& contents) {
  const std::string path = io::DataFilePath(fileName);
  const UniqueFd fd = io::OpenForReading(path);
  if (!fd) return std::nullopt;
  // Under the name a save finds it by, as the load found it.
  std::optional<io::FileStamp> stamp = io::StampOfOpenFile(fd.get(), io::PathForWriting(path));
  if (!stamp || !io::ReadDataFile(fd.get(), contents)) return std::nullopt;
  return stamp;
}

// The question before a save replaces a file other than the one last loaded
// or saved as it was: the file's name as it stands on the disk.
std::string ReplaceQuestion(io::Replacing replacing, const std::string& path) {
  const std::string_view tail =
      replacing == io::Replacing::AChangedFile ? std::string_view(ChangedTail) : std::string_view(ExistsTail);
  return std::string(ReplaceHead) + Cp866FromUtf8(path).value_or(path) + std::string(tail);
}

// True when the save may go on to the file: nothing is there, the file last
// loaded or saved as it was, or the user said "Так" to replacing it.
bool MayReplace(const std::string& path, const io::LastFile& lastFile) {
  const io::Replacing replacing = io::WhatASaveReplaces(path, lastFile);
  if (replacing == io::Replacing::Nothing || replacing == io::Replacing::TheSameFile) return true;
  return AskInBox(ReplaceQuestion(replacing, path));
}

// Lets the user edit the name part of the data-file name (8 characters
// before ".DAT") and stores it back, whatever key ended the field; false when
// that was Esc.
bool AskFileName(PString<40>& fileName, const tui::WindowLook& look) {
  // The name without its last four characters (".DAT"), blank-padded to 8.
  std::string_view held = fileName.view();
  PString<8> namePart = held.substr(0, held.size() - std::min<std::size_t>(held.size(), 4));
  namePart.padTo(8);
  tui::OpenWindow(30, 5, 50, 7, look);
  console::Write(FileNamePrompt);
  // Kept whatever ended the field, and as it is typed: a name typed and
  // abandoned is offered again, and is in the recovery meanwhile.
  const auto keep = [&] {
    fileName = namePart;
    fileName.append(io::DataExtension);
  };
  const bool confirmed = tui::EditField({6, 2, 8}, namePart, keep) != console::key::Esc;
  keep();
  tui::CloseWindow();
  return confirmed;
}

}  // namespace

SaveOutcome SaveData(state::Series& series, io::LastFile& lastFile) {
  std::string path;
  do {
    if (!AskFileName(series.FileName, SaveLook)) return SaveOutcome::Cancelled;
    path = io::PathForWriting(io::DataFilePath(series.FileName));
  } while (!MayReplace(path, lastFile));

  std::int16_t first = 1, last = series.Count;
  tui::OpenWindow(20, 4, 60, 13, SaveLook);
  if (!AskSaveRange(series.Count, first, last) || !AskHeader(series)) {
    tui::CloseWindow();
    return SaveOutcome::Cancelled;
  }

  const std::string text = io::DataFileText(series, series.Positions(first, last));
  if (!io::ReplaceFile(path, text)) {
    ShowFileFailure(SaveFailedHead, series.FileName, SaveFailedTail, SaveFailedMs);
    tui::CloseWindow();
    return SaveOutcome::Failed;
  }
  lastFile = io::StampOfFile(path);
  tui::CloseWindow();
  return first == 1 && last == series.Count ? SaveOutcome::SavedAll : SaveOutcome::SavedPart;
}

bool LoadData(state::Series& series, io::LastFile& lastFile) {
  return AskFileName(series.FileName, LoadLook) && LoadNamedFile(series, lastFile);
}

bool LoadNamedFile(state::Series& series, io::LastFile& lastFile) {
  io::DataFileContents contents;
  std::optional<io::FileStamp> stamp = ReadNamedFile(series.FileName, contents);
  if (!stamp) {
    ShowFileFailure(LoadFailedHead, series.FileName, LoadFailedTail, LoadFailedMs);
    return false;
  }
  state::ReplaceData(series, contents);
  lastFile = std::move(stamp);
  return true;
}

}  // namespace screens
