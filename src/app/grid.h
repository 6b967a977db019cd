// The data-entry grid: 45 values in 9 rows of 5 cells, the current position
// highlighted, and the navigation commands of the main loop.
#pragma once

#include "console/event.h"
#include "state/series.h"

namespace app {

// The last position the cursor reaches: the original never lets it onto 500.
inline constexpr int LastReachablePosition = state::SeriesCapacity - 1;

// Brings the cursor state back into range and raises Count to CurrentPos,
// unless the cursor stands just after what a paste filled.
void NormaliseCursor(state::Series& series);
// Draws the grid and its header lines into the grid window.
void DrawGrid(const state::Series& series);
// Both, as after every command.
void ShowGrid(state::Series& series);
// Sets the text attribute for the cell (or row label) of a position.
void CellAttribute(const state::Series& series, int position);

void NextPosition(state::Series& series);
void PreviousPosition(state::Series& series);
void RowDown(state::Series& series);
void RowUp(state::Series& series);
void FirstPosition(state::Series& series);
void LastPosition(state::Series& series);
void PageDown(state::Series& series);
void PageUp(state::Series& series);

// A click on a cell of the grid as last drawn moves there, as the arrow keys
// would: the typing there starts a new number (on the current cell too, as
// when it is reached anew), and every position up to it counts as entered.
// Returns whether it moved: not for a click beside the cells or on a
// position the cursor never reaches.
bool MoveToCellClicked(state::Series& series, const console::Mouse& mouse);

}  // namespace app
