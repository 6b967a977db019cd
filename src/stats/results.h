// The results screen.
#pragma once

#include <string>
#include <vector>

#include "common/real6.h"

namespace stats {

// 9999999999.9: from here on the screen shows values in exponent notation.
extern const Real6 DisplayLimit;

// Shows the last calculation full-screen until a key is pressed and stores
// that key (one byte read) in DialogKey; does nothing (and sets DialogKey 0)
// when DialogKey is Esc on entry. Switches ShadowOn off for good. An indicator
// without a number shows IndicatorText's placeholder.
void ShowResults();

// The nine values of the last calculation as the results screen shows them
// (N, then the indicators in the order of Indicators), without blanks
// around them: the same digits, exponent forms, "-" and asterisks.
std::vector<std::string> ShownResults();

// The symbols of the nine, as the screen's table names them.
inline constexpr const char* ResultSymbols[] = {"N", "Min", "Max", "M", "C", "б", "m", "Cv", "Cm"};

// F4 and the menu's "Показати pозpахунки": the range dialog with the
// calculation, then the results screen.
void CalculateAndShow();

}  // namespace stats
