// A screen as the program shows it: its cells and its cursor; a series of
// them in a file, for the curses peer to draw.
#pragma once

#include <string>
#include <vector>

#include "console/backend.h"

namespace bench {

struct Frame {
  console::Cell cells[console::ScreenRows][console::ScreenCols];
  console::CursorState cursor;
};

void WriteFrames(const std::vector<Frame>& frames, const std::string& path);
std::vector<Frame> ReadFrames(const std::string& path);

}  // namespace bench
