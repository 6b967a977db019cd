// The direct video primitives: clipped writes inside the text window, the
// box frame, the window cell buffer and the saved console state.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "console/console.h"
#include "console/headless.h"
#include "screen_fixture.h"
#include "tui/video.h"

namespace {

using namespace screen_fixture;


// Runs the direct video primitives against a headless console and checks the result cell by cell.
// The fixture fills the whole screen with a position-dependent pattern, so a test can tell a
// written cell from an untouched one. Screen, text window, cursor and attribute are global console
// state shared by all tests here, so table-driven tests call SetUp again for each case and then
// set their window.
class DirectVideo : public ::testing::Test {
 protected:
  console::HeadlessBackend backend;
  void SetUp() override {
    console::Init(backend);
    // PatternCell is fed 1-based screen coordinates here, while console::Screen is indexed from 0
    // with the row first.
    for (int y = 1; y <= console::ScreenRows; ++y)
      for (int x = 1; x <= console::ScreenCols; ++x) console::Screen[y - 1][x - 1] = PatternCell(x, y);
  }
  // Only the columns first..last of row y may differ from the pattern, and
  // there hold text in attr.
  static void ExpectOnlyWritten(int y, int first, int last, const std::string& text, std::uint8_t attr) {
    // With y = 0 no row matches, so the whole screen must still be the pattern. Text may be longer
    // than the range; only its first last - first + 1 characters are compared.
    for (int row = 1; row <= console::ScreenRows; ++row)
      for (int x = 1; x <= console::ScreenCols; ++x) {
        const console::Cell cell = console::Screen[row - 1][x - 1];
        if (row == y && first <= x && x <= last) {
          EXPECT_EQ(cell, (console::Cell{static_cast<std::uint8_t>(text[x - first]), attr})) << x;
        } else {
          // ASSERT leaves the helper at the first stray cell, which avoids up to 2000 reports; the
          // caller carries on.
          ASSERT_EQ(cell, PatternCell(x, row)) << x << "," << row;
        }
      }
  }
};

// Window 11..30 x 6..10 (20 x 5). Columns are screen columns written, or 0 for none.
TEST_F(DirectVideo, PutStringAndPutCharRunClipAtTheWindow) {
  struct Case {
    int x, y;
    std::string s;
    int first, last;
  };
  // An overrun on the right is cut, but a start outside the window drops the whole text: x = 0
  // does not show the rest from column 1. For x = 18 the first column is 11 + 18 - 1 = 28, leaving
  // 28..30.
  const Case cases[] = {
      {1, 1, "abc", 11, 13},          {18, 2, "0123456789", 28, 30},  // W - 2: three characters
      {20, 5, "xy", 30, 30},          {1, 6, "beyond last row", 0, 0},
      {0, 1, "x at 0", 0, 0},         {21, 1, "right of window", 0, 0},
      {1, 0, "row 0", 0, 0},          {5, 3, "", 0, 0},
      {1, 3, std::string(40, 'L'), 11, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    for (const bool run : {false, true}) {
      // Without a fresh pattern, the text of the previous pass would count as stray cells.
      SetUp();
      console::Window(11, 6, 30, 10);
      // Parked here so the checks below can show that neither primitive moves the cursor.
      console::GotoXY(4, 2);
      if (run) {
        tui::PutCharRun(c.x, c.y, static_cast<int>(c.s.size()), 'R', 0x3C);
      } else {
        tui::PutString(c.x, c.y, c.s, 0x3C);
      }
      const int row = 6 + c.y - 1;
      const std::string expected = run ? std::string(c.s.size(), 'R') : c.s;
      ExpectOnlyWritten(c.first ? row : 0, c.first, c.last, expected, 0x3C);
      EXPECT_EQ(console::WhereX(), 4);
      EXPECT_EQ(console::WhereY(), 2);
    }
  }
}

TEST_F(DirectVideo, PutCharRunOfNothing) {
  const Grid before = CurrentScreen();
  for (const int n : {0, -3}) tui::PutCharRun(1, 1, n, 'x', 0x1F);
  EXPECT_EQ(CurrentScreen(), before);
}

TEST_F(DirectVideo, StoreAndLoadWindowCellsRoundTrip) {
  console::Window(27, 10, 53, 13);  // 27 x 4
  std::vector<console::Cell> buffer;
  tui::StoreWindowCells(buffer);
  // 27 x 4 = 108 cells of two bytes each. ASSERT, because the indexes below run up to 107.
  ASSERT_EQ(buffer.size() * 2, 216u);
  // Rows one after another, top row first.
  EXPECT_EQ(buffer[0], PatternCell(27, 10));
  EXPECT_EQ(buffer[26], PatternCell(53, 10));
  EXPECT_EQ(buffer[27], PatternCell(27, 11));
  EXPECT_EQ(buffer[107], PatternCell(53, 13));

  const Grid before = CurrentScreen();
  // The pattern holds only letters, so '#' marks every cell that the load leaves alone.
  for (auto& row : console::Screen)
    for (auto& cell : row) cell = {'#', 0x5C};
  tui::LoadWindowCells(buffer);
  for (int y = 1; y <= console::ScreenRows; ++y)
    for (int x = 1; x <= console::ScreenCols; ++x) {
      const bool inside = 27 <= x && x <= 53 && 10 <= y && y <= 13;
      const console::Cell expected = inside ? before[y - 1][x - 1] : console::Cell{'#', 0x5C};
      ASSERT_EQ(console::Screen[y - 1][x - 1], expected) << x << "," << y;
    }

  // A whole-screen window takes 4000 bytes and comes back unchanged.
  console::Window(1, 1, 80, 25);
  // The buffer still holds 108 cells; storing must resize it to 2000, not append.
  tui::StoreWindowCells(buffer);
  EXPECT_EQ(buffer.size() * 2, 4000u);
  const Grid whole = CurrentScreen();
  tui::LoadWindowCells(buffer);
  EXPECT_EQ(CurrentScreen(), whole);
}

TEST_F(DirectVideo, DrawBoxFrameOnA27By4Window) {
  const auto frame = "╔═╗║║╚═╝"_cp;
  // Order: top left, horizontal, top right, left, right, bottom left, horizontal, bottom right.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(tui::BoxFrameChars[i], static_cast<std::uint8_t>(frame.bytes[i]));

  console::Window(27, 10, 53, 13);
  tui::DrawBoxFrame("", tui::BoxFrameChars, 0x70, 0x4F);
  // Built by appending because the character takes several bytes in UTF-8; 25 is the width of 27
  // less two corners.
  const std::string line = [] {
    std::string s;
    for (int i = 0; i < 25; ++i) s += "═";
    return s;
  }();
  EXPECT_EQ(console::ScreenText(27, 10, 27), "╔" + line + "╗");
  EXPECT_EQ(console::ScreenText(27, 13, 27), "╚" + line + "╝");
  for (const int y : {11, 12}) {
    EXPECT_EQ(console::ScreenText(27, y, 1), "║");
    EXPECT_EQ(console::ScreenText(53, y, 1), "║");
    for (int x = 28; x <= 52; ++x) EXPECT_EQ(console::Screen[y - 1][x - 1], PatternCell(x, y));
  }
  for (int x = 27; x <= 53; ++x) {
    EXPECT_EQ(console::AttrAt(x, 10), 0x4F);
    EXPECT_EQ(console::AttrAt(x, 13), 0x4F);
  }
  EXPECT_EQ(console::Screen[9][53], PatternCell(54, 10));
  EXPECT_EQ(console::Screen[13][26], PatternCell(27, 14));
  // Drawing also shrinks the window by one cell on each side, so later output lands inside the
  // frame.
  EXPECT_EQ(console::WindowRect(), (console::Rect{28, 11, 52, 12}));
}

// The title stands at (W - length) div 2 + 1, cut to W - 2 and to 63 characters.
TEST_F(DirectVideo, DrawBoxFrameTitle) {
  struct Case {
    int x1, x2;
    std::string title;
    int column, shown;  // screen column of its first character, characters shown
  };
  const Case cases[] = {
      {27, 53, "Title", 38, 5},                // (27 - 5) div 2 + 1 = 12
      {27, 53, std::string(30, 'T'), 28, 25},  // cut to W - 2
      {1, 80, std::string(70, 'T'), 9, 63},    // cut to 63 first
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.size());
    SetUp();
    console::Window(c.x1, 10, c.x2, 13);
    tui::DrawBoxFrame(c.title, tui::BoxFrameChars, 0x70, 0x4F);
    EXPECT_EQ(console::ScreenText(c.column, 10, c.shown), c.title.substr(0, c.shown));
    for (int i = 0; i < c.shown; ++i) EXPECT_EQ(console::AttrAt(c.column + i, 10), 0x70);
    // A title cut to W - 2 starts right after the corner (index 0); shorter ones have the
    // horizontal line (index 1) before them.
    EXPECT_EQ(console::CharAt(c.column - 1, 10), tui::BoxFrameChars[c.column - 1 == c.x1 ? 0 : 1]);
    EXPECT_EQ(console::AttrAt(c.column + c.shown, 10), 0x4F);
  }
}

TEST_F(DirectVideo, SaveAndRestoreTextWindow) {
  console::Window(10, 5, 40, 15);
  console::GotoXY(7, 3);
  console::TextAttr = 0x2E;
  tui::TextWindowState state;
  tui::SaveTextWindow(state);
  EXPECT_EQ(state.window, (console::Rect{10, 5, 40, 15}));
  EXPECT_EQ(state.cursorX, 7);
  EXPECT_EQ(state.cursorY, 3);
  EXPECT_EQ(state.attr, 0x2E);

  // Change every saved value first, so that the restore has to bring each one back. The cursor is
  // window-relative: (7, 3) means screen column 16, row 7 only once the old window is set again.
  console::Window(1, 1, 80, 25);
  console::GotoXY(70, 20);
  console::TextAttr = 0x07;
  tui::RestoreTextWindow(state);
  EXPECT_EQ(console::WindowRect(), (console::Rect{10, 5, 40, 15}));
  EXPECT_EQ(console::WhereX(), 7);
  EXPECT_EQ(console::WhereY(), 3);
  EXPECT_EQ(console::TextAttr, 0x2E);
}

}  // namespace
