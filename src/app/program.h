// Program entry: the start-up sequence and the main key loop.
#pragma once

#include <cstdint>
#include <vector>

namespace app {

// Runs the title screen, the data-entry screen and the main key loop; ends
// the program through console::Halt and never returns.
[[noreturn]] void RunProgram();

// True while the main loop waits for its next key (after the grid was
// redrawn); lets tests check the state between commands.
extern bool WaitingInMainLoop;

// The codes the main loop acts on (ReadKeyCode's codes), in ascending order.
std::vector<std::uint8_t> DispatchCodes();

// Save and leave (F10): the save dialog, then both windows closed and the end.
void SaveAndLeave();

}  // namespace app
