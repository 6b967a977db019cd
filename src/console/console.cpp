#include "console/console.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <utility>

#include "common/cp866.h"
#include "console/backend.h"
#include "console/keys.h"

namespace console {

Cell Screen[ScreenRows][ScreenCols];
std::uint8_t TextAttr = attr::LightGreyOnBlack;

namespace {

Backend* backend = nullptr;
bool restored = false;
Rect window;
int cursorX = 1, cursorY = 1;  // absolute
int cursorStart = 6, cursorEnd = 7;
std::deque<Event> events;
unsigned long eventsRead = 0;
IdleHook idleHook = nullptr;
long long idleHookDueMs = 0;  // when the idle hook runs amid keys
EndingHook endingHook = nullptr;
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

// The bytes that Write acts on (control::).
constexpr bool IsControl(std::uint8_t c) {
  constexpr unsigned Controls = (1u << control::Bell) | (1u << control::Backspace) |
                                (1u << control::LineFeed) | (1u << control::CarriageReturn);
  return c <= control::CarriageReturn && ((1u << c) & Controls) != 0;
}

// Whether any of eight bytes is below 14, where the controls lie: a byte
// below 14 is the first to borrow when 14 is taken from each.
bool AnyBelow14(std::uint64_t eight) {
  constexpr std::uint64_t EveryByte = 0x0101010101010101;
  return ((eight - EveryByte * 14) & ~eight & (EveryByte * 0x80)) != 0;
}

// How many of the n bytes from p on come before the first control; eight
// at a time while no byte can be one.
std::ptrdiff_t OrdinaryRun(const char* p, std::ptrdiff_t n) {
  std::ptrdiff_t k = 0;
  std::uint64_t eight;
  for (; k + 8 <= n; k += 8) {
    std::memcpy(&eight, p + k, sizeof eight);
    if (AnyBelow14(eight)) break;
  }
  if (k + 8 > n && n >= 8) {  // what is left lies within the last eight bytes
    std::memcpy(&eight, p + n - 8, sizeof eight);
    if (!AnyBelow14(eight)) return n;
  }
  while (k < n && !IsControl(static_cast<std::uint8_t>(p[k]))) ++k;
  return k;
}

// n cells from cell on get the characters from p on, in attribute attr.
void FillCells(Cell* cell, const char* p, std::ptrdiff_t n, std::uint8_t attr) {
  std::ptrdiff_t k = 0;
  if constexpr (std::endian::native == std::endian::little) {
    // Four at a time: the characters spread to the low bytes of four cells,
    // the attribute fills their high bytes.
    static_assert(sizeof(Cell) == 2 && offsetof(Cell, ch) == 0 && offsetof(Cell, attr) == 1);
    const std::uint64_t attrs = (0x0001000100010001u * attr) << 8;
    for (; k + 4 <= n; k += 4) {
      std::uint32_t four;
      std::memcpy(&four, p + k, sizeof four);
      std::uint64_t cells = four;
      cells = (cells | cells << 16) & 0x0000FFFF0000FFFFu;
      cells = (cells | cells << 8) & 0x00FF00FF00FF00FFu;
      cells |= attrs;
      std::memcpy(static_cast<void*>(cell + k), &cells, sizeof cells);
    }
  }
  for (; k < n; ++k) cell[k] = Cell{static_cast<std::uint8_t>(p[k]), attr};
}

// The idle hook's call, and when it is due again amid keys: when it asked,
// or soon when it asked for no time.
int RunIdleHook() {
  const int ms = idleHook();
  idleHookDueMs = NowMs() + (ms >= 0 ? ms : IdleHookAmidKeysMs);
  return ms;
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
  TextAttr = attr::LightGreyOnBlack;
  events.clear();
  idleHook = nullptr;
  idleHookDueMs = 0;
  endingHook = nullptr;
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

void TextBackground(Colour colour) {
  TextAttr = static_cast<std::uint8_t>((TextAttr & 0x0F) | (static_cast<unsigned>(colour) << 4));
}
void LowVideo() { TextAttr &= 0xF7; }

void WriteChar(std::uint8_t c) {
  switch (c) {
    case control::Bell:
      if (backend) backend->Bell();
      return;
    case control::Backspace:
      if (cursorX > window.x1) --cursorX;
      return;
    case control::LineFeed:
      LineFeed();
      return;
    case control::CarriageReturn:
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

void RingBell() { WriteChar(control::Bell); }

void Write(std::string_view text) {
  // Runs of ordinary characters go straight into the row: first the run's
  // length, then one copy of it. Controls and the wrap at the right edge
  // take the general path.
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const auto c = static_cast<std::uint8_t>(*p);
    if (IsControl(c) || cursorX == window.x2) {
      WriteChar(c);
      ++p;
      continue;
    }
    const auto room = std::min(static_cast<std::ptrdiff_t>(window.x2 - cursorX),  // not the last column
                               end - p);
    const std::ptrdiff_t n = OrdinaryRun(p, room);  // at least the one ordinary c
    FillCells(&Screen[cursorY - 1][cursorX - 1], p, n, TextAttr);
    cursorX += static_cast<int>(n);
    p += n;
  }
}

void WriteLn(std::string_view text) {
  Write(text);
  WriteChar(control::CarriageReturn);
  WriteChar(control::LineFeed);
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

bool EventWaiting() {
  if (events.empty()) backend->ReadInput(events, 0);
  return !events.empty();
}

Event ReadEvent() {
  while (events.empty()) {
    Present();
    int timeout = -1;
    if (idleHook) {
      backend->ReadInput(events, 0);
      if (!events.empty()) break;
      timeout = RunIdleHook();
    }
    backend->ReadInput(events, timeout);
  }
  // Events that keep coming hold no wait: the hook runs amid them once the
  // time it asked for has passed.
  if (idleHook && NowMs() >= idleHookDueMs) RunIdleHook();
  Event e = std::move(events.front());
  events.pop_front();
  ++eventsRead;
  return e;
}

Key ReadKey() {
  for (;;) {
    const Event e = ReadEvent();
    if (const Key* k = std::get_if<Key>(&e)) return *k;
  }
}

Key ReadKeyOrClick() {
  for (;;) {
    const Event e = ReadEvent();
    if (const Key* k = std::get_if<Key>(&e)) return *k;
    if (const Mouse* m = std::get_if<Mouse>(&e); m && GestureOf(*m) == Gesture::Click) return CharKey(key::Enter);
  }
}

void DropWaitingEvents() {
  while (EventWaiting()) ReadEvent();
}

unsigned long EventsRead() { return eventsRead; }
long long NowMs() { return backend->NowMs(); }

long long Backend::NowMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
void SetIdleHook(IdleHook hook) {
  idleHook = hook;
  idleHookDueMs = 0;
}
void SetEndingHook(EndingHook hook) { endingHook = hook; }

void RunEndingHook() {
  const EndingHook hook = endingHook;
  endingHook = nullptr;
  if (hook) hook();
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
int CursorEndLine() { return cursorEnd; }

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
  // Before the terminal was taken there is nothing to give back.
  if (backend) backend->Exit(code);
  std::exit(code);
}

}  // namespace console
