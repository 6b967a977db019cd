// Text pasted into the grid: data, never commands.
#pragma once

#include <string_view>

#include "state/series.h"

namespace app {

// The numbers of the pasted text (separated by line ends, tabs, semicolons
// or blanks; a decimal comma is a point; a no-break space or an apostrophe
// between digits groups thousands) land in consecutive cells from the
// current one, and the cursor goes on to the position after the last,
// which counts only once it is typed at or left: the count grows to the
// last value pasted and no further, and never shrinks, and a second paste
// or the next value typed goes on after the first. A token the grid would
// not take rings the bell and is skipped; a paste that would pass the last
// position stops there with the bell, and the cursor stays on it.
void PasteIntoGrid(state::Series& series, std::string_view text);

}  // namespace app
