// The data-entry grid: 45 values in 9 rows of 5 cells, the current position
// highlighted, and the navigation commands of the main loop.
#pragma once

#include "state/state.h"

namespace app {

// The last position the cursor reaches: the original never lets it onto 500.
inline constexpr int LastReachablePosition = state::SeriesCapacity - 1;

// Brings the cursor state back into range and raises Count to CurrentPos.
void NormaliseCursor();
// Draws the grid and its header lines into the grid window.
void DrawGrid();
// Both, as after every command.
void ShowGrid();
// Sets the text attribute for the cell (or row label) of a position.
void CellAttribute(int position);

void NextPosition();
void PreviousPosition();
void RowDown();
void RowUp();
void FirstPosition();
void LastPosition();
void PageDown();
void PageUp();

}  // namespace app
