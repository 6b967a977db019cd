// The yes/no question box with the buttons "Так" and "Нi ".
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"

namespace tui {

// The colours of a question box: the box with its frame, question and the
// button not chosen; the chosen button.
struct QuestionColours {
  std::uint8_t box, selected;
};
// The grid's questions and Student's print question.
inline constexpr QuestionColours RedQuestion{console::attr::WhiteOnRed, console::attr::WhiteOnBlack};
// The other print questions and the failure questions.
inline constexpr QuestionColours CyanQuestion{console::attr::BlackOnCyan, console::attr::WhiteOnBlack};

// Asks the question in a double-framed box whose top-left corner is at
// screen column x, row y; true when the user confirms with "Так" selected,
// or clicks it (a click on "Нi " answers no).
bool ConfirmBox(int x, int y, std::string_view question, const QuestionColours& colours);

}  // namespace tui
