// terminfo beyond what curses draws with: asked before the screen is
// touched, and strings sent with their padding honoured.
#pragma once

#include <string>
#include <string_view>

namespace console {

// Whether the terminal type curses has set up can place the cursor.
bool CanAddressCursor();

// The bytes of a terminfo string to send: its padding ("$<50>") turned into
// delays or pad characters by tputs, never written as it stands.
std::string TerminfoBytes(const char* capability);

// Whether a terminal type reports the mouse: its terminfo names the sequence
// a mouse report begins with (kmous), or TERM names a type that does (xterm
// and its kin, tmux, screen, rxvt) whose entry does not say so. A type
// without either (vt220, ansi) is left alone. The Linux console's entry has
// kmous: its reports come through gpm, and without gpm none come.
bool ReportsMouse(bool hasMouseCapability, std::string_view term);
// The same of the terminal type curses has set up, by TERM.
bool TerminalReportsMouse();

}  // namespace console
