// Menu selection: the item grid and its scroll marks, the keys, the refused
// rectangles, and the screen put back when the menu returns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/headless.h"
#include "key_script.h"
#include "tui/menu.h"
#include "tui/windows.h"

namespace {

using Grid = std::array<std::array<console::Cell, console::ScreenCols>, console::ScreenRows>;

using namespace key_script;

// The colour roles of the schemes, written out here rather than read from
// the toolkit's table, so that a wrong role shows.
struct Colors {
  std::uint8_t frame, text, highlight;
};
constexpr Colors SchemeRoles[] = {{0x1F, 0x1E, 0x71}, {0x38, 0x70, 0x20}, {0x6F, 0x4E, 0x0F}, {0x31, 0x3F, 0x70}};
constexpr std::uint8_t VerticalLine[] = {0, 0xB3, 0xBA, 0xBA, 0xBA};  // "│" and "║" by frame style

// Item k: its number in two digits, then "=" up to the length, so that every
// cell of an item is recognisable on the screen.
std::string ItemText(int k, int len) {
  std::string s = (k < 10 ? "0" : "") + std::to_string(k);
  s.resize(len, '=');
  return s;
}

class MenuSelectTest : public ::testing::Test {
 protected:
  console::HeadlessBackend backend;
  Grid background{};
  tui::WindowLook look;  // of the menu's window

  void SetUp() override {
    console::Init(backend);
    tui::InitWindows();
    // A patterned screen, so that anything drawn or not put back shows.
    for (int y = 0; y < console::ScreenRows; ++y)
      for (int x = 0; x < console::ScreenCols; ++x)
        console::Screen[y][x] = console::Cell{static_cast<std::uint8_t>('a' + (3 * x + 7 * y) % 26),
                                              static_cast<std::uint8_t>((x + y) % 2 ? 0x07 : 0x17)};
    background = Current();
  }

  static Grid Current() {
    Grid g;
    for (int y = 0; y < console::ScreenRows; ++y)
      std::copy(std::begin(console::Screen[y]), std::end(console::Screen[y]), g[y].begin());
    return g;
  }

  static void SetItems(int n, int len) {
    for (int k = 1; k <= std::min(n, tui::MenuCapacity); ++k) tui::MenuItems[k] = ItemText(k, len);
  }

  // Runs the menu on the keys; when they are used up, takes a picture of the
  // open menu and presses Enter.
  std::int16_t RunAndCapture(int x1, int y1, int x2, int y2, int n, const std::string& keys, Grid& open) {
    backend.Type(keys);
    bool captured = false;
    backend.onIdle = [&] {
      if (captured) return;
      captured = true;
      open = Current();
      backend.Type(Enter);
    };
    std::int16_t result = tui::MenuSelect(x1, y1, x2, y2, n, look);
    backend.onIdle = nullptr;
    EXPECT_TRUE(captured);
    ExpectClosed();
    return result;
  }

  void ExpectClosed() {
    EXPECT_EQ(tui::WindowLevel, 1);
    EXPECT_TRUE(Current() == background) << "screen not restored:\n" << console::ScreenDump();
  }
};

// --- the item grid ---

struct GridCase {
  const char* name;
  int x1, y1, x2, y2, n, len;
  int scheme, frameStyle;
  std::string keys;
  std::vector<int> columnStarts;  // window columns where the grid columns begin
  int rows;
  int top;  // the item in the first slot
  int selected;
  bool upMark, downMark;
};

const GridCase GridCases[] = {
    {"MainMenuAtStart", 25, 5, 55, 13, 9, 27, 1, 1, "", {3}, 9, 1, 1, false, true},
    {"MainMenuDoubleFrame", 25, 5, 55, 13, 9, 27, 1, 2, "", {3}, 9, 1, 1, false, true},
    // A plain move leaves the marks as the last full redraw drew them.
    {"MainMenuDownKeepsMarks", 25, 5, 55, 13, 9, 27, 1, 1, Down, {3}, 9, 1, 2, false, true},
    {"MainMenuEndRedrawsMarks", 25, 5, 55, 13, 9, 27, 1, 1, End, {3}, 9, 1, 9, true, false},
    {"LeavingMenu", 25, 10, 55, 13, 3, 29, 2, 1, "", {2}, 3, 1, 1, false, true},
    {"ThreeColumnsDownFromItem4", 20, 5, 59, 8, 10, 8, 0, 1, Times(4, Down), {7, 17, 27}, 4, 1, 5, false, true},
    {"ThreeColumnsEnd", 20, 5, 59, 8, 10, 8, 0, 1, End, {7, 17, 27}, 4, 1, 10, true, false},
    {"ThreeColumnsRightStopsAtLastItem", 20, 5, 59, 8, 10, 8, 0, 1, Times(3, Down) + Right + Right,
     {7, 17, 27}, 4, 1, 10, false, true},
    {"FourColumnsDownFromItem16Scrolls", 20, 5, 59, 8, 20, 8, 0, 1, Times(3, Right) + Times(4, Down),
     {5, 13, 21, 29}, 4, 2, 17, true, true},
    {"FourColumnsTopStopsAtFive", 20, 5, 59, 8, 20, 8, 0, 1, End + Down + Right, {5, 13, 21, 29}, 4, 5, 20,
     true, false},
    {"FourColumnsUpFromFirstSlotScrollsBack", 20, 5, 59, 8, 20, 8, 0, 1,
     Times(3, Right) + Times(4, Down) + Times(3, Left) + Times(4, Up), {5, 13, 21, 29}, 4, 1, 1, false, true},
    // Three 10-character columns in 33 cells: the gap is raised from -2 to 0
    // and the columns do not overlap. One row: no scroll marks.
    {"NegativeGapRaisedToZero", 10, 5, 42, 5, 3, 10, 3, 1, "", {2, 12, 22}, 1, 1, 1, false, false},
    {"SingleRowMovesAcrossColumns", 10, 5, 42, 5, 3, 10, 3, 1, Right + Right + Right, {2, 12, 22}, 1, 1, 3,
     false, false},
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

// One row of cells as text and colour roles (T text, H highlight, ? other).
std::string Describe(const Grid& g, int y, int x1, int x2, const Colors& colors) {
  std::string chars, roles;
  for (int x = x1; x <= x2; ++x) {
    const console::Cell& c = g[y - 1][x - 1];
    chars += static_cast<char>(c.ch);
    roles += c.attr == colors.text ? 'T' : c.attr == colors.highlight ? 'H' : '?';
  }
  return chars + "|" + roles;
}

class MenuGrid : public MenuSelectTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(MenuGrid, ShowsItemsHighlightAndMarks) {
  const GridCase& c = GetParam();
  const Colors& colors = SchemeRoles[c.scheme];
  SetItems(c.n, c.len);
  look.scheme = static_cast<tui::Scheme>(c.scheme);
  look.frame = static_cast<tui::Frame>(c.frameStyle);
  Grid open;
  EXPECT_EQ(RunAndCapture(c.x1, c.y1, c.x2, c.y2, c.n, c.keys, open), c.selected);

  // What the inside should hold: blanks in the text colour, every filled
  // slot's item, the selected one in the highlight colour.
  Grid expected = open;
  for (int y = c.y1; y <= c.y2; ++y)
    for (int x = c.x1; x <= c.x2; ++x) expected[y - 1][x - 1] = console::Cell{' ', colors.text};
  for (std::size_t i = 0; i < c.columnStarts.size(); ++i)
    for (int j = 1; j <= c.rows; ++j) {
      int slot = static_cast<int>(i) * c.rows + j;
      if (slot > c.n) continue;
      int item = slot + c.top - 1;
      std::string text = ItemText(item, c.len);
      for (int k = 0; k < c.len; ++k)
        expected[c.y1 + j - 2][c.x1 + c.columnStarts[i] + k - 2] = console::Cell{
            static_cast<std::uint8_t>(text[k]), item == c.selected ? colors.highlight : colors.text};
    }
  for (int y = c.y1; y <= c.y2; ++y)
    EXPECT_EQ(Describe(open, y, c.x1, c.x2, colors), Describe(expected, y, c.x1, c.x2, colors)) << "row " << y;

  // The right frame line at the first and last grid row: the mark (character,
  // colour), or the plain frame line in the frame colour.
  using CellPair = std::pair<int, int>;
  const CellPair plain{VerticalLine[c.frameStyle], colors.frame};
  const CellPair upMark{24, colors.text}, downMark{25, colors.text};
  const console::Cell& top = open[c.y1 - 1][c.x2];
  const console::Cell& bottom = open[c.y2 - 1][c.x2];
  EXPECT_EQ(CellPair(top.ch, top.attr), c.upMark ? upMark : plain);
  EXPECT_EQ(CellPair(bottom.ch, bottom.attr), c.downMark ? downMark : plain);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MenuGrid, ::testing::ValuesIn(GridCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- keys, in the single column of the main menu ---

struct KeyCase {
  const char* name;
  std::string keys;
  int result;
};

const KeyCase KeyCases[] = {
    {"EnterTakesFirstItem", Enter, 1},
    {"EscCancels", Down + Down + Esc, -1},
    {"F10ActsAsEnter", Down + F10, 2},
    {"LetterDActsAsF10", Down + "D", 2},
    {"DownArrow", Down + Enter, 2},
    {"LetterPIsDown", "P" + Enter, 2},
    {"SpaceMovesDown", " " + Enter, 2},
    {"HashMovesDown", "#" + Enter, 2},
    {"UpArrow", Down + Down + Up + Enter, 2},
    {"StarMovesUp", Down + Down + "*" + Enter, 2},
    {"LetterHIsUp", Down + Down + "H" + Enter, 2},
    {"UpOnFirstItemStays", Up + Up + Enter, 1},
    {"DownOnLastItemStays", Times(12, Down) + Enter, 9},
    {"EndSelectsLast", End + Enter, 9},
    {"BangIsEnd", "!" + Enter, 9},
    {"LetterOIsEnd", "O" + Enter, 9},
    {"HomeSelectsFirst", End + Home + Enter, 1},
    {"AmpersandIsHome", End + "&" + Enter, 1},
    {"LetterGIsHome", End + "G" + Enter, 1},
    {"CtrlEnterIsHome", End + "\n" + Enter, 1},
    {"RightMovesToNextItem", Right + "M" + Enter, 3},
    {"LeftMovesToPreviousItem", Down + Down + Left + Enter, 2},
    {"LetterKIsLeft", Down + Down + "K" + Enter, 2},
    {"LeftOnFirstItemStays", Left + Enter, 1},
    {"OtherKeysDoNothing", "x" + F1 + Down + "q" + Enter, 2},
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class MenuKeys : public MenuSelectTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeys, ReturnsTheChosenItem) {
  const KeyCase& c = GetParam();
  SetItems(9, 27);
  look.scheme = tui::Scheme::Grey;
  backend.Type(c.keys);
  EXPECT_EQ(tui::MenuSelect(25, 5, 55, 13, 9, look), c.result);
  EXPECT_TRUE(backend.script.empty());
  ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeys, ::testing::ValuesIn(KeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- rectangles the menu refuses ---

struct RefusedCase {
  const char* name;
  int x1, y1, x2, y2, n, len;
};

const RefusedCase RefusedCases[] = {
    {"RightBeyondTheScreen", 50, 5, 81, 8, 4, 8},
    {"BottomOnTheLastRow", 25, 20, 55, 25, 4, 8},
    {"RightBeforeLeft", 40, 5, 39, 8, 4, 8},
    {"BottomAboveTop", 25, 10, 55, 9, 4, 8},
    {"LeftOffTheScreen", 0, 5, 30, 8, 4, 8},
    {"TopOffTheScreen", 25, 0, 55, 4, 4, 8},
    {"NarrowerThanTheLongestItem", 30, 5, 39, 8, 4, 11},
    // No room for the one-cell separator the column count allows for.
    {"AsWideAsTheLongestItem", 30, 5, 39, 8, 4, 10},
    {"NoItems", 25, 5, 55, 13, 0, 8},
    {"MoreItemsThanTheTableHolds", 25, 5, 55, 13, 51, 8},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class MenuRefused : public MenuSelectTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(MenuRefused, ReturnsMinusTwoAndDrawsNothing) {
  const RefusedCase& c = GetParam();
  SetItems(c.n, c.len);
  backend.Type(Enter);
  EXPECT_EQ(tui::MenuSelect(c.x1, c.y1, c.x2, c.y2, c.n, look), -2);
  EXPECT_EQ(backend.script.size(), 1u);  // no key read
  ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(Rectangles, MenuRefused, ::testing::ValuesIn(RefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the screen edge ---

// With x2 = 80 the marks' column lies beyond the screen; they must not land
// in the first column of the next rows instead.
TEST_F(MenuSelectTest, NoScrollMarkBeyondTheRightEdge) {
  SetItems(4, 8);
  look.shadow = false;
  Grid open;
  EXPECT_EQ(RunAndCapture(50, 5, 80, 8, 4, Down, open), 2);
  for (int y = 1; y <= console::ScreenRows; ++y) EXPECT_EQ(open[y - 1][0], background[y - 1][0]) << "row " << y;
}

}  // namespace
