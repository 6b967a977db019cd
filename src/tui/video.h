// Direct video primitives: fast writes into the screen buffer inside the
// current text window, window cell save/restore and console state save/restore.
// Positions are relative to the current text window.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/console.h"

namespace tui {

struct TextWindowState {
  console::Rect window;
  int cursorX = 1, cursorY = 1;  // within the window
  std::uint8_t attr = console::attr::LightGreyOnBlack;
};

// The program's one box frame set: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right.
extern const std::uint8_t BoxFrameChars[8];

void PutString(int x, int y, std::string_view s, std::uint8_t attr);
void PutCharRun(int x, int y, int n, std::uint8_t ch, std::uint8_t attr);
void DrawBoxFrame(std::string_view title, const std::uint8_t (&frame)[8], std::uint8_t titleAttr,
                  std::uint8_t frameAttr);
void StoreWindowCells(std::vector<console::Cell>& buffer);
void LoadWindowCells(const std::vector<console::Cell>& buffer);
void SaveTextWindow(TextWindowState& state);
void RestoreTextWindow(const TextWindowState& state);

}  // namespace tui
