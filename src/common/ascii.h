// The control characters the program gives a meaning to, named once: as
// keys, on the screen, in its files and in the printer's bytes; and the line
// end of its files and printouts, CR LF.
#pragma once

#include <string_view>

namespace ascii {

inline constexpr char Nul = 0x00;
inline constexpr char Bell = 0x07;            // Ctrl+G
inline constexpr char Backspace = 0x08;       // Ctrl+H
inline constexpr char Tab = 0x09;
inline constexpr char LineFeed = 0x0A;        // LF, and Ctrl+Enter
inline constexpr char FormFeed = 0x0C;        // the printer: a new page
inline constexpr char CarriageReturn = 0x0D;  // CR, and Enter
inline constexpr char ShiftIn = 0x0F;         // the printer: condensed characters
inline constexpr char Dc2 = 0x12;             // the printer: condensed ends
inline constexpr char CtrlY = 0x19;           // the grid: redo
inline constexpr char CtrlZ = 0x1A;           // the end of a text file; the grid: undo
inline constexpr char Esc = 0x1B;
inline constexpr char Space = 0x20;           // the first character that prints
inline constexpr char Delete = 0x7F;

inline constexpr char LineEndChars[] = {CarriageReturn, LineFeed};
inline constexpr std::string_view LineEnd(LineEndChars, sizeof LineEndChars);

// One of the characters above as a text of its own, to stand in a line.
template <const char& C>
inline constexpr std::string_view Text(&C, 1);

}  // namespace ascii
