#include "console/terminal/glyphs.h"

#include <cwchar>

#include "common/cp866.h"

namespace console {

wchar_t GlyphOf(std::uint8_t cp866) {
  auto glyph = static_cast<wchar_t>(Cp866ToUnicode[cp866]);
  return wcwidth(glyph) == 1 ? glyph : L'?';
}

}  // namespace console
