// The names of data files the program opens: a name of 1 to 8
// characters (each one the dialogs can type, no blank), then ".DAT" in any
// letter case, in any directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct DataFileName {
  std::string directory;  // with its trailing "/"; "" the current one
  std::string held;       // as the dialogs hold it: code page 866, "EXP1    .DAT"
};

// The name's parts, or nothing for a path the program cannot open.
std::optional<DataFileName> ParseDataFileName(std::string_view path);

// Why a path is refused: "'X' is not a data-file name: 1 to 8 characters, then .DAT".
std::string NotADataFileName(std::string_view path);

}  // namespace cli
