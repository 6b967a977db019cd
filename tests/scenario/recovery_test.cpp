// Recovery across starts of the whole program, headless: what was typed is
// offered at the next start in the same directory and restored exactly; "Нi"
// keeps it as the backup; a full save and an exit without saving leave
// nothing to offer; a damaged file is not offered and not lost; a second
// program keeps away from a recovery in use.
#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

#include "app/recovery.h"
#include "scenario.h"

namespace scenario {
namespace {

const std::string Title = " ";  // the key that closes the title screen
const std::string Typed = "12.345\r7\r9";
const fs::path Data = ".vimo-recovery.DAT", State = ".vimo-recovery.state";
const fs::path BackupData = ".vimo-recovery.backup.DAT", BackupState = ".vimo-recovery.backup.state";

class RecoveryTest : public ProgramTest {
 protected:
  void SetUp() override { app::EnableRecovery(); }
  void TearDown() override {
    app::DisableRecovery();
    ProgramTest::TearDown();
  }

  // One run of the program, ended as a kill would end it (what it wrote
  // stays, its lock goes with it): the title key, then each group of keys
  // at a wait of its own, so that the recovery is written in between. True
  // when the first wait after the title was the restore question.
  bool RunKilled(std::initializer_list<std::string> groups) {
    bool asked = false;
    keys.script.clear();
    keys.Type(Title);
    bool first = true;
    for (const std::string& group : groups) {
      Then([&, group, first] {
        if (first) asked = console::ScreenText(28, 11, 26) == "Вiдновити незбереженi данi";
        keys.Type(group);
      });
      first = false;
    }
    exitCode = -1;
    Run();
    app::EndRecovery();
    return asked;
  }
  bool RunKilled(const std::string& afterTitle) { return RunKilled({afterTitle}); }
};

TEST_F(RecoveryTest, TypedValuesAndHeaderAreRestoredExactlyAfterYes) {
  EXPECT_FALSE(RunKilled(Typed));
  ASSERT_TRUE(fs::exists(Data));
  ASSERT_TRUE(fs::exists(State));
  EXPECT_EQ(Lines(ReadBytes(Data))[3], "3");  // a data file of the three positions

  EXPECT_TRUE(RunKilled(Yes));
  EXPECT_EQ(state::Count, 3);
  EXPECT_EQ(state::Value(1).bytes, Real6(12.345).bytes);  // not the 12.35 of the data file
  EXPECT_EQ(CellText(1, 1), "12.35");
  EXPECT_EQ(CellText(1, 3), "9.00");
  EXPECT_EQ(std::string(state::ExperimentHeader.FileName.view()), "VIMO.DAT");
  EXPECT_TRUE(fs::exists(Data)) << "kept until the values are saved";
}

TEST_F(RecoveryTest, NoStartsAfreshAndKeepsTheRecoveryAsTheBackup) {
  RunKilled(Typed);
  const std::string data = ReadBytes(Data);
  EXPECT_TRUE(RunKilled(No));
  EXPECT_EQ(state::Value(1).bytes, Real6{}.bytes);
  EXPECT_EQ(CellText(1, 1), "0.00");
  EXPECT_FALSE(fs::exists(Data));
  EXPECT_EQ(ReadBytes(BackupData), data);
  EXPECT_TRUE(fs::exists(BackupState));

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
  EXPECT_FALSE(fs::exists(State));
  EXPECT_FALSE(RunKilled(""));
}

TEST_F(RecoveryTest, AValueChangedBackToWhatWasSavedLeavesNothingToOffer) {
  RunKilled({"5", Backspace});
  EXPECT_FALSE(fs::exists(Data));
}

TEST_F(RecoveryTest, ADamagedRecoveryIsNotOfferedAndNotLost) {
  RunKilled(Typed);
  const std::string data = ReadBytes(Data);
  struct Damage {
    const char* name;
    std::function<void()> apply;
  };
  const std::string state = ReadBytes(State);
  const Damage damages[] = {
      {"data file edited", [&] { WriteBytes(Data, data.substr(0, data.size() - 3) + "8\r\n"); }},
      {"data file truncated", [&] { WriteBytes(Data, data.substr(0, 20)); }},
      {"state truncated", [&] { WriteBytes(State, state.substr(0, state.size() / 2)); }},
      {"state not hex", [&] { WriteBytes(State, std::string(state).replace(state.find("values ") + 7, 2, "zz")); }},
      {"state empty", [&] { WriteBytes(State, ""); }},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    WriteBytes(Data, data);
    WriteBytes(State, state);
    d.apply();
    const std::string damagedData = ReadBytes(Data), damagedState = ReadBytes(State);
    EXPECT_FALSE(RunKilled(""));
    EXPECT_EQ(CellText(1, 1), "0.00");
    EXPECT_EQ(ReadBytes(Data), damagedData) << "left in place";
    EXPECT_EQ(ReadBytes(State), damagedState);
  }
  // Once this start has changes of its own, the damaged pair becomes the backup.
  const std::string damagedData = ReadBytes(Data);
  RunKilled("4");
  EXPECT_EQ(ReadBytes(BackupData), damagedData);
  EXPECT_EQ(Lines(ReadBytes(Data))[4], "        4.00");
}

TEST_F(RecoveryTest, ASecondProgramKeepsAwayFromARecoveryInUse) {
  RunKilled(Typed);
  const std::string data = ReadBytes(Data), state = ReadBytes(State);
  // The first program still runs: it holds the lock.
  const int lock = ::open(".vimo-recovery.lock", O_RDWR | O_CLOEXEC);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(RunKilled("5\r6"));
  EXPECT_EQ(ReadBytes(Data), data);
  EXPECT_EQ(ReadBytes(State), state);
  ::close(lock);
}

}  // namespace
}  // namespace scenario
