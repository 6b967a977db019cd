#include "console/terminal/colors.h"

#include "console/colours.h"

namespace console {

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
      look.reverse = ((attr >> 4) & 7) == 7 || attr == attr::WhiteOnBlack;
      look.bold = fg >= 8;
      return look;
    case ColorDepth::Eight:
      // The blink bit is not shown.
      look.foreground = CursesColor(fg & 7);
      look.background = CursesColor((attr >> 4) & 7);
      look.bold = fg >= 8;
      return look;
    case ColorDepth::Sixteen:
      look.foreground = CursesColor(fg);
      look.background = CursesColor(attr >> 4);
      return look;
  }
  return look;
}

}  // namespace console
