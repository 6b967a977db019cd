// The byte bound of a screen change on xterm-256color, from the screens
// before and after it alone: for each maximal run of changed cells in a row
// one cursor position, the shortest SGR at each change of colours (the
// first cell changed counts as one), and the glyphs' UTF-8 bytes; then,
// when it changed, the cursor put where the screen shows it, and shown or
// hidden.
#pragma once

#include <cstddef>

#include "frames.h"

namespace bench {

std::size_t BoundBytes(const Frame& before, const Frame& after);

}  // namespace bench
