#include "tui/menu.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <variant>

#include "console/console.h"
#include "console/keys.h"
#include "tui/windows.h"

namespace tui {

PString<255> MenuItems[MenuCapacity + 1];

namespace {

namespace key = console::key;
namespace scan = console::scan;

// The item grid, computed once per call in 16-bit values with truncating
// division. Grid slot (column i, row j) is number (i - 1) * rows + j.
struct MenuLayout {
  std::int16_t n, maxLen, rows, cols, gap, margin;
};

// Where the highlight stands: grid column and row, and the item in slot 1.
struct MenuPosition {
  std::int16_t column = 1, row = 1, top = 1;
};

enum class MenuAction { Down, Up, Left, Right, Home, End, Choose, Cancel };

struct MenuKey {
  std::uint8_t code;
  MenuAction action;
};

// Keys by their code alone: characters and scan codes share one space, so
// "P" is Down, "H" Up, "K" Left, "M" Right, "G" Home, "O" End and "D" acts as
// F10; the characters are the main loop's own for the same moves.
constexpr MenuKey MenuKeys[] = {
    {scan::Down, MenuAction::Down},  {key::Space, MenuAction::Down},     {'#', MenuAction::Down},
    {scan::Up, MenuAction::Up},      {'*', MenuAction::Up},              {scan::Left, MenuAction::Left},
    {scan::Right, MenuAction::Right}, {scan::Home, MenuAction::Home},    {key::CtrlEnter, MenuAction::Home},
    {'&', MenuAction::Home},         {scan::End, MenuAction::End},       {'!', MenuAction::End},
    {key::Enter, MenuAction::Choose}, {scan::F10, MenuAction::Choose},   {key::Esc, MenuAction::Cancel},
};

constexpr std::uint8_t UpMark = 24;
constexpr std::uint8_t DownMark = 25;

// The bottom frame line needs row 25. A rectangle touching the screen's
// edge (x1 = 1, y1 = 1, x2 = 80) passes: the window then comes out smaller,
// the layout stays as computed, and marks beyond column 80 are left out.
bool Usable(int x1, int y1, int x2, int y2, int n) {
  return 1 <= n && n <= MenuCapacity && x1 >= 1 && y1 >= 1 && x2 <= console::ScreenCols &&
         y2 <= console::ScreenRows - 1 && x1 <= x2 && y1 <= y2;
}

// Fails (returns false) when not even one column of items fits: an item
// needs its own width plus the one-cell separator the column count allows for.
bool ComputeLayout(int x1, int y1, int x2, int y2, int n, MenuLayout& m) {
  m.n = static_cast<std::int16_t>(n);
  m.maxLen = 0;
  for (int k = 1; k <= n; ++k)
    m.maxLen = std::max<std::int16_t>(m.maxLen, static_cast<std::int16_t>(MenuItems[k].size()));
  const std::int16_t width = static_cast<std::int16_t>(x2 - x1 + 1);
  if (width <= m.maxLen) return false;

  m.rows = static_cast<std::int16_t>(std::min(y2 - y1 + 1, n));
  m.cols = static_cast<std::int16_t>(width / (m.maxLen + 1));
  // Drop the columns that would stay entirely empty.
  const std::int16_t emptySlots = static_cast<std::int16_t>(m.cols * m.rows - n);
  if (emptySlots >= m.rows) m.cols = static_cast<std::int16_t>(m.cols - emptySlots / m.rows);
  m.gap = static_cast<std::int16_t>((width - (m.cols + 1) * m.maxLen) / m.cols);
  // A negative gap would make neighbouring columns overlap.
  if (m.cols > 1 && m.gap < 0) m.gap = 0;
  m.margin = static_cast<std::int16_t>((width - m.cols * m.maxLen - (m.cols - 1) * m.gap) / 2);
  return true;
}

int SelectedItem(const MenuLayout& m, const MenuPosition& p) {
  return (p.column - 1) * m.rows + p.row + p.top - 1;
}

// Writes the item shown in grid slot (column, row) in the current attribute.
void WriteSlot(const MenuLayout& m, const MenuPosition& p, int column, int row) {
  console::GotoXY((m.maxLen + m.gap) * (column - 1) + m.margin + 1, row);
  console::Write(MenuItems[(column - 1) * m.rows + row + p.top - 1]);
}

void PutFrameCell(int x, int y, std::uint8_t ch, std::uint8_t attr) {
  if (x < 1 || x > console::ScreenCols || y < 1 || y > console::ScreenRows) return;
  console::Screen[y - 1][x - 1] = console::Cell{ch, attr};
}

// Arrows on the right frame line tell whether there are items before or
// after the selected one; without them the line shows the plain frame.
void DrawScrollMarks(int x2, int y1, int y2, const MenuLayout& m, const MenuPosition& p, const WindowLook& look) {
  if (m.rows <= 1) return;
  const SchemeColorsRec& colors = ColoursOf(look.scheme);
  const std::uint8_t line = CharsOf(look.frame).vertical;
  const int selected = SelectedItem(m, p);
  if (selected > 1)
    PutFrameCell(x2 + 1, y1, UpMark, colors.text);
  else
    PutFrameCell(x2 + 1, y1, line, colors.frame);
  if (selected < m.n)
    PutFrameCell(x2 + 1, y2, DownMark, colors.text);
  else
    PutFrameCell(x2 + 1, y2, line, colors.frame);
}

void DrawGrid(const MenuLayout& m, const MenuPosition& p, const SchemeColorsRec& colors) {
  console::TextAttr = colors.text;
  for (int i = 1; i <= m.cols; ++i)
    for (int j = 1; j <= m.rows; ++j)
      if ((i - 1) * m.rows + j <= m.n) WriteSlot(m, p, i, j);
}

// Returns whether the move needs a full redraw.
bool ApplyMove(MenuAction action, const MenuLayout& m, MenuPosition& p) {
  switch (action) {
    case MenuAction::Down: ++p.row; break;
    case MenuAction::Up: --p.row; break;
    case MenuAction::Left: --p.column; break;
    case MenuAction::Right: ++p.column; break;
    case MenuAction::Home:
      p = MenuPosition{};
      return true;
    case MenuAction::End:
      p.column = m.cols;
      p.row = m.n;
      p.top = static_cast<std::int16_t>(std::max(m.n - m.cols * m.rows, 1));
      return true;
    default: break;
  }
  return false;
}

// Brings a moved position back onto the grid, in this order: past either
// side of a row moves to the neighbouring row, past the top or bottom of a
// column moves to the neighbouring column, and past the whole grid scrolls
// the list by one item. Returns whether the list scrolled (a full redraw).
bool Normalise(const MenuLayout& m, MenuPosition& p) {
  bool redraw = false;
  const int maxTop = m.n - m.cols * m.rows + 1;
  if (p.column > m.cols) {
    --p.column;
    ++p.row;
  }
  if (p.column < 1) {
    p.column = 1;
    --p.row;
  }
  if (p.row < 1 && p.column == 1) {
    p.row = 1;
    if (p.top > 1) --p.top;
    redraw = true;
  }
  if (p.row < 1) {
    p.row = m.rows;
    --p.column;
  }
  if (p.row > m.rows && p.column == m.cols) {
    p.row = m.rows;
    if (maxTop > p.top) ++p.top;
    redraw = true;
  }
  if (p.row > m.rows) {
    p.row = 1;
    ++p.column;
  }
  const int excess = SelectedItem(m, p) - m.n;
  if (p.column == m.cols && excess > 0) p.row = static_cast<std::int16_t>(p.row - excess);
  return redraw;
}

// The slot of the item under a click, if any: an item takes its column's
// width on its row, inside the menu's window.
std::optional<MenuPosition> SlotAt(const MenuLayout& m, const MenuPosition& p, int x, int y) {
  const console::Rect r = console::WindowRect();
  if (x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2) return std::nullopt;
  const int row = y - r.y1 + 1;
  if (row > m.rows) return std::nullopt;
  for (int column = 1; column <= m.cols; ++column) {
    const int left = r.x1 + (m.maxLen + m.gap) * (column - 1) + m.margin;
    if (x < left || x >= left + m.maxLen) continue;
    MenuPosition at = p;
    at.column = static_cast<std::int16_t>(column);
    at.row = static_cast<std::int16_t>(row);
    if (SelectedItem(m, at) > m.n) return std::nullopt;
    return at;
  }
  return std::nullopt;
}

// What an event does in the menu: a key by its table, a click on an item
// chooses it (as Enter would once the keys had moved there), the wheel moves
// as Up and Down do.
std::optional<MenuAction> ActionOf(const console::Event& event, const MenuLayout& m, MenuPosition& p) {
  if (const auto* key = std::get_if<console::Key>(&event)) {
    const std::uint8_t code = key->code;
    const MenuKey* found = std::find_if(std::begin(MenuKeys), std::end(MenuKeys),
                                        [code](const MenuKey& k) { return k.code == code; });
    if (found == std::end(MenuKeys)) return std::nullopt;
    return found->action;
  }
  const auto* mouse = std::get_if<console::Mouse>(&event);
  if (!mouse) return std::nullopt;
  switch (console::GestureOf(*mouse)) {
    case console::Gesture::Click:
      if (const std::optional<MenuPosition> at = SlotAt(m, p, mouse->x, mouse->y)) {
        p = *at;
        return MenuAction::Choose;
      }
      return std::nullopt;
    case console::Gesture::WheelUp: return MenuAction::Up;
    case console::Gesture::WheelDown: return MenuAction::Down;
    default: return std::nullopt;
  }
}

}  // namespace

std::int16_t MenuSelect(int x1, int y1, int x2, int y2, int n, const WindowLook& look) {
  HideCursor();
  MenuLayout m{};
  if (!Usable(x1, y1, x2, y2, n) || !ComputeLayout(x1, y1, x2, y2, n, m)) return -2;

  MenuPosition p;
  bool redraw = true;
  OpenWindow(x1, y1, x2, y2, look);
  const SchemeColorsRec& colors = ColoursOf(look.scheme);
  for (;;) {
    if (redraw) {
      DrawScrollMarks(x2, y1, y2, m, p, look);
      DrawGrid(m, p, colors);
      redraw = false;
    }
    const int column = p.column;
    const int row = p.row;
    console::TextAttr = colors.highlight;
    WriteSlot(m, p, column, row);

    const console::Event event = console::ReadEvent();
    console::TextAttr = colors.text;
    WriteSlot(m, p, column, row);

    const std::optional<MenuAction> action = ActionOf(event, m, p);
    if (!action) continue;
    if (*action == MenuAction::Choose || *action == MenuAction::Cancel) {
      const int chosen = SelectedItem(m, p);
      CloseWindow();
      return static_cast<std::int16_t>(*action == MenuAction::Choose ? chosen : -1);
    }
    if (ApplyMove(*action, m, p)) redraw = true;
    if (Normalise(m, p)) redraw = true;
  }
}

}  // namespace tui
