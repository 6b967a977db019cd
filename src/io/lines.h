// The lines of every file and printout the program writes: code page 866
// text, each line ending in CR LF.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace io {

inline constexpr std::string_view LineEnd = "\r\n";

// Appends the parts and a line end.
inline void AddLine(std::string& text, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts) text += p;
  text += LineEnd;
}

}  // namespace io
