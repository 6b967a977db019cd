#include "app/grid.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "state/state.h"

namespace app {

using namespace state;

namespace {

constexpr auto TopLine =
    "   ┌───────────┬────────────┬────────────┬────────────┬────────────┐"_cp;
constexpr auto UnderTopLine = "   │ "_cp;
constexpr auto FileLabel = "  Файл :"_cp;
constexpr auto IndicatorLabel = "  Показник:"_cp;
constexpr auto UnitLabel = "  Одиниця вимiру :"_cp;
constexpr auto RowTee = "├ "_cp;

constexpr int GridRows = 9;
constexpr int GridCols = 5;
constexpr int GridCells = GridRows * GridCols;
// The top position that shows the last page.
constexpr int LastTopPos = SeriesCapacity - GridCells;
constexpr int LastReachable = LastReachablePosition;
// PgUp and PgDn move by 9 positions, not by a page, as in the original.
constexpr int PageStep = 9;

constexpr std::uint8_t GridTextAttr = console::attr::LightGreyOnBlue;  // frame and labels
// Values; in low video (light grey) for those not entered.
constexpr std::uint8_t CellTextAttr = console::attr::WhiteOnBlue;
constexpr std::uint8_t CurrentCellAttr = console::attr::BlackOnLightGrey;

// Each command first empties the edit buffer: typing in the new cell starts a new number.
void Leave() { EditBuffer = ""; }

// A Real6 is 0 exactly when its exponent byte is.
bool IsZero(const Real6& v) { return v.bytes[0] == 0; }

// The text of each position's cell as last drawn, with the value it shows.
// The grid is drawn after every key, and most keys change no value: a cell
// is formatted again only when its value has changed.
struct CellText {
  Real6 value;
  bool formatted = false;
  std::string text;
};
CellText CellTexts[SeriesCapacity + 1];  // by position, 1..499 as the grid shows them

std::string_view CellTextOf(int position) {
  CellText& cell = CellTexts[position];
  const Real6& value = Value(position);
  if (!cell.formatted || cell.value.bytes != value.bytes) {
    cell.value = value;
    cell.text = FormatFixed(value, 13, 2);
    cell.formatted = true;
  }
  return cell.text;
}

}  // namespace

void CellAttribute(int position) {
  console::TextAttr = position == CurrentPos ? CurrentCellAttr : CellTextAttr;
  if (IsZero(Value(position)) && position > Count) console::LowVideo();
}

void NormaliseCursor() {
  if (CurrentPos > LastReachable) {
    CurrentPos = LastReachable;
    CursorRow = GridRows;
    CursorCol = GridCols;
  }
  if (Count < CurrentPos) Count = CurrentPos;
  if (CursorCol < 1) {
    CursorCol = GridCols;
    --CursorRow;
  }
  if (CursorRow < 1) {
    TopPos -= GridCols;
    CursorRow = 1;
  }
  if (CursorCol > GridCols) {
    CursorCol = 1;
    ++CursorRow;
  }
  if (CurrentPos < 1) CurrentPos = 1;
  if (CurrentPos < GridCols) TopPos = 1;
  if (CursorRow > GridRows) {
    CursorRow = GridRows;
    TopPos += GridCols;
  }
  if (TopPos < 1) TopPos = 1;
  if (TopPos + GridCells > SeriesCapacity) TopPos = LastTopPos;
}

void DrawGrid() {
  console::TextAttr = CellTextAttr;
  console::GotoXY(1, 1);
  console::WriteLn();

  console::TextAttr = GridTextAttr;
  console::WriteLn(TopLine);
  console::WriteLn(UnderTopLine);
  for (int r = 1; r <= GridRows; ++r) {
    int first = TopPos + GridCols * (r - 1);
    CellAttribute(first);
    console::LowVideo();
    console::Write(FormatInt(first, 3));
    console::Write(RowTee);
    for (int c = 0; c < GridCols; ++c) {
      CellAttribute(first + c);
      console::Write(CellTextOf(first + c));
    }
    console::WriteLn();
  }
  console::WriteLn();
  console::TextAttr = GridTextAttr;
  console::Write(FileLabel);
  console::WriteLn(ExperimentHeader.FileName);
  console::Write(IndicatorLabel);
  console::WriteLn(ExperimentHeader.IndicatorName);
  console::Write(UnitLabel);
  console::WriteLn(ExperimentHeader.Unit);
}

void ShowGrid() {
  NormaliseCursor();
  DrawGrid();
}

void NextPosition() {
  Leave();
  ++CurrentPos;
  ++CursorCol;
}

void PreviousPosition() {
  Leave();
  --CurrentPos;
  if (CurrentPos > 0) --CursorCol;
}

void RowDown() {
  Leave();
  CurrentPos += GridCols;
  ++CursorRow;
}

void RowUp() {
  Leave();
  CurrentPos -= GridCols;
  --CursorRow;
}

void FirstPosition() {
  Leave();
  CurrentPos = TopPos = CursorRow = CursorCol = 1;
}

void LastPosition() {
  Leave();
  CurrentPos = LastReachable;
  TopPos = LastTopPos;
  CursorRow = GridRows;
  CursorCol = GridCols;
}

void PageDown() {
  Leave();
  CurrentPos += PageStep;
  TopPos += PageStep;
}

void PageUp() {
  Leave();
  if (CurrentPos > 1 && TopPos > 1) {
    CurrentPos -= PageStep;
    TopPos -= PageStep;
  }
}

}  // namespace app
