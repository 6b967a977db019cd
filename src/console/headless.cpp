#include "console/headless.h"

#include "common/cp866.h"
#include "console/keys.h"

namespace console {

void HeadlessBackend::Type(std::string_view bytes) {
  for (char c : bytes) script.push_back(static_cast<std::uint8_t>(c));
}

void HeadlessBackend::Paste(std::string_view text) {
  Extended(scan::Paste);
  pastes.emplace_back(text);
}

std::string HeadlessBackend::TakePaste() {
  if (pastes.empty()) return {};
  std::string text = std::move(pastes.front());
  pastes.pop_front();
  return text;
}

void HeadlessBackend::Extended(std::uint8_t scanCode) {
  script.push_back(0);
  script.push_back(scanCode);
}

void HeadlessBackend::Present(const Cell (&)[ScreenRows][ScreenCols], const CursorState& c) {
  ++presents;
  cursor = c;
}

void HeadlessBackend::ReadInput(std::deque<std::uint8_t>& keys, int timeoutMs) {
  if (script.empty() && timeoutMs < 0 && onIdle) onIdle();
  if (script.empty()) {
    if (timeoutMs < 0) throw ScriptExhausted{};
    clockMs += timeoutMs;  // the wait passes with no key
    return;
  }
  // One key at a time, as a keyboard delivers them: an extended key's two bytes together.
  std::uint8_t k = script.front();
  script.pop_front();
  keys.push_back(k);
  if (k == 0 && !script.empty()) {
    keys.push_back(script.front());
    script.pop_front();
  }
}

void HeadlessBackend::Exit(int exitCode) { throw ProgramExit{exitCode}; }

std::string ScreenText(int x, int y, int length) {
  std::string bytes;
  for (int i = 0; i < length && x + i <= ScreenCols; ++i)
    bytes += static_cast<char>(Screen[y - 1][x + i - 1].ch);
  return Cp866ToUtf8(bytes);
}

std::string ScreenRowText(int row) { return ScreenText(1, row, ScreenCols); }

std::string ScreenDump() {
  std::string out;
  for (int y = 1; y <= ScreenRows; ++y) out += ScreenRowText(y) + "\n";
  return out;
}

std::uint8_t AttrAt(int x, int y) { return Screen[y - 1][x - 1].attr; }
std::uint8_t CharAt(int x, int y) { return Screen[y - 1][x - 1].ch; }

}  // namespace console
