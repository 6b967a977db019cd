#include "app/menus.h"

#include "app/shell_commands.h"
#include "app/recovery.h"
#include "common/cp866.h"
#include "console/console.h"
#include "console/keys.h"
#include "screens/data_dialogs.h"
#include "tui/menu.h"
#include "tui/windows.h"

namespace app {

namespace {

struct MenuEntry {
  std::string_view text;
  Command command;
};

constexpr MenuEntry MainMenuEntries[] = {
    {" Записати данi  у файл     "_cp, SaveCommand},
    {" Зчитати  данi iз файла    "_cp, LoadCommand},
    {" Показати pозpахунки       "_cp, CalculateCommand},
    {" Надpукувати pозpахунки    "_cp, PrintResultsCommand},
    {" Записати pозpахунки у файл"_cp, ReportCommand},
    {" Надpукувати  введенi данi "_cp, PrintDataCommand},
    {" Розpахувати  Td           "_cp, StudentCommand},
    {" Обнулення  даних          "_cp, ClearCommand},
    {" Вихiд з пpогpами "_cp, ExitDialog},
};

// The main menu's window: one row for each entry.
constexpr int MainMenuLeft = 25, MainMenuTop = 5, MainMenuRight = 55;

constexpr std::string_view ExitItems[] = {
    "    Записати данi i вийти    "_cp,
    " Вихiд  без збереження данних"_cp,
    "    Повернення в програму    "_cp,
};

constexpr auto MainMenuTitle = " ГОЛОВНЕ  МЕНЮ "_cp;
constexpr auto ExitTitle = " ВИХIД З ПРОГРАМИ "_cp;
constexpr auto CreditLine = "  VIMO  статистичний аналiз вимiрiв"_cp;

constexpr tui::WindowLook MainMenuLook{tui::Frame::Single, tui::Scheme::Grey, true, MainMenuTitle};
constexpr tui::WindowLook ExitLook{tui::Frame::Single, tui::Scheme::Red, true, ExitTitle};
// The window left on the screen at the end, with the exit dialog's frame and shadow.
constexpr tui::WindowLook CreditLook{tui::Frame::Single, tui::Scheme::Blue, true};

// The whole screen as text window, light grey on black, cleared.
void ClearWholeScreen() {
  console::Window(1, 1, console::ScreenCols, console::ScreenRows);
  console::TextAttr = console::attr::LightGreyOnBlack;
  console::ClrScr();
}

}  // namespace

Outcome MainMenu(Shell& shell, std::uint8_t key) {
  int n = 0;
  for (const MenuEntry& e : MainMenuEntries) tui::MenuItems[++n] = e.text;
  std::uint8_t attr = console::TextAttr;
  int choice = tui::MenuSelect(MainMenuLeft, MainMenuTop, MainMenuRight, MainMenuTop + n - 1, n, MainMenuLook);
  Outcome outcome;
  if (choice >= 1 && choice <= n) outcome = MainMenuEntries[choice - 1].command(shell, key);
  console::TextAttr = attr;
  return outcome;
}

// Going back to the program is the outcome of no command: the main loop
// does not open this dialog again after it.
Outcome ExitDialog(Shell& shell, std::uint8_t) {
  int n = 0;
  for (std::string_view item : ExitItems) tui::MenuItems[++n] = item;
  // A row more than the three choices, as the original's window had.
  switch (tui::MenuSelect(25, 10, 55, 13, n, ExitLook)) {
    case 1: {
      // A save that failed keeps the program running, with every value.
      const screens::SaveOutcome saved = screens::SaveData(shell.series, shell.lastFile);
      if (saved == screens::SaveOutcome::Failed) break;
      if (saved == screens::SaveOutcome::SavedAll) NoteFiled(shell.series);
      FinishRecovery(false);
      ClearWholeScreen();
      console::Halt(0);
    }
    case 2:
      FinishRecovery(true);  // the user's choice to discard
      ClearWholeScreen();
      tui::OpenWindow(2, 2, 40, 2, CreditLook);
      console::Write(CreditLine);
      console::KeepOnScreenAtExit(1, 4);
      console::Halt(0);
    default:
      break;
  }
  return {};
}

}  // namespace app
