// The lines of every file and printout the program writes: code page 866
// text, each line ending in CR LF.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "common/ascii.h"

namespace io {

using ascii::LineEnd;

// Appends the parts and a line end.
inline void AddLine(std::string& text, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) text += p;
  text += LineEnd;
}

}  // namespace io
