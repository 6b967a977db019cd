// Text pasted into the grid: data, never commands.
#pragma once

namespace app {

// The numbers of the pasted text (separated by line ends, tabs, semicolons
// or blanks; a decimal comma is a point) land in consecutive cells from the
// current one, each as if typed and followed by Enter. A token the grid
// would not take rings the bell and is skipped; a paste that would pass the
// last position stops there with the bell.
void PasteIntoGrid();

}  // namespace app
