// How a cell's attribute byte looks on a terminal: PC colours turned into
// curses colours and video attributes, for terminals with 16 colours, with
// 8, and with none.
#pragma once

#include <cstdint>

namespace console {

enum class ColorDepth {
  None,     // reverse and bold stand in for the colours
  Eight,    // bright foregrounds by bold, no bright backgrounds
  Sixteen,  // all sixteen colours as foreground and background
};

// The colours are curses colour numbers, or NoColor on a terminal without
// colours: there every cell keeps the terminal's own.
inline constexpr short NoColor = -1;

struct CellLook {
  short foreground = NoColor, background = NoColor;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of an attribute byte (background in the high nibble, foreground in
// the low nibble; bit 7 a bright background where there are 16 colours).
CellLook LookOf(std::uint8_t attr, ColorDepth depth);

// A PC colour (0 black, 1 blue, ... 7 light grey, 8..15 bright) as a curses
// colour number (0 black, 1 red, 2 green, ... 7 white, 8..15 bright).
short CursesColor(int pcColor);

}  // namespace console
