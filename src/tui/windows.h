// Framed windows: a stack of boxes, each saving the screen cells it covers
// and the console state, put back exactly when it closes.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/pstring.h"

namespace tui {

// Settings assigned by callers before OpenWindow (and MenuSelect).
extern std::int16_t FrameStyle;   // 1..4, a row of FrameChars
extern std::int8_t ColorScheme;   // 0..3, a column of SchemeColors
extern bool ShadowOn;
extern PString<255> WindowTitle;   // drawn on the next frame, then emptied
extern PString<255> WindowFooter;  // likewise

extern std::int16_t WindowLevel;  // 1 when no window is open

struct SchemeColorsRec {
  std::uint8_t frame, text, highlight, title, footer;
};
// Indexed by ColorScheme.
extern const SchemeColorsRec SchemeColors[4];
// Six characters per style (1..4): horizontal, vertical, four corners.
struct FrameCharsRec {
  std::uint8_t horizontal, vertical, topLeft, topRight, bottomLeft, bottomRight;
};
extern const FrameCharsRec FrameChars[5];  // index 0 unused

// Resets the stack and the settings and records the bare screen as level 1.
void InitWindows();

// Opens a framed window whose inside is x1..x2, y1..y2 (screen columns and rows).
void OpenWindow(int x1, int y1, int x2, int y2);
// Closes the most recent window; does nothing when none is open.
void CloseWindow();
void HideCursor();

}  // namespace tui
