// How a cell's attribute byte looks on a terminal: PC colours turned into
// curses colour pairs and video attributes, for terminals with 16 colours,
// with 8, and with none.
#pragma once

#include <cstdint>

namespace console {

enum class ColorDepth {
  None,     // reverse and bold stand in for the colours
  Eight,    // bright foregrounds by bold, no bright backgrounds
  Sixteen,  // all sixteen colours as foreground and background
};

struct CellLook {
  short pair = 0;  // curses colour pair; 0 is light grey on black
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of an attribute byte (background in the high nibble, foreground in
// the low nibble; bit 7 a bright background where there are 16 colours).
CellLook LookOf(std::uint8_t attr, ColorDepth depth);

// Number of colour pairs the depth uses (pairs 0 to PairCount - 1).
int PairCount(ColorDepth depth);

// The curses colours (foreground, background) of a pair, for init_pair().
struct PairColors {
  short foreground, background;
  friend bool operator==(const PairColors&, const PairColors&) = default;
};
PairColors ColorsOfPair(int pair, ColorDepth depth);

// A PC colour (0 black, 1 blue, ... 7 light grey, 8..15 bright) as a curses
// colour number (0 black, 1 red, 2 green, ... 7 white, 8..15 bright).
short CursesColor(int pcColor);

}  // namespace console
