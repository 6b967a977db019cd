// Program entry: the start-up sequence and the main loop.
#pragma once

#include <cstdint>
#include <vector>

#include "app/shell.h"

namespace app {

// Runs the title screen, the data-entry screen and the main loop on the
// shell, which starts afresh (the series, Student's data and the printer as
// at start-up, nothing to undo, no file loaded or saved); ends the program
// through console::Halt and never returns.
[[noreturn]] void RunProgram(Shell& shell);

// The key codes the main loop acts on, in ascending order.
std::vector<std::uint8_t> DispatchCodes();

}  // namespace app
