// Menu selection: a list of items in a framed window, chosen with the cursor keys.
#pragma once

#include <cstdint>

#include "common/pstring.h"
#include "tui/windows.h"

namespace tui {

inline constexpr int MenuCapacity = 50;
// Item texts of the next menu, entries 1..N (entry 0 unused).
extern PString<255> MenuItems[MenuCapacity + 1];

// Opens the menu's window as the look tells and returns the chosen item
// (1..n) after Enter or F10 or a click on it, -1 after Esc, -2 when the
// rectangle is unusable or narrower than the longest item. The wheel moves
// the selection as Up and Down do.
std::int16_t MenuSelect(int x1, int y1, int x2, int y2, int n, const WindowLook& look);

}  // namespace tui
