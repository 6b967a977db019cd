#include "tui/confirm.h"

#include <algorithm>
#include <optional>
#include <variant>
#include <vector>

#include "common/cp866.h"
#include "common/pstring.h"
#include "console/console.h"
#include "console/keys.h"
#include "tui/video.h"

namespace tui {

namespace {

constexpr auto YesButton = "Так"_cp;
constexpr auto NoButton = "Нi "_cp;

constexpr int ButtonRow = 3, NoButtonOffset = 5;

void DrawButtons(int column, bool yes, std::uint8_t boxAttr, std::uint8_t selAttr) {
  PutString(column, ButtonRow, YesButton, yes ? selAttr : boxAttr);
  PutString(column + NoButtonOffset, ButtonRow, NoButton, yes ? boxAttr : selAttr);
}

// The answer a click gives: on "Так" yes, on "Нi " no (the buttons from
// column of the current window), elsewhere none.
std::optional<bool> ButtonAt(int column, const console::Mouse& mouse) {
  if (console::GestureOf(mouse) != console::Gesture::Click) return std::nullopt;
  const console::Rect r = console::WindowRect();
  if (mouse.x > r.x2 || mouse.y != r.y1 + ButtonRow - 1) return std::nullopt;
  const int x = mouse.x - r.x1 + 1;
  if (x >= column && x < column + static_cast<int>(YesButton.size())) return true;
  const int no = column + NoButtonOffset;
  if (x >= no && x < no + static_cast<int>(NoButton.size())) return false;
  return std::nullopt;
}

}  // namespace

bool ConfirmBox(int x, int y, std::string_view question, const QuestionColours& colours) {
  const std::uint8_t boxAttr = colours.box, selAttr = colours.selected;
  const PString<255> text = question;
  const int len = static_cast<int>(text.size());
  const std::uint8_t callerAttr = console::TextAttr;

  std::vector<console::Cell> under;
  StoreWindowCells(under);

  // The box, cut at the screen's edges should a caller place it too far.
  TextWindowState state;
  SaveTextWindow(state);
  console::Window(x, y, std::min(x + len + 2, console::ScreenCols), std::min(y + 3, console::ScreenRows));
  console::TextAttr = boxAttr;
  console::ClrScr();
  DrawBoxFrame({}, BoxFrameChars, boxAttr, boxAttr);
  RestoreTextWindow(state);

  // The question goes through the console output so that its bell sounds;
  // the window is one column narrower than the box.
  SaveTextWindow(state);
  console::Window(x, y, std::min(x + len + 1, console::ScreenCols), std::min(y + 3, console::ScreenRows));
  console::TextAttr = boxAttr;
  console::GotoXY(2, 2);
  console::Write(text);

  // Questions shorter than 9 characters would put the buttons left of the box.
  const int column = std::max((len - 7) / 2, 1);
  bool yes = true;
  DrawButtons(column, yes, boxAttr, selAttr);
  // Keys by their code alone: "K" and "M" move as Left and Right do. A
  // click on a button chooses it and answers, as moving there and Enter do.
  for (;;) {
    const console::Event event = console::ReadEvent();
    if (const auto* mouse = std::get_if<console::Mouse>(&event)) {
      if (const std::optional<bool> answer = ButtonAt(column, *mouse)) {
        yes = *answer;
        DrawButtons(column, yes, boxAttr, selAttr);
        break;
      }
      continue;
    }
    const auto* key = std::get_if<console::Key>(&event);
    if (!key) continue;
    if (key->code == console::key::Enter) break;
    if (key->code == console::scan::Left || key->code == console::scan::Right) {
      yes = !yes;
      DrawButtons(column, yes, boxAttr, selAttr);
    }
  }

  RestoreTextWindow(state);
  LoadWindowCells(under);
  console::TextAttr = callerAttr;
  return yes;
}

}  // namespace tui
