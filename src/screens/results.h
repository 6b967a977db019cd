// The results screen.
#pragma once

#include <optional>
#include <string_view>

#include "console/event.h"
#include "screens/range.h"
#include "state/series.h"

namespace screens {

// Shows the calculation of the series full-screen until a key is pressed or
// a click made (as Enter), and returns that key, used up. Leaves no shadow for the windows after it.
// An indicator without a number shows IndicatorText's placeholder.
console::Key ShowResults(const state::Series& series, const Calculation& calculation);

// F4 and the menu's "Показати pозpахунки": the range dialog with the
// calculation, then, unless it was left with Esc, the results screen. The
// calculation confirmed, nothing after Esc in the range dialog.
std::optional<Calculation> CalculateAndShow(const state::Series& series);

// F5 and F6 before their output: the same, the range dialog with the
// caller's title and footer. The calculation confirmed, and whether the user
// goes on: the results screen closed with any key but Esc.
struct ConfirmedCalculation {
  Calculation calculation;
  bool goOn = false;
};
[[nodiscard]] std::optional<ConfirmedCalculation> CalculateForOutput(const state::Series& series,
                                                                     std::string_view title, std::string_view footer);

}  // namespace screens
