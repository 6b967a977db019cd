// The help screen and its text table, which also holds the title logo.
#pragma once

#include <string_view>

namespace app {

inline constexpr int HelpLineWidth = 55;
// Lines 1..16: the help text; lines 17..24: the logo of the title screen.
inline constexpr int HelpTextLines = 16;
inline constexpr int FirstLogoLine = HelpTextLines + 1, LogoLines = 8;
inline constexpr int HelpLineCount = HelpTextLines + LogoLines;
std::string_view HelpLine(int line);

// Replaces the grid with the help text until a key is pressed or a click made.
void ShowHelp();

}  // namespace app
