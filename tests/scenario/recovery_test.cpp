// Recovery across starts of the whole program, headless: what was typed is
// offered at the next start in the same directory and restored exactly; "Нi"
// keeps it as the backup; a full save, an exit without saving and a dialog
// that only padded the texts leave nothing to offer; a damaged, planted or
// edited file is not offered and not lost; a second program keeps its own
// recovery, and every recovery left is offered, the newest first.
#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <optional>

#include "another_user.h"
#include "app/recovery.h"
#include "common/blanks.h"
#include "io/datafile.h"
#include "io/printer_destinations.h"
#include "io/recovery_file.h"
#include "scenario.h"
#include "tui/windows.h"

namespace scenario {
namespace {

const std::string Title = " ";  // the key that closes the title screen
const std::string Typed = "12.345\r7\r9";
const fs::path Data = ".vimo-recovery.DAT", BackupData = ".vimo-recovery.backup.DAT";

// A value's six bytes as the recovery's tail spells them.
std::string HexOf(const Real6& value) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : value.bytes) out += {Digits[b >> 4], Digits[b & 15]};
  return out;
}

// The file written an hour ago: older than any written since.
void MadeOlder(const fs::path& path) { fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(1)); }

class RecoveryTest : public ProgramTest {
 protected:
  void SetUp() override {
    // The state directory of a second program, inside the scratch directory.
    ::setenv("XDG_STATE_HOME", (directory.path() / "state").c_str(), 1);
    app::EnableRecovery();
  }
  void TearDown() override {
    app::DisableRecovery();
    shell.printer.reset();
    ::unsetenv("XDG_STATE_HOME");
    ProgramTest::TearDown();
  }

  // One run of the program, ended as a kill would end it (what it wrote
  // stays, its locks go with it): the title key, then each group of keys
  // at a wait of its own, so that the recovery is written in between. The
  // number of times the restore question was asked at the waits.
  int RunKilledAsking(std::initializer_list<std::string> groups) {
    int asked = 0;
    keys.script.clear();
    keys.Type(Title);
    for (const std::string& group : groups)
      Then([&, group] {
        asked += console::ScreenText(28, 11, 26) == "Вiдновити незбереженi данi";
        keys.Type(group);
      });
    exitCode = -1;
    Run();
    app::EndRecovery();
    return asked;
  }
  bool RunKilled(std::initializer_list<std::string> groups) { return RunKilledAsking(groups) > 0; }

  // One run of the program on a back end of the test's own, ended as a
  // kill would end it when its keys are used up.
  void RunOn(console::HeadlessBackend& backend) {
    console::Init(backend);
    try {
      app::RunProgram(shell);
    } catch (const console::ScriptExhausted&) {
    }
    app::EndRecovery();
  }

  // Neither place takes a recovery: a directory at the working directory's
  // name, and a file where the state directory would be made.
  static void NoPlaceTakesIt() {
    fs::create_directory(Data);
    WriteBytes("state", "");
  }
  bool RunKilled(const std::string& afterTitle) { return RunKilled({afterTitle}); }

  static std::vector<std::string> StateFiles() { return Listing("state/vimo"); }
  static std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    if (!fs::exists(dir)) return names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The program that holds the working directory's recovery, as a first
// program still running holds it: a lock on the directory itself.
class FirstProgramRunning {
 public:
  FirstProgramRunning() : fd_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    locked_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
  }
  ~FirstProgramRunning() {
    if (fd_ >= 0) ::close(fd_);
  }
  FirstProgramRunning(const FirstProgramRunning&) = delete;
  FirstProgramRunning& operator=(const FirstProgramRunning&) = delete;
  bool locked() const { return locked_; }

 private:
  int fd_;
  bool locked_ = false;
};

TEST_F(RecoveryTest, TypedValuesAndHeaderAreRestoredExactlyAfterYes) {
  EXPECT_FALSE(RunKilled(Typed));
  ASSERT_TRUE(fs::exists(Data));
  EXPECT_EQ(Lines(ReadBytes(Data))[3], "3");  // a data file of the three positions
  EXPECT_EQ(Lines(ReadBytes(Data))[6].substr(0, 12), "        9.00");

  EXPECT_TRUE(RunKilled(Yes));
  EXPECT_EQ(series.Count, 3);
  EXPECT_EQ(series.Value(1).bytes, Real6(12.345).bytes);  // not the 12.35 of the data file
  EXPECT_EQ(CellText(1, 1), "12.35");
  EXPECT_EQ(CellText(1, 3), "9.00");
  EXPECT_EQ(std::string(series.FileName.view()), "VIMO.DAT");
  EXPECT_TRUE(fs::exists(Data)) << "kept until the values are saved";
  EXPECT_EQ(Listing("."), (std::vector<std::string>{Data.string()})) << "nothing beside it";
}

// What was typed is the user's alone wherever it stands, whatever the umask:
// the recovery, and its backup, also one an older program left readable.
TEST_F(RecoveryTest, TheRecoveryAndItsBackupAreTheUsersAlone) {
  const mode_t saved = ::umask(022);
  RunKilled(Typed);
  EXPECT_EQ(fs::status(Data).permissions(), fs::perms(0600));
  fs::permissions(Data, fs::perms(0644));
  EXPECT_TRUE(RunKilled(No));
  ::umask(saved);
  EXPECT_EQ(fs::status(BackupData).permissions(), fs::perms(0600));
}

// The data file a recovery holds loads as any data file, once renamed.
TEST_F(RecoveryTest, TheRecoveryLoadsAsADataFile) {
  RunKilled(Typed);
  fs::copy_file(Data, "COPY.DAT");
  io::DataFileContents contents;
  const int fd = ::open("COPY.DAT", O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_TRUE(io::ReadDataFile(fd, contents));
  ::close(fd);
  EXPECT_EQ(contents.Count, 3);
  EXPECT_EQ(contents.Values[0].bytes, Real6(12.35).bytes);
}

TEST_F(RecoveryTest, NoStartsAfreshAndKeepsTheRecoveryAsTheBackup) {
  RunKilled(Typed);
  const std::string data = ReadBytes(Data);
  EXPECT_TRUE(RunKilled(No));
  EXPECT_EQ(series.Value(1).bytes, Real6{}.bytes);
  EXPECT_EQ(CellText(1, 1), "0.00");
  EXPECT_FALSE(fs::exists(Data));
  EXPECT_EQ(ReadBytes(BackupData), data);

  // Nothing typed since: nothing is offered at the next start.
  EXPECT_FALSE(RunKilled(""));
}

TEST_F(RecoveryTest, NothingIsOfferedAfterAFullSaveOrAnExitWithoutSaving) {
  // F2 with the name, the range 1..Count and the header as offered.
  const std::string fullSave = F2 + Enter + Enter + Enter + Enter + Enter + Enter;
  RunKilled({Typed, fullSave});
  EXPECT_TRUE(fs::exists("VIMO.DAT"));
  EXPECT_FALSE(fs::exists(Data));
  EXPECT_FALSE(RunKilled(""));

  RunKilled(Typed);
  ASSERT_TRUE(fs::exists(Data));
  EXPECT_TRUE(RunKilled({No + Typed, Esc + Down + Enter}));  // "Вихiд  без збереження данних"
  EXPECT_EQ(exitCode, 0);
  EXPECT_FALSE(fs::exists(Data));
  EXPECT_FALSE(RunKilled(""));
}

TEST_F(RecoveryTest, AValueChangedBackToWhatWasSavedLeavesNothingToOffer) {
  RunKilled({"5", Backspace});
  EXPECT_FALSE(fs::exists(Data));
}

// Undo is a change as any other, and the recovery follows it: a clear that
// took the unsaved values (and with them the recovery, the grid being as it
// started) and then undone brings them back into the recovery, which a kill
// leaves for the next start; an undo back to what was saved leaves none; an
// undone load over unsaved values is kept as they were.
TEST_F(RecoveryTest, TheRecoveryFollowsAnUndo) {
  const std::string& undo = CtrlZ;
  const std::string clear = F9 + Times(7, Down) + Enter;  // "Обнулення  даних"
  keys.Type(Title + Typed);
  Then([&] {
    ASSERT_TRUE(fs::exists(Data));
    keys.Type(clear);
  });
  Then([&] {
    EXPECT_FALSE(fs::exists(Data)) << "nothing left to lose";
    keys.Type(undo);
  });
  Then([&] {
    ASSERT_TRUE(fs::exists(Data)) << "the values back";
    EXPECT_EQ(Lines(ReadBytes(Data))[3], "3");
  });
  Run();
  app::EndRecovery();
  EXPECT_TRUE(RunKilled(Yes));
  EXPECT_EQ(CellText(1, 3), "9.00");
  EXPECT_EQ(series.Value(1).bytes, Real6(12.345).bytes);

  // Saved, changed, and the change undone: what the file holds, no recovery.
  const std::string fullSave = F2 + Enter + Enter + Enter + Enter + Enter + Enter;
  RunKilled({Yes + fullSave, "5", undo});
  EXPECT_FALSE(fs::exists(Data));
  EXPECT_FALSE(RunKilled(""));

  WriteBytes("CONTROL.DAT", "Control\r\ng\r\nWeight\r\n2\r\n        1.50\r\n        2.50\r\n");
  RunKilled({Typed, F3 + Retype("CONTROL", 8), undo});
  EXPECT_TRUE(RunKilled(Yes));
  EXPECT_EQ(series.Value(1).bytes, Real6(12.345).bytes);
  EXPECT_EQ(series.Count, 3);
}

// After a restore the program cannot know that the file the work came from
// is still what it was: the first save to it asks.
TEST_F(RecoveryTest, AfterARestoreTheFirstSaveToTheFileAsks) {
  WriteBytes("CONTROL.DAT", "Control\r\ng\r\nWeight\r\n2\r\n        1.50\r\n        2.50\r\n");
  RunKilled(F3 + Retype("CONTROL", 8) + "5");
  std::string asked;
  keys.script.clear();
  keys.Type(Title);
  Then([&] { keys.Type(Yes); });
  Then([&] { keys.Type(F2 + Enter); });
  Then([&] { asked = console::ScreenText(28, 11, 34); });
  Run();
  EXPECT_EQ(asked, "Файл CONTROL.DAT вже є. Замiнити ?");
}

// Dialogs that pad the header texts to their lengths (the printouts, the
// report, a save left with Esc, a load's name left with Esc) change nothing
// the user typed: no recovery.
TEST_F(RecoveryTest, ADialogThatOnlyPadsTheTextsIsNoChange) {
  WriteBytes("CONTROL.DAT", "Control\r\ng\r\nWeight\r\n2\r\n        1.50\r\n        2.50\r\n");
  const std::string load = F3 + Retype("CONTROL", 8);
  const std::string printData = F7 + Enter + Enter + Enter + Yes;  // the range, the experiment, "Так"
  const std::string saveLeft = F2 + Enter + Enter + Enter + Enter + Enter + Esc;  // left in the unit's field
  const std::string nameLeft = F3 + Esc;
  RunKilled({load, printData, saveLeft, nameLeft});
  EXPECT_NE(ReadBytes("LPT1").find("1.50"), std::string::npos) << "printed";
  EXPECT_EQ(series.ExperimentName.size(), 60u) << "padded by the dialogs";
  EXPECT_FALSE(fs::exists(Data));
  EXPECT_FALSE(RunKilled(""));

  // A text really changed is a change.
  RunKilled({load, F7 + Enter + Enter + Retype("Other", 60) + Esc});
  EXPECT_TRUE(fs::exists(Data));
}

// What a data file holds is the state at the load itself: a value typed
// right behind it, before the program waited, is a change to keep.
TEST_F(RecoveryTest, AValueTypedRightAfterALoadIsKept) {
  WriteBytes("CONTROL.DAT", "Control\r\ng\r\nWeight\r\n2\r\n        1.50\r\n        2.50\r\n");
  RunKilled(F3 + Retype("CONTROL", 8) + "5");
  ASSERT_TRUE(fs::exists(Data));
  EXPECT_TRUE(RunKilled(Yes));
  EXPECT_EQ(CellText(1, 1), "5.00");
  EXPECT_EQ(CellText(1, 2), "2.50");
}

TEST_F(RecoveryTest, ADamagedOrEditedRecoveryIsNotOfferedAndNotLost) {
  RunKilled(Typed);
  const std::string data = ReadBytes(Data);
  const std::size_t tail = data.find("vimo recovery 2\n");
  ASSERT_NE(tail, std::string::npos);
  // The exact value of position 1, as the tail holds it.
  const std::string value1 = HexOf(Real6(12.345));
  const std::size_t exact = data.find("values " + value1);
  ASSERT_NE(exact, std::string::npos);
  struct Damage {
    const char* name;
    std::function<std::string()> apply;
  };
  auto replaced = [&](std::size_t at, std::size_t length, const std::string& with) {
    return std::string(data).replace(at, length, with);
  };
  const Damage damages[] = {
      {"data file edited", [&] { return replaced(data.find("9.00"), 4, "8.00"); }},
      {"truncated in the data file", [&] { return data.substr(0, 20); }},
      {"truncated in the tail", [&] { return data.substr(0, tail + 40); }},
      {"a value not hex", [&] { return replaced(exact + 7, 2, "zz"); }},
      {"an exact value edited", [&] { return replaced(exact + 7, 12, HexOf(Real6(99.0))); }},
      {"the check edited", [&] { return replaced(data.rfind("check ") + 6, 1, data[data.rfind("check ") + 6] == '0' ? "1" : "0"); }},
      {"something after the check", [&] { return data + "x\n"; }},
      {"empty", [] { return std::string(); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    const std::string damaged = d.apply();
    WriteBytes(Data, damaged);
    EXPECT_FALSE(RunKilled(""));
    EXPECT_EQ(CellText(1, 1), "0.00");
    EXPECT_EQ(ReadBytes(Data), damaged) << "left in place";
  }
  // Once this start has changes of its own, the damaged file becomes the backup.
  const std::string damaged = ReadBytes(Data);
  RunKilled("4");
  EXPECT_EQ(ReadBytes(BackupData), damaged);
  EXPECT_EQ(Lines(ReadBytes(Data))[4], "        4.00");
}

// What was planted at the names the program chooses: a link is never
// written through (the file it names stays as it was) and never read; a
// named pipe or a directory does not hold the program up.
TEST_F(RecoveryTest, PlantedLinksAndPipesAtItsNamesAreNeverFollowed) {
  WriteBytes("victim", "precious");
  RunKilled(Typed);
  const std::string sound = ReadBytes(Data);
  WriteBytes("elsewhere.DAT", sound);
  struct Plant {
    const char* name;
    std::function<void()> make;
  };
  const Plant plants[] = {
      {"a link to a file", [] { fs::create_symlink("victim", Data); }},
      {"a link to a sound recovery", [] { fs::create_symlink("elsewhere.DAT", Data); }},
      {"a link at the backup's name", [] { fs::create_symlink("victim", BackupData); }},
      {"a named pipe", [] { ::mkfifo(Data.c_str(), 0600); }},
      {"a named pipe at the backup's name", [] { ::mkfifo(BackupData.c_str(), 0600); }},
      // The lock is on the directory itself: a file of the old name is never opened.
      {"a link at the old lock's name", [] { fs::create_symlink("nothing", ".vimo-recovery.lock"); }},
  };
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.name);
    std::error_code ignored;
    fs::remove(Data, ignored);
    fs::remove(BackupData, ignored);
    p.make();
    EXPECT_FALSE(RunKilled({"5"})) << "not offered";
    EXPECT_EQ(ReadBytes("victim"), "precious");
    EXPECT_EQ(ReadBytes("elsewhere.DAT"), sound);
    EXPECT_FALSE(fs::exists("nothing"));
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(Data)));
    EXPECT_EQ(Lines(ReadBytes(Data))[4], "        5.00");
    EXPECT_TRUE(RunKilled(Yes));
    EXPECT_EQ(CellText(1, 1), "5.00");
  }
}

// A second program in the directory keeps a recovery of its own in the
// state directory; the next start offers both, the newest first, and "Так"
// to one leaves the other for the start after.
TEST_F(RecoveryTest, ASecondProgramKeepsItsOwnAndBothAreOfferedNewestFirst) {
  RunKilled(Typed);
  MadeOlder(Data);
  const std::string first = ReadBytes(Data);
  {
    FirstProgramRunning running;
    ASSERT_TRUE(running.locked());
    EXPECT_FALSE(RunKilled("5\r6")) << "the first program's recovery is not the second's to offer";
    EXPECT_EQ(ReadBytes(Data), first);
    const std::vector<std::string> own = StateFiles();
    ASSERT_EQ(own.size(), 1u);
    EXPECT_TRUE(own[0].starts_with("recovery-") && own[0].ends_with("-1.DAT")) << own[0];
    EXPECT_EQ(fs::status("state/vimo").permissions(), fs::perms(0700));
    EXPECT_EQ(fs::status(fs::path("state/vimo") / own[0]).permissions(), fs::perms(0600));
  }
  // The second one's is the newer: it comes first; "Так" restores it.
  EXPECT_EQ(RunKilledAsking({Yes}), 1);
  EXPECT_EQ(CellText(1, 1), "5.00");
  EXPECT_EQ(CellText(1, 2), "6.00");
  EXPECT_EQ(ReadBytes(Data), first) << "the other one stays";
  // Restored once more and ended without saving: the next start offers the
  // first program's.
  EXPECT_EQ(RunKilledAsking({Yes, Esc + Down + Enter}), 1);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(RunKilledAsking({Yes}), 1);
  EXPECT_EQ(CellText(1, 1), "12.35");

  // Both offered in one start: "Нi" to the newer, then "Так" to the older.
  {
    FirstProgramRunning running;
    RunKilled("8");
  }
  EXPECT_EQ(RunKilledAsking({No, Yes}), 2);
  EXPECT_EQ(CellText(1, 1), "12.35");
  EXPECT_EQ(series.Count, 3);
}

// What another user left at the recovery's names in a directory others
// write in (a recovery of theirs, an empty file, a backup) is theirs: never
// offered, read, replaced or renamed. This program keeps its own in the
// state directory, offered at the next start here.
TEST_F(RecoveryTest, AnotherUsersRecoveryIsNeverOfferedReadReplacedOrRenamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "not root: no file of another user can be made here";
  fs::permissions(".", fs::perms(01777));
  RunKilled(Typed);
  const std::string theirs = ReadBytes(Data);
  struct Case {
    const char* name;
    std::vector<std::pair<fs::path, std::string>> files;
  };
  const Case cases[] = {
      {"their recovery", {{Data, theirs}}},
      {"their empty file", {{Data, ""}}},
      {"their backup beside none", {{BackupData, theirs}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(Data, ignored);
    fs::remove(BackupData, ignored);
    fs::remove_all("state", ignored);
    for (const auto& [path, bytes] : c.files) {
      WriteBytes(path, bytes);
      ASSERT_EQ(::chown(path.c_str(), another_user::Another, another_user::Another), 0);
      fs::permissions(path, fs::perms(0600));
    }
    EXPECT_FALSE(RunKilled("5")) << "not offered";
    for (const auto& [path, bytes] : c.files) {
      EXPECT_EQ(ReadBytes(path), bytes) << path;
      struct stat st {};
      EXPECT_EQ(::lstat(path.c_str(), &st) == 0 ? st.st_uid : 0, another_user::Another) << path;
    }
    const std::vector<std::string> own = StateFiles();
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(own[0].ends_with("-1.DAT")) << own[0];
    EXPECT_TRUE(RunKilled(Yes)) << "this program's own is offered here";
    EXPECT_EQ(CellText(1, 1), "5.00");
  }
}

// At the state directory's names too, links are never followed: a second
// program goes on to a slot of its own past them.
TEST_F(RecoveryTest, PlantedLinksInTheStateDirectoryAreNeverFollowed) {
  const std::string stem = "state/vimo/recovery-" + io::HexHash(io::CurrentDirectory().path) + "-";
  fs::create_directories("state/vimo");
  WriteBytes("victim", "precious");
  fs::create_symlink(fs::absolute("victim"), stem + "1.DAT");
  fs::create_symlink(fs::absolute("nothing"), stem + "2.lock");
  ::mkfifo((stem + "3.lock").c_str(), 0600);
  {
    FirstProgramRunning running;
    EXPECT_FALSE(RunKilled("5"));
  }
  EXPECT_EQ(ReadBytes("victim"), "precious");
  EXPECT_FALSE(fs::exists("nothing"));
  EXPECT_TRUE(fs::is_symlink(stem + "1.DAT"));
  ASSERT_TRUE(fs::is_regular_file(stem + "4.DAT"));
  EXPECT_EQ(Lines(ReadBytes(stem + "4.DAT"))[4], "        5.00");
}

// What is typed into a field of the save, report and print dialogs is in
// the recovery while the field is still open (the program ended there), and
// "Так" brings it back into the header, as a typed value.
TEST_F(RecoveryTest, WhatAFieldOfADialogHoldsIsRestored) {
  const std::string text = "Biomass of plants";
  const state::Series& h = series;
  struct Case {
    const char* name;
    std::string keys;
    std::function<std::string_view()> held;
    std::string restored;
  };
  const Case cases[] = {
      {"the save's file name", F2 + Times(8, Del) + "EX7", [&] { return h.FileName.view(); }, "EX7     .DAT"},
      {"the save's experiment", F2 + Enter + Enter + Enter + text, [&] { return h.ExperimentName.view(); }, text},
      {"the save's indicator", F2 + Enter + Enter + Enter + Enter + "Mass", [&] { return h.IndicatorName.view(); },
       "Mass"},
      {"the report's experiment", F6 + Enter + Enter + Space + text, [&] { return h.ExperimentName.view(); }, text},
      {"the results printout's experiment", F5 + Enter + Enter + Space + text,
       [&] { return h.ExperimentName.view(); }, text},
      {"the data printout's experiment", F7 + Enter + Enter + text, [&] { return h.ExperimentName.view(); }, text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(Data, ignored);
    RunKilled({Typed, c.keys});
    EXPECT_TRUE(RunKilled(Yes));
    EXPECT_EQ(TrimTrailingBlanks(c.held()), c.restored);
    EXPECT_EQ(CellText(1, 3), "9.00");
  }
}

// Keys that come one every gapMs on the clock, as a user types them, each
// taking costMs of the program's time (costMs = gapMs: keys that are always
// waiting, which no wait comes between); the clock moves only here. onKey
// runs just before each key is given.
class PacedKeys : public console::HeadlessBackend {
 public:
  int gapMs = 50, costMs = 0;
  std::function<void()> onKey;

  void ReadInput(std::deque<console::Event>& keys, int timeoutMs) override {
    if (script.empty()) {
      if (timeoutMs < 0) throw console::ScriptExhausted{};
      clockMs += timeoutMs;
      return;
    }
    if (nextMs_ > clockMs) {
      if (timeoutMs >= 0 && clockMs + timeoutMs < nextMs_) {
        clockMs += timeoutMs;
        return;
      }
      clockMs = nextMs_;
    }
    if (onKey) onKey();
    keys.push_back(script.front());
    script.pop_front();
    nextMs_ = clockMs + gapMs;
    clockMs += costMs;
  }

 private:
  long long nextMs_ = 0;
};

// However fast the keys come, what was on the screen 200 ms ago is in the
// recovery: typing one key every 50 ms for 8 s (each key moves the write on
// where it waits for a pause), and keys that never leave a wait between
// them. Checked before every key, as a kill at that moment would find it.
TEST_F(RecoveryTest, WhatWasShownIsInTheRecoveryWithin200MsHoweverFastKeysCome) {
  struct Case {
    const char* name;
    int gapMs, costMs;
  };
  for (const Case& c : {Case{"a key every 50 ms", 50, 0}, Case{"keys always waiting", 10, 10}}) {
    SCOPED_TRACE(c.name);
    std::error_code ignored;
    fs::remove(Data, ignored);
    PacedKeys paced;
    paced.gapMs = c.gapMs;
    paced.costMs = c.costMs;
    paced.Type(Title);
    const int keys = 8000 / c.gapMs;
    for (int i = 0; i < keys / 2; ++i) paced.Type(std::string(1, static_cast<char>('1' + i % 9)) + Enter);
    // What the program held at each key (shown until that key was done).
    struct Held {
      long long untilMs;
      state::Dataset series;
    };
    std::vector<Held> held;
    int checks = 0, late = 0;
    const io::DirectoryIdentity here = io::CurrentDirectory();
    paced.onKey = [&] {
      const long long now = paced.NowMs();
      held.push_back({now + c.costMs, io::RecoveryStateOf(series).series});
      if (held.size() < 2) return;  // the title screen's key
      const std::optional<io::RecoveryState> file = io::ReadRecoveryFile(Data.string(), here);
      auto same = [](const state::Dataset& a, const state::Dataset& b) {
        return a.Count == b.Count && std::memcmp(a.Values.data(), b.Values.data(), sizeof a.Values) == 0;
      };
      // The file holds one of the states shown within the last 200 ms, or
      // there is none while one of them was the grid as it started.
      const state::Dataset& start = held[1].series;
      bool fresh = false;
      for (const Held& h : held)
        if (h.untilMs >= now - 200 && same(h.series, file ? file->series : start)) fresh = true;
      ++checks;
      if (!fresh) ++late;
    };
    RunOn(paced);
    EXPECT_EQ(checks, keys);
    EXPECT_EQ(late, 0) << "of " << checks << " keys";
    EXPECT_EQ(series.Count, keys / 2 + 1) << "the values and the position after them";
  }
}

// A write the working directory does not take (a directory came at the
// recovery's name) goes to the state directory; once the working directory
// takes it again, the copy in the state directory goes: one recovery of the
// program stands, the last one written.
TEST_F(RecoveryTest, AWriteThatFailsInTheWorkingDirectoryGoesToTheStateDirectory) {
  auto stateRecoveries = [] {
    std::vector<std::string> paths;
    for (const std::string& name : StateFiles())
      if (name.ends_with("-1.DAT")) paths.push_back("state/vimo/" + name);
    return paths;
  };
  auto values = [](const fs::path& path) {
    const std::vector<std::string> lines = Lines(ReadBytes(path));
    return std::vector<std::string>(lines.begin() + 4, lines.end() - 1);
  };
  keys.script.clear();
  keys.Type(Title);
  Then([&] { keys.Type("5"); });
  Then([&] {
    EXPECT_EQ(values(Data), std::vector<std::string>{"        5.00"});
    fs::remove(Data);
    fs::create_directory(Data);
    keys.Type(Enter + "6");
  });
  Then([&] {
    EXPECT_TRUE(fs::is_directory(Data)) << "left as it was";
    const std::vector<std::string> state = stateRecoveries();
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(values(state[0]), (std::vector<std::string>{"        5.00", "        6.00"}));
    fs::remove(Data);
    keys.Type(Enter + "7");
  });
  Then([&] {
    EXPECT_EQ(values(Data), (std::vector<std::string>{"        5.00", "        6.00", "        7.00"}));
    EXPECT_TRUE(stateRecoveries().empty());
  });
  Run();
  app::EndRecovery();
  EXPECT_TRUE(RunKilled(Yes));
  EXPECT_EQ(CellText(1, 3), "7.00");
}

// Where neither place takes the recovery (a directory at the working
// directory's name, no state directory to be made, later a directory at
// the state directory's name), the program says so once, in red, for each
// time it is lost, and goes on; the screen comes back as it was.
TEST_F(RecoveryTest, WhenNoPlaceTakesTheRecoveryTheProgramSaysSoOnceAndGoesOn) {
  NoPlaceTakesIt();
  RecordingBackend recording;
  recording.Type(Title);
  WaitSteps typing;
  std::string stateRecovery;
  auto said = [&] {
    int times = 0;
    for (const RecordingBackend::Pause& p : recording.pauses)
      if (p.screen.Text(30, 7, 21) == "  не записана !!!    ") ++times;
    return times;
  };
  std::string beforeFirst;
  typing.Then([&] {
    beforeFirst = console::ScreenDump();
    recording.Type("5");
  });
  typing.Then([&] { recording.Type(Enter + "6"); });
  typing.Then([&] {
    EXPECT_EQ(said(), 1) << "once, however many writes fail";
    EXPECT_EQ(console::ScreenDump().substr(0, 400), beforeFirst.substr(0, 400)) << "the message has gone";
    fs::remove("state");
    recording.Type(Enter + "7");
  });
  typing.Then([&] {
    for (const auto& e : fs::directory_iterator("state/vimo"))
      if (e.path().extension() == ".DAT") stateRecovery = e.path().string();
    ASSERT_FALSE(stateRecovery.empty()) << "the state directory took it";
    fs::remove(stateRecovery);
    fs::create_directory(stateRecovery);
    recording.Type(Enter + "8");
  });
  typing.RunOn(recording);
  RunOn(recording);
  EXPECT_TRUE(typing.empty());
  EXPECT_EQ(said(), 2) << "lost once more after a write that landed";
  for (const RecordingBackend::Pause& p : recording.pauses) {
    if (p.screen.Text(30, 7, 21) != "  не записана !!!    ") continue;
    EXPECT_EQ(p.milliseconds, 700);
    EXPECT_EQ(p.screen.Text(30, 5, 21), "      Копiя для      ");
    EXPECT_EQ(p.screen.Text(30, 6, 21), "     вiдновлення     ");
    EXPECT_TRUE(p.screen.AttrRun(30, 5, 21, console::attr::YellowOnRed));
  }
  EXPECT_EQ(CellText(1, 4), "8.00") << "the program went on";
}

// Said while a field of a dialog is edited, the message leaves the field as
// it was: its text, its cursor, and the look the dialog's next window takes.
TEST_F(RecoveryTest, WhatIsSaidInTheMiddleOfAFieldLeavesTheFieldAsItWas) {
  NoPlaceTakesIt();
  // Loaded, so that nothing is to be written before the field.
  WriteBytes("CONTROL.DAT", "Control\r\ng\r\nWeight\r\n2\r\n        1.50\r\n        2.50\r\n");
  RecordingBackend recording;
  recording.Type(Title + F3 + Retype("CONTROL", 8) + F2 + Enter + Enter + Enter);
  WaitSteps typing;
  std::string before;
  typing.Then([&] { recording.Type("Biomass"); });
  typing.Then([&] {
    before = console::ScreenDump();
    ASSERT_EQ(recording.pauses.size(), 1u) << "said";
    EXPECT_TRUE(console::CursorVisible());
    EXPECT_EQ(console::CursorStartLine(), 6) << "the overwrite cursor of the field";
    EXPECT_EQ(tui::InheritedLook().scheme, tui::Scheme::Grey) << "the save dialog's";
    EXPECT_NE(before.find("Biomass"), std::string::npos);
  });
  typing.RunOn(recording);
  RunOn(recording);
  EXPECT_TRUE(typing.empty());
}

// The lock files that killed programs left in the state directory (of this
// directory or another) go at the next start; one a living program holds
// stays.
TEST_F(RecoveryTest, LocksKilledProgramsLeftGoAtTheNextStart) {
  const std::string stem = "state/vimo/recovery-" + io::HexHash(io::CurrentDirectory().path) + "-";
  fs::create_directories("state/vimo");
  for (const std::string& left : {stem + "1.lock", stem + "7.lock", std::string("state/vimo/recovery-0123456789abcdef-1.lock")})
    WriteBytes(left, "");
  WriteBytes(stem + "3.lock", "");
  const int held = ::open((stem + "3.lock").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(RunKilled(""));
  EXPECT_EQ(StateFiles(), std::vector<std::string>{fs::path(stem + "3.lock").filename().string()});
  ::close(held);
}

// A second program that ends cleanly leaves no lock file behind; what a
// program ended cleanly leaves in the working directory is what it saved.
TEST_F(RecoveryTest, AProgramEndedCleanlyLeavesNothingBehind) {
  RunKilled({"1\r2", F2 + Retype("KEPT", 8) + Enter + Enter + Enter + Enter + Enter, Esc + Down + Enter});
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(Listing("."), (std::vector<std::string>{"KEPT.DAT"}));
  {
    FirstProgramRunning running;
    RunKilled({"5", Esc + Down + Enter});
  }
  EXPECT_TRUE(StateFiles().empty()) << StateFiles().front();
}

}  // namespace
}  // namespace scenario
