#include "console/console.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

#include "common/cp866.h"
#include "console/backend.h"

namespace console {

Cell Screen[ScreenRows][ScreenCols];
std::uint8_t TextAttr = 0x07;

namespace {

Backend* backend = nullptr;
bool restored = false;
Rect window;
int cursorX = 1, cursorY = 1;  // absolute
int cursorStart = 6, cursorEnd = 7;
std::deque<std::uint8_t> keys;
int keepFirstRow = 0, keepLastRow = -1;

// The kept rows as text, trailing blanks dropped.
std::string KeptRowsText() {
  std::string out;
  for (int y = keepFirstRow; y <= keepLastRow; ++y) {
    std::string row;
    for (int x = 0; x < ScreenCols; ++x) row += static_cast<char>(Screen[y - 1][x].ch);
    row.erase(row.find_last_not_of(' ') + 1);
    out += Cp866ToUtf8(row) + "\n";
  }
  return out;
}

bool OnScreen(const Rect& r) {
  return 1 <= r.x1 && r.x1 <= r.x2 && r.x2 <= ScreenCols && 1 <= r.y1 && r.y1 <= r.y2 &&
         r.y2 <= ScreenRows;
}

void ScrollWindowUp() {
  for (int y = window.y1; y < window.y2; ++y)
    std::copy_n(&Screen[y][window.x1 - 1], window.width(), &Screen[y - 1][window.x1 - 1]);
  std::fill_n(&Screen[window.y2 - 1][window.x1 - 1], window.width(), Cell{' ', TextAttr});
}

void LineFeed() {
  if (cursorY < window.y2)
    ++cursorY;
  else
    ScrollWindowUp();
}

}  // namespace

void Init(Backend& b) {
  backend = &b;
  restored = false;
  for (auto& row : Screen) std::fill(std::begin(row), std::end(row), Cell{});
  window = Rect{};
  cursorX = cursorY = 1;
  cursorStart = 6;
  cursorEnd = 7;
  TextAttr = 0x07;
  keys.clear();
  keepFirstRow = 0;
  keepLastRow = -1;
}

void Shutdown() {
  if (backend && !restored) {
    restored = true;
    backend->Restore();
    if (keepFirstRow > 0) backend->WriteAfterRestore(KeptRowsText());
  }
}

Backend& CurrentBackend() { return *backend; }

void Window(int x1, int y1, int x2, int y2) {
  Rect r{x1, y1, x2, y2};
  if (!OnScreen(r)) return;
  window = r;
  cursorX = x1;
  cursorY = y1;
}

Rect WindowRect() { return window; }

void SetWindowRect(Rect r) {
  // Clamped only as far as needed to keep the buffer accesses in bounds.
  r.x1 = std::clamp(r.x1, 1, ScreenCols);
  r.x2 = std::clamp(r.x2, r.x1, ScreenCols);
  r.y1 = std::clamp(r.y1, 1, ScreenRows);
  r.y2 = std::clamp(r.y2, r.y1, ScreenRows);
  window = r;
  cursorX = std::clamp(cursorX, window.x1, window.x2);
  cursorY = std::clamp(cursorY, window.y1, window.y2);
}

void GotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > window.width() || y > window.height()) return;
  cursorX = window.x1 + x - 1;
  cursorY = window.y1 + y - 1;
}

int WhereX() { return cursorX - window.x1 + 1; }
int WhereY() { return cursorY - window.y1 + 1; }

void TextColor(int color) { TextAttr = static_cast<std::uint8_t>((TextAttr & 0xF0) | (color & 0x0F)); }
void TextBackground(int color) {
  TextAttr = static_cast<std::uint8_t>((TextAttr & 0x0F) | ((color & 0x0F) << 4));
}
void LowVideo() { TextAttr &= 0xF7; }

void WriteChar(std::uint8_t c) {
  switch (c) {
    case 7:
      if (backend) backend->Bell();
      return;
    case 8:
      if (cursorX > window.x1) --cursorX;
      return;
    case 10:
      LineFeed();
      return;
    case 13:
      cursorX = window.x1;
      return;
    default:
      Screen[cursorY - 1][cursorX - 1] = Cell{c, TextAttr};
      if (cursorX < window.x2) {
        ++cursorX;
      } else {
        cursorX = window.x1;
        LineFeed();
      }
  }
}

void Write(std::string_view text) {
  // Runs of ordinary characters go straight into the row; controls and the
  // wrap at the right edge take the general path.
  std::size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<std::uint8_t>(text[i]);
    if (c == 7 || c == 8 || c == 10 || c == 13 || cursorX == window.x2) {
      WriteChar(c);
      ++i;
      continue;
    }
    Cell* cell = &Screen[cursorY - 1][cursorX - 1];
    const std::size_t room = std::min(static_cast<std::size_t>(window.x2 - cursorX),  // not the last column
                                      text.size() - i);
    const char* from = text.data() + i;
    const std::uint8_t attr = TextAttr;
    std::size_t n = 0;
    for (; n < room; ++n) {
      auto ch = static_cast<std::uint8_t>(from[n]);
      if (ch <= 13 && (ch == 7 || ch == 8 || ch == 10 || ch == 13)) break;
      cell[n].ch = ch;
      cell[n].attr = attr;
    }
    cursorX += static_cast<int>(n);
    i += n;
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  WriteChar(13);
  WriteChar(10);
}

void ClrScr() {
  for (int y = window.y1; y <= window.y2; ++y)
    std::fill_n(&Screen[y - 1][window.x1 - 1], window.width(), Cell{' ', TextAttr});
  cursorX = window.x1;
  cursorY = window.y1;
}

void ClrEol() {
  std::fill(&Screen[cursorY - 1][cursorX - 1], &Screen[cursorY - 1][window.x2], Cell{' ', TextAttr});
}

bool KeyPressed() {
  if (keys.empty()) backend->ReadInput(keys, 0);
  return !keys.empty();
}

void WaitForKey() {
  while (keys.empty()) {
    Present();
    backend->ReadInput(keys, -1);
  }
}

std::uint8_t ReadKey() {
  WaitForKey();
  std::uint8_t k = keys.front();
  keys.pop_front();
  return k;
}

void Delay(int milliseconds) {
  Present();
  backend->Sleep(milliseconds);
}

void SetCursorShape(int startLine, int endLine) {
  cursorStart = startLine;
  cursorEnd = endLine;
}
void HideCursor() { SetCursorShape(0x20, cursorEnd); }
bool CursorVisible() { return (cursorStart & 0x20) == 0; }
int CursorStartLine() { return cursorStart; }

void Present() {
  CursorState c;
  c.x = cursorX;
  c.y = cursorY;
  c.visible = CursorVisible();
  c.insertShape = c.visible && cursorStart < 6;
  backend->Present(Screen, c);
}

void KeepOnScreenAtExit(int firstRow, int lastRow) {
  keepFirstRow = std::clamp(firstRow, 1, ScreenRows);
  keepLastRow = std::clamp(lastRow, 1, ScreenRows);
}

void Halt(int exitCode) {
  Shutdown();
  backend->Exit(exitCode);
  std::abort();  // Exit never returns; this keeps the compiler sure of it
}

void RunError(int code, std::string_view what) {
  Shutdown();
  std::fprintf(stderr, "vimo: fatal error %d: %.*s\n", code, static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  backend->Exit(code);
  std::abort();
}

}  // namespace console
