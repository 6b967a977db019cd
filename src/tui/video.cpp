/*
 * Writes characters with their colours straight into the shared console screen array, and copies
 * blocks of cells out of it and back. The writers pass through ClipRun, which turns window
 * positions into screen cells; the copying functions take the window rectangle as it is,
 * unclipped. DrawBoxFrame ends by shrinking the text window, so later positions count from inside
 * the frame.
 */
#include "tui/video.h"

#include <algorithm>

#include "common/cp866.h"
#include "common/pstring.h"

namespace tui {

namespace {

constexpr auto DoubleBox = "╔═╗║║╚═╝"_cp;

}  // namespace

const std::uint8_t BoxFrameChars[8] = {
    static_cast<std::uint8_t>(DoubleBox.bytes[0]), static_cast<std::uint8_t>(DoubleBox.bytes[1]),
    static_cast<std::uint8_t>(DoubleBox.bytes[2]), static_cast<std::uint8_t>(DoubleBox.bytes[3]),
    static_cast<std::uint8_t>(DoubleBox.bytes[4]), static_cast<std::uint8_t>(DoubleBox.bytes[5]),
    static_cast<std::uint8_t>(DoubleBox.bytes[6]), static_cast<std::uint8_t>(DoubleBox.bytes[7]),
};

namespace {

// The values index the frame array, so their order must stay that of the glyphs in DoubleBox.
enum BoxPart { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };

// The first screen cell of a run at window position (x, y) and how many cells
// of it fit before the window's right edge; 0 when the position lies outside.
int ClipRun(int x, int y, int count, console::Cell*& first) {
  const console::Rect w = console::WindowRect();
  const int column = w.x1 + x - 1;
  const int row = w.y1 + y - 1;
  // A narrow window makes DrawBoxFrame's width - 2 zero or negative, which ends here with first
  // left as the caller set it.
  if (x < 1 || column > w.x2 || y < 1 || row > w.y2 || count <= 0) return 0;
  first = &console::Screen[row - 1][column - 1];
  // In a window of columns 10 to 20, x = 9 is screen column 18, so a run of 5 is cut to 20 - 18 +
  // 1 = 3 cells.
  return std::min(count, w.x2 - column + 1);
}

}  // namespace

void PutString(int x, int y, std::string_view s, std::uint8_t attr) {
  console::Cell* cell = nullptr;
  const int n = ClipRun(x, y, static_cast<int>(std::min<std::size_t>(s.size(), 255)), cell);
  for (int i = 0; i < n; ++i) cell[i] = console::Cell{static_cast<std::uint8_t>(s[i]), attr};
}

void PutCharRun(int x, int y, int n, std::uint8_t ch, std::uint8_t attr) {
  console::Cell* cell = nullptr;
  const int count = ClipRun(x, y, n, cell);
  std::fill_n(cell, count, console::Cell{ch, attr});
}

void DrawBoxFrame(std::string_view title, const std::uint8_t (&frame)[8], std::uint8_t titleAttr,
                  std::uint8_t frameAttr) {
  PString<63> text = title;
  const console::Rect w = console::WindowRect();
  const int width = w.width();
  const int height = w.height();

  PutCharRun(1, 1, 1, frame[TopLeft], frameAttr);
  PutCharRun(2, 1, width - 2, frame[Top], frameAttr);
  PutCharRun(width, 1, 1, frame[TopRight], frameAttr);
  if (!text.empty()) {
    const std::string_view shown = text.view().substr(0, std::max(width - 2, 0));
    // A title of 5 in a width of 20 starts at (20 - 5) / 2 + 1 = 8; the longest, 18, starts at 2
    // and spares both corners.
    PutString((width - static_cast<int>(shown.size())) / 2 + 1, 1, shown, titleAttr);
  }
  for (int row = 2; row <= height - 1; ++row) {
    PutCharRun(1, row, 1, frame[Left], frameAttr);
    PutCharRun(width, row, 1, frame[Right], frameAttr);
  }
  PutCharRun(1, height, 1, frame[BottomLeft], frameAttr);
  PutCharRun(2, height, width - 2, frame[Bottom], frameAttr);
  PutCharRun(width, height, 1, frame[BottomRight], frameAttr);

  // The inside of the frame becomes the text window.
  console::SetWindowRect({w.x1 + 1, w.y1 + 1, w.x2 - 1, w.y2 - 1});
}

void StoreWindowCells(std::vector<console::Cell>& buffer) {
  const console::Rect w = console::WindowRect();
  buffer.resize(static_cast<std::size_t>(w.width() * w.height()));
  auto out = buffer.begin();
  for (int y = w.y1; y <= w.y2; ++y)
    out = std::copy_n(&console::Screen[y - 1][w.x1 - 1], w.width(), out);
}

// The buffer keeps no record of its shape, so the window must have the width it had in
// StoreWindowCells, or the rows shift.
void LoadWindowCells(const std::vector<console::Cell>& buffer) {
  const console::Rect w = console::WindowRect();
  auto in = buffer.begin();
  for (int y = w.y1; y <= w.y2; ++y) {
    const auto n = std::min<std::ptrdiff_t>(w.width(), buffer.end() - in);
    std::copy_n(in, n, &console::Screen[y - 1][w.x1 - 1]);
    in += n;
  }
}

void SaveTextWindow(TextWindowState& state) {
  state.window = console::WindowRect();
  state.cursorX = console::WhereX();
  state.cursorY = console::WhereY();
  state.attr = console::TextAttr;
}

void RestoreTextWindow(const TextWindowState& state) {
  // The window comes first because the saved cursor position is relative to it.
  console::SetWindowRect(state.window);
  console::GotoXY(state.cursorX, state.cursorY);
  console::TextAttr = state.attr;
}

}  // namespace tui
