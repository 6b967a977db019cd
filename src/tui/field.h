// Typed input fields: one value edited in place inside the current window.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/pstring.h"
#include "common/real6.h"
#include "console/colours.h"
#include "console/console.h"

namespace tui {

// Insert (true) or overwrite mode, shared by all fields, toggled by Ins.
extern bool InsertMode;

// The colours of the input fields: a field being edited (white on blue, or
// black on cyan for the experiment-name fields and the range of the data
// printout) and a field once done.
inline constexpr std::uint8_t FieldEditAttr = console::attr::WhiteOnBlue;
inline constexpr std::uint8_t NameFieldEditAttr = console::attr::BlackOnCyan;
inline constexpr std::uint8_t PrintRangeFieldEditAttr = console::attr::BlackOnCyan;
inline constexpr std::uint8_t FieldDoneAttr = console::attr::BlackOnLightGrey;

// Where a field stands: its first character at x, y of the current window,
// in lines of w characters (for a number also its width on the screen),
// drawn in editAttr while it is edited and in FieldDoneAttr once done; a
// real number with the given decimals.
struct Field {
  int x, y, w;
  std::uint8_t editAttr = FieldEditAttr;
  int decimals = 0;
};

// The fields of a dialog that stand on the screen together, in the order the
// dialog offers them. While the order lives (in the dialog's own scope, its
// window open), a click on a later one of them ends the field being edited
// as Enter does, and each field the dialog offers on the way passes the
// click on, until the one clicked takes it with the cursor at the character
// clicked; should the dialog offer the same field again (its value refused)
// or anything else come first, the click is dropped. No click goes back to
// an earlier field: no key does.
class FieldOrder {
 public:
  FieldOrder(std::initializer_list<Field> fields);
  ~FieldOrder();
  FieldOrder(const FieldOrder&) = delete;
  FieldOrder& operator=(const FieldOrder&) = delete;

  // Whether the click (screen column and row) lies on a field after the one
  // at x, y, w of the current window; a field counts by its first line.
  bool LaterFieldAt(int x, int y, int w, int clickX, int clickY) const;
  // The order of the dialog open now, or null.
  static const FieldOrder* Current();

 private:
  std::vector<Field> fields_;
  console::Rect window_;
  const FieldOrder* outer_;
};

namespace field_kinds {
std::uint8_t EditInt16(const Field& field, std::int16_t& value);
std::uint8_t EditReal(const Field& field, Real6& value);
// changed is called with the text after each change.
std::uint8_t EditText(const Field& field, std::string& text, const std::function<void(const std::string&)>& changed);

template <typename T>
inline constexpr bool IsText = false;
template <std::size_t N>
inline constexpr bool IsText<PString<N>> = true;
}  // namespace field_kinds

// What a field edits: a 16-bit integer (the ranges), a real (Student's means
// and errors) or a text, edited within its current length.
template <typename T>
concept FieldValue = std::same_as<T, std::int16_t> || std::same_as<T, Real6> || field_kinds::IsText<T>;

// Edits the value and returns the key that ended the edit: Enter, Esc or the
// scan code of the extended key that ended it (a click on a later field of
// the dialog's FieldOrder ends it as Enter). A click on a character of the
// field puts the cursor there. The value keeps what was typed whatever the
// key; a number is not left until its text converts. A text follows every
// change as it is typed (so that what a dialog holds is in the recovery
// while it is open), and changed, when given, is called after each.
template <FieldValue T>
std::uint8_t EditField(const Field& field, T& value, const std::function<void()>& changed = nullptr) {
  if constexpr (std::same_as<T, std::int16_t>) {
    return field_kinds::EditInt16(field, value);
  } else if constexpr (std::same_as<T, Real6>) {
    return field_kinds::EditReal(field, value);
  } else {
    std::string text = value.str();
    const std::uint8_t key = field_kinds::EditText(field, text, [&](const std::string& now) {
      value = now;
      if (changed) changed();
    });
    value = text;
    return key;
  }
}

}  // namespace tui
