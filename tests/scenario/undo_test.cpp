// Undo and redo in the grid, through the main loop: every kind of step taken
// back by Ctrl+Z and done again by Ctrl+Y (or Ctrl+Shift+Z), one value typed
// as one step, a question answered "Нi" as none, the steps undone dropped by
// a new change, the bell where nothing is left, and files never touched.
#include "app/undo.h"
#include "common/blanks.h"
#include "scenario.h"

namespace scenario {
namespace {

const std::string Clear = F9 + Times(7, Down) + Enter;  // the main menu's "Обнулення  даних"
const std::string Data = "Exp\r\nmg\r\nInd\r\n3\r\n7.00\r\n8.00\r\n9.00\r\n";  // B.DAT

// What undo brings back and redo takes again.
struct Seen {
  std::vector<double> values;  // positions 1..8
  int count, currentPos;
  std::string experiment, fileName;
  friend bool operator==(const Seen&, const Seen&) = default;
  friend std::ostream& operator<<(std::ostream& os, const Seen& s) {
    os << "count " << s.count << ", at " << s.currentPos << ", " << s.fileName << " '" << s.experiment << "':";
    for (double v : s.values) os << ' ' << v;
    return os;
  }
};

class UndoTest : public ProgramTest {
 protected:
  Seen Now() const {
    return {Values(1, 8), series.Count, series.CurrentPos, std::string(series.ExperimentName.view()),
            std::string(series.FileName.view())};
  }
};

struct StepCase {
  const char* name;
  std::string before;  // keys that lead up to the step
  std::string step;    // the step's keys ("paste:" and the text for a paste)
  friend void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }
};

const StepCase StepCases[] = {
    {"AValueTyped", "1\r2\r3" + Left, "45.5\r"},
    {"AValueTypedOverOne", "1\r2\r3" + Left, "5"},
    {"Backspace", "1\r2\r3" + Left, Backspace},
    {"Ins", "1\r2\r3" + Left, Ins + Yes},
    {"Del", "1\r2\r3" + Left, Del + Yes},
    {"APaste", "1\r2\r3" + Left, "paste:4\n5\n6\n"},
    {"APasteAfterAPaste", "paste:1\n2\n", "paste:3\n4\n"},
    {"TheClear", "1\r2\r3", Clear},
    // The values, the header texts and the data-file name the dialog replaced.
    {"ALoad", "1\r2\r3", F3 + Retype("B", 8)},
};

class EveryStep : public UndoTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(EveryStep, IsUndoneAndRedone) {
  const StepCase& c = GetParam();
  WriteBytes("B.DAT", Data);
  const auto give = [this](std::string_view keys) {
    if (keys.starts_with("paste:"))
      this->keys.Paste(keys.substr(6));
    else
      this->keys.Type(keys);
  };
  Seen before, after;
  keys.Type(" ");
  give(c.before);
  Then([&] {
    before = Now();
    give(c.step);
  });
  Then([&] {
    after = Now();
    EXPECT_NE(after, before) << "the step changed nothing";
    keys.Type(CtrlZ);
  });
  Then([&] {
    EXPECT_EQ(Now(), before);
    keys.Type(CtrlY);
  });
  Then([&] {
    EXPECT_EQ(Now(), after);
    EXPECT_EQ(series.EditBuffer, "") << "a new number is typed where the cursor stands";
  });
  Run();
  EXPECT_EQ(ReadBytes("B.DAT"), Data);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryStep, ::testing::ValuesIn(StepCases), CaseName());

// One value is one step from its first key to leaving the cell, Backspace
// and all; undo takes them back the last first, and each the cursor back
// to its cell.
TEST_F(UndoTest, AValueTypedIsOneStepUntilTheCursorLeavesTheCell) {
  keys.Type(" 12" + Backspace + "3.5\r7\r");
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{13.5, 7, 0}));
    keys.Type(CtrlZ);
  });
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{13.5, 0, 0}));
    EXPECT_EQ(series.CurrentPos, 2);
    keys.Type(CtrlZ);
  });
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(series.CurrentPos, 1);
    keys.Type(CtrlZ);  // nothing left
  });
  Run();
  EXPECT_EQ(keys.bells, 1);
}

// Ctrl+Z before the cursor leaves the cell takes back the value being
// typed; what is typed next is a new number and a step of its own.
TEST_F(UndoTest, UndoWhileTypingTakesBackTheValueBeingTyped) {
  keys.Type(" 4\r12" + CtrlZ);
  Then([this] {
    EXPECT_EQ(Values(1, 2), (std::vector<double>{4, 0}));
    EXPECT_EQ(series.CurrentPos, 2);
    keys.Type("9" + CtrlZ);
  });
  Then([this] { EXPECT_EQ(Values(1, 2), (std::vector<double>{4, 0})); });
  Run();
  EXPECT_EQ(keys.bells, 0);
}

// A step is a change made: Ins and Del answered "Нi", Ins on position 1 and
// a key that leaves the value as it was are none, and the value being typed
// goes on after them as one step.
TEST_F(UndoTest, WhatChangesNothingIsNoStep) {
  keys.Type(" 5\r1" + Ins + No + Del + No + "2" + Home + Ins + Yes + Right + "1" + CtrlZ);
  Then([this] {
    EXPECT_EQ(Values(1, 2), (std::vector<double>{5, 12}));
    keys.Type(CtrlZ);
  });
  Then([this] {
    EXPECT_EQ(Values(1, 2), (std::vector<double>{5, 0}));
    keys.Type(CtrlZ);
  });
  Then([this] {
    EXPECT_EQ(Values(1, 2), (std::vector<double>{0, 0}));
    keys.Type(CtrlZ);
  });
  Run();
  EXPECT_EQ(keys.bells, 3 + 1);  // the three questions, and nothing left to undo
}

// A new change after an undo drops the steps undone; nothing to redo, and
// nothing to undo at the start, ring the bell and change nothing.
TEST_F(UndoTest, ANewChangeDropsTheStepsUndone) {
  keys.Type(" " + CtrlZ + CtrlY + "1\r2\r" + CtrlZ + "3\r" + CtrlY);
  Run();
  EXPECT_EQ(Values(1, 3), (std::vector<double>{1, 3, 0}));
  EXPECT_EQ(keys.bells, 3);
  EXPECT_EQ(series.CurrentPos, 3);
}

// Redo by Ctrl+Shift+Z where the terminal tells it apart; an extended key
// that shares the code of Ctrl+Z or Ctrl+Y (Alt+[, Alt+P) is neither.
TEST_F(UndoTest, CtrlShiftZRedoesAndAltKeysOfTheSameCodesDoNothing) {
  using console::modifier::Ctrl, console::modifier::Shift;
  keys.Type(" 1\r" + CtrlZ);
  keys.Push(console::CharKey(console::key::CtrlZ, Ctrl | Shift));
  keys.Extended(console::key::CtrlZ);
  keys.Extended(console::key::CtrlY);
  Run();
  EXPECT_EQ(Values(1, 1), std::vector<double>{1});
  EXPECT_EQ(series.CurrentPos, 2);
  EXPECT_EQ(keys.bells, 2);
}

// Undo is for the whole session: 150 values typed come back out one by one.
TEST_F(UndoTest, TakesBackMoreThanAHundredSteps) {
  std::string typed = " ";
  for (int i = 1; i <= 150; ++i) typed += std::to_string(i) + "\r";
  keys.Type(typed + Times(149, CtrlZ));
  Then([this] {
    EXPECT_EQ(Values(1, 2), (std::vector<double>{1, 0}));
    EXPECT_EQ(series.Value(150).bytes, Real6{}.bytes);
    keys.Type(CtrlZ + CtrlZ);
  });
  Run();
  EXPECT_EQ(series.Value(1).bytes, Real6{}.bytes);
  EXPECT_EQ(keys.bells, 1);
}

// The undo of a value typed keeps the header texts and the data-file name
// a save dialog gave since; the undo of a load brings back those it replaced.
TEST_F(UndoTest, AValueUndoneKeepsTheHeaderASaveGaveAndALoadUndoneBringsBackItsOwn) {
  WriteBytes("B.DAT", Data);
  keys.Type(" 1\r2\r5" + F2 + Retype("A", 8) + Enter + Enter + std::string("Дослiд"_cp) + Enter + Enter + Enter);
  keys.Type(CtrlZ);
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{1, 2, 0}));
    EXPECT_EQ(series.FileName, "A       .DAT");
    EXPECT_EQ(std::string(TrimTrailingBlanks(series.ExperimentName.view())), std::string("Дослiд"_cp));
    keys.Type(F3 + Retype("B", 8));
  });
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(series.FileName, "B       .DAT");
    keys.Type(CtrlZ);
  });
  Then([this] {
    EXPECT_EQ(Values(1, 3), (std::vector<double>{1, 2, 0}));
    EXPECT_EQ(series.FileName, "A       .DAT");
    EXPECT_EQ(std::string(TrimTrailingBlanks(series.ExperimentName.view())), std::string("Дослiд"_cp));
  });
  Run();
}

// The history keeps MaxSteps states in both directions together; the
// oldest goes first.
TEST(UndoHistory, KeepsAtMostMaxStepsTheOldestGoingFirst) {
  app::UndoHistory history;
  state::Series series;
  io::LastFile lastFile;
  const int steps = static_cast<int>(app::UndoHistory::MaxSteps) + 5;
  for (int i = 1; i <= steps; ++i) {
    series.Value(1) = i - 1;  // the state the step started from
    history.Record(app::StepKind::Values, series, lastFile);
  }
  series.Value(1) = steps;
  EXPECT_EQ(history.undoable(), app::UndoHistory::MaxSteps);
  while (history.Undo(series, lastFile)) {
  }
  EXPECT_EQ(static_cast<double>(series.Value(1)), 5.0) << "the five oldest went";
  EXPECT_EQ(history.redoable(), app::UndoHistory::MaxSteps);
  history.Redo(series, lastFile);
  history.Record(app::StepKind::Values, series, lastFile);
  EXPECT_EQ(history.undoable(), 2u);
  EXPECT_EQ(history.redoable(), 0u);
}

}  // namespace
}  // namespace scenario
