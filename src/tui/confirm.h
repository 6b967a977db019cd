// The yes/no question box with the buttons "Так" and "Нi ".
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"

namespace tui {

// Asks the question in a double-framed box whose top-left corner is at
// screen column x, row y; true when the user confirms with "Так" selected.
bool ConfirmBox(int x, int y, std::string_view question, std::uint8_t boxAttr, std::uint8_t selAttr);

// The red question box, and its chosen button.
inline constexpr std::uint8_t QuestionBoxAttr = console::attr::WhiteOnRed,
                              QuestionSelectedAttr = console::attr::WhiteOnBlack;

}  // namespace tui
