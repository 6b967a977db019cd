// The character a terminal is sent for a code page 866 byte.
#pragma once

#include <cstdint>

namespace console {

// Its Unicode form, or '?' where that would not take exactly one column
// (as the locale's wcwidth() counts it: LC_CTYPE must be set).
wchar_t GlyphOf(std::uint8_t cp866);

}  // namespace console
