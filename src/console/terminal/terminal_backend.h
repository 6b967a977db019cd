// The back end for a real terminal: the controlling terminal /dev/tty driven
// through ncursesw for output, with the key bytes read and decoded here.
// Standard input and output may be redirected; they are not used.
#pragma once

#include <chrono>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>

#include "console/backend.h"
#include "console/terminal/colors.h"
#include "console/terminal/key_decoder.h"

struct screen;  // ncurses' SCREEN

namespace console {

class TerminalBackend final : public Backend {
 public:
  TerminalBackend() = default;
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;
  ~TerminalBackend() override;

  // Takes over the terminal: raw input, the full screen, signal handling,
  // and with mouse the mouse's reports where the terminal type gives them
  // (TerminalReportsMouse). On failure returns false and says why in error.
  bool Open(std::string& error, bool mouse);

  void Present(const Cell (&screen)[ScreenRows][ScreenCols], const CursorState& cursor) override;
  void ReadInput(std::deque<Event>& events, int timeoutMs) override;
  void Bell() override;
  void Sleep(int milliseconds) override;
  void Restore() override;  // safe to call more than once
  void WriteAfterRestore(std::string_view utf8) override;
  [[noreturn]] void Exit(int exitCode) override;

 private:
  using Clock = std::chrono::steady_clock;

  void HandleSignals();
  void Suspend();
  void LeaveTheFirstUpdate();
  void Redraw();  // the whole terminal again, at its current size
  void DrawScreen(bool everything);
  void DrawNotice();
  short PairOf(std::uint8_t attr, const CellLook& look);  // look: LookOf(attr)
  void ShowCursor();
  void SendCursorShape(int decscusr);
  void ReadTerminal(std::deque<Event>& events);
  void SendMouseMode(bool on);  // on only with mouse_; sent only when it changes
  // Modes turned on go out in one write before the next update draws.
  void Queue(std::string_view bytes) { queued_ += bytes; }
  void WriteQueued();
  void PlaceMouse(std::deque<Event>& events, std::size_t from) const;
  [[noreturn]] void HangUp();
  // Ends the program as the signal does by default, with the ending hook first.
  [[noreturn]] void EndBySignal(int signal);

  int fd_ = -1;
  std::chrono::milliseconds escapeDelay_{EscapeTimeoutMs};
  std::FILE* file_ = nullptr;
  ::screen* screen_ = nullptr;
  bool open_ = false;
  bool restored_ = false;
  bool tooSmall_ = false;
  int rows_ = 0, cols_ = 0;
  bool resized_ = false;  // a Resize event is owed to the program
  // Screen rows left out at the top: 1 on a terminal of 24 rows, which shows
  // rows 2 to 25 (the first is a frame line, whose only text is the results
  // screen's title).
  int firstRow_ = 0;
  std::string heldInput_;  // what was typed while the terminal was too small
  ColorDepth depth_ = ColorDepth::None;
  // The colour pair of each attribute byte, made when it is first drawn;
  // 0 (the terminal's own colours) not yet, or on a terminal without colours.
  short pairs_[256] = {};
  wchar_t glyphs_[256] = {};
  // The curses cells of the characters and attributes drawn lately
  // (terminal_backend.cpp).
  struct MadeCells;
  std::unique_ptr<MadeCells> made_;

  Cell latest_[ScreenRows][ScreenCols];  // as last presented
  Cell drawn_[ScreenRows][ScreenCols];   // as the terminal shows it, when drawnValid_
  bool drawnValid_ = false;
  bool presented_ = false;  // a screen has come to be shown: until then nothing is drawn
  CursorState cursor_;

  const char* setShape_ = nullptr;    // terminfo Ss (DECSCUSR), or null
  const char* resetShape_ = nullptr;  // terminfo Se, or null
  int shapeSent_ = -1;                // DECSCUSR value in force, -1: the terminal's own
  int visibility_ = -1;               // curs_set value in force
  bool mouse_ = false;                // the mouse is the program's while the screen shows
  bool mouseSent_ = false;            // its reports are on in the terminal
  std::string queued_;                // see Queue

  KeyDecoder decoder_;
  Clock::time_point lastInput_;
};

// Opens the controlling terminal and returns the back end bound to it, with
// the mouse the program's when asked and the terminal gives it. When there is
// no usable terminal it writes why to standard error and ends the program
// with exit code 1.
Backend& OpenTerminal(bool mouse);

}  // namespace console
