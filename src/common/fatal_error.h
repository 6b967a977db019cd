// A fatal error of the program, with the code it ends with (the codes of the
// original's run-time errors: 203 out of memory, ...). Raised where the
// terminal is out of reach (the program state); the program's entry point
// reports it through the console, which restores the terminal first.
#pragma once

#include <stdexcept>
#include <string>

struct FatalError : std::runtime_error {
  int code;
  FatalError(int errorCode, const std::string& what) : std::runtime_error(what), code(errorCode) {}
};
