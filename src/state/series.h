// The series the program holds, as a value: the measured values with the
// header texts of their data file, the data-file name, and the grid's cursor
// and edit buffer. The program keeps one (the shell's) and hands it to the
// screens that work on it; a copy is the whole state of the work, cheap to
// take and safe to keep (nothing in it points elsewhere).
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <span>
#include <type_traits>

#include "common/numfmt.h"
#include "common/pstring.h"
#include "common/real6.h"

namespace state {

inline constexpr int SeriesCapacity = 500;

// The texts of a data file's header.
struct HeaderTexts {
  PString<60> ExperimentName;
  PString<20> IndicatorName;
  PString<9> Unit;
};

// What a data file holds: the header texts and the values, position k
// (1..500) being Values[k - 1], Count of them in use.
struct Dataset : HeaderTexts {
  std::int16_t Count = 0;
  std::array<Real6, SeriesCapacity> Values{};

  // Positions first..last, in order.
  std::span<const Real6> Positions(int first, int last) const {
    assert(first >= 1 && last <= SeriesCapacity && first <= last + 1);
    return std::span<const Real6>(Values).subspan(static_cast<std::size_t>(first - 1),
                                                  static_cast<std::size_t>(last - first + 1));
  }
};

// The series: a data file's contents with the data-file name they are saved
// under and the grid's place in them.
struct Series : Dataset {
  PString<40> FileName;
  std::int16_t CurrentPos = 1;  // highlighted position, 1..499
  std::int16_t TopPos = 1;      // position in the grid's first cell, 1..455
  std::int16_t CursorRow = 1;   // 1..9
  std::int16_t CursorCol = 1;   // 1..5
  PString<GridTextLength> EditBuffer;  // the characters typed into the current cell
  // A value is being typed into the current cell: from its first key until
  // the cursor leaves the cell, one step of the undo.
  bool Typing = false;
  // The last position a paste filled, while the cursor stands on the one
  // after it, which counts only once it is typed at or left: a second
  // paste, or typing, goes on there and loses nothing. When the paste filled
  // the last position the cursor stays on it, with no room left. 0 otherwise.
  std::int16_t PastedLast = 0;

  // As at start-up: every value 0, Count 1, the texts one blank each, the
  // data file VIMO.DAT, the cursor on position 1.
  Series();

  Real6& Value(int position) {
    assert(position >= 1 && position <= SeriesCapacity);
    return Values[static_cast<std::size_t>(position - 1)];
  }
  Real6 Value(int position) const {
    assert(position >= 1 && position <= SeriesCapacity);
    return Values[static_cast<std::size_t>(position - 1)];
  }
};

// Copied whole, bytes and all: what undo keeps of each step.
static_assert(std::is_trivially_copyable_v<Series>);

// All values 0, Count 0, the edit buffer empty, the cursor on position 1
// (no value being typed, no paste to go on from); the texts and the
// data-file name stay.
void ClearSeries(Series& series);

// The values, their count and the header texts become those of the data (a
// data file read, a recovery), after a ClearSeries; the data-file name stays.
void ReplaceData(Series& series, const Dataset& data);

// The range of positions a calculation was confirmed for, and how many.
struct CalcRangeRec {
  std::int16_t First = 0, Last = 0, N = 0;
};

}  // namespace state
