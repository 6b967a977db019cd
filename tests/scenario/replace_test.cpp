// No file replaced by surprise: a save under the name of a file that is not
// the one last loaded or saved, or of that file changed on the disk since,
// asks first; saving again to the file last loaded or saved asks nothing.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "common/blanks.h"
#include "io/file_system.h"
#include "scenario.h"

namespace scenario {
namespace {

// A data file of its own values, as another experiment left it.
std::string DataFile(const std::vector<std::string>& values) {
  std::string bytes = "Other\r\nmg\r\nInd\r\n" + std::to_string(values.size()) + "\r\n";
  for (const std::string& v : values) bytes += v + "\r\n";
  return bytes;
}
const std::string Ctrl = DataFile({"30.00", "31.00", "32.00"});

// The question as the screen shows it on the box's row, or "" when no box
// stands there.
std::string QuestionShown() {
  const std::string row = console::ScreenRowText(11);
  const std::size_t at = row.find("Файл ");
  if (at == std::string::npos) return "";
  return std::string(TrimTrailingBlanks(std::string_view(row).substr(at, row.find("║", at) - at)));
}

const std::string Exists = " вже є. Замiнити ?", Changed = " змiнено iншою програмою. Замiнити ?";
const std::string Range = Enter + Enter, Header = Enter + Enter + Enter;

struct ReplaceCase {
  const char* name;
  std::string before;         // keys before the save (after two values typed)
  void (*meanwhile)();        // what another program does before the save, or nothing
  std::string typed;          // the name part typed in the save dialog
  std::string question;       // "" for none
  friend void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }
};

const std::string LoadCtrl = F3 + Retype("CTRL", 8);

// The same size and a time an hour back: only the time tells.
void TouchedBack() {
  fs::last_write_time("CTRL.DAT", fs::last_write_time("CTRL.DAT") - std::chrono::hours(1));
}
// Written anew beside it and renamed over it, as an editor saves, with the
// old time and the same size: only the file itself tells.
void RenamedOver() {
  const auto time = fs::last_write_time("CTRL.DAT");
  WriteBytes("new", Ctrl);
  fs::last_write_time("new", time);
  fs::rename("new", "CTRL.DAT");
}

const ReplaceCase ReplaceCases[] = {
    {"NoFileHasTheName", "", nullptr, "NEW", ""},
    {"AnotherFileInAnotherLetterCase", "", nullptr, "ctrl", "Файл CTRL.DAT" + Exists},
    {"TheFileLoaded", LoadCtrl, nullptr, "CTRL", ""},
    {"TheFileLoadedNamedInAnotherCase", F3 + Retype("ctrl", 8), nullptr, "Ctrl", ""},
    {"TheFileSavedBefore", F2 + Retype("NEW", 8) + Range + Header, nullptr, "NEW", ""},
    {"AnotherFileAfterALoad", LoadCtrl, nullptr, "OTHER", "Файл OTHER.DAT" + Exists},
    // The name F3 left when the file was no data file.
    {"TheNameOfALoadThatFailed", F3 + Retype("BAD", 8), nullptr, "BAD", "Файл BAD.DAT" + Exists},
    {"TheFileLoadedThroughALink", LoadCtrl, nullptr, "LINK", ""},
    {"TheFileLoadedWrittenSince", LoadCtrl, [] { WriteBytes("CTRL.DAT", DataFile({"1.00", "2.00"})); }, "CTRL",
     "Файл CTRL.DAT" + Changed},
    {"TheFileLoadedTouchedSince", LoadCtrl, TouchedBack, "CTRL", "Файл CTRL.DAT" + Changed},
    {"TheFileLoadedRenamedOverSince", LoadCtrl, RenamedOver, "CTRL", "Файл CTRL.DAT" + Changed},
    {"TheFileLoadedRemovedSince", LoadCtrl, [] { fs::remove("CTRL.DAT"); }, "CTRL", ""},
    // A save cancelled, or one that could not be written, leaves the file
    // last loaded as it was.
    {"TheFileLoadedAfterASaveCancelled", LoadCtrl + F2 + Retype("OTHER", 8) + No + Esc, nullptr, "CTRL", ""},
    {"TheFileLoadedAfterASaveThatFailed", LoadCtrl + F2 + Retype("DIR", 8) + Range + Header, nullptr, "CTRL", ""},
};

class SavingOver : public ProgramTest, public ::testing::WithParamInterface<ReplaceCase> {
 protected:
  void SetUp() override {
    WriteBytes("CTRL.DAT", Ctrl);
    WriteBytes("OTHER.DAT", Ctrl);
    WriteBytes("BAD.DAT", "Exp\r\nmg\r\nInd\r\n3\r\n1\r\n2x\r\n3\r\n");  // no data file: a value malformed
    fs::create_symlink("CTRL.DAT", "LINK.DAT");
    fs::create_directory("DIR.DAT");  // no file can be written there
  }
};

TEST_P(SavingOver, AsksOnlyBeforeReplacingAnotherFileOrOneChangedSince) {
  const ReplaceCase& c = GetParam();
  keys.Type(" 1\r2" + c.before);
  Then([&] {
    if (c.meanwhile) c.meanwhile();
    keys.Type(F2 + Retype(c.typed, 8));
  });
  Then([&] {
    EXPECT_EQ(QuestionShown(), c.question);
    // "Так" to the question, then the range and the header as offered.
    keys.Type((c.question.empty() ? "" : Yes) + Range + Header);
  });
  Then([&] { keys.Type(Home + "5"); });
  Then([&] {
    // The file the save wrote is the one last saved: saving again asks nothing.
    keys.Type(F2 + Enter);
  });
  Then([&] {
    EXPECT_EQ(QuestionShown(), "");
    keys.Type(Range + Header);
  });
  Run();
  const std::vector<std::string> lines = Lines(ReadBytes(io::PathForWriting(io::DataFilePath(series.FileName))));
  ASSERT_GT(lines.size(), 4u) << series.FileName.view();
  EXPECT_EQ(lines[4], "        5.00") << "saved again";
}

INSTANTIATE_TEST_SUITE_P(Names, SavingOver, ::testing::ValuesIn(ReplaceCases), CaseName());

// "Нi" goes back to the file-name field: another name saves there and the
// file asked about stays as it was.
TEST_F(ProgramTest, NoToReplacingGoesBackToTheFileName) {
  WriteBytes("CTRL.DAT", Ctrl);
  keys.Type(" 1\r2" + F2 + Retype("CTRL", 8) + No);
  Then([this] {
    EXPECT_EQ(console::ScreenText(35, 6, 12), "CTRL    .DAT");  // the name field again
    EXPECT_EQ(console::ScreenText(35, 5, 16), "Iм'я  файлу :   ");
    keys.Type(Retype("NEW", 8) + Range + Header);
  });
  Run();
  EXPECT_EQ(ReadBytes("CTRL.DAT"), Ctrl);
  EXPECT_EQ(Lines(ReadBytes("NEW.DAT"))[3], "2");
}

// The question in the box of the other file questions (black on cyan, at
// column 27 of row 10); the longer one, with the longest name the field
// leaves (a directory and 8 characters), whole, its box in the middle of
// the grid's window.
TEST_F(ProgramTest, TheQuestionsStandInTheBoxOfTheFileQuestions) {
  WriteBytes("CTRL.DAT", Ctrl);
  fs::create_directory("SUB");
  WriteBytes("SUB/LONG.DAT", Ctrl);
  keys.Type(" 1\r2" + F2 + Retype("CTRL", 8));
  Then([this] {
    EXPECT_EQ(console::ScreenText(27, 10, 1), "╔");
    EXPECT_EQ(console::ScreenText(28, 11, 32), "Файл CTRL.DAT вже є. Замiнити ? ");
    EXPECT_EQ(console::ScreenText(61, 10, 1), "╗");
    EXPECT_EQ(console::AttrAt(28, 11), console::attr::BlackOnCyan);
    EXPECT_EQ(console::ScreenText(38, 12, 8), "Так  Нi ");
    EXPECT_EQ(keys.bells, 1);
    keys.Type(No + Esc + F3 + Retype("SUB\\LONG", 8));
  });
  Then([this] {
    WriteBytes("SUB/LONG.DAT", Ctrl + "\r\n");
    keys.Type(F2 + Enter);
  });
  Then([this] {
    EXPECT_EQ(console::ScreenText(13, 10, 1), "╔");
    EXPECT_EQ(console::ScreenText(14, 11, 53), "Файл SUB/LONG.DAT змiнено iншою програмою. Замiнити ?");
    EXPECT_EQ(console::ScreenText(69, 10, 1), "╗");
    EXPECT_EQ(console::AttrAt(14, 11), console::attr::BlackOnCyan);
    keys.Type(No + Esc);
  });
  Run();
  EXPECT_EQ(ReadBytes("CTRL.DAT"), Ctrl);
  EXPECT_EQ(ReadBytes("SUB/LONG.DAT"), Ctrl + "\r\n");
}

// F10 and the exit dialog save through the same dialog and ask as F2 does;
// "Нi" and Esc in the name leave the file as it was.
class LeavingOver : public ProgramTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LeavingOver, AsksToo) {
  WriteBytes("CTRL.DAT", Ctrl);
  keys.Type(" 1\r2" + GetParam() + Retype("CTRL", 8));
  Then([this] {
    EXPECT_EQ(QuestionShown(), "Файл CTRL.DAT" + Exists);
    keys.Type(No + Esc);
  });
  Run();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(ReadBytes("CTRL.DAT"), Ctrl);
}

INSTANTIATE_TEST_SUITE_P(Keys, LeavingOver, ::testing::Values(F10, Esc + Enter));

}  // namespace
}  // namespace scenario
