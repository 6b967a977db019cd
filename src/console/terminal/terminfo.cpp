#include "console/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

namespace console {

namespace {

std::string* collected = nullptr;

int Collect(int c) {
  collected->push_back(static_cast<char>(c));
  return c;
}

}  // namespace

std::string TerminfoBytes(const char* capability) {
  std::string out;
  collected = &out;
  tputs(capability, 1, Collect);
  collected = nullptr;
  return out;
}

bool CanAddressCursor(int fd) {
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) return true;
  const char* cup = tigetstr("cup");
  const bool can = cup != nullptr && cup != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  cur_term = nullptr;
  return can;
}

}  // namespace console
