#include "app/program.h"

#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "app/shell_commands.h"
#include "app/editing.h"
#include "app/grid.h"
#include "app/menus.h"
#include "app/paste.h"
#include "app/recovery.h"
#include "app/title.h"
#include "common/numfmt.h"
#include "console/console.h"
#include "console/keys.h"
#include "screens/data_dialogs.h"
#include "tui/windows.h"

namespace app {

namespace {

namespace key = console::key;
namespace scan = console::scan;

struct Binding {
  std::uint8_t code;
  Command command;
};

template <void (*F)(state::Series&)>
constexpr Command OnSeries = SeriesCommand<F>;

// The main loop's dispatch table. Characters and extended keys share one code
// space: "D" (68) acts as F10, "H" (72) as the up arrow.
constexpr Binding Bindings[] = {
    {key::Backspace, EraseCommand},
    {key::CtrlEnter, OnSeries<FirstPosition>},
    {key::Enter, OnSeries<NextPosition>},
    {key::CtrlY, RedoCommand},
    {key::CtrlZ, UndoCommand},
    {key::Esc, ExitDialog},
    {key::Space, OnSeries<NextPosition>},
    {'!', OnSeries<LastPosition>},
    {'#', OnSeries<RowDown>},
    {'&', OnSeries<FirstPosition>},
    {'*', OnSeries<RowUp>},
    {DecimalComma, TypeCommand},
    {'.', TypeCommand},
    {'0', TypeCommand}, {'1', TypeCommand}, {'2', TypeCommand}, {'3', TypeCommand}, {'4', TypeCommand},
    {'5', TypeCommand}, {'6', TypeCommand}, {'7', TypeCommand}, {'8', TypeCommand}, {'9', TypeCommand},
    {scan::F1, HelpCommand},                  // and ";"
    {scan::F2, SaveCommand},                  // "<"
    {scan::F3, LoadCommand},                  // "="
    {scan::F4, CalculateCommand},             // ">"
    {scan::F5, PrintResultsCommand},          // "?"
    {scan::F6, ReportCommand},                // "@"
    {scan::F7, PrintDataCommand},             // "A"
    {scan::F8, StudentCommand},               // "B"
    {scan::F9, MainMenu},                     // "C"
    {scan::F10, SaveAndLeaveCommand},         // "D"
    {scan::Home, OnSeries<FirstPosition>},    // "G"
    {scan::Up, OnSeries<RowUp>},              // "H"
    {scan::PgUp, OnSeries<PageUp>},           // "I"
    {scan::Left, OnSeries<PreviousPosition>}, // "K"
    {scan::Right, OnSeries<NextPosition>},    // "M"
    {scan::End, OnSeries<LastPosition>},      // "O"
    {scan::Down, OnSeries<RowDown>},          // "P"
    {scan::PgDn, OnSeries<PageDown>},         // "Q"
    {scan::Ins, InsertCommand},               // "R"
    {scan::Del, DeleteCommand},               // "S"
};

constexpr std::array<Command, 256> DispatchTable = [] {
  std::array<Command, 256> table{};
  for (const Binding& b : Bindings) table[b.code] = b.command;
  return table;
}();

// What the main loop does after every command: the grid redrawn, the
// recovery told when the series became a data file's, and the exit dialog
// after Student's result closed with Esc.
void AfterCommand(Shell& shell, const Outcome& outcome) {
  if (outcome.filed) NoteFiled(shell.series);
  ShowGrid(shell.series);
  if (outcome.askToLeave) {
    ExitDialog(shell, key::Esc);
    ShowGrid(shell.series);
  }
}

[[noreturn]] void MainLoop(Shell& shell) {
  for (;;) {
    shell.waitingInMainLoop = true;
    console::Event event = console::ReadEvent();
    shell.waitingInMainLoop = false;
    if (const auto* mouse = std::get_if<console::Mouse>(&event)) {
      // A click on a cell moves there; otherwise the mouse may stand for a
      // key (the wheel, the line of function keys), which it then is.
      if (MoveToCellClicked(shell.series, *mouse))
        ShowGrid(shell.series);
      else if (const std::optional<std::uint8_t> code = KeyOfMouse(*mouse))
        event = console::ExtendedKey(*code);
    }
    if (const auto* paste = std::get_if<console::Paste>(&event)) {
      PasteCommand(shell, paste->text);
      ShowGrid(shell.series);
      continue;
    }
    const auto* key = std::get_if<console::Key>(&event);
    if (!key) continue;  // the rest of the mouse and a new terminal size: nothing to do here
    // A key by its code alone: "D" acts as F10.
    const std::uint8_t MainKey = MainLoopCode(*key);
    const Command command = DispatchTable[MainKey];
    if (!command) {
      console::RingBell();
      continue;
    }
    AfterCommand(shell, command(shell, MainKey));
  }
}

}  // namespace

std::vector<std::uint8_t> DispatchCodes() {
  std::vector<std::uint8_t> codes;
  for (int c = 0; c < 256; ++c)
    if (DispatchTable[static_cast<std::size_t>(c)]) codes.push_back(static_cast<std::uint8_t>(c));
  return codes;
}

void RunProgram(Shell& shell) {
  shell.waitingInMainLoop = false;
  tui::InitWindows();
  shell.series = state::Series{};
  shell.student = state::StudentDataRec{};
  shell.undo = UndoHistory{};
  shell.lastFile.reset();
  shell.printer = io::MakePrinter(shell.printerDestination);
  StartRecovery(shell.series);

  tui::OpenWindow(2, 2, 80, 24, {.frame = tui::Frame::Double, .shadow = false});
  ShowTitleScreen();
  console::ReadKeyOrClick();  // any key or a click, used up
  ShowDataEntryScreen(shell.series);
  // Unsaved work restored comes before a file named on the command line.
  if (!OfferRecovery(shell.series) && shell.startFile) {
    shell.series.FileName = *shell.startFile;
    screens::LoadNamedFile(shell.series, shell.lastFile);
    TakeStartState(shell.series);
    ShowGrid(shell.series);
  }
  MainLoop(shell);
}

}  // namespace app
