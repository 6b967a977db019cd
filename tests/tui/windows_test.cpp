// The window stack: frames, titles, shadows, the saved rectangle and the
// console state put back by CloseWindow, and the rectangles that open nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/cp866.h"
#include "console/console.h"
#include "console/headless.h"
#include "screen_fixture.h"
#include "tui/windows.h"

namespace {

using namespace screen_fixture;

constexpr console::Cell Junk{'#', 0x5C};
constexpr tui::WindowLook NoShadow{.shadow = false};

void FillScreen(bool pattern) {
  for (int y = 1; y <= console::ScreenRows; ++y)
    for (int x = 1; x <= console::ScreenCols; ++x)
      console::Screen[y - 1][x - 1] = pattern ? PatternCell(x, y) : Junk;
}

// The console state that CloseWindow must put back.
struct ConsoleState {
  console::Rect window;
  int x, y;
  std::uint8_t attr;
  friend bool operator==(const ConsoleState&, const ConsoleState&) = default;
};
ConsoleState CurrentState() {
  return {console::WindowRect(), console::WhereX(), console::WhereY(), console::TextAttr};
}

// Frame characters written out here, by style: horizontal, vertical, corners.
constexpr auto Style1 = "─│┌┐└┘"_cp;
constexpr auto Style2 = "═║╔╗╚╝"_cp;
std::uint8_t Byte(std::string_view s, int i) { return static_cast<std::uint8_t>(s[i]); }

class FramedWindows : public ::testing::Test {
 protected:
  console::HeadlessBackend backend;
  void SetUp() override {
    console::Init(backend);
    FillScreen(true);
    console::Window(5, 3, 70, 20);
    console::GotoXY(7, 4);
    console::TextAttr = 0x5A;
    tui::InitWindows();
  }
};

TEST_F(FramedWindows, OpenDrawsFrameClearsInsideAndSetsTheConsole) {
  console::SetCursorShape(6, 7);
  tui::OpenWindow(30, 5, 50, 7, {tui::Frame::Double, tui::Scheme::Red, false});

  EXPECT_EQ(tui::WindowLevel, 2);
  EXPECT_EQ(console::WindowRect(), (console::Rect{30, 5, 50, 7}));
  EXPECT_EQ(console::WhereX(), 1);
  EXPECT_EQ(console::WhereY(), 1);
  EXPECT_EQ(console::TextAttr, 0x4E);
  EXPECT_FALSE(console::CursorVisible());
  EXPECT_EQ(console::CursorStartLine(), 0x20);

  EXPECT_EQ(console::CharAt(29, 4), Byte(Style2, 2));
  EXPECT_EQ(console::CharAt(51, 4), Byte(Style2, 3));
  EXPECT_EQ(console::CharAt(29, 8), Byte(Style2, 4));
  EXPECT_EQ(console::CharAt(51, 8), Byte(Style2, 5));
  for (int x = 30; x <= 50; ++x) {
    EXPECT_EQ(console::CharAt(x, 4), Byte(Style2, 0)) << x;
    EXPECT_EQ(console::CharAt(x, 8), Byte(Style2, 0)) << x;
    for (int y = 5; y <= 7; ++y) {
      EXPECT_EQ(console::CharAt(x, y), ' ');
      EXPECT_EQ(console::AttrAt(x, y), 0x4E);
    }
  }
  for (int y = 5; y <= 7; ++y) {
    EXPECT_EQ(console::CharAt(29, y), Byte(Style2, 1));
    EXPECT_EQ(console::CharAt(51, y), Byte(Style2, 1));
  }
  for (int y = 4; y <= 8; ++y) {
    EXPECT_EQ(console::AttrAt(29, y), 0x6F);
    EXPECT_EQ(console::AttrAt(51, y), 0x6F);
  }
  // Nothing beyond the frame without a shadow.
  EXPECT_EQ(console::Screen[7][51], PatternCell(52, 8));
  EXPECT_EQ(console::Screen[8][29], PatternCell(30, 9));
}

TEST_F(FramedWindows, ScreenWideRectangleIsRaisedToTheSameBox) {
  tui::OpenWindow(1, 1, 80, 24, NoShadow);
  const Grid first = CurrentScreen();
  EXPECT_EQ(console::WindowRect(), (console::Rect{2, 2, 79, 24}));
  EXPECT_EQ(console::CharAt(1, 1), Byte(Style1, 2));
  EXPECT_EQ(console::CharAt(80, 1), Byte(Style1, 3));
  EXPECT_EQ(console::CharAt(1, 25), Byte(Style1, 4));
  EXPECT_EQ(console::CharAt(80, 25), Byte(Style1, 5));
  tui::CloseWindow();

  tui::OpenWindow(2, 2, 79, 24, NoShadow);
  EXPECT_EQ(CurrentScreen(), first);
  EXPECT_EQ(console::WindowRect(), (console::Rect{2, 2, 79, 24}));
}

// CloseWindow puts back exactly the frame plus, with a shadow, one more column
// and row: the rest of a junked screen stays junk.
TEST_F(FramedWindows, SavedRectangleIsFramePlusShadow) {
  struct Case {
    bool shadow;
    int right, bottom;  // of the saved rectangle; it starts at column 29, row 4
  };
  for (const Case c : {Case{true, 52, 9}, Case{false, 51, 8}}) {
    SCOPED_TRACE(c.shadow);
    SetUp();
    tui::OpenWindow(30, 5, 50, 7, {.shadow = c.shadow});
    FillScreen(false);
    tui::CloseWindow();
    for (int y = 1; y <= console::ScreenRows; ++y)
      for (int x = 1; x <= console::ScreenCols; ++x) {
        const bool saved = 29 <= x && x <= c.right && 4 <= y && y <= c.bottom;
        ASSERT_EQ(console::Screen[y - 1][x - 1], saved ? PatternCell(x, y) : Junk) << x << "," << y;
      }
  }
}

TEST_F(FramedWindows, ShadowKeepsCharactersAndTurnsThemLightGrey) {
  tui::OpenWindow(30, 5, 50, 7, {.shadow = true});
  // Row 9 from column 30 to 52, column 52 from row 5 to 8.
  for (int x = 30; x <= 52; ++x) {
    EXPECT_EQ(console::CharAt(x, 9), PatternCell(x, 9).ch) << x;
    EXPECT_EQ(console::AttrAt(x, 9), 0x07) << x;
  }
  for (int y = 5; y <= 8; ++y) {
    EXPECT_EQ(console::CharAt(52, y), PatternCell(52, y).ch) << y;
    EXPECT_EQ(console::AttrAt(52, y), 0x07) << y;
  }
  // Offset by one cell from the frame's corners.
  EXPECT_EQ(console::Screen[8][28], PatternCell(29, 9));
  EXPECT_EQ(console::Screen[3][51], PatternCell(52, 4));
  EXPECT_EQ(console::Screen[9][51], PatternCell(52, 10));
}

// A shadow that would reach column 81 or row 26 loses those cells and writes
// nothing into the next or a missing row.
TEST_F(FramedWindows, ShadowOffTheScreenIsCut) {
  const Grid before = CurrentScreen();
  tui::OpenWindow(60, 20, 79, 23, {.shadow = true});
  for (int x = 60; x <= 80; ++x) EXPECT_EQ(console::AttrAt(x, 25), 0x07) << x;
  for (int y = 1; y <= console::ScreenRows; ++y)
    EXPECT_EQ(console::Screen[y - 1][0], PatternCell(1, y)) << y;
  tui::OpenWindow(10, 10, 78, 24, {.shadow = true});
  for (int y = 10; y <= 25; ++y) EXPECT_EQ(console::AttrAt(80, y), 0x07) << y;
  tui::CloseWindow();
  tui::CloseWindow();
  EXPECT_EQ(CurrentScreen(), before);
}

TEST_F(FramedWindows, NestedWindowsCloseBackToEachState) {
  const Grid screen0 = CurrentScreen();
  const ConsoleState state0 = CurrentState();

  tui::OpenWindow(3, 3, 60, 20, {.title = "Outer", .footer = "F1"});
  console::Write("some text in the outer window");
  console::GotoXY(5, 6);
  console::TextAttr = 0x13;
  const Grid screen1 = CurrentScreen();
  const ConsoleState state1 = CurrentState();

  tui::OpenWindow(10, 8, 40, 12, {tui::Frame::Double, tui::Scheme::Grey, false, "Inner"});
  console::GotoXY(3, 2);
  console::Write("inner");
  const Grid screen2 = CurrentScreen();
  const ConsoleState state2 = CurrentState();

  tui::OpenWindow(20, 10, 70, 22, {tui::Frame::Double, tui::Scheme::Cyan, true});
  console::Write("third, overlapping both and the bare screen");
  EXPECT_EQ(tui::WindowLevel, 4);

  tui::CloseWindow();
  EXPECT_EQ(CurrentScreen(), screen2);
  EXPECT_EQ(CurrentState(), state2);
  tui::CloseWindow();
  EXPECT_EQ(CurrentScreen(), screen1);
  EXPECT_EQ(CurrentState(), state1);
  tui::CloseWindow();
  EXPECT_EQ(CurrentScreen(), screen0);
  EXPECT_EQ(CurrentState(), state0);
  EXPECT_EQ(tui::WindowLevel, 1);
  EXPECT_FALSE(console::CursorVisible());
}

// A window opened in between with the other shadow setting (here one that
// opens nothing) changes the inherited look, not what the first one restores.
TEST_F(FramedWindows, CloseUsesTheWindowsOwnShadowSetting) {
  for (const bool shadowAtOpen : {true, false}) {
    SCOPED_TRACE(shadowAtOpen);
    SetUp();
    const Grid before = CurrentScreen();
    tui::OpenWindow(30, 5, 50, 7, {.shadow = shadowAtOpen});
    tui::OpenWindow(1, 5, 2, 8, {.shadow = !shadowAtOpen});
    tui::CloseWindow();
    tui::CloseWindow();
    EXPECT_EQ(CurrentScreen(), before);
    EXPECT_EQ(tui::InheritedLook().shadow, !shadowAtOpen);
  }
}

TEST_F(FramedWindows, CloseWithNoWindowOpenChangesNothing) {
  const Grid before = CurrentScreen();
  const ConsoleState state = CurrentState();
  tui::CloseWindow();
  EXPECT_EQ(tui::WindowLevel, 1);
  EXPECT_EQ(CurrentScreen(), before);
  EXPECT_EQ(CurrentState(), state);
}

// Title and footer centred on the frame lines in the scheme's title and footer
// colours; the frame line goes on around them.
TEST_F(FramedWindows, TitleAndFooterAreCentredOnTheFrameLines) {
  struct Case {
    int x1, y1, x2, y2;
    std::string title, footer;
    int titleColumn, footerColumn;  // first column of each
  };
  const Case cases[] = {
      {30, 5, 50, 7, "0123456789", "abc", 36, 40},
      {2, 2, 79, 24, "twenty-one characters", "0123456789", 31, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    SetUp();
    tui::OpenWindow(c.x1, c.y1, c.x2, c.y2, {.shadow = false, .title = c.title, .footer = c.footer});
    const int top = c.y1 - 1, bottom = c.y2 + 1;
    const int titleLen = static_cast<int>(c.title.size()), footerLen = static_cast<int>(c.footer.size());
    EXPECT_EQ(console::ScreenText(c.titleColumn, top, titleLen), c.title);
    EXPECT_EQ(console::ScreenText(c.footerColumn, bottom, footerLen), c.footer);
    for (int i = 0; i < titleLen; ++i) EXPECT_EQ(console::AttrAt(c.titleColumn + i, top), 0x2F);
    for (int i = 0; i < footerLen; ++i) EXPECT_EQ(console::AttrAt(c.footerColumn + i, bottom), 0x2F);
    EXPECT_EQ(console::CharAt(c.titleColumn - 1, top), Byte(Style1, 0));
    EXPECT_EQ(console::CharAt(c.titleColumn + titleLen, top), Byte(Style1, 0));
    EXPECT_EQ(console::CharAt(c.footerColumn + footerLen, bottom), Byte(Style1, 0));
    EXPECT_EQ(console::AttrAt(c.titleColumn + titleLen, top), 0x1F);
    // The inside and its text colour are set after the title.
    EXPECT_EQ(console::WindowRect(), (console::Rect{c.x1, c.y1, c.x2, c.y2}));
    EXPECT_EQ(console::TextAttr, 0x1E);
    EXPECT_TRUE(tui::InheritedLook().title.empty());
    EXPECT_TRUE(tui::InheritedLook().footer.empty());
  }
}

// The next window that inherits the look has no title of its own.
TEST_F(FramedWindows, TitleIsUsedOnce) {
  tui::OpenWindow(30, 5, 50, 7, {.title = "Once"});
  tui::CloseWindow();
  tui::OpenWindow(30, 5, 50, 7, tui::InheritedLook());
  EXPECT_EQ(console::ScreenText(29, 4, 23), std::string("┌") + [] {
    std::string line;
    for (int i = 0; i < 21; ++i) line += "─";
    return line;
  }() + "┐");
}

// Texts longer than the frame line are cut between the corners; on the bottom
// row of the screen that must not scroll it.
TEST_F(FramedWindows, LongTitleAndFooterAreCutToTheFrame) {
  const std::string longText(100, 'T');
  tui::OpenWindow(2, 2, 79, 24, {.shadow = false, .title = longText, .footer = longText});
  for (const int row : {1, 25}) {
    EXPECT_EQ(console::ScreenText(2, row, 78), std::string(78, 'T')) << row;
    EXPECT_EQ(console::CharAt(1, row), Byte(Style1, row == 1 ? 2 : 4));
    EXPECT_EQ(console::CharAt(80, row), Byte(Style1, row == 1 ? 3 : 5));
  }
  for (int y = 2; y <= 24; ++y) EXPECT_EQ(console::CharAt(1, y), Byte(Style1, 1)) << y;
  EXPECT_EQ(console::WindowRect(), (console::Rect{2, 2, 79, 24}));

  // An odd-width frame with a title filling the whole line keeps its right corner.
  const std::string fullLine(21, 'x');
  tui::OpenWindow(30, 5, 50, 7, {.shadow = false, .title = fullLine});
  EXPECT_EQ(console::ScreenText(30, 4, 21), std::string(21, 'x'));
  EXPECT_EQ(console::CharAt(51, 4), Byte(Style1, 3));
  EXPECT_EQ(console::CharAt(29, 4), Byte(Style1, 2));
}

// A rectangle without an inside raises the level and opens nothing; its
// CloseWindow only lowers the level again. Its look is inherited all the same.
TEST_F(FramedWindows, RectangleWithoutInsideOpensNothing) {
  tui::OpenWindow(10, 5, 40, 15, {});
  const Grid screen = CurrentScreen();
  const ConsoleState state = CurrentState();
  tui::OpenWindow(1, 5, 2, 8, {tui::Frame::Double, tui::Scheme::Red, false, "not drawn"});  // left raised to 2
  EXPECT_EQ(tui::WindowLevel, 3);
  EXPECT_EQ(CurrentScreen(), screen);
  EXPECT_EQ(CurrentState(), state);
  tui::CloseWindow();
  EXPECT_EQ(tui::WindowLevel, 2);
  EXPECT_EQ(CurrentScreen(), screen);
  EXPECT_EQ(CurrentState(), state);
  const tui::WindowLook kept = tui::InheritedLook();
  EXPECT_EQ(kept.frame, tui::Frame::Double);
  EXPECT_EQ(kept.scheme, tui::Scheme::Red);
  EXPECT_FALSE(kept.shadow);
  EXPECT_TRUE(kept.title.empty());
}

// Levels run to 20; further opens are counted but draw nothing, so that the
// closes stay balanced and the real windows come off in order.
TEST_F(FramedWindows, OpensBeyondLevelTwentyAreCountedOnly) {
  const Grid screen0 = CurrentScreen();
  for (int i = 0; i < 19; ++i) tui::OpenWindow(2 + i, 2 + i / 2, 40 + i, 5 + i / 2, {});
  EXPECT_EQ(tui::WindowLevel, 20);
  const Grid screen20 = CurrentScreen();
  const ConsoleState state20 = CurrentState();
  tui::OpenWindow(30, 10, 50, 15, {});
  tui::OpenWindow(30, 10, 50, 15, {});
  EXPECT_EQ(tui::WindowLevel, 22);
  EXPECT_EQ(CurrentScreen(), screen20);
  tui::CloseWindow();
  tui::CloseWindow();
  EXPECT_EQ(tui::WindowLevel, 20);
  EXPECT_EQ(CurrentScreen(), screen20);
  EXPECT_EQ(CurrentState(), state20);
  while (tui::WindowLevel > 1) tui::CloseWindow();
  EXPECT_EQ(CurrentScreen(), screen0);
}

TEST_F(FramedWindows, InitWindowsResetsTheInheritedLook) {
  tui::OpenWindow(10, 5, 40, 15, {tui::Frame::Mixed, tui::Scheme::Red, false, "t", "f"});
  EXPECT_EQ(tui::InheritedLook().frame, tui::Frame::Mixed);
  tui::InitWindows();
  EXPECT_EQ(tui::WindowLevel, 1);
  const tui::WindowLook look = tui::InheritedLook();
  EXPECT_EQ(look.frame, tui::Frame::Single);
  EXPECT_EQ(look.scheme, tui::Scheme::Blue);
  EXPECT_TRUE(look.shadow);
  EXPECT_TRUE(look.title.empty());
  EXPECT_TRUE(look.footer.empty());
  const Grid screen = CurrentScreen();
  tui::CloseWindow();
  EXPECT_EQ(CurrentScreen(), screen);
}

}  // namespace
