// The results screen.
#pragma once

namespace stats {

// Shows the last calculation full-screen until a key is pressed and stores
// that key (one byte read) in DialogKey; does nothing (and sets DialogKey 0)
// when DialogKey is Esc on entry. Leaves no shadow for the windows after it.
// An indicator
// without a number shows IndicatorText's placeholder.
void ShowResults();

// F4 and the menu's "Показати pозpахунки": the range dialog with the
// calculation, then the results screen.
void CalculateAndShow();

}  // namespace stats
