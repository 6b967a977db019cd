// Whole-screen snapshots and a recognisable background for the toolkit tests.
#pragma once

#include <array>

#include "console/console.h"

namespace screen_fixture {

using Grid = std::array<std::array<console::Cell, console::ScreenCols>, console::ScreenRows>;

inline Grid CurrentScreen() {
  Grid g;
  for (int y = 0; y < console::ScreenRows; ++y)
    for (int x = 0; x < console::ScreenCols; ++x) g[y][x] = console::Screen[y][x];
  return g;
}

// Every cell recognisable, and no attribute is the shadow's 07h.
inline console::Cell PatternCell(int x, int y) {
  return {static_cast<std::uint8_t>('a' + (3 * x + 7 * y) % 26),
          static_cast<std::uint8_t>(0x40 + (x + 2 * y) % 0x30)};
}

}  // namespace screen_fixture
