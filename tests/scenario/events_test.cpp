// The mouse and a new size of the terminal reach every screen as events of
// their own. A new size, and whatever of the mouse the program makes nothing
// of (releases, drags, the right and middle buttons, anything with a
// modifier held), change nothing wherever they come: not the screen, not the
// series, no bell; nor does a click beside what takes one.
#include <cstring>

#include "scenario.h"

namespace scenario {
namespace {

// The keys that lead from one screen to the next, the title screen first.
const std::vector<std::pair<const char*, std::string>> Screens = {
    {"the title screen", " "},
    {"the grid", "12.5" + Enter + F9},
    {"the main menu", Esc + F2},
    {"a text field", Esc + Ins},
    {"the yes/no box", No + "7" + F4 + Enter + Enter},
    {"the results screen", " " + F1},
    {"the help", " "},
};

using console::Mouse, console::MouseButton, console::MouseAction;
namespace modifier = console::modifier;

// Each on a cell of the grid, an item of the menu, a text field and the
// "Нi " of the yes/no box, where a plain click would act.
std::vector<console::Event> Unheeded() {
  std::vector<console::Event> events;
  for (const auto& [x, y] : {std::pair{24, 9}, std::pair{30, 6}, std::pair{38, 6}, std::pair{42, 20}}) {
    events.push_back(Mouse{MouseButton::Left, MouseAction::Release, x, y});
    events.push_back(Mouse{MouseButton::Right, MouseAction::Press, x, y});
    events.push_back(Mouse{MouseButton::Middle, MouseAction::Press, x, y});
    events.push_back(Mouse{MouseButton::Left, MouseAction::Drag, x, y});
    events.push_back(Mouse{MouseButton::None, MouseAction::Drag, x, y});
    events.push_back(Mouse{MouseButton::Left, MouseAction::Press, x, y, modifier::Shift});
    events.push_back(Mouse{MouseButton::Left, MouseAction::Press, x, y, modifier::Ctrl});
    events.push_back(Mouse{MouseButton::Left, MouseAction::Press, x, y, modifier::Alt});
    events.push_back(Mouse{MouseButton::None, MouseAction::WheelDown, x, y, modifier::Ctrl});
  }
  events.push_back(console::Resize{100, 40});
  return events;
}

TEST_F(ProgramTest, TheMouseAndANewTerminalSizeChangeNothingOnAnyScreen) {
  for (const auto& [name, next] : Screens) {
    auto before = std::make_shared<Snapshot>();
    auto held = std::make_shared<state::Series>();
    Then([this, before, held] {
      *before = TakeSnapshot(keys);
      *held = series;
      for (const console::Event& e : Unheeded()) keys.Push(e);
    });
    Then([this, name, next, before, held] {
      SCOPED_TRACE(name);
      const Snapshot after = TakeSnapshot(keys);
      EXPECT_EQ(std::memcmp(after.cells, before->cells, sizeof after.cells), 0) << console::ScreenDump();
      EXPECT_EQ(after.bells, before->bells);
      EXPECT_EQ(series.Values, held->Values);
      EXPECT_EQ(series.Count, held->Count);
      EXPECT_EQ(series.CurrentPos, held->CurrentPos);
      EXPECT_EQ(series.EditBuffer.view(), held->EditBuffer.view());
      keys.Type(next);
    });
  }
  Run();
  EXPECT_EQ(CellText(1, 1), "12.50");
  EXPECT_EQ(CellText(1, 2), "7.00");
  EXPECT_EQ(keys.bells, 1);  // the yes/no box's question, and nothing more
}

// A plain click or the wheel where the screen takes neither: beside the
// grid's cells, on a menu's frame and outside it, outside a field and its
// dialog, beside the buttons of the yes/no box. No click is Esc.
TEST_F(ProgramTest, AClickBesideWhatTakesOneChangesNothing) {
  const struct {
    const char* screen;
    std::string open, close;  // from the grid, and back
    std::vector<std::pair<int, int>> clicks;
    bool wheel;  // the wheel does nothing there either
  } cases[] = {
      {"the grid", "", "", {{8, 8}, {10, 9}, {40, 6}, {40, 7}, {40, 17}, {40, 20}, {3, 23}, {79, 23}, {40, 1}}, false},
      {"the main menu", F9, Esc, {{26, 5}, {40, 4}, {40, 14}, {54, 6}, {56, 8}, {10, 10}, {40, 22}}, false},
      {"a text field", F2, Esc, {{34, 6}, {43, 6}, {30, 5}, {10, 10}, {40, 20}}, true},
      {"the yes/no box", Ins, No, {{35, 20}, {39, 20}, {40, 20}, {44, 20}, {28, 18}, {35, 19}, {31, 21}, {10, 5}}, true},
  };
  Then([this] { keys.Type(" 12.5"); });  // past the title screen
  for (const auto& c : cases) {
    auto before = std::make_shared<Snapshot>();
    Then([this, c] { keys.Type(c.open); });
    Then([this, c, before] {
      *before = TakeSnapshot(keys);
      for (const auto& [x, y] : c.clicks) keys.Push(Mouse{MouseButton::Left, MouseAction::Press, x, y});
      if (c.wheel) {
        keys.Push(Mouse{MouseButton::None, MouseAction::WheelDown, 40, 12});
        keys.Push(Mouse{MouseButton::None, MouseAction::WheelUp, 40, 12});
      }
    });
    Then([this, c, before] {
      SCOPED_TRACE(c.screen);
      const Snapshot after = TakeSnapshot(keys);
      EXPECT_EQ(std::memcmp(after.cells, before->cells, sizeof after.cells), 0) << console::ScreenDump();
      EXPECT_EQ(after.cursorX, before->cursorX);
      EXPECT_EQ(after.bells, before->bells);
      EXPECT_EQ(series.CurrentPos, 1);
      EXPECT_EQ(series.Count, 1);
      keys.Type(c.close);
    });
  }
  Then([this] {
    EXPECT_EQ(CellText(1, 1), "12.50");
    keys.Type("7");  // the typing goes on: no click left the cell
  });
  Run();
  EXPECT_EQ(CellText(1, 1), "12.57");
}

}  // namespace
}  // namespace scenario
