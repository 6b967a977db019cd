// The questions of the file and printer commands: after a report file or a
// printer could not take the output, before a save replaces a file.
#pragma once

#include <cstddef>
#include <string_view>

namespace screens {

// The longest question the box takes, its bell counted: the box as wide as
// the grid's window, which it must stay inside.
inline constexpr std::size_t QuestionBoxLimit = 68;

// Asks a question in the box the file and printer commands share (column 27,
// row 10, black on cyan; a question too long to fit there from column 27
// has its box in the middle of the grid's window); true for "Так".
bool AskInBox(std::string_view question);

// Asks "НЕ ГОТОВО ! Повторити ?" (with the bell); true when the user wants to try again.
bool AskRetry();

}  // namespace screens
