// The save and load dialogs driven by keys: their windows, the range and
// header questions, Esc in each place, and files that cannot be written or read.
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "screens/data_dialogs.h"
#include "io_fixture.h"

namespace io_test {
namespace {

// Name as offered, range 1..Count, Enter through the header.
const std::string EnterThroughSave = Enter + Enter + Enter + Enter + Enter + Enter;

std::string FrameRow(const Snapshot& s, int y) { return s.Row(y); }

TEST_F(IoTest, TheFileNameWindowShowsTheNamePartBeforeDat) {
  SetSeries({1, 2, 3});
  auto run = DriveSave({{""}, {"TEST" + Enter}, {Esc}});
  ASSERT_GE(run.waits.size(), 1u);
  const Snapshot& s = run.waits[0];
  EXPECT_EQ(s.Text(30, 5, 21), "     Iм'я  файлу :   ");
  EXPECT_EQ(s.Text(30, 6, 21), "     VIMO    .DAT    ");
  EXPECT_TRUE(s.AttrRun(35, 6, 8, 0x1F));
  EXPECT_EQ(s.cursorX, 35);
  EXPECT_EQ(s.cursorY, 6);
  EXPECT_NE(FrameRow(s, 4).find("Запис данних"), std::string::npos);
  EXPECT_NE(FrameRow(s, 8).find(" ESC - вихiд "), std::string::npos);
  EXPECT_EQ(s.Text(29, 4, 1), "┌");
  EXPECT_EQ(s.Text(51, 8, 1), "┘");
  // Typed over VIMO, the name part keeps its blanks.
  EXPECT_EQ(series.FileName, "TEST    .DAT");
  EXPECT_TRUE(tui::InheritedLook().shadow);
  EXPECT_EQ(tui::WindowLevel, 1);
}

TEST_F(IoTest, TheLoadDialogHasItsOwnTitleAndOffersTheLastNameTyped) {
  series.FileName = "DATA1   .DAT";
  auto run = Drive([this] { LoadData(); }, {{""}, {Esc}});
  ASSERT_EQ(run.waits.size(), 1u);
  EXPECT_NE(FrameRow(run.waits[0], 4).find("Зчитування данних"), std::string::npos);
  EXPECT_NE(FrameRow(run.waits[0], 8).find(" ESC-вихiд "), std::string::npos);
  EXPECT_EQ(run.waits[0].Text(35, 6, 12), "DATA1   .DAT");
}

TEST_F(IoTest, TheSaveRangeIsAskedUntilValid) {
  SetSeries({1, 2, 3, 4, 5});
  auto run = DriveSave({
      {Enter},             // the file name as offered
      {Retype("3", 3)},    // 0: first
      {Retype("3", 3)},    // 1: last = first: bell
      {Retype("4", 3)},    // 2: first above last - 1: asked again, silently
      {Retype("0", 3)},    // 3: first 0 passes to last
      {Retype("5", 3)},    // 4: ... and is refused there: bell
      {Retype("2", 3)},    // 5
      {Retype("6", 3)},    // 6: last above Count: bell
      {Retype("2", 3)},    // 7
      {Retype("4", 3)},    // 8: 2..4 is valid
      {Enter},             // 9: experiment name
      {Enter},             // 10: indicator
      {Enter},             // 11: unit
  });
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(run.waits.size(), 12u);
  const auto& w = run.waits;
  // The prompt, with the two fields over "1" and the count.
  EXPECT_EQ(w[0].Text(20, 4, 41), "       Введено всього 5 чисел            ");
  EXPECT_EQ(w[0].Text(20, 5, 41), "       У файл записуем данi починаючи    ");
  EXPECT_EQ(w[0].Text(20, 6, 41), "         з   1    по  5  число           ");
  EXPECT_TRUE(w[0].AttrRun(33, 6, 3, 0x1F));
  EXPECT_NE(FrameRow(w[0], 3).find("Запис данних"), std::string::npos);
  EXPECT_NE(FrameRow(w[0], 14).find(" ESC - вихiд "), std::string::npos);
  struct Where {
    int x, bells;
  };
  const Where expected[] = {{33, 0}, {42, 0}, {33, 1}, {33, 1}, {42, 1}, {33, 2},
                            {42, 2}, {33, 3}, {42, 3}, {21, 3}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(w[i].cursorX, expected[i].x) << "wait " << i;
    EXPECT_EQ(w[i].bells, expected[i].bells) << "wait " << i;
  }
  // After a refusal the first field shows what was typed, not the default.
  EXPECT_EQ(w[2].Text(33, 6, 3), "3  ");

  // The header fields, each padded to its full length first.
  const Snapshot& h = w[9];
  EXPECT_EQ(h.Text(31, 7, 17), " Назва дослiду : ");
  EXPECT_EQ(h.Text(21, 8, 40), std::string(40, ' '));
  EXPECT_TRUE(h.AttrRun(21, 8, 40, 0x30));
  EXPECT_TRUE(h.AttrRun(21, 9, 20, 0x30));
  EXPECT_NE(h.Attr(41, 9), 0x30);
  EXPECT_EQ(w[10].Text(20, 10, 12), " Показник : ");
  EXPECT_TRUE(w[10].AttrRun(39, 10, 20, 0x1F));
  EXPECT_EQ(w[10].cursorY, 10);
  EXPECT_EQ(w[11].Text(20, 11, 18), " Одиниця вимiру : ");
  EXPECT_TRUE(w[11].AttrRun(39, 11, 9, 0x1F));
  EXPECT_EQ(w[11].cursorY, 11);

  EXPECT_EQ(saved, screens::SaveOutcome::SavedPart);
  EXPECT_EQ(ReadBytes("VIMO.DAT"), std::string(60, ' ') + "\r\n" + std::string(9, ' ') + "\r\n" +
                                       std::string(20, ' ') + "\r\n3\r\n" + "        2.00\r\n" +
                                       "        3.00\r\n" + "        4.00\r\n");
  EXPECT_EQ(tui::WindowLevel, 1);
}

TEST_F(IoTest, WithFewerThanTwoValuesNoRangeIsValidAndOnlyEscLeaves) {
  // Count 1, as after start-up: every first is above last - 1 = 0.
  auto run = DriveSave({{Enter + Enter + Enter + Enter + Retype("1", 3)}, {Esc}});
  ASSERT_TRUE(run.returned);
  EXPECT_EQ(run.waits[0].cursorX, 33);
  EXPECT_EQ(keys.bells, 0);
  EXPECT_EQ(saved, screens::SaveOutcome::Cancelled);
  EXPECT_TRUE(Listing().empty());
}

struct EscCase {
  const char* name;
  std::string keys;
  std::string fileName;   // as held afterwards
  bool headerEdited;      // the header texts keep the edits typed before Esc
};

const EscCase SaveEscCases[] = {
    {"InTheFileNameField", "AB" + Esc, "ABMO    .DAT", false},
    {"InTheFirstField", "AB" + Enter + Esc, "ABMO    .DAT", false},
    {"InTheLastField", "AB" + Enter + Enter + Esc, "ABMO    .DAT", false},
    // Esc in the experiment and indicator fields only moves on.
    {"InTheUnitField", "AB" + Enter + Enter + Enter + "X" + Esc + "Y" + Esc + "Z" + Esc, "ABMO    .DAT",
     true},
};

class SaveEsc : public IoTest, public ::testing::WithParamInterface<EscCase> {};

TEST_P(SaveEsc, CancelsWithoutAFileAndKeepsTheNameTyped) {
  SetSeries({1, 2, 3});
  ASSERT_TRUE(DriveSave({{GetParam().keys}}).returned);
  EXPECT_EQ(saved, screens::SaveOutcome::Cancelled);
  EXPECT_TRUE(Listing().empty());
  EXPECT_EQ(tui::WindowLevel, 1);
  EXPECT_EQ(series.FileName, GetParam().fileName);
  const state::HeaderTexts& h = series;
  if (GetParam().headerEdited) {
    EXPECT_EQ(h.ExperimentName, "X" + std::string(59, ' '));
    EXPECT_EQ(h.IndicatorName, "Y" + std::string(19, ' '));
    EXPECT_EQ(h.Unit, "Z" + std::string(8, ' '));
  } else {
    EXPECT_EQ(h.ExperimentName, " ");
    EXPECT_EQ(h.IndicatorName, " ");
    EXPECT_EQ(h.Unit, " ");
  }
}

INSTANTIATE_TEST_SUITE_P(Places, SaveEsc, ::testing::ValuesIn(SaveEscCases), CaseName());

TEST_F(IoTest, EscInTheLoadFileNameLeavesTheSeriesAndKeepsTheName) {
  SetSeries({4, 5, 6});
  WriteBytes("ABMO.DAT", H + "1\r\n9\r\n");
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{"AB" + Esc}}).returned);
  EXPECT_EQ(series.FileName, "ABMO    .DAT");
  EXPECT_EQ(series.Count, 3);
  EXPECT_EQ(Values(1, 3), (std::vector<double>{4, 5, 6}));
  EXPECT_TRUE(keys.pauses.empty());
}

TEST_F(IoTest, SavingReplacesTheOldFileKeepingItsPermissionBits) {
  SetSeries({1, 2});
  WriteBytes("KEEP.DAT", "old");
  ASSERT_EQ(chmod("KEEP.DAT", 0640), 0);
  const bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown("KEEP.DAT", 1234, 1234), 0);
  }
  // "Так" to replacing a file that is there (the questions: replace_test.cpp).
  ASSERT_TRUE(DriveSave({{Retype("KEEP", 8) + Yes + EnterThroughSave.substr(1)}}).returned);
  EXPECT_EQ(ReadBytes("KEEP.DAT").substr(0, 60), std::string(60, ' '));
  EXPECT_EQ(fs::status("KEEP.DAT").permissions(), fs::perms(0640));
  struct stat st {};
  ASSERT_EQ(stat("KEEP.DAT", &st), 0);
  if (root) {
    EXPECT_EQ(st.st_uid, 1234u);
  }

  const mode_t savedMask = umask(022);
  ASSERT_TRUE(DriveSave({{Retype("NEW", 8) + EnterThroughSave.substr(1)}}).returned);
  umask(savedMask);
  EXPECT_EQ(fs::status("NEW.DAT").permissions(), fs::perms(0644));

  // A link to a data file elsewhere stays a link; the file it names is replaced.
  WriteBytes("target.dat", "old");
  fs::create_symlink("target.dat", "LINK.DAT");
  ASSERT_TRUE(DriveSave({{Retype("LINK", 8) + Yes + EnterThroughSave.substr(1)}}).returned);
  EXPECT_TRUE(fs::is_symlink("LINK.DAT"));
  EXPECT_EQ(ReadBytes("target.dat"), ReadBytes("KEEP.DAT"));

  // A backslash typed in the name is a directory separator.
  fs::create_directory("SUB");
  ASSERT_TRUE(DriveSave({{Retype("SUB\\A", 8) + EnterThroughSave.substr(1)}}).returned);
  EXPECT_EQ(series.FileName, "SUB\\A   .DAT");
  EXPECT_EQ(ReadBytes("SUB/A.DAT"), ReadBytes("KEEP.DAT"));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"KEEP.DAT", "LINK.DAT", "NEW.DAT", "SUB", "target.dat"}));
  EXPECT_EQ(Listing("SUB"), std::vector<std::string>{"A.DAT"});
  EXPECT_EQ(saved, screens::SaveOutcome::SavedAll);
}

// A file that cannot be written, and what must stay as it was.
struct SaveFailure {
  const char* name;
  const char* typed;     // the name part
  const char* heldName;  // as the message shows it
  // Prepares the condition; false when this system cannot provide it.
  bool (*prepare)();
  // The entries of the directory afterwards: the old file or directory alone, no temporary file.
  const char* checkDir;
  std::vector<std::string> listing;
  const char* oldFile;  // holds "old" before and after, when not null
};

const char* const MountPoint = "MNT";

bool MountTmpfs(const char* options) {
  fs::create_directory(MountPoint);
  return mount("tmpfs", MountPoint, "tmpfs", 0, options) == 0;
}

const SaveFailure SaveFailures[] = {
    // No name at all: never the hidden file ".DAT".
    {"ABlankName", "        ", "        .DAT", [] { return true; }, ".", {}, nullptr},
    {"ADirectoryHoldsTheName", "FAIL", "FAIL    .DAT",
     [] { return fs::create_directory("FAIL.DAT"); }, ".", {"FAIL.DAT"}, nullptr},
    // Never opened: a pipe without a reader would hold the program for good.
    {"APipeHoldsTheName", "PIPE", "PIPE    .DAT", [] { return ::mkfifo("PIPE.DAT", 0600) == 0; }, ".",
     {"PIPE.DAT"}, nullptr},
    {"TheDirectoryIsMissing", "NODIR\\X", "NODIR\\X .DAT", [] { return true; }, ".", {}, nullptr},
    {"ALinkToDevFull", "FULL", "FULL    .DAT",
     [] {
       fs::create_symlink("/dev/full", "FULL.DAT");
       return fs::exists("/dev/full");
     },
     ".", {"FULL.DAT"}, nullptr},
    {"TheFileSizeLimit", "BIG", "BIG     .DAT",
     [] {
       WriteBytes("BIG.DAT", "old");
       return LimitFileSize(64);
     },
     ".", {"BIG.DAT"}, "BIG.DAT"},
    {"AFullFileSystem", "MNT\\OLD", "MNT\\OLD .DAT",
     [] {
       if (!MountTmpfs("size=16k")) return false;
       WriteBytes("MNT/OLD.DAT", "old");
       WriteBytes("MNT/FILL", std::string(64 * 1024, 'x'));  // cut short where the space ends
       return true;
     },
     "MNT", {"FILL", "OLD.DAT"}, "MNT/OLD.DAT"},
    {"AReadOnlyFileSystem", "MNT\\OLD", "MNT\\OLD .DAT",
     [] {
       if (!MountTmpfs("size=16k")) return false;
       WriteBytes("MNT/OLD.DAT", "old");
       return mount("tmpfs", MountPoint, "tmpfs", MS_REMOUNT | MS_RDONLY, "size=16k") == 0;
     },
     "MNT", {"OLD.DAT"}, "MNT/OLD.DAT"},
};

class SaveFails : public IoTest, public ::testing::WithParamInterface<SaveFailure> {
 protected:
  void TearDown() override {
    umount2((directory->path() / MountPoint).c_str(), MNT_DETACH);
    IoTest::TearDown();
  }
};

TEST_P(SaveFails, ShowsTheMessageKeepsTheOldFileAndReturnsToTheProgram) {
  const SaveFailure& c = GetParam();
  if (!c.prepare()) GTEST_SKIP() << "this system cannot provide: " << c.name;
  SetSeries({1, 2, 3});
  // An old file there is replaced after "Так".
  auto run = DriveSave({{Retype(c.typed, 8) + (c.oldFile ? Yes : "") + Enter + Enter + "E" + Enter + Enter + Enter}});
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(keys.pauses.size(), 1u);
  const auto& pause = keys.pauses[0];
  EXPECT_EQ(pause.milliseconds, 700);
  EXPECT_EQ(pause.screen.bells, c.oldFile ? 2 : 1);  // the question's bell, then the message's
  EXPECT_EQ(pause.screen.Text(30, 5, 21), "       Файл          ");
  EXPECT_EQ(pause.screen.Text(30, 6, 21), std::string(c.heldName) + std::string(21 - 12, ' '));
  EXPECT_EQ(pause.screen.Text(30, 7, 21), "  не записано !!!    ");
  EXPECT_EQ(pause.screen.Attr(30, 5), 0x4E);  // yellow on red

  EXPECT_EQ(saved, screens::SaveOutcome::Failed);
  EXPECT_EQ(tui::WindowLevel, 1);
  EXPECT_EQ(tui::InheritedLook().scheme, tui::Scheme::Red);
  // The header keeps its edits for the next try.
  EXPECT_EQ(series.ExperimentName, "E" + std::string(59, ' '));
  EXPECT_EQ(Listing(c.checkDir), c.listing);
  if (c.oldFile) {
    EXPECT_EQ(ReadBytes(c.oldFile), "old");
  }
  if (std::string(c.name) == "ALinkToDevFull") {
    EXPECT_EQ(fs::read_symlink("FULL.DAT"), "/dev/full");
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, SaveFails, ::testing::ValuesIn(SaveFailures), CaseName());

// The working directory removed under the program: a save fails as any
// save that cannot be written, and the program goes on.
TEST_F(IoTest, ASaveIntoADeletedDirectoryFailsAndTheProgramGoesOn) {
  fs::create_directory("gone");
  fs::current_path("gone");
  fs::remove(directory->path() / "gone");
  SetSeries({1, 2, 3});
  auto run = DriveSave({{EnterThroughSave}});
  fs::current_path(directory->path());
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(keys.pauses.size(), 1u);
  EXPECT_EQ(keys.pauses[0].screen.Text(30, 7, 17), "  не записано !!!");
  EXPECT_EQ(saved, screens::SaveOutcome::Failed);
  EXPECT_EQ(tui::WindowLevel, 1);
}

TEST_F(IoTest, LoadingAMissingFileShowsTheMessageAndChangesNothing) {
  SetSeries({4, 5, 6});
  series.ExperimentName = "Old";
  auto run = Drive([this] { LoadData(); }, {{Retype("NOFILE", 8)}});
  ASSERT_TRUE(run.returned);
  ASSERT_EQ(keys.pauses.size(), 1u);
  const auto& pause = keys.pauses[0];
  EXPECT_EQ(pause.milliseconds, 900);
  EXPECT_EQ(pause.screen.bells, 1);
  EXPECT_EQ(pause.screen.Text(30, 5, 21), "        Файл         ");
  EXPECT_EQ(pause.screen.Text(30, 6, 21), "NOFILE  .DAT         ");
  EXPECT_EQ(pause.screen.Text(30, 7, 21), "   не зчитано !!!    ");
  EXPECT_EQ(pause.screen.Text(30, 8, 21), std::string(21, ' '));
  EXPECT_EQ(pause.screen.Attr(30, 6), 0x4E);
  EXPECT_EQ(series.Count, 3);
  EXPECT_EQ(Values(1, 4), (std::vector<double>{4, 5, 6, 0}));
  EXPECT_EQ(series.ExperimentName, "Old");
  EXPECT_EQ(series.FileName, "NOFILE  .DAT");
  EXPECT_EQ(tui::InheritedLook().scheme, tui::Scheme::Red);
  EXPECT_EQ(tui::WindowLevel, 1);
}

struct BadFile {
  const char* name;
  void (*make)();  // makes BAD.DAT
};

const BadFile BadFiles[] = {
    {"AMalformedValue", [] { WriteBytes("BAD.DAT", H + "3\r\n1\r\n2x\r\n3\r\n"); }},
    {"ACountOf501", [] { WriteBytes("BAD.DAT", H + "501\r\n1\r\n2\r\n"); }},
    {"ACountOfMinus1", [] { WriteBytes("BAD.DAT", H + "-1\r\n"); }},
    {"ANulByte", [] { WriteBytes("BAD.DAT", H + std::string("2\r\n1\r\n\0\r\n", 9)); }},
    {"ADirectory", [] { fs::create_directory("BAD.DAT"); }},
    {"APipe", [] { mkfifo("BAD.DAT", 0600); }},
};

class LoadRefuses : public IoTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(LoadRefuses, ShowsTheMessageAndKeepsTheSeriesCountAndHeader) {
  GetParam().make();
  SetSeries({1, 2, 3, 4, 5, 6, 7});
  series.CurrentPos = 4;
  series.ExperimentName = "Old experiment";
  series.Unit = "kg";
  series.IndicatorName = "Old indicator";
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Retype("BAD", 8)}}).returned);
  ASSERT_EQ(keys.pauses.size(), 1u);
  EXPECT_EQ(keys.pauses[0].milliseconds, 900);
  EXPECT_EQ(keys.pauses[0].screen.Text(30, 7, 17), "   не зчитано !!!");
  EXPECT_EQ(series.Count, 7);
  EXPECT_EQ(Values(1, 8), (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 0}));
  EXPECT_EQ(series.CurrentPos, 4);
  EXPECT_EQ(series.ExperimentName, "Old experiment");
  EXPECT_EQ(series.Unit, "kg");
  EXPECT_EQ(series.IndicatorName, "Old indicator");
}

INSTANTIATE_TEST_SUITE_P(Files, LoadRefuses, ::testing::ValuesIn(BadFiles), CaseName());

TEST_F(IoTest, ABlankNameIsNotLoaded) {
  WriteBytes(".DAT", H + "1\r\n1\r\n");
  SetSeries({4, 5});
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Retype("        ", 8)}}).returned);
  ASSERT_EQ(keys.pauses.size(), 1u);
  EXPECT_EQ(keys.pauses[0].screen.Text(30, 7, 17), "   не зчитано !!!");
  EXPECT_EQ(Values(1, 2), (std::vector<double>{4, 5}));
}

// A save goes to the file a load finds: the name that differs only in
// letter case, replaced where it is.
TEST_F(IoTest, SavingReplacesTheFileWhoseNameDiffersOnlyInLetterCase) {
  WriteBytes("PLANTS.DAT", "old");
  SetSeries({1, 2});
  ASSERT_TRUE(DriveSave({{Retype("plants", 8) + Yes + EnterThroughSave.substr(1)}}).returned);
  EXPECT_EQ(saved, screens::SaveOutcome::SavedAll);
  EXPECT_EQ(Listing("."), (std::vector<std::string>{"PLANTS.DAT"}));
  EXPECT_EQ(Lines(ReadBytes("PLANTS.DAT"))[3], "2");

  // The exact name, when it is there, comes first.
  WriteBytes("plants.DAT", "old");
  ASSERT_TRUE(DriveSave({{Retype("plants", 8) + Yes + EnterThroughSave.substr(1)}}).returned);
  EXPECT_EQ(Lines(ReadBytes("plants.DAT"))[3], "2");
}

TEST_F(IoTest, LoadingFindsANameThatDiffersOnlyInLetterCase) {
  WriteBytes("vimo.dat", H + "1\r\n1\r\n");
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Enter}}).returned);
  EXPECT_EQ(Values(1, 1), std::vector<double>{1});

  WriteBytes(Cp866ToUtf8("дАна.dat"_cp), H + "1\r\n2\r\n");
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Retype("ДАНА"_cp, 8)}}).returned);
  EXPECT_EQ(Values(1, 1), std::vector<double>{2});

  // A name with the Ukrainian і (as another program names a file) is
  // found for the Latin i the dialogs hold for it.
  WriteBytes("Дані.DAT", H + "1\r\n4\r\n");
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Retype("Данi"_cp, 8)}}).returned);
  EXPECT_EQ(Values(1, 1), std::vector<double>{4});

  // The exact name comes first.
  WriteBytes("VIMO.DAT", H + "1\r\n3\r\n");
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Retype("VIMO", 8)}}).returned);
  EXPECT_EQ(Values(1, 1), std::vector<double>{3});
  EXPECT_TRUE(keys.pauses.empty());
}

TEST_F(IoTest, ALoadReplacesTheWholeSeriesAndPutsTheCursorOnPositionOne) {
  SetSeries({1, 2, 3, 4, 5, 6, 7});
  series.CurrentPos = 7;
  series.TopPos = 1;
  series.CursorCol = 2;
  series.CursorRow = 2;
  series.EditBuffer = "12";
  WriteBytes("TWO.DAT", "Exp\nmg\nInd\n2\n8.5\n9.25\n");  // bare LF line ends
  ASSERT_TRUE(Drive([this] { LoadData(); }, {{Retype("TWO", 8)}}).returned);
  EXPECT_EQ(series.Count, 2);
  EXPECT_EQ(Values(1, 4), (std::vector<double>{8.5, 9.25, 0, 0}));
  EXPECT_EQ(series.ExperimentName, "Exp");
  EXPECT_EQ(series.Unit, "mg");
  EXPECT_EQ(series.IndicatorName, "Ind");
  EXPECT_EQ(series.CurrentPos, 1);
  EXPECT_EQ(series.CursorRow, 1);
  EXPECT_EQ(series.CursorCol, 1);
  EXPECT_TRUE(series.EditBuffer.empty());
  EXPECT_EQ(series.FileName, "TWO     .DAT");
}

}  // namespace
}  // namespace io_test
