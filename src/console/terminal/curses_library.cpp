/*
 * Opens the curses library at run time and fills one table with the addresses of its functions and
 * variables. The first call to either public function does the work inside a function-local
 * static, and later calls share that result, failure included, so a failed load is not tried
 * again. LoadCurses reports the outcome and must succeed before anything is called through Curses,
 * which has no way to report a failure.
 */
#include "console/terminal/curses_library.h"

#include "common/loaded_library.h"

namespace console {

namespace {

struct Loaded {
  CursesLibrary table;
  std::string failure;
  bool ok = false;
};

const Loaded& Load() {
  static const Loaded loaded = [] {
    Loaded l;
    // Static, so that the library object outlives this lambda, as the addresses kept in the table
    // do.
    static const LoadedLibrary library(VIMO_CURSES_SONAME);
    if (!library.ok()) {
      l.failure = "cannot load ncursesw: " + library.failure();
      return l;
    }
    CursesLibrary& t = l.table;
    // The single & does not short-circuit: every name is looked up even after one is missing, and
    // one miss makes ok false.
    l.ok = library.Find(t.newterm, "newterm") & library.Find(t.setTerm, "set_term") &
           library.Find(t.delscreen, "delscreen") & library.Find(t.endwin, "endwin") & library.Find(t.raw, "raw") &
           library.Find(t.noecho, "noecho") & library.Find(t.nonl, "nonl") & library.Find(t.typeahead, "typeahead") &
           library.Find(t.intrflush, "intrflush") & library.Find(t.leaveok, "leaveok") &
           library.Find(t.clearok, "clearok") & library.Find(t.defProgMode, "def_prog_mode") &
           library.Find(t.resetProgMode, "reset_prog_mode") & library.Find(t.hasColors, "has_colors") &
           library.Find(t.startColor, "start_color") & library.Find(t.useDefaultColors, "use_default_colors") &
           library.Find(t.allocPair, "alloc_pair") & library.Find(t.setcchar, "setcchar") &
           library.Find(t.wmove, "wmove") & library.Find(t.waddWchnstr, "wadd_wchnstr") &
           library.Find(t.waddnwstr, "waddnwstr") & library.Find(t.werase, "werase") &
           library.Find(t.wnoutrefresh, "wnoutrefresh") & library.Find(t.doupdate, "doupdate") &
           library.Find(t.cursSet, "curs_set") & library.Find(t.resizeTerm, "resize_term") &
           library.Find(t.beep, "beep") & library.Find(t.tigetstr, "tigetstr") & library.Find(t.tiparm, "tiparm") &
           library.Find(t.tputs, "tputs") & library.Find(t.stdscr, "stdscr") & library.Find(t.curscr, "curscr") &
           library.Find(t.screenLines, "LINES") & library.Find(t.screenCols, "COLS") &
           library.Find(t.colors, "COLORS") & library.Find(t.colorPairs, "COLOR_PAIRS");
    if (!l.ok) l.failure = std::string(VIMO_CURSES_SONAME) + " lacks a function the program calls";
    return l;
  }();
  return loaded;
}

}  // namespace

const CursesLibrary* LoadCurses(std::string& failure) {
  const Loaded& l = Load();
  // On success the caller's string is left as it was.
  if (!l.ok) failure = l.failure;
  return l.ok ? &l.table : nullptr;
}

// After a failed load this table still holds null pointers.
const CursesLibrary& Curses() { return Load().table; }

}  // namespace console
