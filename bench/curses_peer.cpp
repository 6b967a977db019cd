// A plain curses program that draws the screens of a frames file, the way
// such programs are written: a colour pair for each attribute (init_pair),
// every row's text put with its pair (attron, mvaddstr), the cursor moved or
// hidden, then refresh(). It draws the first screen at once and the next one
// each time a byte comes from the keyboard; the terminal benchmark compares
// the bytes it writes with the program's.
//
// Usage: curses_peer FRAMES_FILE
#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "console/terminal/colors.h"
#include "console/terminal/glyphs.h"
#include "frames.h"

namespace {

short pairOf[256];  // 0: not made yet
short pairsMade = 0;

short PairOf(std::uint8_t attr) {
  if (pairOf[attr] == 0) {
    const console::CellLook look = console::LookOf(attr, console::ColorDepth::Sixteen);
    init_pair(++pairsMade, look.foreground, look.background);
    pairOf[attr] = pairsMade;
  }
  return pairOf[attr];
}

void Draw(const bench::Frame& f) {
  for (int r = 0; r < console::ScreenRows; ++r) {
    for (int c = 0; c < console::ScreenCols;) {
      const std::uint8_t attr = f.cells[r][c].attr;
      const int start = c;
      std::wstring text;
      for (; c < console::ScreenCols && f.cells[r][c].attr == attr; ++c) text += console::GlyphOf(f.cells[r][c].ch);
      attron(COLOR_PAIR(PairOf(attr)));
      mvaddwstr(r, start, text.c_str());
      attroff(COLOR_PAIR(PairOf(attr)));
    }
  }
  curs_set(f.cursor.visible ? 1 : 0);
  if (f.cursor.visible) move(f.cursor.y - 1, f.cursor.x - 1);
  refresh();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FRAMES_FILE\n", argv[0]);
    return 2;
  }
  const std::vector<bench::Frame> frames = bench::ReadFrames(argv[1]);
  if (frames.empty()) return 2;
  std::setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  for (const bench::Frame& f : frames) {
    Draw(f);
    if (getch() == ERR) break;
  }
  endwin();
  return 0;
}
