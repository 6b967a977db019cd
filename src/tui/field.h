// Typed input fields: one value edited in place inside the current window.
#pragma once

#include <cstdint>
#include <string>

#include "common/pstring.h"
#include "common/real6.h"
#include "console/colours.h"

namespace tui {

// Insert (true) or overwrite mode, shared by all fields, toggled by Ins.
extern bool InsertMode;

// The kinds of field and the variable each edits.
enum FieldKind : std::uint8_t {
  KindInt16 = 0,   // std::int16_t
  KindUInt8 = 1,   // std::uint8_t
  KindInt8 = 2,    // std::int8_t
  KindInt32 = 3,   // std::int32_t
  KindUInt16 = 4,  // std::uint16_t
  KindReal = 5,    // Real6
  KindString = 6,  // a string, edited within its current length
  KindChar = 7,    // one character
};

// The colours of the input fields: a field being edited (white on blue, or
// black on cyan for the experiment-name fields and the range of the data
// printout) and a field once done.
inline constexpr std::uint8_t FieldEditAttr = console::attr::WhiteOnBlue;
inline constexpr std::uint8_t NameFieldEditAttr = console::attr::BlackOnCyan;
inline constexpr std::uint8_t PrintRangeFieldEditAttr = console::attr::BlackOnCyan;
inline constexpr std::uint8_t FieldDoneAttr = console::attr::BlackOnLightGrey;

// Edits the value at x, y of the current window in lines of w characters
// (for numbers also the display width), d decimals for reals. exitKey
// receives 13 (Enter), 27 (Esc) or the scan code of the extended key that
// ended the edit. A kind that does not match the variable's type does nothing.
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, std::int16_t& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, std::uint8_t& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, std::int8_t& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, std::int32_t& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, std::uint16_t& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, Real6& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, std::string& value, std::uint8_t& exitKey);
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, char& value, std::uint8_t& exitKey);

template <std::size_t N>
void EditField(std::uint8_t kind, int x, int y, int w, int d, std::uint8_t editAttr,
               std::uint8_t doneAttr, PString<N>& value, std::uint8_t& exitKey) {
  std::string text = value.str();
  EditField(kind, x, y, w, d, editAttr, doneAttr, text, exitKey);
  value = text;
}

}  // namespace tui
