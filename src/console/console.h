// The text console: an 80x25 screen of cells, a text window with its cursor
// and attribute, text output, the user's input as events and pauses.
// Everything above this layer draws and reads its input through it; the back
// end (a terminal, or the headless one of the tests) only shows the cells
// and supplies the events.
//
// Coordinates count from 1. Window(), GotoXY() and the cursor work as the
// classic text consoles do: output goes to the cursor of the current text
// window, wraps at its right edge and scrolls it at its bottom row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/ascii.h"
#include "console/colours.h"
#include "console/event.h"

namespace console {

class Backend;

inline constexpr int ScreenCols = 80;
inline constexpr int ScreenRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = attr::LightGreyOnBlack;  // colours.h
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The screen buffer, row by row: Screen[y - 1][x - 1] is column x, row y.
// Written directly by the toolkit's frame, shadow and save/restore code.
extern Cell Screen[ScreenRows][ScreenCols];

// A text window in absolute screen coordinates, corners inclusive.
struct Rect {
  int x1 = 1, y1 = 1, x2 = ScreenCols, y2 = ScreenRows;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Binds the console to a back end and resets it: whole screen as text window,
// blank cells in light grey on black, cursor at 1,1, attribute light grey on
// black, no event waiting.
void Init(Backend& backend);
// Restores the terminal (or whatever the back end stands for). Safe to call twice.
void Shutdown();

// --- text window, cursor, attribute ---
// Ignored unless 1 <= x1 <= x2 <= 80 and 1 <= y1 <= y2 <= 25; the cursor goes to 1,1.
void Window(int x1, int y1, int x2, int y2);
Rect WindowRect();
// Sets the window corners as given, without checks (restoring a saved state).
void SetWindowRect(Rect r);
// Window-relative; ignored when outside the window.
void GotoXY(int x, int y);
int WhereX();
int WhereY();

extern std::uint8_t TextAttr;
void TextBackground(Colour colour);  // the high nibble
void LowVideo();                 // clears the intensity bit of the foreground

// --- text output (bytes are code page 866) ---
// Only these act as controls; every other byte shows its glyph.
namespace control {
inline constexpr std::uint8_t Bell = ascii::Bell;
inline constexpr std::uint8_t Backspace = ascii::Backspace;            // back one column
inline constexpr std::uint8_t LineFeed = ascii::LineFeed;              // down one row
inline constexpr std::uint8_t CarriageReturn = ascii::CarriageReturn;  // to column 1
}  // namespace control
void Write(std::string_view text);
void WriteChar(std::uint8_t c);
void RingBell();
void WriteLn(std::string_view text = {});  // text, then CR LF
void ClrScr();  // the window filled with blanks in TextAttr, cursor to 1,1
void ClrEol();  // from the cursor to the window's right edge

// --- input ---
// What the user does comes as events (event.h), in order.
bool EventWaiting();
// The next event; waits without using the processor until there is one.
Event ReadEvent();
// The next key; a paste, the mouse or a resize before it pass unused (a
// screen that waits for any key).
Key ReadKey();
// The same, where a click counts as a key too (Gesture::Click, given as
// Enter): a screen whose only answer is "any key".
Key ReadKeyOrClick();
// Drops every event already waiting.
void DropWaitingEvents();
// Milliseconds on the back end's clock, which never goes back.
long long NowMs();
// How many events have been read since start-up.
unsigned long EventsRead();

// Called when the program is about to wait for a key and none is waiting,
// not even the rest of a burst already on its way. Returns how long that wait
// may last (milliseconds) before it is called again, or -1 for no limit.
// Keys that keep coming do not hold it off: amid them it is called again
// once that time has passed (IdleHookAmidKeysMs after the last call when it
// asked for no limit).
using IdleHook = int (*)();
inline constexpr int IdleHookAmidKeysMs = 50;
void SetIdleHook(IdleHook hook);

// Called once, outside any signal handler, when a signal or the loss of the
// terminal ends the program, before the terminal is given back.
using EndingHook = void (*)();
void SetEndingHook(EndingHook hook);
// For the back ends: runs the ending hook (once).
void RunEndingHook();

// --- pauses and the cursor ---
void Delay(int milliseconds);
// Hardware cursor shape by scan lines, as a PC adapter takes it: a start line
// with bit 5 set (20h) hides the cursor; 6..7 is the underline of overwrite,
// 3..7 the half block of insert mode.
void SetCursorShape(int startLine, int endLine);
void HideCursor();
bool CursorVisible();
int CursorStartLine();
int CursorEndLine();

// Draws what has changed (the back ends call this themselves before waiting).
void Present();

// --- ending the program ---
// Screen rows (first..last) that stay visible in the terminal after the
// program has ended, as plain text below the shell's last output.
void KeepOnScreenAtExit(int firstRow, int lastRow);
// Restores the terminal and ends the program with the exit code.
[[noreturn]] void Halt(int exitCode);
// A fatal error: restores the terminal, reports the error code and what
// failed in one line on stderr, and ends the program with that code as its
// exit code (before Init too).
[[noreturn]] void RunError(int code, std::string_view what);

}  // namespace console
