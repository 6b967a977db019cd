// Commands that the main loop and the main menu share.
#pragma once

namespace app {

// The calculation range dialog with the calculation, then the results screen.
void CalculateAndShow();

}  // namespace app
