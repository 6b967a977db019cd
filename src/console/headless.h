// The headless back end: keys come from a script, the screen is read back by
// the tests. Ending the program, or asking for a key when the script is used
// up and no more are given, unwinds to the test as an exception.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "console/backend.h"

namespace console {

struct ProgramExit {
  int code;
};
struct ScriptExhausted {};

class HeadlessBackend : public Backend {
 public:
  // Key bytes still to be delivered.
  std::deque<std::uint8_t> script;
  // Called when a key is wanted and the script is empty; it may inspect the
  // screen and push more keys. Without it, or when it adds none, the read
  // throws ScriptExhausted.
  std::function<void()> onIdle;

  int bells = 0;
  long sleptMilliseconds = 0;
  long long clockMs = 0;  // advanced by Sleep and by waits with a time limit
  int presents = 0;
  bool restored = false;
  std::string afterRestore;  // what stays in the terminal after the end
  CursorState cursor;  // as last presented

  // Keys: plain characters as themselves; Extended(scan) for 0 + scan code.
  void Type(std::string_view bytes);
  // A paste of the text (code page 866), as a terminal's bracketed paste.
  void Paste(std::string_view text);
  std::deque<std::string> pastes;
  void Extended(std::uint8_t scanCode);

  void Present(const Cell (&screen)[ScreenRows][ScreenCols], const CursorState& cursor) override;
  void ReadInput(std::deque<std::uint8_t>& keys, int timeoutMs) override;
  void Bell() override { ++bells; }
  void Sleep(int milliseconds) override {
    sleptMilliseconds += milliseconds;
    clockMs += milliseconds;
  }
  long long NowMs() const override { return clockMs; }
  void Restore() override { restored = true; }
  void WriteAfterRestore(std::string_view utf8) override { afterRestore += utf8; }
  [[noreturn]] void Exit(int exitCode) override;
  std::string TakePaste() override;
};

// Screen read-back, 1-based absolute coordinates. Text comes as UTF-8.
std::string ScreenRowText(int row);
std::string ScreenText(int x, int y, int length);
std::string ScreenDump();  // all 25 rows, each ended by a newline
std::uint8_t AttrAt(int x, int y);
std::uint8_t CharAt(int x, int y);

}  // namespace console
