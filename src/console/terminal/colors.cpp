#include "console/terminal/colors.h"

namespace console {
namespace {

// Pairs are numbered background * colours + (foreground ^ 7), so that light
// grey on black, the terminal's own pair 0, needs no pair of its own.
int ColorsPerChannel(ColorDepth depth) { return depth == ColorDepth::Sixteen ? 16 : 8; }

}  // namespace

short CursesColor(int pcColor) {
  // PC order is blue, green, red in the low three bits; curses order is red, green, blue.
  constexpr short Base[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return static_cast<short>(Base[pcColor & 7] + (pcColor & 8));
}

CellLook LookOf(std::uint8_t attr, ColorDepth depth) {
  int fg = attr & 0x0F;
  CellLook look;
  switch (depth) {
    case ColorDepth::None:
      // The selected items (70h, 71h, 0Fh) must stand out from ordinary text.
      look.reverse = ((attr >> 4) & 7) == 7 || attr == 0x0F;
      look.bold = fg >= 8;
      return look;
    case ColorDepth::Eight: {
      int bg = (attr >> 4) & 7;  // the blink bit is not shown
      look.pair = static_cast<short>(bg * 8 + ((fg & 7) ^ 7));
      look.bold = fg >= 8;
      return look;
    }
    case ColorDepth::Sixteen: {
      int bg = attr >> 4;
      look.pair = static_cast<short>(bg * 16 + (fg ^ 7));
      return look;
    }
  }
  return look;
}

int PairCount(ColorDepth depth) {
  if (depth == ColorDepth::None) return 1;
  int n = ColorsPerChannel(depth);
  return n * n;
}

PairColors ColorsOfPair(int pair, ColorDepth depth) {
  if (depth == ColorDepth::None) return {CursesColor(7), CursesColor(0)};
  int n = ColorsPerChannel(depth);
  return {CursesColor((pair % n) ^ 7), CursesColor(pair / n)};
}

}  // namespace console
