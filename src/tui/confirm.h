// The yes/no question box with the buttons "Так" and "Нi ".
#pragma once

#include <cstdint>
#include <string_view>

namespace tui {

// Asks the question in a double-framed box whose top-left corner is at
// screen column x, row y; true when the user confirms with "Так" selected.
bool ConfirmBox(int x, int y, std::string_view question, std::uint8_t boxAttr, std::uint8_t selAttr);

// The red question box (white on red, the chosen button white on black).
inline constexpr std::uint8_t QuestionBoxAttr = 0x4F, QuestionSelectedAttr = 0x0F;

}  // namespace tui
