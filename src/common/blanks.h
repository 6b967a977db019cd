// Texts without the blanks that pad them: the fields, files and right-aligned
// numbers of the program pad with blanks.
#pragma once

#include <string_view>

inline std::string_view TrimTrailingBlanks(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

inline std::string_view TrimBlanks(std::string_view s) {
  s = TrimTrailingBlanks(s);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}
