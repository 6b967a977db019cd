// terminfo beyond what curses draws with: asked before the screen is
// touched, and strings sent with their padding honoured.
#pragma once

#include <string>

namespace console {

// Whether the terminal type can place the cursor; true for a type terminfo
// does not know (opening it reports that).
bool CanAddressCursor(int fd);

// The bytes of a terminfo string to send: its padding ("$<50>") turned into
// delays or pad characters by tputs, never written as it stands.
std::string TerminfoBytes(const char* capability);

}  // namespace console
