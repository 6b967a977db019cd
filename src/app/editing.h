// Number editing in the grid: typing, Backspace, inserting and deleting values.
#pragma once

#include <string_view>

namespace app {

// Appends the character in MainKey to the edit buffer and stores its value.
void TypeChar();
// Removes the last typed character and stores the value of what is left.
void EraseChar();
// After a question: shifts the values from the current position up by one
// and puts a 0 there.
void InsertValue();
// After a question: removes the value at the current position.
void DeleteValue();

// The value of a typed text: digits with at most one point; 0 when invalid.
double EditBufferValue(std::string_view text);

}  // namespace app
