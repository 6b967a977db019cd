#include "console/terminal/terminfo.h"

#include <cstdlib>

#include "console/terminal/curses_library.h"

namespace console {

namespace {

std::string* collected = nullptr;

int Collect(int c) {
  collected->push_back(static_cast<char>(c));
  return c;
}

}  // namespace

std::string TerminfoBytes(const char* capability) {
  std::string out;
  collected = &out;
  Curses().tputs(capability, 1, Collect);
  collected = nullptr;
  return out;
}

bool CanAddressCursor() {
  const char* cup = Curses().tigetstr("cup");
  return cup != nullptr && cup != reinterpret_cast<char*>(-1);
}

namespace {

// Terminal types that report the mouse as xterm does, though some of their
// terminfo entries do not say so; a type is one of them by its name alone or
// with a variant after "-" or "." (xterm-256color, screen.xterm-256color).
constexpr std::string_view MouseKin[] = {
    "xterm", "tmux", "screen", "rxvt", "alacritty", "foot", "st", "kitty", "wezterm", "putty",
    "konsole", "gnome", "vte", "mintty", "iterm", "iTerm2",
};

}  // namespace

bool ReportsMouse(bool hasMouseCapability, std::string_view term) {
  if (hasMouseCapability) return true;
  for (std::string_view kin : MouseKin)
    if (term.starts_with(kin) && (term.size() == kin.size() || term[kin.size()] == '-' || term[kin.size()] == '.'))
      return true;
  return false;
}

bool TerminalReportsMouse() {
  const char* kmous = Curses().tigetstr("kmous");
  const char* term = std::getenv("TERM");
  return ReportsMouse(kmous != nullptr && kmous != reinterpret_cast<char*>(-1) && *kmous != '\0', term ? term : "");
}

}  // namespace console
