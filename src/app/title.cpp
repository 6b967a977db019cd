#include "app/title.h"

#include <iterator>
#include <optional>
#include <string>
#include <utility>

#include "app/grid.h"
#include "app/help.h"
#include "common/cp866.h"
#include "console/console.h"
#include "console/keys.h"
#include "tui/windows.h"

namespace app {

namespace {

// A histogram with the outline of a normal curve; its fourth line leaves room
// for the first credit line.
constexpr std::string_view Picture[] = {
    "          ▄██▄          "_cp,
    "        ▄██████▄        "_cp,
    "       ██████████       "_cp,
    "                        "_cp,
    "     ▄████████████▄     "_cp,
    "   ▄████████████████▄   "_cp,
    "▄▄████████████████████▄▄"_cp,
    "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"_cp,
};
constexpr auto CreditInPicture = "версiя 1.0"_cp;
constexpr auto CreditBelow = "Статистичний аналiз бiологiчних вимiрiв"_cp;

// The line of function keys: each key's name, then what it does. A click
// on either runs the key.
struct LegendPiece {
  std::uint8_t key;  // the scan code of the key named; 0: the text after it
  std::string_view text;
};
constexpr LegendPiece Legend[] = {
    {console::scan::F1, " F1"_cp}, {0, "-допомога "_cp},   {console::scan::F2, "F2"_cp}, {0, "-запис "_cp},
    {console::scan::F3, "F3"_cp},  {0, "-зчитування "_cp}, {console::scan::F4, "F4"_cp}, {0, "-розрахунок "_cp},
    {console::scan::F5, "F5"_cp},  {0, "-друк "_cp},       {console::scan::F6, "F6"_cp}, {0, "-файл "_cp},
    {console::scan::F9, "F9"_cp},  {0, "-вихiд"_cp},
};
// Where the line was drawn (screen column and row of its first character).
std::optional<std::pair<int, int>> legendAt;
constexpr auto TitleLine = "                              ВВЕДЕННЯ  ДАНИХ       "_cp;

}  // namespace

void ShowTitleScreen() {
  console::TextAttr = console::attr::LightRedOnBlue;
  for (int i = 1; i <= LogoLines; ++i) {
    console::GotoXY(12, 4 + i);
    std::string line(HelpLine(FirstLogoLine - 1 + i));
    line.resize(HelpLineWidth, ' ');
    console::Write(line);
  }
  console::TextAttr = console::attr::WhiteOnBlue;
  for (int i = 1; i <= static_cast<int>(std::size(Picture)); ++i) {
    console::GotoXY(30, 14 + i);
    console::Write(Picture[i - 1]);
  }
  console::TextAttr = console::attr::YellowOnBlue;
  console::GotoXY(36, 18);
  console::Write(CreditInPicture);
  console::GotoXY(26, 23);
  console::Write(CreditBelow);
}

void ShowDataEntryScreen(state::Series& series) {
  console::ClrScr();
  console::TextBackground(console::Colour::Blue);
  console::GotoXY(1, 1);
  console::TextAttr = console::attr::YellowOnBlue;
  console::Write(TitleLine);
  console::GotoXY(3, 22);
  legendAt = {console::WindowRect().x1 + console::WhereX() - 1, console::WindowRect().y1 + console::WhereY() - 1};
  for (const LegendPiece& piece : Legend) {
    console::TextAttr = piece.key ? console::attr::LightMagentaOnBlue : console::attr::WhiteOnBlue;
    console::Write(piece.text);
  }
  // Without a shadow, like the screen's frame around it.
  tui::OpenWindow(6, 5, 76, 21, {.frame = tui::Frame::Single, .shadow = false});
  console::ClrScr();
  ShowGrid(series);
}

std::optional<std::uint8_t> KeyOfMouse(const console::Mouse& mouse) {
  switch (console::GestureOf(mouse)) {
    case console::Gesture::WheelUp: return console::scan::PgUp;
    case console::Gesture::WheelDown: return console::scan::PgDn;
    case console::Gesture::Click: break;
    default: return std::nullopt;
  }
  if (!legendAt || mouse.y != legendAt->second) return std::nullopt;
  int x = legendAt->first;
  std::uint8_t key = 0;
  for (const LegendPiece& piece : Legend) {
    if (piece.key) key = piece.key;
    x += static_cast<int>(piece.text.size());
    if (mouse.x >= legendAt->first && mouse.x < x) return key;
  }
  return std::nullopt;
}

}  // namespace app
