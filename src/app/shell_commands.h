// The commands the main loop and the main menu run, each on what the shell
// holds: the screens are handed the part they work on, and what a command
// has done comes back as its Outcome.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/shell.h"
#include "console/event.h"

namespace app {

// A command of the grid's that works on the series alone.
template <void (*OnSeries)(state::Series&)>
Outcome SeriesCommand(Shell& shell, std::uint8_t /*key*/) {
  OnSeries(shell.series);
  return {};
}

// The steps of the grid, each of which undo takes back (undo.h).
Outcome TypeCommand(Shell& shell, std::uint8_t key);  // the digit, point or comma typed
Outcome EraseCommand(Shell& shell, std::uint8_t key);  // Backspace
Outcome InsertCommand(Shell& shell, std::uint8_t key);
Outcome DeleteCommand(Shell& shell, std::uint8_t key);
void PasteCommand(Shell& shell, std::string_view text);
// Undo (Ctrl+Z) and redo (Ctrl+Y); the bell when nothing is left to undo
// or redo.
Outcome UndoCommand(Shell& shell, std::uint8_t key);
Outcome RedoCommand(Shell& shell, std::uint8_t key);
// The code a key runs its command of the main loop by: its code alone, as
// "D" acts as F10; Ctrl+Shift+Z, where the terminal tells it from Ctrl+Z,
// is redo; an extended key whose scan code is that of Ctrl+Z or Ctrl+Y
// (Alt+[, Alt+P) is neither.
std::uint8_t MainLoopCode(const console::Key& key);

Outcome HelpCommand(Shell& shell, std::uint8_t key);
Outcome SaveCommand(Shell& shell, std::uint8_t key);
Outcome LoadCommand(Shell& shell, std::uint8_t key);
Outcome CalculateCommand(Shell& shell, std::uint8_t key);
Outcome PrintResultsCommand(Shell& shell, std::uint8_t key);
Outcome ReportCommand(Shell& shell, std::uint8_t key);
Outcome PrintDataCommand(Shell& shell, std::uint8_t key);
Outcome StudentCommand(Shell& shell, std::uint8_t key);
Outcome ClearCommand(Shell& shell, std::uint8_t key);
// Save and leave (F10): the save dialog, then both windows closed and the
// end; a save that failed returns to the grid with every value.
Outcome SaveAndLeaveCommand(Shell& shell, std::uint8_t key);

}  // namespace app
