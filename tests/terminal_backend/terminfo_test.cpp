// Which terminal types are asked for the mouse's reports: those whose
// terminfo names a mouse report, and those TERM names as xterm's kin where
// the entry does not say so; no other.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal/terminfo.h"

namespace {

TEST(TerminalMouse, TheTerminalTypesThatReportTheMouse) {
  const struct {
    bool hasMouseCapability;
    const char* term;
    bool reports;
  } cases[] = {
      {true, "xterm-256color", true},
      {true, "linux", true},  // through gpm
      {true, "some-new-terminal", true},
      {false, "xterm", true},
      {false, "xterm-kitty", true},
      {false, "tmux-256color", true},
      {false, "screen", true},
      {false, "screen.xterm-256color", true},
      {false, "rxvt-unicode-256color", true},
      {false, "alacritty", true},
      {false, "foot", true},
      {false, "st-256color", true},
      {false, "vt220", false},
      {false, "vt100", false},
      {false, "ansi", false},
      {false, "linux", false},
      {false, "dumb", false},
      {false, "", false},
      {false, "sterm", false},  // a name that only begins like one
      {false, "xtermx", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term) + (c.hasMouseCapability ? " with kmous" : " without kmous"));
    EXPECT_EQ(console::ReportsMouse(c.hasMouseCapability, c.term), c.reports);
  }
}

}  // namespace
