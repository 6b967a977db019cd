#include "app/help.h"

#include <string>

#include "common/cp866.h"
#include "console/console.h"

namespace app {

namespace {

// Each line is shown padded with blanks to HelpLineWidth characters.
constexpr std::string_view HelpLines[HelpLineCount] = {
    "           ПРИЗНАЧЕННЯ  КЛАВIШ  УПРАВЛIННЯ"_cp,
    ""_cp,
    "\x18 \x19 \x1b ->    - вiдповiдно число вверх, вниз, вправо,влiв"_cp,
    "PgUp,PgDn   - сторiнка вверх,  сторiнка вниз"_cp,
    "Home,End    - вiдповiдно до першого або останн. елемент"_cp,
    "Ввод,Пробiл - наступне число"_cp,
    "F2          - запис данних у файл"_cp,
    "F3          - зчитування данних iз файла"_cp,
    "F4          - розрахунок"_cp,
    "F5          - друк результатiв розрахунку"_cp,
    "F6          - запис результатiв розрахунку у  файл"_cp,
    "F7          - друк даних"_cp,
    "F8          - розрахунок Td"_cp,
    "F10,F9      - вихiд iз збереженням даних"_cp,
    "INS,DEL     - вставка, вилучення числа"_cp,
    "              Натиснiть клавiшу  пробiл"_cp,
    // The title logo.
    "     ██       ██ ██████ ███       ███    ███████"_cp,
    "     ██       ██   ██   ████     ████   ██     ██"_cp,
    "      ██     ██    ██   ██ ██   ██ ██  ██       ██"_cp,
    "      ██     ██    ██   ██  ██ ██  ██  ██       ██"_cp,
    "       ██   ██     ██   ██   ███   ██  ██       ██"_cp,
    "       ██   ██     ██   ██    █    ██  ██       ██"_cp,
    "        ██ ██      ██   ██         ██   ██     ██"_cp,
    "         ███     ██████ ██         ██    ███████"_cp,
};

}  // namespace

std::string_view HelpLine(int line) { return HelpLines[line - 1]; }

void ShowHelp() {
  console::TextAttr = console::attr::LightGreyOnBlue;
  console::ClrScr();
  for (int i = 1; i <= HelpTextLines; ++i) {
    console::GotoXY(8, i);
    std::string text(HelpLine(i));
    text.resize(HelpLineWidth, ' ');
    console::Write(text);
  }
  console::ReadKeyOrClick();
  console::TextAttr = console::attr::WhiteOnBlue;
  console::ClrScr();
}

}  // namespace app
