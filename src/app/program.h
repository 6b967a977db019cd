// Program entry: the start-up sequence and the main key loop.
#pragma once

namespace app {

// Runs the title screen, the data-entry screen and the main key loop; ends
// the program through console::Halt and never returns.
[[noreturn]] void RunProgram();

// Save and leave (F10): the save dialog, then both windows closed and the end.
void SaveAndLeave();

}  // namespace app
