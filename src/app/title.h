// The title screen and the data-entry screen around the grid.
#pragma once

#include <cstdint>
#include <optional>

#include "console/event.h"
#include "state/series.h"

namespace app {

// Logo, picture and credit lines in the outer window.
void ShowTitleScreen();
// Title line, key legend and the grid window with the grid of the series.
void ShowDataEntryScreen(state::Series& series);

// The key the mouse stands for on the data-entry screen: a notch of the
// wheel PgUp or PgDn, a click on the line of function keys the key it names
// or describes; none for anything else.
std::optional<std::uint8_t> KeyOfMouse(const console::Mouse& mouse);

}  // namespace app
