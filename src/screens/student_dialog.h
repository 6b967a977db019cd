// Student's dialog: the criterion for two group means typed in by hand.
#pragma once

#include <functional>

#include "console/event.h"
#include "screens/range.h"
#include "state/series.h"
#include "state/student_data.h"

namespace screens {

// The dialog on the data it keeps between uses: six inputs, Td shown until
// a key or a click (as Enter), the print question. On "Так" it runs the print step it is handed
// inside its window (none: "Так" acts as "Нi"), then closes the window.
// Returns the key that closed Td, used up.
console::Key StudentCriterion(state::StudentDataRec& data, const std::function<void()>& printStep);

// After a calculation with a positive mean, the one whose Cv is defined,
// the dialog offers the experiment of the series it was made of.
void NoteCalculation(const Calculation& calculation, const state::HeaderTexts& header, state::StudentDataRec& data);

}  // namespace screens
