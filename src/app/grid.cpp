#include "app/grid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/cp866.h"
#include "common/numfmt.h"
#include "console/console.h"

namespace app {

using state::Series, state::SeriesCapacity;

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
// Where the grid stands in its window: its first row on row 4 (a blank row,
// the top line and the line under it before), a row's cells after the label
// of 3 digits and "├ ", each of 13 characters.
constexpr int FirstGridRow = 4;
constexpr int LabelWidth = 5;
constexpr int CellWidth = 13;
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
// The current position not yet entered: the one after a paste.
constexpr std::uint8_t CurrentNotEnteredAttr = console::attr::DarkGreyOnLightGrey;

// Each command first empties the edit buffer: typing in the new cell starts
// a new number. The position after a paste, once left, counts as any
// position the cursor has been on.
void Leave(Series& s) {
  s.EditBuffer = "";
  s.Typing = false;
  if (s.PastedLast) {
    if (s.Count < s.CurrentPos) s.Count = s.CurrentPos;
    s.PastedLast = 0;
  }
}

// The cursor stands on the position after a paste's last value, which does
// not count yet.
bool AfterPaste(const Series& s) { return s.PastedLast && s.CurrentPos == s.PastedLast + 1; }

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

std::string_view CellTextOf(const Series& s, int position) {
  CellText& cell = CellTexts[position];
  const Real6 value = s.Value(position);
  if (!cell.formatted || cell.value.bytes != value.bytes) {
    cell.value = value;
    cell.text = FormatFixed(value, CellWidth, 2);
    cell.formatted = true;
  }
  return cell.text;
}

// The grid's window when it was last drawn, for the mouse.
std::optional<console::Rect> drawnIn;

}  // namespace

void CellAttribute(const Series& s, int position) {
  if (position == s.CurrentPos) {
    console::TextAttr = position > s.Count ? CurrentNotEnteredAttr : CurrentCellAttr;
    return;
  }
  console::TextAttr = CellTextAttr;
  if (IsZero(s.Value(position)) && position > s.Count) console::LowVideo();
}

void NormaliseCursor(Series& s) {
  if (s.CurrentPos > LastReachable) {
    s.CurrentPos = LastReachable;
    s.CursorRow = GridRows;
    s.CursorCol = GridCols;
  }
  if (s.Count < s.CurrentPos && !AfterPaste(s)) s.Count = s.CurrentPos;
  if (s.CursorCol < 1) {
    s.CursorCol = GridCols;
    --s.CursorRow;
  }
  if (s.CursorRow < 1) {
    s.TopPos -= GridCols;
    s.CursorRow = 1;
  }
  if (s.CursorCol > GridCols) {
    s.CursorCol = 1;
    ++s.CursorRow;
  }
  if (s.CurrentPos < 1) s.CurrentPos = 1;
  if (s.CurrentPos < GridCols) s.TopPos = 1;
  if (s.CursorRow > GridRows) {
    s.CursorRow = GridRows;
    s.TopPos += GridCols;
  }
  if (s.TopPos < 1) s.TopPos = 1;
  if (s.TopPos + GridCells > SeriesCapacity) s.TopPos = LastTopPos;
}

void DrawGrid(const Series& s) {
  drawnIn = console::WindowRect();
  console::TextAttr = CellTextAttr;
  console::GotoXY(1, 1);
  console::WriteLn();

  console::TextAttr = GridTextAttr;
  console::WriteLn(TopLine);
  console::WriteLn(UnderTopLine);
  for (int r = 1; r <= GridRows; ++r) {
    int first = s.TopPos + GridCols * (r - 1);
    CellAttribute(s, first);
    console::LowVideo();
    console::Write(FormatInt(first, 3));
    console::Write(RowTee);
    for (int c = 0; c < GridCols; ++c) {
      CellAttribute(s, first + c);
      console::Write(CellTextOf(s, first + c));
    }
    console::WriteLn();
  }
  console::WriteLn();
  console::TextAttr = GridTextAttr;
  console::Write(FileLabel);
  console::WriteLn(s.FileName);
  console::Write(IndicatorLabel);
  console::WriteLn(s.IndicatorName);
  console::Write(UnitLabel);
  console::WriteLn(s.Unit);
}

void ShowGrid(Series& s) {
  NormaliseCursor(s);
  DrawGrid(s);
}

void NextPosition(Series& s) {
  Leave(s);
  ++s.CurrentPos;
  ++s.CursorCol;
}

void PreviousPosition(Series& s) {
  Leave(s);
  --s.CurrentPos;
  if (s.CurrentPos > 0) --s.CursorCol;
}

void RowDown(Series& s) {
  Leave(s);
  s.CurrentPos += GridCols;
  ++s.CursorRow;
}

void RowUp(Series& s) {
  Leave(s);
  s.CurrentPos -= GridCols;
  --s.CursorRow;
}

void FirstPosition(Series& s) {
  Leave(s);
  s.CurrentPos = s.TopPos = s.CursorRow = s.CursorCol = 1;
}

void LastPosition(Series& s) {
  Leave(s);
  s.CurrentPos = LastReachable;
  s.TopPos = LastTopPos;
  s.CursorRow = GridRows;
  s.CursorCol = GridCols;
}

void PageDown(Series& s) {
  Leave(s);
  s.CurrentPos += PageStep;
  s.TopPos += PageStep;
}

void PageUp(Series& s) {
  Leave(s);
  if (s.CurrentPos > 1 && s.TopPos > 1) {
    s.CurrentPos -= PageStep;
    s.TopPos -= PageStep;
  }
}

bool MoveToCellClicked(Series& s, const console::Mouse& mouse) {
  if (!drawnIn || console::GestureOf(mouse) != console::Gesture::Click) return false;
  const int x = mouse.x - drawnIn->x1 - LabelWidth, y = mouse.y - drawnIn->y1 + 1 - FirstGridRow;
  if (x < 0 || x >= GridCols * CellWidth || y < 0 || y >= GridRows || mouse.x > drawnIn->x2) return false;
  const int row = y + 1, col = x / CellWidth + 1;
  const int position = s.TopPos + GridCols * (row - 1) + col - 1;
  if (position > LastReachable) return false;
  Leave(s);
  s.CurrentPos = position;
  s.CursorRow = row;
  s.CursorCol = col;
  return true;
}

}  // namespace app
