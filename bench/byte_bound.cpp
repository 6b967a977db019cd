#include "byte_bound.h"

#include <string>

#include "console/terminal/colors.h"
#include "console/terminal/glyphs.h"

namespace bench {
namespace {

using console::ColorDepth;

std::size_t Digits(int n) { return std::to_string(n).size(); }

// CSI row ; col H, the parameters that are 1 left out.
std::size_t CursorPosition(int row, int col) {
  if (col == 1) return row == 1 ? 3 : 3 + Digits(row);
  return 4 + Digits(row) + Digits(col);
}

// CSI parameters m, only the colours that change: a foreground 30-37 or
// 90-97, a background 40-47 or 100-107.
std::size_t Sgr(int from, int to) {
  const console::CellLook a = console::LookOf(static_cast<std::uint8_t>(from < 0 ? 0 : from), ColorDepth::Sixteen);
  const console::CellLook b = console::LookOf(static_cast<std::uint8_t>(to), ColorDepth::Sixteen);
  std::size_t params = 0, count = 0;
  if (from < 0 || a.foreground != b.foreground) {
    params += 2;  // 30-37 and 90-97 alike
    ++count;
  }
  if (from < 0 || a.background != b.background) {
    params += b.background < 8 ? 2 : 3;  // 40-47, 100-107
    ++count;
  }
  return count == 0 ? 0 : 3 + params + (count - 1);
}

std::size_t Utf8Length(wchar_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

std::size_t BoundBytes(const Frame& before, const Frame& after) {
  std::size_t bytes = 0;
  int attr = -1;  // the colours in force: none known before the first cell
  for (int r = 0; r < console::ScreenRows; ++r) {
    for (int c = 0; c < console::ScreenCols; ++c) {
      if (before.cells[r][c] == after.cells[r][c]) continue;
      bytes += CursorPosition(r + 1, c + 1);
      for (; c < console::ScreenCols && !(before.cells[r][c] == after.cells[r][c]); ++c) {
        const console::Cell cell = after.cells[r][c];
        bytes += Sgr(attr, cell.attr) + Utf8Length(console::GlyphOf(cell.ch));
        attr = cell.attr;
      }
    }
  }
  const console::CursorState &from = before.cursor, &to = after.cursor;
  if (to.visible && (!from.visible || from.x != to.x || from.y != to.y)) bytes += CursorPosition(to.y, to.x);
  if (to.visible != from.visible) bytes += 6;  // CSI ? 25 h or l
  return bytes;
}

}  // namespace bench
