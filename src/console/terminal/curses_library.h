// ncursesw, opened when the full-screen program first takes the terminal:
// the batch commands, --help and --version start without it and its
// terminfo library (the loader binds every symbol of both at once, which
// was most of what such a command took). The terminal back end calls curses
// through this table alone; its types are the header's.
#pragma once

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <string>

namespace console {

struct CursesLibrary {
  decltype(&::newterm) newterm = nullptr;
  decltype(&::set_term) setTerm = nullptr;
  decltype(&::delscreen) delscreen = nullptr;
  decltype(&::endwin) endwin = nullptr;
  decltype(&::raw) raw = nullptr;
  decltype(&::noecho) noecho = nullptr;
  decltype(&::nonl) nonl = nullptr;
  decltype(&::typeahead) typeahead = nullptr;
  decltype(&::intrflush) intrflush = nullptr;
  decltype(&::leaveok) leaveok = nullptr;
  decltype(&::clearok) clearok = nullptr;
  decltype(&::def_prog_mode) defProgMode = nullptr;
  decltype(&::reset_prog_mode) resetProgMode = nullptr;
  decltype(&::has_colors) hasColors = nullptr;
  decltype(&::start_color) startColor = nullptr;
  decltype(&::use_default_colors) useDefaultColors = nullptr;
  decltype(&::alloc_pair) allocPair = nullptr;
  decltype(&::setcchar) setcchar = nullptr;
  decltype(&::wmove) wmove = nullptr;
  decltype(&::wadd_wchnstr) waddWchnstr = nullptr;
  decltype(&::waddnwstr) waddnwstr = nullptr;
  decltype(&::werase) werase = nullptr;
  decltype(&::wnoutrefresh) wnoutrefresh = nullptr;
  decltype(&::doupdate) doupdate = nullptr;
  decltype(&::curs_set) cursSet = nullptr;
  decltype(&::resize_term) resizeTerm = nullptr;
  decltype(&::beep) beep = nullptr;
  decltype(&::tigetstr) tigetstr = nullptr;
  decltype(&::tiparm) tiparm = nullptr;
  int (*tputs)(const char* string, int lines, int (*put)(int)) = nullptr;  // term.h's, which defines names as macros
  // Its variables, where they are.
  WINDOW** stdscr = nullptr;
  WINDOW** curscr = nullptr;
  int* screenLines = nullptr;  // LINES
  int* screenCols = nullptr;   // COLS
  int* colors = nullptr;
  int* colorPairs = nullptr;
};

// Opened once, by the first call; null where it cannot be, with why in failure.
const CursesLibrary* LoadCurses(std::string& failure);

// The table, once LoadCurses has given it.
const CursesLibrary& Curses();

}  // namespace console
