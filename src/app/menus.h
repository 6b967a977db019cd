// The main menu and the exit dialog.
#pragma once

namespace app {

// Offers every command by name and runs the chosen one.
void MainMenu();
// Asks how to leave: save and leave, leave without saving, or go back.
void ExitDialog();

}  // namespace app
